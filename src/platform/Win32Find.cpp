// Directory search over POSIX folders: FindFirstFileA, FindNextFileA, FindClose.
#include "platform/Win32Find.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Seconds between 1 January 1904 and 1 January 1970.
constexpr int64_t kSeconds1904To1970 = 2082844800LL;

std::mutex g_dataFolderLock; // guards g_dataFolder
std::string g_dataFolder;    // folder relative paths are also looked up in

// The data folder set by Win32SetDataFolder (empty when none).
std::string DataFolder()
{
    std::lock_guard<std::mutex> lock(g_dataFolderLock);
    return g_dataFolder;
}

// dir + "/" + name, built by appending (the chained operator+ trips a false -Wrestrict in g++ 12).
std::string JoinPath(const std::string& dir, const char* name)
{
    std::string out;
    out.reserve(dir.size() + 1 + strlen(name));
    out.append(dir).append(1, '/').append(name);
    return out;
}

// Splits a stat time into the record's seconds-since-1904 halves.
void SplitTime(const struct stat& st, uint32_t& low, uint16_t& high)
{
    uint64_t s = (uint64_t)((int64_t)st.st_mtim.tv_sec + kSeconds1904To1970);
    low = (uint32_t)s;
    high = (uint16_t)(s >> 32);
}

// stat of path, else of the data folder's item of that name (relative paths only); the path that
// worked goes to found. False when neither exists or a path is too long.
bool StatWithDataFolder(const std::string& path, struct stat& st, std::string& found)
{
    if (path.size() < MacFiles::PATH_SIZE && ::stat(path.c_str(), &st) == 0)
    {
        found = path;
        return true;
    }
    if (path.empty() || path[0] == '/') return false;
    std::string data = DataFolder();
    if (data.empty()) return false;
    std::string item = JoinPath(data, path.c_str());
    if (item.size() >= MacFiles::PATH_SIZE || ::stat(item.c_str(), &st) != 0) return false;
    found = item;
    return true;
}

// Last component of a path (the name a record shows).
std::string BaseName(const std::string& path)
{
    std::string p = path;
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Copies a name into a record field; false when it does not fit.
bool CopyName(const std::string& name, char* field)
{
    if (name.size() >= MAX_PATH) return false;
    memcpy(field, name.c_str(), name.size() + 1);
    return true;
}

// Lists the folder's entries (names not beginning with "."), sorted by name; false when the folder
// cannot be opened.
bool ListFolder(const std::string& folder, std::vector<FFItem>& out)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    while (dirent* e = readdir(dir))
    {
        if (e->d_name[0] == '.') continue;
        FFItem item;
        if (!CopyName(e->d_name, item.name)) continue;
        std::string full = JoinPath(folder, e->d_name);
        struct stat st;
        if (::stat(full.c_str(), &st) != 0 && ::lstat(full.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) item.nodeFlags = FILE_ATTRIBUTE_DIRECTORY;
        SplitTime(st, item.lowSeconds, item.highSeconds);
        out.push_back(item);
    }
    closedir(dir);
    std::sort(out.begin(), out.end(),
              [](const FFItem& a, const FFItem& b) { return strcmp(a.name, b.name) < 0; });
    return true;
}

// True when the handle names a live search.
bool IsSearch(HANDLE h)
{
    return h != nullptr && h != INVALID_HANDLE_VALUE;
}
} // namespace

extern "C"
{

    void Win32SetDataFolder(const char* path)
    {
        std::lock_guard<std::mutex> lock(g_dataFolderLock);
        g_dataFolder = path ? path : "";
    }

    HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data)
    {
        if (!pattern || !data) return INVALID_HANDLE_VALUE;
        char cleaned[MacFiles::PATH_SIZE];
        if (!MacFiles::CleanPathTo(pattern, cleaned, sizeof cleaned)) return INVALID_HANDLE_VALUE;
        memset(data, 0, sizeof *data);

        uint32_t mode;
        const char* wild;
        if ((wild = strstr(cleaned, "*.*")) != nullptr)
            mode = 1;
        else if ((wild = strstr(cleaned, "*.")) != nullptr)
            mode = 2;
        else if (strcmp(cleaned, "*") == 0)
        {
            mode = 1;
            wild = cleaned;
        }
        else
            mode = 0;

        if (mode == 0)
        {
            // One named entry.
            struct stat st;
            std::string found;
            if (!StatWithDataFolder(cleaned, st, found)) return INVALID_HANDLE_VALUE;
            if (!CopyName(BaseName(found), data->cFileName)) return INVALID_HANDLE_VALUE;
            data->dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
            uint16_t high;
            SplitTime(st, data->ftLastWriteTime.dwLowDateTime, high);
            data->ftLastWriteTime.dwHighDateTime = high;
            uint64_t size = (uint64_t)st.st_size;
            data->nFileSizeHigh = (DWORD)(size >> 32);
            data->nFileSizeLow = (DWORD)size;
            return new FFData; // mode 0: FindNextFileA reports nothing more
        }

        // A wildcard that does not fit the search's pattern field is an error, not a shorter pattern.
        if (strlen(wild) >= sizeof(FFData::pattern)) return INVALID_HANDLE_VALUE;

        // The folder to list.
        std::string folder;
        struct stat st;
        const char* slash = strrchr(cleaned, '/');
        if (slash)
        {
            // "/x" lists the root folder.
            std::string part(cleaned, slash == cleaned ? 1 : (size_t)(slash - cleaned));
            if (!StatWithDataFolder(part, st, folder)) return INVALID_HANDLE_VALUE;
        }
        else
        {
            char cwd[MacFiles::PATH_SIZE];
            if (!getcwd(cwd, sizeof cwd) || ::stat(cwd, &st) != 0) return INVALID_HANDLE_VALUE;
            folder = cwd;
        }
        if (!S_ISDIR(st.st_mode))
        {
            // The "folder" is a file: describe it; there is no search to continue.
            if (!CopyName(BaseName(folder), data->cFileName)) return INVALID_HANDLE_VALUE;
            uint16_t high;
            SplitTime(st, data->ftLastWriteTime.dwLowDateTime, high);
            data->ftLastWriteTime.dwHighDateTime = high;
            return nullptr;
        }

        FFData* ff = new FFData;
        ff->mode = mode;
        memcpy(ff->pattern, wild, strlen(wild) + 1);
        ff->entries = new std::vector<FFItem>;
        if (!ListFolder(folder, *ff->entries))
        {
            delete ff;
            return INVALID_HANDLE_VALUE;
        }
        if (!FindNextFileA(ff, data))
        {
            delete ff;
            memset(data, 0, sizeof *data);
            return INVALID_HANDLE_VALUE;
        }
        return ff;
    }

    BOOL FindNextFileA(HANDLE search, WIN32_FIND_DATAA* data)
    {
        if (!IsSearch(search) || !data) return 0;
        FFData* ff = static_cast<FFData*>(search);
        if (ff->mode == 0 || !ff->entries) return 0;
        const char* suffix = strrchr(ff->pattern, '.');
        const size_t suffixLen = suffix ? strlen(suffix) : 0;
        for (;;)
        {
            if (!ff->started)
            {
                ff->started = 1;
                ff->cursor = 0;
            }
            else
            {
                ++ff->cursor;
            }
            if (ff->cursor >= ff->entries->size())
            {
                ff->cursor = ff->entries->size();
                return 0;
            }
            const FFItem& item = (*ff->entries)[ff->cursor];
            const bool folder = (item.nodeFlags & FILE_ATTRIBUTE_DIRECTORY) != 0;
            if (ff->mode == 2 && !folder)
            {
                size_t len = strlen(item.name);
                if (!suffix || len < suffixLen ||
                    strnicmp(item.name + len - suffixLen, suffix, suffixLen) != 0)
                    continue;
            }
            data->dwFileAttributes = folder ? FILE_ATTRIBUTE_DIRECTORY : 0;
            memcpy(data->cFileName, item.name, sizeof data->cFileName);
            data->ftLastWriteTime.dwLowDateTime = item.lowSeconds;
            data->ftLastWriteTime.dwHighDateTime = item.highSeconds;
            return 1;
        }
    }

    BOOL FindClose(HANDLE search)
    {
        if (!IsSearch(search)) return 0;
        delete static_cast<FFData*>(search);
        return 1;
    }

} // extern "C"
