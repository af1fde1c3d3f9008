// Data archive reader: serves the stored members of one zip-layout archive by file id.
#pragma once

#include <cstdio>
#include <string>
#include <sys/types.h>

// Standard zip end-of-central-directory signature.
#define ZIP_END_SIGNATURE 0x06054B50u
// The marked end signature "DM.A" read as a little-endian number.
#define ZIP_DMA_SIGNATURE 0x412E4D44u

// One member served for a file-id slot: where its bytes start and how many there are.
struct zip_entry
{
    unsigned int pos;   // read position kept for callers that use the reader directly
    unsigned int start; // absolute offset of the member's first data byte
    unsigned int size;  // member size in bytes
    bool used;          // true when a member matched this slot
};

// Reader of one archive; built once with the file table, then serves opens, seeks and reads.
class zip
{
  public:
    // Opens and indexes the archive at path for the count slots of paths (slot 0 unused).
    zip(const char* path, char** paths, unsigned count);
    // Frees the table, marks a standard archive with "DM.A" (when still the same file) and closes it.
    ~zip();

    // id when the slot has a member (its position becomes 0), 0 otherwise.
    int fopen(int id);
    // Moves pos within member id: whence 0 start, 1 current, 2 end; 0 or -1 when outside 0..size.
    int fseek(int id, long offset, int whence, unsigned long& pos);
    // Reads up to n bytes of member id at pos into buffer; pos advances; returns the bytes read.
    unsigned long fread(int id, void* buffer, unsigned long n, unsigned long& pos);
    // Forms that use the slot's own read position.
    int fseek(int id, long offset, int whence);
    unsigned long fread(int id, void* buffer, unsigned long n);

    // Size of member id, or 0 when the slot has none.
    unsigned long Size(int id) const;
    // True when the archive was opened and indexed.
    bool IsOpen() const { return stream != nullptr; }
    // Reason the reader stayed closed (empty when it is open).
    const char* GetError() const { return error; }
    // End signature read at construction.
    unsigned int Signature() const { return signature; }

    // Little-endian 16- and 32-bit numbers read a byte at a time from a stream.
    static unsigned short ReadShort(FILE* f);
    static unsigned int ReadLong(FILE* f);

    // When false, release never writes the "DM.A" mark (tools and tests that read in place).
    static bool write_back;

  private:
    zip(const zip&) = delete;
    zip& operator=(const zip&) = delete;
    // Walks the central directory and fills the entry table; false when the archive is not usable.
    bool Index(char** paths, unsigned count);
    // Writes "DM.A" over the standard signature, only when the path is still the file we read;
    // true when the four bytes were written, flushed and the file closed without error.
    bool MarkReleased();

    unsigned int signature;       // end record signature
    unsigned short disk;          // number of this disk (not used)
    unsigned short dir_disk;      // disk where the directory starts (not used)
    unsigned short disk_records;  // records on this disk (not used)
    unsigned short total_records; // records the walk runs over
    unsigned int dir_size;        // central directory size in bytes
    unsigned int dir_offset;      // central directory offset
    std::string path;             // the archive path as given
    FILE* stream;                 // read stream, null while closed
    unsigned long long file_size; // size of the archive when it was opened
    dev_t dev;                    // device of the opened file
    ino_t ino;                    // inode of the opened file
    int fd;                       // the stream's descriptor, read with positioned reads
    zip_entry* entries;           // one entry per file-id slot
    unsigned int count;           // number of slots
    char error[1024];             // reason the reader stayed closed
};
