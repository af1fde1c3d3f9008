// Further file, string and memory utilities of the platform layer, and the port and folder guards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/MacTypes.h"
#include "platform/Win32.h"

namespace MacFiles
{
// Copies src to dst dropping a "/" or backslash that repeats the character just written.
void CleanDuplicates(const char* src, char* dst);
// Deletes a folder and everything in it (links are removed, never followed); -50 when not a folder,
// else 0 or the first failure (as a negative errno); deleting goes on after a failure.
OSStatus RemoveDirectoryA(const char* path);
} // namespace MacFiles

// A whole file mapped read-only.
class CMMapFile
{
  public:
    CMMapFile() = default;
    ~CMMapFile();
    CMMapFile(const CMMapFile&) = delete;
    CMMapFile& operator=(const CMMapFile&) = delete;
    // Opens and maps the file (the size of what the path names, links followed); true when mapped.
    bool Open(const char* path);
    // The mapped address + offset; null when not mapped or offset lies past the end.
    const void* GetPtr(uint32_t offset) const;
    // The mapped size.
    uint32_t GetSize() const { return mSize; }
    // Unmaps and closes.
    void Close();

  private:
    int mFile = -1;           // descriptor, -1 when none
    uint32_t mSize = 0;       // size in bytes
    void* mAddress = nullptr; // mapping, null when not mapped
};

// Text encodings of TranslateCString / TranslateString.
enum TextEncoding
{
    kTextEncodingMacRoman = 0,
    kTextEncodingUTF8 = 1,
    kTextEncodingISOLatin1 = 2
};

// A file-system name in UTF-16: its length in units, then up to 255 units.
struct HFSUniStr255
{
    uint16_t length;       // units used
    uint16_t unicode[255]; // the units
};

namespace MacStrings
{
// The UTF-16 name in Mac Roman as a C string of at most size - 1 bytes; empty when it cannot be
// converted or does not fit.
void GetCString(const HFSUniStr255& name, char* out, short size);
// At most 255 UTF-16 units of a UTF-8 text, with their count.
void GetHFSUniStr255(std::string_view text, HFSUniStr255& out);
// Replaces every occurrence of b in text by a.
void SubstituteString(std::string& text, std::string_view a, std::string_view b);
// Converts a C string in place between encodings (unconvertible characters as blanks); false on error.
bool TranslateCString(char* text, short size, TextEncoding from, TextEncoding to);
// Zero-fills dst and converts src into at most dstSize - 2 bytes of it; false on error.
bool TranslateString(const char* src, TextEncoding from, void* dst, short dstSize, TextEncoding to);
} // namespace MacStrings

// The decimal integer a text starts with; 0 when none.
int CFStringGetNumber(std::string_view text);
// True when the text, lower-cased, is exactly "true".
bool CFStringGetBoolean(std::string_view text);
// Turns every line feed into a carriage return.
void PStringClean(Str255 s);
// Appends src to dst, keeping at most 255 characters.
void PStringCat(const Str255 src, Str255 dst);
// Copies the length byte and characters into at most size bytes; the length byte tells what was copied.
void PStringCopy(const Str255 src, void* dst, short size);
// Replaces every "^0" in text by replacement, keeping at most 255 characters.
void PStringSub(Str255 text, const Str255 replacement);

namespace MacMemory
{
// Zero-filled memory (the extra arguments are ignored).
void* Malloc(size_t size, ...);
// Frees a non-null pointer.
void Free(void* p, ...);
// Does nothing.
void Check();
} // namespace MacMemory

// Keeps the drawing target across a scope (one GL window here: nothing to save).
class StPortState
{
  public:
    StPortState() {}
    explicit StPortState(void*) {}
};

// Keeps the off-screen drawing target across a scope (none here).
class StGWorldState
{
  public:
    StGWorldState() {}
    explicit StGWorldState(void*) {}
};

// Changes the working folder for a scope and restores it when the change was made.
class StSetDirectory
{
  public:
    explicit StSetDirectory(const char* path);
    ~StSetDirectory();
    StSetDirectory(const StSetDirectory&) = delete;
    StSetDirectory& operator=(const StSetDirectory&) = delete;
    // Whether the folder was changed.
    bool Changed() const { return mSaved >= 0; }

  private:
    int mSaved = -1; // descriptor of the previous folder, -1 when nothing was saved
};
