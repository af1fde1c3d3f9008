// The binary-file wrapper.
#include "game/save/File.h"

// Wraps one C stream at a time, which Open acquires and Close or the destructor releases.
cFile::cFile(const char* path, int m)
{
    Open(path, m);
}

cFile::~cFile()
{
    if (stream) fclose(stream);
    stream = nullptr;
    mode = 0;
}

int cFile::Open(const char* path, int m)
{
    if (!path || !*path || stream) return mode;
    const char* how = m == 1 ? "rb" : m == 2 ? "wb" : nullptr;
    stream = how ? fopen(path, how) : nullptr;
    mode = stream ? m : 0;
    return mode;
}

bool cFile::Read(void* buffer, size_t size, size_t count)
{
    if (!stream) return false;
    // A short read gives false, though the items before the end are already in buffer.
    return fread(buffer, size, count, stream) == count;
}

bool cFile::Write(const void* buffer, size_t size, size_t count)
{
    if (!stream) return false;
    return fwrite(buffer, size, count, stream) == count;
}

bool cFile::Flush()
{
    return stream && fflush(stream) == 0;
}

bool cFile::Close()
{
    if (!stream) return false;
    bool ok = fclose(stream) == 0;
    // Cleared even when fclose fails, because the stream is gone either way and the destructor
    // must not close it again.
    stream = nullptr;
    return ok;
}
