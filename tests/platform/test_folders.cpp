// Folders, string tables and preferences.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "PlatformKit.h"
#include "Unwritable.h"
#include "platform/MacFolders.h"
#include "platform/MacPreferences.h"
#include "platform/MacResources.h"
#include "platform/host/Strings.h"

namespace
{

// True only for an existing folder; a plain file or a missing path gives false. The permission
// bits are written only on success, so callers set mode beforehand.
bool IsDir(const std::string& p, mode_t* mode = nullptr)
{
    struct stat st;
    if (::stat(p.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    if (mode) *mode = st.st_mode & 0777;
    return true;
}

// The folder above the executable's bin folder is tried first, then the executable's own folder. A
// plain file named Data does not end the search: in the third row it is passed over and bin/Data
// is found.
TEST(Folders, DataFolderAboveTheExecutableWinsAndFilesDoNotCount)
{
    struct Row
    {
        bool inTree, besideExe, fileInTree;
        std::string want; // relative to the tree, "" = none
    } rows[] = {
        {true, true, false, "/Data"},
        {false, true, false, "/bin/Data"},
        {false, true, true, "/bin/Data"},
        {false, false, true, ""},
    };
    for (const Row& r : rows)
    {
        PlatformKit k(false);
        if (r.inTree) k.dir.Mkdir("tree/Data");
        if (r.fileInTree) k.dir.Write("tree/Data", "not a folder");
        if (r.besideExe) k.dir.Mkdir("tree/bin/Data");
        char path[1024] = "unchanged";
        const OSStatus s = MacFolders::GetDataFolderPath(path, sizeof path);
        // When nothing is found, both calls must agree: the ID is 0 and the path call returns an
        // error status.
        if (r.want.empty())
        {
            EXPECT_EQ(MacFolders::GetDataFolderID(), 0);
            EXPECT_NE(s, 0);
        }
        else
        {
            EXPECT_NE(MacFolders::GetDataFolderID(), 0);
            EXPECT_EQ(s, 0);
            EXPECT_EQ(std::string(path), k.tree + r.want);
        }
    }
}

// A failed search is not remembered. The second call finds the folder that was made in between,
// without any reset.
TEST(Folders, DataFolderIsSearchedAgainUntilFound)
{
    PlatformKit k(false);
    EXPECT_EQ(MacFolders::GetDataFolderID(), 0);
    k.dir.Mkdir("tree/Data");
    EXPECT_NE(MacFolders::GetDataFolderID(), 0);
}

// Backslashes become slashes, and a leading separator does not make the item absolute: "/abs.txt"
// still ends up below the data folder.
TEST(Folders, ItemPaths)
{
    PlatformKit k;
    const std::string data = k.tree + "/Data";
    struct Row
    {
        const char* item;
        // Buffer size in bytes, terminator included. For "x" the path needs the folder's length
        // plus a slash, the letter and the terminator, which is exactly size + 3. "xy" needs one
        // byte more and fails with -50.
        int size;
        OSStatus status;
        std::string want;
    } rows[] = {
        {"sub\\file.txt", 1024, 0, data + "/sub/file.txt"}, {"/abs.txt", 1024, 0, data + "/abs.txt"},
        {"\\back.txt", 1024, 0, data + "/back.txt"},        {"x", int(data.size() + 3), 0, data + "/x"},
        {"xy", int(data.size() + 3), -50, "unchanged"}, // does not fit: nothing written
    };
    for (const Row& r : rows)
    {
        // Filled beforehand so that a failed call can be seen to leave the buffer alone.
        char buf[1024] = "unchanged";
        EXPECT_EQ(MacFolders::GetDataFolderItemPath(r.item, buf, r.size), r.status) << r.item;
        EXPECT_EQ(std::string(buf), r.want);
    }
    // Longer than a 1024 byte path buffer. The call refuses it with -50 instead of looking up a
    // shortened name, which could be another file. A path that fits but does not exist gives -43.
    const std::string longItem(1100, 'a');
    FSRef ref;
    EXPECT_EQ(MacFolders::GetDataFolderItemRef(longItem.c_str(), ref), -50);
    EXPECT_EQ(MacFolders::GetDataFolderItemRef("missing", ref), -43);
    k.dir.Write("tree/Data/there", "");
    EXPECT_EQ(MacFolders::GetDataFolderItemRef("there", ref), 0);
    EXPECT_EQ(ref.path, data + "/there");
}

TEST(Folders, ApplicationSupportUnderXdgDataHome)
{
    PlatformKit k;
    k.kit.info.env["XDG_DATA_HOME"] = k.dir.path + "/xdg";
    char path[1024];
    ASSERT_EQ(MacFolders::GetApplicationSupportFolderPath(path, sizeof path), 0);
    EXPECT_EQ(std::string(path), k.dir.path + "/xdg/Quandrix");
    mode_t mode = 0;
    EXPECT_TRUE(IsDir(path, &mode));
    // Only the owner may enter the folder.
    EXPECT_EQ(mode, 0700u);
}

// The usual place is tried first, and Documents is used only when the folder cannot be made there.
// A relative XDG_DATA_HOME counts as unset, as otherwise the result would depend on the working
// directory.
TEST(Folders, FallBacks)
{
    struct Row
    {
        const char* name;
        std::string dataHome; // XDG_DATA_HOME relative to the temp folder ("" = unset)
        bool dataHomeIsFile;
        std::string want; // relative to the temp folder
    } rows[] = {
        {"default", "", false, "/home/.local/share/Quandrix"},
        {"relative variable ignored", "relative", false, "/home/.local/share/Quandrix"},
        {"a file in the way gives Documents", "/xdgfile", true, "/home/Documents/Quandrix"},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        PlatformKit k;
        // Absolute values are moved below the temporary folder, while a relative one is passed on
        // as it is, since being relative is what that row tests.
        if (!r.dataHome.empty())
            k.kit.info.env["XDG_DATA_HOME"] = r.dataHome[0] == '/' ? k.dir.path + r.dataHome : r.dataHome;
        if (r.dataHomeIsFile) k.dir.Write(r.dataHome.substr(1), "x");
        char path[1024];
        ASSERT_EQ(MacFolders::GetApplicationSupportFolderPath(path, sizeof path), 0);
        EXPECT_EQ(std::string(path), k.dir.path + r.want);
    }
}

// The Documents folder comes from user-dirs.dirs, with $HOME replaced and the comment line
// skipped. The product name becomes a folder name, so a name such as ".." or "a/b", which would
// lead to another folder, is refused.
TEST(Folders, DocumentsFromUserDirsAndBadProductNames)
{
    PlatformKit k;
    k.dir.Write("home/.config/user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    char path[1024];
    ASSERT_EQ(MacFolders::GetSavedGamesFolderPath(path, sizeof path), 0);
    EXPECT_EQ(std::string(path), k.dir.path + "/home/Papers/Quandrix");
    EXPECT_EQ(MacFolders::GetPreferencesFilePath(), k.dir.path + "/home/.config/Quandrix/preferences");
    for (const char* bad : {"..", "a/b", ""})
    {
        k.dir.Write("tree/Resources/Game.strings", std::string("\"product-name\" = \"") + bad + "\";\n");
        // Resource answers are kept once read. Setting the folder again makes the changed product
        // name take effect.
        MacResources::SetResourcesFolder(k.tree + "/Resources");
        EXPECT_NE(MacFolders::GetApplicationSupportFolderPath(path, sizeof path), 0) << bad;
        EXPECT_EQ(MacFolders::GetPreferencesFilePath(), "") << bad;
    }
}

// ---- string tables ----

TEST(StringsFile, Syntax)
{
    host::StringsFile f;
    // The parser's messages about the bad lines are caught and thrown away to keep the test output
    // readable.
    testing::internal::CaptureStderr();
    f.Parse("\xEF\xBB\xBF/* block\n comment */\n"
            "\"a\" = \"one\";  // trailing\n"
            "\"esc\" = \"q\\\"b\\\\n\\n\\t\\u00e9\";\n"
            "broken line\n"
            "\"no-semicolon\" = \"x\"\n"
            "\"b\"=\"two\";\n"
            "\"bad-escape\" = \"\\q\";\n");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(f.Get("a"), "one");
    EXPECT_EQ(f.Get("esc"), "q\"b\\n\n\t\xC3\xA9");
    EXPECT_EQ(f.Get("b"), "two");
    EXPECT_FALSE(f.Get("no-semicolon"));
    EXPECT_FALSE(f.Get("bad-escape"));
    EXPECT_EQ(f.Malformed(), 3);
    EXPECT_EQ(f.FirstMalformedLine(), 5);
}

// The fallback works key by key, not file by file: "k" comes from the de folder while "only-base"
// still comes from the base table.
TEST(StringTables, LanguageFolderFirstThenBase)
{
    TempDir d;
    d.Write("Resources/Localizable.strings", "\"k\" = \"base\";\n\"only-base\" = \"b\";\n");
    d.Write("Resources/de/Localizable.strings", "\"k\" = \"deutsch\";\n");
    host::StringTables t;
    t.Load(d.path + "/Resources", "de");
    EXPECT_EQ(t.Lookup("", "k"), "deutsch");
    EXPECT_EQ(t.Lookup("", "only-base"), "b");
    EXPECT_FALSE(t.Lookup("Game", "k"));
    // A language that is not a plain folder name is ignored, so it cannot lead out of the
    // resources folder. The second Load also replaces the first, as "deutsch" is gone.
    t.Load(d.path + "/Resources", "../x");
    EXPECT_EQ(t.Lookup("", "k"), "base");
}

// Earlier arguments win, and the first may be a list separated by colons, of which the first entry
// counts. "C" and "POSIX" name no language and are passed over. Territory, encoding and modifier
// are cut off, so "de_DE.UTF-8" gives "de".
TEST(StringTables, UserLanguage)
{
    using O = std::optional<std::string>;
    EXPECT_EQ(host::UserLanguage(O("fr:de"), O("de_DE.UTF-8"), {}, {}), "fr");
    EXPECT_EQ(host::UserLanguage({}, O("C"), O("POSIX"), O("de_DE.UTF-8")), "de");
    EXPECT_EQ(host::UserLanguage({}, {}, {}, O("en@euro")), "en");
    EXPECT_EQ(host::UserLanguage({}, {}, {}, {}), "");
}

// Only %@ and %% have a meaning. %s and %d stay in the text, so a table entry can never make the
// function read arguments that were not passed. A %@ without an argument left is replaced by
// nothing.
TEST(StringTables, FormatObjectsNeverPrintf)
{
    EXPECT_EQ(host::FormatObjects("%@ misses %@ (%@)", {"A", "B", "C"}), "A misses B (C)");
    EXPECT_EQ(host::FormatObjects("100%% %s %d %@ %@", {"x"}), "100% %s %d x ");
    EXPECT_EQ(host::FormatObjects("tail %", {}), "tail %");
}

// The whole text must be a number that fits in 32 bits, otherwise the result is 0. "12x" does not
// give 12, and 99999999999 is not clamped, unlike in MacPreferences::GetInteger.
TEST(StringTables, StrictDecimal)
{
    struct Row
    {
        const char* text;
        int want;
    } rows[] = {{"2", 2},
                {"-1", -1},
                {"+7", 7},
                {"A", 0},
                {"q", 0},
                {"", 0},
                {"12x", 0},
                {"99999999999", 0},
                {"2147483647", 2147483647},
                {"-2147483648", INT32_MIN}};
    for (const Row& r : rows)
        EXPECT_EQ(host::StrictDecimal(r.text), r.want) << r.text;
}

TEST(Resources, AccessorsCacheAndMissingKeysGiveTheKey)
{
    PlatformKit k(true, "2");
    EXPECT_STREQ(MacResources::GetProductFamily(), "Quandrix");
    EXPECT_STREQ(MacResources::GetDataFolderName(), "Data");
    EXPECT_STREQ(MacResources::GetMissingDataFolderError(), "Quandrix misses Data (QX).");
    // This key is not in the kit's tables, so the key itself is returned and the caller still has
    // a text to show.
    EXPECT_STREQ(MacResources::GetMultipleInstanceError(), "multiple-instance");
    EXPECT_EQ(MacResources::GetLanguageCode(), 2);
    // Read once: a changed table is not seen by the kept answers.
    k.dir.Write("tree/Resources/Localizable.strings", "\"language-code\" = \"1\";\n");
    EXPECT_EQ(MacResources::GetLanguageCode(), 2);
    // Too small for "Quandrix" and its terminator. This form fails instead of cutting the name.
    char small[4];
    EXPECT_FALSE(MacResources::GetGameString("product-name", small, sizeof small));
    // A Pascal string: the first byte is the length, the characters follow from p + 1.
    Str255 p;
    EXPECT_TRUE(MacResources::GetGameString("short-name", p));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p + 1), p[0]), "QX");
    // The size is given in bytes, here 6, which holds three 16 bit units. The text is cut to "No"
    // plus a terminator and the call still succeeds, unlike the char form above.
    unsigned short u[3];
    EXPECT_TRUE(MacResources::GetLocalizedString("no-quicktime", u, sizeof u));
    EXPECT_EQ(u[0], 'N');
    EXPECT_EQ(u[1], 'o');
    EXPECT_EQ(u[2], 0);
}

// Reads the tables in the source tree instead of the kit's small ones. A missing key would
// otherwise only show up as a bare key name in a message to the player.
TEST(Resources, TheProgramsOwnTablesNameTheDataFolder)
{
    host::StringTables t;
    t.Load(std::string(QX_SOURCE_DIR) + "/data/resources", "");
    EXPECT_EQ(t.Lookup("Game", "data-folder-name"), "Data");
    for (const char* key : {"product-family", "product-name", "short-name"})
        EXPECT_TRUE(t.Lookup("Game", key)) << key;
    for (const char* key :
         {"what-language", "language-code", "no-quicktime", "quit-confirm", "needs-newer-os",
          "no-data-folder", "needs-32bit", "run-from-drive", "multiple-instance"})
        EXPECT_TRUE(t.Lookup("", key)) << key;
}

// ---- preferences ----

TEST(Preferences, StoreRoundTripAndAtomicWrite)
{
    TempDir d;
    const std::string file = d.path + "/cfg/Quandrix/prefs"; // no config folder yet either
    {
        host::PreferencesStore s(file);
        EXPECT_EQ(s.Synchronize(), 0);
        EXPECT_FALSE(IsDir(d.path + "/cfg")); // nothing changed: no file, no folder
        s.PutString("name", "tab\there\nnew \\ line");
        const uint8_t bytes[] = {0, 1, 0xFF};
        s.PutData("blob", bytes, sizeof bytes);
        EXPECT_EQ(s.Synchronize(), 0);
    }
    host::PreferencesStore s(file);
    EXPECT_EQ(s.GetString("name"), "tab\there\nnew \\ line");
    EXPECT_EQ(s.GetData("blob"), (std::vector<uint8_t>{0, 1, 0xFF}));
    EXPECT_FALSE(s.GetString("blob")); // another type counts as missing
    EXPECT_FALSE(IsDir(file + ".tmp"));
    // A leftover temporary file would mean the new contents were not moved into place. IsDir above
    // rules out only a folder of that name.
    std::ifstream tmp(file + ".tmp");
    EXPECT_FALSE(tmp.good());
    // A folder where the file should go: the write fails and says so.
    host::PreferencesStore bad(d.path);
    bad.PutString("k", "v");
    EXPECT_NE(bad.Synchronize(), 0);
}

// The default stands in for a missing or empty value only. Text that is not a number gives 0, and
// a number that is too large is clamped to INT32_MAX.
TEST(Preferences, TypedRules)
{
    PlatformKit k;
    MacPreferences::PutString("text", "abc");
    MacPreferences::PutString("empty", "");
    MacPreferences::PutString("huge", "99999999999");
    MacPreferences::PutInteger("n", -42);
    MacPreferences::PutFloat("f", 0.1f);
    MacPreferences::PutBoolean("b", true);
    EXPECT_EQ(MacPreferences::GetInteger("text", 7), 0); // not a number
    EXPECT_EQ(MacPreferences::GetInteger("empty", 7), 7);
    EXPECT_EQ(MacPreferences::GetInteger("missing", 7), 7);
    EXPECT_EQ(MacPreferences::GetInteger("huge", 7), INT32_MAX);
    EXPECT_EQ(MacPreferences::GetInteger("n", 0), -42);
    // 0.1f has no exact binary form, so the stored text must keep enough digits to give the very
    // same float back.
    EXPECT_EQ(MacPreferences::GetFloat("f", 0), 0.1f); // exact round trip
    EXPECT_TRUE(MacPreferences::GetBoolean("b", false));
    // Room for two characters and the terminator. Both a stored value and a fallback are cut to
    // fit; the return value tells only whether the key was found.
    char buf[3];
    EXPECT_TRUE(MacPreferences::GetString("text", buf, sizeof buf, "fb"));
    EXPECT_STREQ(buf, "ab");
    EXPECT_FALSE(MacPreferences::GetString("missing", buf, sizeof buf, "fallback"));
    EXPECT_STREQ(buf, "fa");
    MacPreferences::PutInteger("r.left", 5);
    // The nines show that every edge is overwritten. Only r.left is stored: the missing top
    // becomes 0, and right and bottom come out equal to left and top, which gives an empty
    // rectangle.
    MacRect r{9, 9, 9, 9};
    MacPreferences::GetRect("r", r);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 5);
    EXPECT_EQ(r.bottom, 0);
    const char data[] = "12345";
    MacPreferences::PutData("d", data, 5);
    int size = 0;
    // With a null buffer the call only reports the stored size, and the 0 passed in does not limit
    // it.
    EXPECT_TRUE(MacPreferences::GetData("d", nullptr, size));
    EXPECT_EQ(size, 5);
    char out[8] = {};
    // On input the room in the buffer, on output the bytes copied. Three of the five bytes fit,
    // and the zeroed array ends the string.
    size = 3;
    EXPECT_TRUE(MacPreferences::GetData("d", out, size));
    EXPECT_EQ(size, 3);
    EXPECT_STREQ(out, "123");
    // A real buffer with no room copies nothing and gives 0. It is not treated as a question for
    // the size, as a null buffer is.
    size = 0;
    EXPECT_TRUE(MacPreferences::GetData("d", out, size));
    EXPECT_EQ(size, 0);
    size = 4;
    EXPECT_FALSE(MacPreferences::GetData("missing", out, size));
    EXPECT_EQ(size, 0);
}

} // namespace

namespace
{

// Falling back to Documents here would hide the player's existing profiles behind an empty new
// folder. The existing folder is therefore returned even though writing to it will fail.
TEST(Folders, AnExistingSaveFolderThatCannotBeWrittenIsStillGiven)
{
    PlatformKit k;
    k.kit.info.env["XDG_DATA_HOME"] = k.dir.path + "/xdg";
    k.dir.Write("xdg/Quandrix/Quandrix.gam", "profiles");
    const std::string folder = k.dir.path + "/xdg/Quandrix";
    // Where permissions cannot block writing, the test would prove nothing, so it is skipped after
    // the folder's rights are restored.
    if (!MakeUnwritable(folder))
    {
        MakeWritable(folder);
        GTEST_SKIP() << "this file system cannot make a folder unwritable";
    }
    char path[1024];
    const OSStatus s = MacFolders::GetApplicationSupportFolderPath(path, sizeof path);
    // Restored before the ASSERT, which returns at once on failure and would leave a locked folder
    // behind.
    MakeWritable(folder);
    ASSERT_EQ(s, 0);
    EXPECT_EQ(std::string(path), folder) << "the player's folder, not a fresh one elsewhere";
    EXPECT_FALSE(IsDir(k.dir.path + "/home/Documents/Quandrix"));
}

// Follows the same rules as the application support folder, except that there is no second place
// to try: a file in the way gives -43.
TEST(Folders, TheStateFolderFollowsXdgStateHome)
{
    struct Row
    {
        const char* name;
        std::string stateHome; // relative to the temp folder ("" = unset)
        bool fileInTheWay;
        OSStatus status;
        std::string want; // relative to the temp folder
    } rows[] = {
        {"default", "", false, 0, "/home/.local/state/Quandrix"},
        {"the variable", "/state", false, 0, "/state/Quandrix"},
        {"relative variable ignored", "relative", false, 0, "/home/.local/state/Quandrix"},
        {"a file in the way", "/statefile", true, -43, ""},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        PlatformKit k;
        if (!r.stateHome.empty())
            k.kit.info.env["XDG_STATE_HOME"] = r.stateHome[0] == '/' ? k.dir.path + r.stateHome : r.stateHome;
        if (r.fileInTheWay) k.dir.Write(r.stateHome.substr(1), "x");
        char path[1024] = "unchanged";
        ASSERT_EQ(MacFolders::GetStateFolderPath(path, sizeof path), r.status);
        // A failed call has no path or folder to check.
        if (r.status != 0) continue;
        EXPECT_EQ(std::string(path), k.dir.path + r.want);
        mode_t mode = 0;
        EXPECT_TRUE(IsDir(path, &mode));
        EXPECT_EQ(mode, 0700u);
    }
}

} // namespace

namespace
{

// For an executable in usr/bin the installed tree is usr/share/quandrix. It supplies the data
// folder only if there is none directly above bin, so a build tree uses its own data.
TEST(Folders, TheInstalledTreeBesideTheBinFolderHoldsTheDataAndTheStringTables)
{
    struct Row
    {
        const char* name;
        bool ownTree; // a data folder above bin/ as well (the build tree's layout)
        std::string wantData;
    } rows[] = {
        {"installed: <prefix>/share/quandrix", false, "/usr/share/quandrix/Data"},
        {"the program's own tree comes first", true, "/usr/Data"},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.name);
        PlatformKit k;
        k.dir.Write("usr/bin/quandrix", "");
        k.dir.Mkdir("usr/share/quandrix/Data");
        k.dir.Write("usr/share/quandrix/Resources/Game.strings", "\"product-name\" = \"Quandrix\";\n");
        if (r.ownTree) k.dir.Mkdir("usr/Data");
        k.kit.info.exe = k.dir.path + "/usr/bin/quandrix";
        // The kit was set up with another executable. The reset drops folder answers kept from
        // before, so the search starts from the new path.
        MacFolders::ResetForTests();
        EXPECT_EQ(MacFolders::GetInstalledTreePath(), k.dir.path + "/usr/share/quandrix");
        char path[1024] = "";
        ASSERT_EQ(MacFolders::GetDataFolderPath(path, sizeof path), 0);
        EXPECT_EQ(std::string(path), k.dir.path + r.wantData);
        MacResources::SetResourcesFolder("", "");
        EXPECT_EQ(MacResources::GetResourcesFolder(), k.dir.path + "/usr/share/quandrix/Resources");
        MacResources::SetResourcesFolder(k.tree + "/Resources", "");
    }
    // Not installed: no such tree.
    PlatformKit k;
    EXPECT_EQ(MacFolders::GetInstalledTreePath(), "");
}

} // namespace
