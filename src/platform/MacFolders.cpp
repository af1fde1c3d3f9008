// Folders: the program tree (bin/, Resources/, the data folder) and the user's XDG folders.
#include "platform/MacFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/MacResources.h"
#include "platform/host/Host.h"

namespace
{

long sDataFolderID = 0;      // inode of the data folder; 0 until found
std::string sDataFolderPath; // its path

std::string Dirname(const std::string& p)
{
    const size_t slash = p.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

// The executable's folder ("" when unknown).
std::string ExecutableFolder()
{
    auto exe = host::Get().host->ExecutablePath();
    return exe ? Dirname(*exe) : std::string();
}

bool IsDir(const std::string& p, struct stat* out = nullptr)
{
    struct stat st;
    if (::stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if (out) *out = st;
    return true;
}

#ifndef QX_INSTALLED_TREE
#define QX_INSTALLED_TREE "../share/quandrix"
#endif

// The installed program's tree (data folder and string tables) for an executable folder: the
// install's relative place of the tree from its bin folder, resolved; "" when there is none.
std::string InstalledTree(const std::string& exeFolder)
{
    if (exeFolder.empty()) return "";
    const std::string p = exeFolder + "/" + QX_INSTALLED_TREE;
    char resolved[PATH_MAX];
    if (!::realpath(p.c_str(), resolved) || !IsDir(resolved)) return "";
    return resolved;
}

// Writes a text into a caller's buffer; -50 (nothing written) when it does not fit.
OSStatus Out(const std::string& s, char* path, int size)
{
    if (!path || size < 1 || s.size() >= size_t(size)) return paramErr;
    std::memcpy(path, s.c_str(), s.size() + 1);
    return noErr;
}

// folder + "/" (unless item starts with a slash or backslash) + item with backslashes as "/".
std::string ItemPath(const std::string& folder, const char* item)
{
    std::string s = folder;
    if (!item) return s;
    if (item[0] != '/' && item[0] != '\\') s += '/';
    for (const char* p = item; *p; ++p)
        s += *p == '\\' ? '/' : *p;
    return s;
}

// Creates every missing folder of an absolute path with mode 0700; false on failure.
bool MakeFolders(const std::string& path)
{
    if (path.empty() || path[0] != '/') return false;
    for (size_t i = 1; i <= path.size(); ++i)
    {
        if (i < path.size() && path[i] != '/') continue;
        const std::string part = path.substr(0, i);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return IsDir(path);
}

// The home folder ("" when unknown).
std::string Home()
{
    auto h = host::Get().host->HomeDir();
    return h ? *h : std::string();
}

// An XDG base folder: the variable when absolute, else home + fallback.
std::string XdgBase(const char* var, const char* fallback)
{
    if (auto v = host::Get().host->Env(var); v && !v->empty() && (*v)[0] == '/') return *v;
    const std::string home = Home();
    return home.empty() ? std::string() : home + "/" + fallback;
}

// A user folder named in user-dirs.dirs (only "$HOME/..." or absolute), else home + fallback.
std::string UserDir(const char* key, const char* fallback)
{
    const std::string home = Home();
    const std::string cfg = XdgBase("XDG_CONFIG_HOME", ".config");
    if (!cfg.empty())
    {
        std::ifstream in(cfg + "/user-dirs.dirs");
        std::string line;
        const std::string prefix = std::string(key) + "=\"";
        while (std::getline(in, line))
        {
            if (line.compare(0, prefix.size(), prefix) != 0 || line.size() < prefix.size() + 1 ||
                line.back() != '"')
                continue;
            std::string v = line.substr(prefix.size(), line.size() - prefix.size() - 1);
            if (v.compare(0, 6, "$HOME/") == 0 && !home.empty()) return home + v.substr(5);
            if (!v.empty() && v[0] == '/') return v;
        }
    }
    return home.empty() ? std::string() : home + "/" + fallback;
}

// The product name as a folder name; "" when it cannot name one folder.
std::string ProductFolderName()
{
    const std::string n = MacResources::GetProductName();
    if (n.empty() || n == "." || n == ".." || n.find('/') != std::string::npos) return "";
    return n;
}

// base/<product> created and writable; "" otherwise.
std::string ProductFolderIn(const std::string& base)
{
    const std::string name = ProductFolderName();
    if (base.empty() || name.empty() || !MakeFolders(base)) return "";
    const std::string dir = base + "/" + name;
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return "";
    if (!IsDir(dir) || ::access(dir.c_str(), W_OK | X_OK) != 0) return "";
    return dir;
}

} // namespace

namespace MacFolders
{

long GetApplicationVRefNum()
{
    struct stat st;
    const std::string e = ExecutableFolder();
    if (e.empty() || ::stat(e.c_str(), &st) != 0) return 0;
    return long(st.st_dev);
}

long GetApplicationFolderID()
{
    return GetExecutableFolderID();
}

OSStatus GetApplicationRef(FSRef& ref)
{
    auto exe = host::Get().host->ExecutablePath();
    if (!exe) return fnfErr;
    ref.path = *exe;
    return noErr;
}

long GetExecutableFolderID()
{
    struct stat st;
    const std::string e = ExecutableFolder();
    if (e.empty() || !IsDir(e, &st)) return 0;
    return long(st.st_ino ? st.st_ino : 1);
}

long GetDataFolderID()
{
    if (sDataFolderID != 0) return sDataFolderID;
    const std::string name = MacResources::GetDataFolderName();
    const std::string e = ExecutableFolder();
    if (e.empty() || name.empty() || name.find('/') != std::string::npos) return 0;
    // The program's own tree (above its bin folder), the executable's folder, then the installed
    // tree under the data root (bin/../share/quandrix).
    const std::string installed = InstalledTree(e);
    for (const std::string& place : {Dirname(e), e, installed})
    {
        if (place.empty()) continue;
        struct stat st;
        const std::string p = place + "/" + name;
        if (IsDir(p, &st))
        {
            sDataFolderPath = p;
            sDataFolderID = long(st.st_ino ? st.st_ino : 1);
            return sDataFolderID;
        }
    }
    return 0;
}

OSStatus GetDataFolderPath(char* path, int size)
{
    if (GetDataFolderID() == 0) return fnfErr;
    return Out(sDataFolderPath, path, size);
}

OSStatus GetDataFolderItemPath(const char* item, char* path, int size)
{
    if (GetDataFolderID() == 0) return fnfErr;
    return Out(ItemPath(sDataFolderPath, item), path, size);
}

OSStatus GetDataFolderItemRef(const char* item, FSRef& ref)
{
    char buf[1024];
    if (const OSStatus s = GetDataFolderItemPath(item, buf, sizeof buf); s != noErr) return s;
    struct stat st;
    if (::lstat(buf, &st) != 0) return fnfErr;
    ref.path = buf;
    return noErr;
}

OSStatus GetApplicationFolderRef(FSRef& ref)
{
    const std::string e = ExecutableFolder();
    if (e.empty()) return fnfErr;
    ref.path = e;
    return noErr;
}

OSStatus GetApplicationFolderPath(char* path, int size)
{
    const std::string e = ExecutableFolder();
    if (e.empty()) return fnfErr;
    return Out(e, path, size);
}

OSStatus GetApplicationFolderItemPath(const char* item, char* path, int size)
{
    const std::string e = ExecutableFolder();
    if (e.empty()) return fnfErr;
    return Out(ItemPath(e, item), path, size);
}

OSStatus GetApplicationFolderItemRef(const char* item, FSRef& ref)
{
    char buf[1024];
    if (const OSStatus s = GetApplicationFolderItemPath(item, buf, sizeof buf); s != noErr) return s;
    struct stat st;
    if (::lstat(buf, &st) != 0) return fnfErr;
    ref.path = buf;
    return noErr;
}

OSStatus GetApplicationSupportFolderPath(char* path, int size)
{
    // A product folder that already exists is the player's, also when it cannot be written: its
    // saves are still read there (the game then says that it cannot save) rather than hidden by a
    // fresh folder elsewhere.
    const std::string base = XdgBase("XDG_DATA_HOME", ".local/share");
    const std::string name = ProductFolderName();
    if (!base.empty() && !name.empty())
    {
        const std::string existing = base + "/" + name;
        if (IsDir(existing) && ::access(existing.c_str(), R_OK | X_OK) == 0 &&
            ::access(existing.c_str(), W_OK) != 0)
            return Out(existing, path, size);
    }
    const std::string dir = ProductFolderIn(base);
    if (!dir.empty() && Out(dir, path, size) == noErr) return noErr;
    return GetSavedGamesFolderPath(path, size);
}

OSStatus GetStateFolderPath(char* path, int size)
{
    const std::string dir = ProductFolderIn(XdgBase("XDG_STATE_HOME", ".local/state"));
    if (dir.empty()) return fnfErr;
    return Out(dir, path, size);
}

OSStatus GetSavedGamesFolderPath(char* path, int size)
{
    const std::string dir = ProductFolderIn(UserDir("XDG_DOCUMENTS_DIR", "Documents"));
    if (dir.empty()) return fnfErr;
    return Out(dir, path, size);
}

OSStatus GetSavedGamesFolderItemPath(const char* item, char* path, int size)
{
    const std::string dir = ProductFolderIn(UserDir("XDG_DOCUMENTS_DIR", "Documents"));
    if (dir.empty()) return fnfErr;
    return Out(ItemPath(dir, item), path, size);
}

OSStatus GetDocumentsFolderPath(char* path, int size)
{
    const std::string dir = UserDir("XDG_DOCUMENTS_DIR", "Documents");
    if (!MakeFolders(dir)) return fnfErr;
    return Out(dir, path, size);
}

OSStatus GetDocumentsFolderItemPath(const char* item, char* path, int size)
{
    const std::string dir = UserDir("XDG_DOCUMENTS_DIR", "Documents");
    if (!MakeFolders(dir)) return fnfErr;
    return Out(ItemPath(dir, item), path, size);
}

OSStatus GetDesktopFolderPath(char* path, int size)
{
    const std::string dir = UserDir("XDG_DESKTOP_DIR", "Desktop");
    if (!IsDir(dir)) return fnfErr;
    return Out(dir, path, size);
}

OSStatus GetDesktopFolderItemPath(const char* item, char* path, int size)
{
    const std::string dir = UserDir("XDG_DESKTOP_DIR", "Desktop");
    if (!IsDir(dir)) return fnfErr;
    return Out(ItemPath(dir, item), path, size);
}

std::string GetPreferencesFilePath()
{
    const std::string base = XdgBase("XDG_CONFIG_HOME", ".config");
    const std::string name = ProductFolderName();
    if (base.empty() || name.empty()) return "";
    return base + "/" + name + "/preferences";
}

std::string GetInstalledTreePath()
{
    return InstalledTree(ExecutableFolder());
}

void ResetForTests()
{
    sDataFolderID = 0;
    sDataFolderPath.clear();
}

} // namespace MacFolders
