// Byte streams for the save files: little-endian field helpers, a bounded in-memory reader, cFile
// adapters, and the atomic writer (temporary file, fsync, hard-linked .bak, rename, folder fsync).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class cFile;

// Destination of a save record's bytes.
class tSaveSink
{
  public:
    virtual ~tSaveSink() = default;
    // Appends size bytes; false when they could not be taken.
    virtual bool Put(const void* data, size_t size) = 0;
};

// Source of a save record's bytes.
class tSaveSource
{
  public:
    virtual ~tSaveSource() = default;
    // Reads exactly size bytes; false (nothing consumed that matters) when fewer are left.
    virtual bool Get(void* data, size_t size) = 0;
    // Bytes still readable (UINT64_MAX when the source cannot tell).
    virtual uint64_t Left() const = 0;
};

// Writes a signed 32-bit little-endian field.
bool PutI32(tSaveSink& out, int32_t v);
// Writes a 32-bit IEEE float field, little-endian.
bool PutF32(tSaveSink& out, float v);
// Reads a signed 32-bit little-endian field.
bool GetI32(tSaveSource& in, int32_t& v);
// Reads a 32-bit IEEE float field, little-endian.
bool GetF32(tSaveSource& in, float& v);
// Reads and discards n bytes.
bool Skip(tSaveSource& in, uint64_t n);

// A float truncated toward zero into the int32 range; NaN gives 0.
int32_t ClampToInt32(float v);

// Bytes collected in memory (the atomic writer serialises into one before it touches the disk).
class tMemorySink : public tSaveSink
{
  public:
    bool Put(const void* data, size_t size) override;
    std::vector<uint8_t> bytes; // everything put so far
};

// Reads from a byte block it does not own, never past its end.
class tMemorySource : public tSaveSource
{
  public:
    // Reads the size bytes at data.
    tMemorySource(const uint8_t* data, size_t size) : data(data), size(size) {}
    bool Get(void* out, size_t n) override;
    uint64_t Left() const override { return size - pos; }
    // Bytes consumed so far.
    size_t Position() const { return pos; }

  private:
    const uint8_t* data; // the block
    size_t size;         // its length
    size_t pos = 0;      // read position
};

// Writes into a cFile open for writing.
class tFileSink : public tSaveSink
{
  public:
    // Writes to file (must be open in mode 2).
    explicit tFileSink(cFile* file) : file(file) {}
    bool Put(const void* data, size_t size) override;

  private:
    cFile* file; // the destination
};

// Reads from a cFile open for reading; its length is unknown, so reads simply fail at the end.
class tFileSource : public tSaveSource
{
  public:
    // Reads from file (must be open in mode 1).
    explicit tFileSource(cFile* file) : file(file) {}
    bool Get(void* data, size_t size) override;
    uint64_t Left() const override { return UINT64_MAX; }

  private:
    cFile* file; // the source
};

// Result of reading a whole file into memory.
enum eReadResult
{
    READ_OK,      // the bytes are in the buffer
    READ_MISSING, // no such file
    READ_FAILED   // it exists but is no regular file, is too large or could not be read
};

// Reads the whole regular file at path (at most cap bytes).
eReadResult ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, size_t cap);

// True when something exists at path.
bool PathExists(const std::string& path);

// Moves a refused file aside to a name ending in ".bad" that no file has yet (path.bad, path.1.bad,
// ...); the new name is stored in moved_to. False when it could not be moved.
bool RenameAside(const std::string& path, std::string* moved_to);

// Removes the temporaries that an earlier write of path left in its folder (path + ".tmp" + six
// letters or digits, plain files only); the number removed.
int RemoveStaleTemporaries(const std::string& path);
// Writes bytes to path so that at every instant a whole file exists under path or path.bak: a
// temporary file in the same folder is written, flushed and fsynced; the current file is hard-linked
// (or, where links are refused, copied) to path.bak; the temporary is renamed over path; the folder
// is fsynced. On any failure the temporary is removed and path is left as it was. Temporaries of path
// that an earlier, interrupted write left are removed first.
bool AtomicWriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Test hook: every later atomic write fails once this many bytes have reached its temporary file in
// total (counting from this call); -1 turns it off.
void SetSaveFailureAfterBytes(long bytes);
// Steps of an atomic write that the test hook below can make fail.
enum eSaveStep
{
    SAVE_STEP_NONE = 0, // nothing fails
    SAVE_STEP_CREATE,   // creating the temporary file
    SAVE_STEP_SYNC,     // fsync of the temporary file
    SAVE_STEP_CLOSE,    // closing it
    SAVE_STEP_BACKUP,   // linking or copying the current file to .bak
    SAVE_STEP_RENAME,   // renaming the temporary over the current file
    SAVE_STEP_DIR_SYNC  // fsync of the folder
};
// Test hook: every later atomic write fails at that step (SAVE_STEP_NONE turns it off).
void SetSaveFailureAtStep(eSaveStep step);
