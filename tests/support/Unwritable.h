// Folders that cannot be written, also by root (the tests run as root on CI): mode 0555, and for
// root the immutable attribute, which permission bits cannot override.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// Makes dir unwritable; false when this file system cannot make it so for this user.
inline bool MakeUnwritable(const std::string& dir)
{
    if (::chmod(dir.c_str(), 0555) != 0) return false;
    if (::geteuid() == 0 && std::system(("chattr +i '" + dir + "' 2>/dev/null").c_str()) != 0) return false;
    return ::access(dir.c_str(), W_OK) != 0;
}

// Makes dir writable again (so that it can be removed).
inline void MakeWritable(const std::string& dir)
{
    if (::geteuid() == 0) std::system(("chattr -i '" + dir + "' 2>/dev/null").c_str());
    ::chmod(dir.c_str(), 0700);
}
