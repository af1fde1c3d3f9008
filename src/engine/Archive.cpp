// Data archive reader: stored zip members served by file id.
#include "engine/Archive.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

// Serves uncompressed zip members by number, using the index in the caller's path table as the id.
// The constructor opens the file, and Index checks the end record, walks the central directory and
// fills one entry per matched slot. Opens, seeks and reads then work from those entries alone,
// within a member's start and size. Reads share one stream, whose offset is mirrored in cached and
// guarded by the lock. Destruction can change the file on disk: it replaces a standard end
// signature with "DM.A", which Index also accepts.
bool zip::write_back = true;

namespace
{

// Little-endian 16- and 32-bit fields read from a byte buffer.
unsigned short Get16(const unsigned char* p)
{
    return (unsigned short)(p[0] | (p[1] << 8));
}
unsigned int Get32(const unsigned char* p)
{
    return (unsigned int)p[0] | ((unsigned int)p[1] << 8) | ((unsigned int)p[2] << 16) |
           ((unsigned int)p[3] << 24);
}

// Lower-cased copy, for case-insensitive name matching.
std::string Lower(const char* s, size_t n)
{
    std::string r(s, n);
    for (char& c : r)
        c = (char)std::tolower((unsigned char)c);
    return r;
}

} // namespace

unsigned short zip::ReadShort(FILE* f)
{
    int a = fgetc(f);
    int b = fgetc(f);
    if (a == EOF || b == EOF) return 0;
    return (unsigned short)(a | (b << 8));
}

unsigned int zip::ReadLong(FILE* f)
{
    unsigned int lo = ReadShort(f);
    unsigned int hi = ReadShort(f);
    return lo | (hi << 16);
}

zip::zip(const char* p, char** paths, unsigned cnt)
    : signature(0), disk(0), dir_disk(0), disk_records(0), total_records(0), dir_size(0), dir_offset(0),
      path(p ? p : ""), stream(nullptr), file_size(0), dev(0), ino(0), fd(-1), entries(nullptr), count(0)
{
    error[0] = 0;
    if (!p)
    {
        snprintf(error, sizeof error, "File <%s> not found.", "");
        return;
    }
    // Opened without blocking, so that a named pipe or a device is refused instead of stalling.
    FILE* f = nullptr;
    struct stat st;
    int d = open(p, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (d >= 0)
    {
        int fl = fcntl(d, F_GETFL);
        if (fstat(d, &st) == 0 && S_ISREG(st.st_mode) && fl >= 0 && fcntl(d, F_SETFL, fl & ~O_NONBLOCK) == 0)
            f = fdopen(d, "rb");
        if (!f) close(d);
    }
    if (!f)
    {
        snprintf(error, sizeof error, "File <%s> not found.", p);
        return;
    }
    stream = f;
    file_size = (unsigned long long)st.st_size;
    dev = st.st_dev;
    ino = st.st_ino;
    if (!Index(paths, cnt))
    {
        fclose(stream);
        stream = nullptr;
        delete[] entries;
        entries = nullptr;
        count = 0;
        snprintf(error, sizeof error, "File <%s> is an unrecognized zip.", p);
        return;
    }
    fd = fileno(stream);
}

bool zip::Index(char** paths, unsigned cnt)
{
    // The end record is exactly the last 22 bytes.
    if (file_size < 22 || file_size > 0xFFFFFFFFull) return false;
    unsigned char end[22];
    if (fseeko(stream, (off_t)(file_size - 22), SEEK_SET) != 0 || ::fread(end, 1, 22, stream) != 22)
        return false;
    signature = Get32(end);
    if (signature != ZIP_END_SIGNATURE && signature != ZIP_DMA_SIGNATURE) return false;
    disk = Get16(end + 4);
    dir_disk = Get16(end + 6);
    disk_records = Get16(end + 8);
    total_records = Get16(end + 10);
    dir_size = Get32(end + 12);
    dir_offset = Get32(end + 16);
    const unsigned long long body = file_size - 22;
    if ((unsigned long long)dir_offset + dir_size > body) return false;

    std::vector<unsigned char> dir(dir_size);
    if (dir_size && (fseeko(stream, (off_t)dir_offset, SEEK_SET) != 0 ||
                     ::fread(dir.data(), 1, dir_size, stream) != dir_size))
        return false;

    count = cnt;
    entries = new zip_entry[count ? count : 1]();
    // Slots by lower-cased path: a member serves every slot whose whole path equals its name.
    std::unordered_multimap<std::string, unsigned> slots;
    for (unsigned i = 1; i < count; ++i)
        if (paths && paths[i]) slots.emplace(Lower(paths[i], strlen(paths[i])), i);

    size_t at = 0;
    for (unsigned r = 0; r < total_records; ++r)
    {
        if (at + 46 > dir.size()) break;
        const unsigned char* rec = dir.data() + at;
        if (Get32(rec) != 0x02014B50u) break;
        unsigned flags = Get16(rec + 8);
        unsigned method = Get16(rec + 10);
        unsigned crc = Get32(rec + 16);
        unsigned csize = Get32(rec + 20);
        unsigned usize = Get32(rec + 24);
        unsigned n = Get16(rec + 28), m = Get16(rec + 30), k = Get16(rec + 32);
        unsigned local = Get32(rec + 42);
        size_t next = at + 46 + (size_t)n + m + k;
        if (next > dir.size()) break;
        if (csize == usize && crc != 0 && method == 0 && (flags & 1) == 0 && n > 0)
        {
            auto range = slots.equal_range(Lower((const char*)rec + 46, n));
            if (range.first != range.second)
            {
                // The data offset comes from the member's own local header.
                unsigned char lh[30];
                if ((unsigned long long)local + 30 <= body && fseeko(stream, (off_t)local, SEEK_SET) == 0 &&
                    ::fread(lh, 1, 30, stream) == 30 && Get32(lh) == 0x04034B50u)
                {
                    unsigned long long start =
                        (unsigned long long)local + 30 + Get16(lh + 26) + Get16(lh + 28);
                    if (start + usize <= body)
                    {
                        for (auto it = range.first; it != range.second; ++it)
                        {
                            zip_entry& e = entries[it->second];
                            e.pos = 0;
                            e.start = (unsigned int)start;
                            e.size = usize;
                            e.used = true;
                        }
                    }
                }
            }
        }
        at = next;
    }
    return true;
}

zip::~zip()
{
    if (!stream) return;
    delete[] entries;
    entries = nullptr;
    // The outcome stays unreported: a failed mark leaves a standard archive, tried again next time.
    if (signature == ZIP_END_SIGNATURE && write_back) (void)MarkReleased();
    fclose(stream);
    stream = nullptr;
    fd = -1;
}

bool zip::MarkReleased()
{
    // Only the very file we read: a regular file, not a link, same device, inode and size.
    struct stat ls;
    if (lstat(path.c_str(), &ls) != 0 || !S_ISREG(ls.st_mode)) return false;
    FILE* f = ::fopen(path.c_str(), "r+b");
    if (!f) return false;
    struct stat st;
    unsigned char sig[4];
    bool same = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == dev && st.st_ino == ino &&
                (unsigned long long)st.st_size == file_size;
    bool ok = false;
    if (same && fseeko(f, (off_t)(file_size - 22), SEEK_SET) == 0 && ::fread(sig, 1, 4, f) == 4 &&
        Get32(sig) == ZIP_END_SIGNATURE && fseeko(f, (off_t)(file_size - 22), SEEK_SET) == 0)
    {
        // The write counts only when it reached the file: the write, its flush and the close.
        ok = fwrite("DM.A", 1, 4, f) == 4;
        ok = fflush(f) == 0 && ok;
    }
    ok = fclose(f) == 0 && ok;
    return ok;
}

int zip::fopen(int id)
{
    if (!stream || id <= 0 || (unsigned)id >= count || !entries[id].used) return 0;
    entries[id].pos = 0;
    return id;
}

unsigned long zip::Size(int id) const
{
    if (!stream || id <= 0 || (unsigned)id >= count || !entries[id].used) return 0;
    return entries[id].size;
}

int zip::fseek(int id, long offset, int whence, unsigned long& pos)
{
    if (!stream || id <= 0 || (unsigned)id >= count || !entries[id].used) return -1;
    const zip_entry& e = entries[id];
    long long base;
    switch (whence)
    {
    case 0:
        base = 0;
        break;
    case 1:
        base = (long long)pos;
        break;
    case 2:
        base = e.size;
        break;
    default:
        return -1;
    }
    long long np = base + (long long)offset;
    if (np < 0 || np > (long long)e.size) return -1;
    pos = (unsigned long)np;
    return 0;
}

unsigned long zip::fread(int id, void* buffer, unsigned long n, unsigned long& pos)
{
    if (!stream || id <= 0 || (unsigned)id >= count || !entries[id].used || !buffer) return 0;
    const zip_entry& e = entries[id];
    if (pos >= e.size) return 0;
    unsigned long left = e.size - pos;
    if (n > left) n = left;
    if (n == 0) return 0;
    // Positioned reads on the archive's descriptor: no shared stream position to seek or guard, so
    // readers on several threads or handles never wait for each other.
    unsigned char* out = (unsigned char*)buffer;
    unsigned long long at = (unsigned long long)e.start + pos;
    unsigned long got = 0;
    while (got < n)
    {
        ssize_t r = ::pread(fd, out + got, n - got, (off_t)(at + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += (unsigned long)r;
    }
    pos += got;
    return got;
}

int zip::fseek(int id, long offset, int whence)
{
    if (!stream || id <= 0 || (unsigned)id >= count || !entries[id].used) return -1;
    unsigned long p = entries[id].pos;
    int rc = fseek(id, offset, whence, p);
    entries[id].pos = (unsigned int)p;
    return rc;
}

unsigned long zip::fread(int id, void* buffer, unsigned long n)
{
    if (!stream || id <= 0 || (unsigned)id >= count || !entries[id].used) return 0;
    unsigned long p = entries[id].pos;
    unsigned long got = fread(id, buffer, n, p);
    entries[id].pos = (unsigned int)p;
    return got;
}
