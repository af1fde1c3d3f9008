// A thin binary-file wrapper through which the save files are read and written.
#pragma once

#include <cstddef>
#include <cstdio>

// A C-library stream opened for reading (mode 1) or writing (mode 2).
class cFile
{
  public:
    // Closed.
    cFile() = default;
    // Opens path in the mode (see Open).
    cFile(const char* path, int mode);
    cFile(const cFile&) = delete;
    cFile& operator=(const cFile&) = delete;
    // Closes an open stream; mode 0.
    ~cFile();

    // Opens path for reading ("rb", mode 1) or writing ("wb", mode 2); returns the stored mode, 0 when
    // the stream did not open or the mode is neither. Does nothing and returns the current mode when
    // the path is null or empty or a stream is already open.
    int Open(const char* path, int mode);
    // True exactly when all count items of size bytes were read (false when no stream is open).
    [[nodiscard]] bool Read(void* buffer, size_t size, size_t count);
    // True exactly when all count items of size bytes were written (false when no stream is open).
    [[nodiscard]] bool Write(const void* buffer, size_t size, size_t count);
    // Flushes an open stream; false when that fails or none is open.
    bool Flush();
    // Closes the stream (the mode value stays); false when closing reported an error (for a written
    // file: not all of it reached the disk).
    bool Close();

    // 0 closed (or failed to open), 1 reading, 2 writing.
    int Mode() const { return mode; }
    // True while a stream is open.
    bool IsOpen() const { return stream != nullptr; }

  private:
    int mode = 0;           // 0 closed, 1 open for reading, 2 open for writing
    FILE* stream = nullptr; // the stream, null when closed
};
