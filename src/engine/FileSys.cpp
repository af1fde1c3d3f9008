// File system: start-up file, disk-then-archive opening, stream reads, whole-file and XML loading.
#include "engine/FileSys.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <tinyxml.h>
#include <unistd.h>

#include "engine/Archive.h"
#include "engine/XmlText.h"

// Turns the start-up XML into a table of numbered files and serves their bytes, from disk when
// possible and from the zip archive otherwise. InitFromText fills the path and label tables first
// and then builds the zip reader from the finished paths. A read goes from a label to an id
// through GetFileId, from the id to a FileHandle through Open, and then through Pick, which falls
// back on the shared current handle. Load and LoadXML run the open, read and close steps for a
// complete file. Failures leave their text in error, and Release invalidates the ids and the label
// strings.
filesys FILESYS;

namespace
{

// Heap copy of s (new[]), null for null.
char* Dup(const char* s)
{
    if (!s) return nullptr;
    size_t n = strlen(s);
    char* r = new char[n + 1];
    memcpy(r, s, n + 1);
    return r;
}

// Opens path for binary reading only when it is a regular file. The open itself does not block, so
// a named pipe or a device given as a data file cannot stall the game before it is refused.
FILE* OpenRegular(const char* path)
{
    if (!path || !*path) return nullptr;
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    int fl = fcntl(fd, F_GETFL);
    // The type is checked on the open descriptor, not on the path, so the file tested is the one
    // read later. O_NONBLOCK is needed only for the open and is removed here, so reads through the
    // stream use the normal mode.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fl < 0 || fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0)
    {
        close(fd);
        return nullptr;
    }
    FILE* f = fdopen(fd, "rb");
    // fdopen takes over the descriptor only when it succeeds, so a failure leaves it to be closed
    // here.
    if (!f) close(fd);
    return f;
}

} // namespace

// On success the caller owns *data and frees it with delete[]; on failure *data is null and
// *length is 0. One extra byte holds a terminator that length does not count: a 5-byte file
// allocates 6 bytes and reports 5. An empty file succeeds with just the terminator.
bool ReadRegularFile(const char* path, char** data, long* length, long cap)
{
    *data = nullptr;
    if (length) *length = 0;
    FILE* f = OpenRegular(path);
    if (!f) return false;
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || st.st_size < 0 || st.st_size > cap)
    {
        fclose(f);
        return false;
    }
    long n = (long)st.st_size;
    char* buf = new char[(size_t)n + 1];
    size_t got = n ? fread(buf, 1, (size_t)n, f) : 0;
    fclose(f);
    if ((long)got != n)
    {
        delete[] buf;
        return false;
    }
    buf[n] = 0;
    *data = buf;
    if (length) *length = n;
    return true;
}

// count is the next free id, so an empty table has count 1 and every id fails the range checks.
filesys::filesys() : current(nullptr), archive(nullptr), count(1), archive_exists(false)
{
    memset(path, 0, sizeof path);
    memset(label, 0, sizeof label);
    error[0] = 0;
}

filesys::~filesys()
{
    Release();
}

bool filesys::Init(const char* name)
{
    char* text = nullptr;
    long n = 0;
    if (!name || !ReadRegularFile(name, &text, &n))
    {
        // The same text the parser gives for a file it cannot open.
        snprintf(error, sizeof error, "%s(%i,%i): %s", name ? name : "", 0, 0, "Failed to open file");
        return false;
    }
    // Line ends are normalised as the parser's own file loader does.
    long w = 0;
    // The rewrite works in place because w never passes r. The six characters a, CR, LF, b, CR, c
    // become the five a, LF, b, LF, c: a CR LF pair gives one line end and a lone CR gives one
    // too.
    for (long r = 0; r < n; ++r)
    {
        if (text[r] == '\r')
        {
            text[w++] = '\n';
            if (r + 1 < n && text[r + 1] == '\n') ++r;
        }
        else
        {
            text[w++] = text[r];
        }
    }
    text[w] = 0;
    bool ok = InitFromText(text, name);
    delete[] text;
    return ok;
}

bool filesys::InitFromText(const char* text, const char* name)
{
    // The old table goes before the new text is parsed, so a parse error leaves an empty table and
    // not the previous one.
    Release();
    if (!name) name = "";
    TiXmlDocument doc;
    ParseXmlText(doc, text);
    if (doc.Error())
    {
        const char* d = doc.ErrorDesc();
        snprintf(error, sizeof error, "%s(%i,%i): %s", name, doc.ErrorRow(), doc.ErrorCol(), d ? d : "");
        return false;
    }
    TiXmlElement* root = doc.FirstChildElement();
    if (!root)
    {
        snprintf(error, sizeof error, "%s(%i,%i): %s", name, 1, 1, "Error document empty.");
        return false;
    }
    const char* res_path = root->Attribute("res_path");
    unsigned long id = 1;
    // Ids are given in document order and run on across groups, so inserting a file in the XML
    // shifts the ids of all files after it.
    for (TiXmlElement* g = root->FirstChildElement("group"); g; g = g->NextSiblingElement("group"))
    {
        const char* gpath = g->Attribute("path");
        for (TiXmlElement* f = g->FirstChildElement("file"); f; f = f->NextSiblingElement("file"))
        {
            if (id >= FILESYS_MAX_FILES)
            {
                Release();
                snprintf(error, sizeof error, "%s: more than %i files.", name, FILESYS_MAX_FILES - 1);
                return false;
            }
            std::string full;
            // The three parts are joined as they stand, with no separator added: "data/", "gfx/"
            // and "a.png" give "data/gfx/a.png", while "data" without its slash would give
            // "datagfx/a.png".
            if (res_path) full += res_path;
            if (gpath) full += gpath;
            if (const char* p = f->Attribute("path")) full += p;
            if (full.size() >= 1024)
            {
                Release();
                snprintf(error, sizeof error, "%s: the path of file %lu is too long.", name, id);
                return false;
            }
            label[id] = Dup(f->Attribute("label"));
            path[id] = Dup(full.c_str());
            ++id;
        }
    }
    count = id;
    ids.reserve(count);
    // The map is filled only after the table is complete. Its keys are views into the label
    // strings, so a label must not be freed or replaced while ids still holds it.
    for (unsigned long i = 1; i < count; ++i)
        if (label[i]) ids.emplace(label[i], i); // a later duplicate keeps the lower id
    // No "dat_path" means no archive; a missing or bad archive only means files come from disk.
    if (const char* dat = root->Attribute("dat_path"))
    {
        struct stat st;
        archive_exists = stat(dat, &st) == 0;
        // The reader matches archive members against the path table, so it can be built only once
        // all paths are set.
        archive = new zip(dat, path, (unsigned)count);
    }
    error[0] = 0;
    return true;
}

const char* filesys::GetArchiveError() const
{
    if (!archive || !archive_exists || archive->IsOpen()) return nullptr;
    return archive->GetError();
}

const char* filesys::GetPath(unsigned long id) const
{
    return id > 0 && id < count ? path[id] : nullptr;
}

const char* filesys::GetLabel(unsigned long id) const
{
    return id > 0 && id < count ? label[id] : nullptr;
}

unsigned long filesys::GetFileId(const char* l)
{
    // A null label gives 0 without touching error; only an unknown label writes a message.
    if (!l) return 0;
    auto it = ids.find(l);
    if (it != ids.end()) return it->second;
    snprintf(error, sizeof error, "File <%s> not found", l);
    return 0;
}

FileHandle* filesys::Open(unsigned long id)
{
    // The result is never null. A failed open is a handle with neither file nor id, which the
    // caller still has to pass to Close.
    FileHandle* h = new FileHandle{nullptr, 0, 0};
    current = h;
    // Id 0 is what an unknown label gives: keep the label's message.
    if (id == 0) return h;
    if (id >= count)
    {
        snprintf(error, sizeof error, "File <%s> not found, file ID = %i.", "", (int)id);
        return h;
    }
    // Disk first. A file the archive also holds is not looked for in a folder already found missing
    // (an install that ships only the archive has no data folders at all: one look per folder).
    const bool in_archive = archive && archive->Size((int)id) > 0;
    std::string folder;
    if (in_archive)
    {
        const char* slash = path[id] ? strrchr(path[id], '/') : nullptr;
        folder.assign(path[id] ? path[id] : "", slash ? (size_t)(slash - path[id]) : 0);
    }
    if (!in_archive || !missing_folders.count(folder))
    {
        h->file = OpenRegular(path[id]);
        // Only ENOENT leads to the folder check, so a file refused for another reason, such as its
        // permissions, does not get its folder marked as missing.
        if (!h->file && in_archive && errno == ENOENT)
        {
            struct stat st;
            if (stat(folder.empty() ? "." : folder.c_str(), &st) != 0 && errno == ENOENT)
                missing_folders.insert(folder);
        }
    }
    if (!h->file && archive) h->id = (unsigned long)archive->fopen((int)id);
    if (!h->file && !h->id)
        snprintf(error, sizeof error, "File <%s> not found, file ID = %i.", path[id] ? path[id] : "",
                 (int)id);
    return h;
}

FileHandle* filesys::Pick(FileHandle* h)
{
    if (!h) h = current;
    if (!h) snprintf(error, sizeof error, "Open file first.");
    return h;
}

unsigned long filesys::Read(void* buffer, unsigned long n, FileHandle* h)
{
    h = Pick(h);
    if (!h || !buffer || n == 0) return 0;
    if (h->file) return fread(buffer, 1, n, h->file);
    if (h->id && archive) return archive->fread((int)h->id, buffer, n, h->pos);
    return 0;
}

int filesys::Seek(long offset, int whence, FileHandle* h)
{
    h = Pick(h);
    if (!h) return -1;
    if (h->file)
    {
        // The whence numbers are this class's own and are mapped to the SEEK_ constants one by
        // one, so other values are refused before the mapping.
        if (whence < 0 || whence > 2) return -1;
        return fseek(h->file, offset,
                     whence == 0   ? SEEK_SET
                     : whence == 1 ? SEEK_CUR
                                   : SEEK_END) == 0
                   ? 0
                   : -1;
    }
    if (h->id && archive) return archive->fseek((int)h->id, offset, whence, h->pos);
    return -1;
}

long filesys::Tell(FileHandle* h)
{
    h = Pick(h);
    if (!h) return -1;
    if (h->file) return ftell(h->file);
    if (h->id && archive) return (long)h->pos;
    return -1;
}

long filesys::GetLength(FileHandle* h)
{
    h = Pick(h);
    if (!h) return -1;
    if (h->file)
    {
        // fstat gives the size without moving the stream, so the length can be asked for in the
        // middle of reading.
        struct stat st;
        if (fstat(fileno(h->file), &st) != 0 || st.st_size < 0) return -1;
        return (long)st.st_size;
    }
    if (h->id && archive) return (long)archive->Size((int)h->id);
    return -1;
}

void filesys::Close(FileHandle* h)
{
    h = Pick(h);
    if (!h) return;
    if (h->file) fclose(h->file);
    // Only closing the current handle clears current; closing an older one leaves the latest
    // handle in place.
    if (h == current) current = nullptr;
    delete h;
}

char* filesys::Load(int id, char* buffer, long* length, long capacity)
{
    if (length) *length = 0;
    // Open replaces current and Close then clears it, so after Load there is no current handle. A
    // caller with another file open must pass that handle explicitly from then on.
    FileHandle* h = Open(id < 0 ? 0 : (unsigned long)id);
    if (!h->file && !h->id)
    {
        Close(h);
        return nullptr;
    }
    long size = GetLength(h);
    // capacity defaults to -1, so a caller buffer passed without its capacity is refused even for
    // an empty file, since 0 > -1.
    if (size < 0 || size > FILESYS_MAX_LOAD || (buffer && size > capacity))
    {
        snprintf(error, sizeof error, "File <%s> cannot be loaded.", path[id] ? path[id] : "");
        Close(h);
        return nullptr;
    }
    // The whole file from its start, whatever the stream's position was.
    Seek(0, 0, h);
    bool own = buffer == nullptr;
    if (own) buffer = new char[(size_t)size + 1];
    unsigned long got = size ? Read(buffer, (unsigned long)size, h) : 0;
    Close(h);
    // A short read counts as failure. A buffer made here is freed, while a caller's buffer stays
    // with the caller and may hold partial data.
    if ((long)got != size)
    {
        snprintf(error, sizeof error, "File <%s> cannot be loaded.", path[id] ? path[id] : "");
        if (own) delete[] buffer;
        return nullptr;
    }
    if (own) buffer[size] = 0;
    if (length) *length = size;
    return buffer;
}

bool filesys::LoadXML(int id, TiXmlDocument* doc)
{
    if (!doc) return false;
    long n = 0;
    // A failed load returns before doc is parsed, so doc carries no new parse error. gui::Load
    // uses that difference to choose between the parser's text and the file system's.
    char* buf = Load(id, nullptr, &n);
    if (!buf) return false;
    ParseXmlText(*doc, buf, (size_t)n);
    delete[] buf;
    if (doc->Error())
    {
        const char* d = doc->ErrorDesc();
        snprintf(error, sizeof error, "%s(%i,%i): %s", path[id] ? path[id] : "", doc->ErrorRow(),
                 doc->ErrorCol(), d ? d : "");
        return false;
    }
    return true;
}

void filesys::Release()
{
    // The label views in ids must go before the loop below frees the strings they point to.
    ids.clear();
    missing_folders.clear();
    for (unsigned long i = 0; i < FILESYS_MAX_FILES; ++i)
    {
        delete[] path[i];
        delete[] label[i];
        path[i] = label[i] = nullptr;
    }
    delete archive;
    archive = nullptr;
    archive_exists = false;
    count = 1;
}
