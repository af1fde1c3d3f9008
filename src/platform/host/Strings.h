// The program's string tables (UTF-8 ".strings" files) and the preferences file.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MacTypes.h"

namespace host
{

// One parsed ".strings" file: `"key" = "value";` lines, comments, escapes.
class StringsFile
{
  public:
    // Parses the text; malformed lines are skipped and counted.
    void Parse(std::string_view text);
    // Reads and parses a file; false when it cannot be read.
    bool Load(const std::string& path);
    // The value of a key.
    std::optional<std::string> Get(std::string_view key) const;
    // Number of malformed lines met.
    int Malformed() const { return mMalformed; }
    // The first malformed line's number (1-based), 0 when none.
    int FirstMalformedLine() const { return mFirstBad; }

  private:
    std::map<std::string, std::string, std::less<>> mValues; // key -> value
    int mMalformed = 0;                                      // malformed lines
    int mFirstBad = 0;                                       // first malformed line
};

// The two tables of the program ("Game" and the default table), with an optional language folder.
class StringTables
{
  public:
    // Loads <folder>/<lang>/Game.strings + Localizable.strings, then <folder>/ ones as fall-back.
    void Load(const std::string& folder, const std::string& language);
    // A value: table "Game" or "" (the default table).
    std::optional<std::string> Lookup(std::string_view table, std::string_view key) const;
    // Whether anything was loaded.
    bool Loaded() const { return mLoaded; }

  private:
    std::vector<StringsFile> mGame;    // "Game" tables, most specific first
    std::vector<StringsFile> mDefault; // default tables, most specific first
    bool mLoaded = false;              // Load ran
};

// The language of the user: LANGUAGE, LC_ALL, LC_MESSAGES or LANG cut at '_', '.', '@' or ':';
// "C" and "POSIX" are skipped; "" when none.
std::string UserLanguage(const std::optional<std::string>& language, const std::optional<std::string>& lcAll,
                         const std::optional<std::string>& lcMessages,
                         const std::optional<std::string>& lang);

// Replaces each "%@" with the next argument and "%%" with "%"; the text is never a printf format.
std::string FormatObjects(std::string_view format, std::initializer_list<std::string_view> args);

// Strict decimal: optional sign and digits only, within int32; anything else gives 0.
int32_t StrictDecimal(std::string_view text);

// The preferences: typed values by key in a small text file, written atomically.
class PreferencesStore
{
  public:
    // A store backed by that file (read at once when it exists; "" = memory only).
    explicit PreferencesStore(std::string file = "");
    // A stored text value.
    std::optional<std::string> GetString(std::string_view key) const;
    // Stores a text value.
    void PutString(std::string_view key, std::string_view value);
    // A stored data value.
    std::optional<std::vector<uint8_t>> GetData(std::string_view key) const;
    // Stores a data value.
    void PutData(std::string_view key, const void* data, size_t size);
    // Writes the file when something changed (temp file + fsync + rename); 0 on success.
    OSStatus Synchronize();
    // The backing file.
    const std::string& File() const { return mFile; }

  private:
    // One value: text or data.
    struct Value
    {
        bool data = false;          // a data value
        std::string text;           // text value
        std::vector<uint8_t> bytes; // data value
    };
    std::string mFile;                                 // backing file
    std::map<std::string, Value, std::less<>> mValues; // key -> value
    bool mDirty = false;                               // changed since the last write
};

} // namespace host
