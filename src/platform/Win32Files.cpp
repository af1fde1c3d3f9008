// Path cleaning in front of the POSIX file calls.
#include "platform/Win32.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace
{
// Cleans path into buf (MacFiles::PATH_SIZE bytes); false with errno ENAMETOOLONG when it does not fit.
bool Clean(const char* path, char* buf)
{
    // No system call has run when cleaning fails, so errno is set by hand here; the wrappers below
    // then report failure the way the POSIX calls do.
    if (!path)
    {
        errno = EFAULT;
        return false;
    }
    if (!MacFiles::CleanPathTo(path, buf, MacFiles::PATH_SIZE))
    {
        errno = ENAMETOOLONG;
        return false;
    }
    return true;
}
} // namespace

// Each character is read before the same index is written, so src and dst may be one buffer, which
// the overload below relies on. dst must have room for all of src and its terminator, and src must
// not be null. With colons, "a\b" becomes "a:b"; a '/' already present stays.
void MacFiles::CleanPath(const char* src, char* dst, bool colons)
{
    const char sep = colons ? ':' : '/';
    size_t i = 0;
    for (; src[i]; ++i)
        dst[i] = src[i] == '\\' ? sep : src[i];
    dst[i] = '\0';
}

void MacFiles::CleanPath(char* path, bool colons)
{
    CleanPath(path, path, colons);
}

bool MacFiles::CleanPathTo(const char* src, char* dst, size_t dstSize)
{
    if (!dst || dstSize == 0) return false;
    // The scan stops at dstSize, so n equal to dstSize means no room for the terminator. With
    // dstSize 4, "abc" fits and "abcd" is refused. A null src counts as empty and succeeds.
    size_t n = src ? strnlen(src, dstSize) : 0;
    if (n >= dstSize)
    {
        dst[0] = '\0';
        return false;
    }
    for (size_t i = 0; i < n; ++i)
        dst[i] = src[i] == '\\' ? '/' : src[i];
    dst[n] = '\0';
    return true;
}

int MacFiles::lstat(const char* path, struct stat* st)
{
    char buf[PATH_SIZE];
    if (!Clean(path, buf)) return -1;
    return ::lstat(buf, st);
}

FILE* MacFiles::fopen(const char* path, const char* mode)
{
    char buf[PATH_SIZE];
    if (!Clean(path, buf)) return nullptr;
    return ::fopen(buf, mode);
}

int MacFiles::mkdir(const char* path, mode_t mode)
{
    char buf[PATH_SIZE];
    if (!Clean(path, buf)) return -1;
    return ::mkdir(buf, mode);
}

int MacFiles::unlink(const char* path)
{
    char buf[PATH_SIZE];
    if (!Clean(path, buf)) return -1;
    return ::unlink(buf);
}

int MacFiles::access(const char* path, int mode)
{
    char buf[PATH_SIZE];
    if (!Clean(path, buf)) return -1;
    return ::access(buf, mode);
}
