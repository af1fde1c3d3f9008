// File system: the start-up file's labelled data files, read from disk or from the data archive.
#pragma once

#include <cstdio>
#include <string_view>
#include <string>
#include <unordered_map>
#include <unordered_set>

class zip;
class TiXmlDocument;

// Number of file-id slots (ids 1 to 9999; slot 0 is never used).
#define FILESYS_MAX_FILES 10000
// Largest file Load reads into memory.
#define FILESYS_MAX_LOAD (256L * 1024 * 1024)

// An open data file: a disk stream, or an archive member id with its own read position.
struct FileHandle
{
    FILE* file;        // disk stream, null when the file is not on disk
    unsigned long id;  // archive member id, 0 when not read from the archive
    unsigned long pos; // read position within the archive member
};

// The only way the engine and the game read data files.
class filesys
{
  public:
    filesys();
    ~filesys();

    // Reads the start-up file name from disk and builds the file table and the archive reader.
    bool Init(const char* name);
    // Same from text already in memory; name is used in error texts and as the base for nothing else.
    bool InitFromText(const char* text, const char* name);
    // Lowest id whose label equals label; 0 (with "File <%s> not found") when there is none.
    unsigned long GetFileId(const char* label);
    // Opens id from disk, else from the archive; the new handle becomes the current one.
    FileHandle* Open(unsigned long id);
    // Up to n bytes from h (null: the current handle); 0 when there is nothing to read.
    unsigned long Read(void* buffer, unsigned long n, FileHandle* h = nullptr);
    // Moves the read position (whence 0 start, 1 current, 2 end); 0 or -1.
    int Seek(long offset, int whence, FileHandle* h = nullptr);
    // Read position, or -1.
    long Tell(FileHandle* h = nullptr);
    // Size in bytes, or -1.
    long GetLength(FileHandle* h = nullptr);
    // Closes and deletes h (null: the current handle).
    void Close(FileHandle* h = nullptr);
    // Whole file: with a null buffer a new[] buffer with a terminator after the data; a caller
    // buffer must give its capacity and gets no terminator. length receives the size. Null on failure.
    char* Load(int id, char* buffer = nullptr, long* length = nullptr, long capacity = -1);
    // Loads id and parses it into doc (single-byte texts, encoding unknown).
    bool LoadXML(int id, TiXmlDocument* doc);
    // Frees the table and releases the archive reader.
    void Release();

    // Reason for the last failure.
    const char* GetError() const { return error; }
    // The archive reader's complaint, only when "dat_path" named a file that exists but could not
    // be used as an archive; null otherwise (start-up logs it once).
    const char* GetArchiveError() const;
    // Number of slots in use (the next id).
    unsigned long GetCount() const { return count; }
    // Path and label of id, or null.
    const char* GetPath(unsigned long id) const;
    const char* GetLabel(unsigned long id) const;

    char* path[FILESYS_MAX_FILES];  // full path per id
    char* label[FILESYS_MAX_FILES]; // label per id (may be null)
    FileHandle* current;            // last opened handle not yet closed
    zip* archive;                   // data archive reader, null without "dat_path"
    char error[1024];               // reason for the last failure

  private:
    filesys(const filesys&) = delete;
    filesys& operator=(const filesys&) = delete;
    // The handle a call works on: h, or the current one; sets "Open file first." when neither.
    FileHandle* Pick(FileHandle* h);

    unsigned long count; // next id
    // Lowest id of each label, so a look-up costs one hash instead of a walk over the table. The keys
    // view the label strings the table owns.
    std::unordered_map<std::string_view, unsigned long> ids;
    // Folders of archive members found missing on disk, not looked in again for this table.
    std::unordered_set<std::string> missing_folders;
    bool archive_exists; // "dat_path" named an existing file
};

// The one file system.
extern filesys FILESYS;

// Reads a whole regular file from disk (at most cap bytes); false when it is not one or short.
bool ReadRegularFile(const char* path, char** data, long* length, long cap = FILESYS_MAX_LOAD);
