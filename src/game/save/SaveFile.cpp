// Byte streams for the save files and the atomic writer.
#include "game/save/SaveFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "game/save/File.h"

namespace
{
long g_fail_after_bytes = -1;           // test hook: bytes still allowed, -1 = no limit
eSaveStep g_fail_step = SAVE_STEP_NONE; // test hook: the step that fails

// True when the test hook makes this step fail.
bool StepFails(eSaveStep step)
{
    return g_fail_step == step;
}

// Writes all n bytes to fd (honouring the byte budget of the test hook); false on any failure.
bool WriteAll(int fd, const uint8_t* data, size_t n)
{
    while (n > 0)
    {
        size_t chunk = n;
        bool cut = false;
        if (g_fail_after_bytes >= 0 && (long)chunk > g_fail_after_bytes)
        {
            chunk = (size_t)g_fail_after_bytes;
            cut = true;
        }
        if (chunk > 0)
        {
            ssize_t w = ::write(fd, data, chunk);
            if (w < 0)
            {
                if (errno == EINTR) continue;
                return false;
            }
            if (g_fail_after_bytes >= 0) g_fail_after_bytes -= w;
            data += w;
            n -= (size_t)w;
            if ((size_t)w < chunk) continue;
        }
        if (cut)
        {
            errno = ENOSPC; // the simulated failure
            return false;
        }
    }
    return true;
}

// The folder part of path ("." when it has none).
std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Copies the file at from into a new file at to, fsynced; false on any failure (to is then removed).
bool CopyFile(const std::string& from, const std::string& to)
{
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(from, bytes, SIZE_MAX) != READ_OK) return false;
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(to.c_str());
    return ok;
}

// Makes path.bak the current file at path (when there is one), atomically: a link (or copy) under a
// temporary name, renamed over path.bak.
bool BackUp(const std::string& path)
{
    if (!PathExists(path)) return true;
    if (StepFails(SAVE_STEP_BACKUP)) return false;
    std::string bak = path + ".bak";
    std::string tmp = bak + ".new";
    ::unlink(tmp.c_str());
    if (::link(path.c_str(), tmp.c_str()) != 0 && !CopyFile(path, tmp)) return false;
    if (::rename(tmp.c_str(), bak.c_str()) != 0)
    {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}
// Whether name is one of the writer's temporaries of base: base + ".tmp" + the six characters
// mkstemp puts there.
bool IsTemporaryOf(const std::string& name, const std::string& base)
{
    const std::string lead = base + ".tmp";
    if (name.size() != lead.size() + 6 || name.compare(0, lead.size(), lead) != 0) return false;
    for (size_t i = lead.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}
} // namespace

bool PutI32(tSaveSink& out, int32_t v)
{
    uint32_t u = (uint32_t)v;
    uint8_t b[4] = {(uint8_t)u, (uint8_t)(u >> 8), (uint8_t)(u >> 16), (uint8_t)(u >> 24)};
    return out.Put(b, 4);
}

bool PutF32(tSaveSink& out, float v)
{
    int32_t i;
    static_assert(sizeof i == sizeof v, "32-bit floats");
    std::memcpy(&i, &v, 4);
    return PutI32(out, i);
}

bool GetI32(tSaveSource& in, int32_t& v)
{
    uint8_t b[4];
    if (!in.Get(b, 4)) return false;
    v = (int32_t)((uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24);
    return true;
}

bool GetF32(tSaveSource& in, float& v)
{
    int32_t i;
    if (!GetI32(in, i)) return false;
    std::memcpy(&v, &i, 4);
    return true;
}

bool Skip(tSaveSource& in, uint64_t n)
{
    if (n > in.Left()) return false;
    uint8_t scratch[256];
    while (n > 0)
    {
        size_t chunk = n < sizeof scratch ? (size_t)n : sizeof scratch;
        if (!in.Get(scratch, chunk)) return false;
        n -= chunk;
    }
    return true;
}

int32_t ClampToInt32(float v)
{
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0f) return INT32_MAX; // 2^31 as a float: the largest stays in range
    if (v <= -2147483648.0f) return INT32_MIN;
    return (int32_t)v;
}

bool tMemorySink::Put(const void* data, size_t size)
{
    const uint8_t* p = (const uint8_t*)data;
    bytes.insert(bytes.end(), p, p + size);
    return true;
}

bool tMemorySource::Get(void* out, size_t n)
{
    if (n > size - pos) return false;
    if (n) std::memcpy(out, data + pos, n);
    pos += n;
    return true;
}

bool tFileSink::Put(const void* data, size_t size)
{
    if (!file || file->Mode() != 2) return false;
    return size == 0 || file->Write(data, 1, size);
}

bool tFileSource::Get(void* data, size_t size)
{
    if (!file || file->Mode() != 1) return false;
    return size == 0 || file->Read(data, 1, size);
}

eReadResult ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t cap)
{
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? READ_MISSING : READ_FAILED;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (uint64_t)st.st_size > cap)
    {
        ::close(fd);
        return READ_FAILED;
    }
    bytes.resize((size_t)st.st_size);
    size_t got = 0;
    while (got < bytes.size())
    {
        ssize_t r = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += (size_t)r;
    }
    ::close(fd);
    bytes.resize(got); // a file that shrank while being read is simply shorter
    return READ_OK;
}

bool PathExists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

bool RenameAside(const std::string& path, std::string* moved_to)
{
    for (int k = 0; k < 1000; ++k)
    {
        char suffix[32];
        if (k == 0)
            std::snprintf(suffix, sizeof suffix, ".bad");
        else
            std::snprintf(suffix, sizeof suffix, ".%d.bad", k);
        std::string target = path + suffix;
        // link() never replaces an existing file, so an earlier refused file is never overwritten.
        if (::link(path.c_str(), target.c_str()) == 0)
        {
            ::unlink(path.c_str());
            if (moved_to) *moved_to = target;
            return true;
        }
        if (errno == EEXIST) continue;
        // Links refused by the file system: rename, after checking that the name is free.
        if (PathExists(target)) continue;
        if (::rename(path.c_str(), target.c_str()) == 0)
        {
            if (moved_to) *moved_to = target;
            return true;
        }
        return false;
    }
    return false;
}

int RemoveStaleTemporaries(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = FolderOf(path);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    if (base.empty()) return 0;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(dir))
    {
        const std::string name = e->d_name;
        if (!IsTemporaryOf(name, base)) continue;
        const std::string full = folder + "/" + name;
        struct stat st;
        // Only plain files: a folder or link under such a name is not the writer's.
        if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(full.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

bool AtomicWriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (path.empty() || StepFails(SAVE_STEP_CREATE)) return false;
    // A writer stopped mid-way (killed, power lost) leaves its temporary behind: clear them first.
    RemoveStaleTemporaries(path);
    std::string tmpl = path + ".tmpXXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    std::string tmp(name.data());
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    ok = ok && !StepFails(SAVE_STEP_SYNC) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok && !StepFails(SAVE_STEP_CLOSE);
    ok = ok && BackUp(path);
    ok = ok && !StepFails(SAVE_STEP_RENAME) && ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok)
    {
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename is only durable once the folder itself reaches the disk.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    bool synced = !StepFails(SAVE_STEP_DIR_SYNC) && ::fsync(dir) == 0;
    ::close(dir);
    return synced;
}

void SetSaveFailureAfterBytes(long bytes)
{
    g_fail_after_bytes = bytes;
}

void SetSaveFailureAtStep(eSaveStep step)
{
    g_fail_step = step;
}
