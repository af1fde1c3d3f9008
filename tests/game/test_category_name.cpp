// Reading only a category's name: the quick scan and the name-only load agree with the full load.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/FileSys.h"
#include "game/profile/Category.h"

// Compares three ways of getting a category's name: ScanCategoryName on raw bytes,
// Category::LoadName and the full Category::Load. One table of sample texts states for each
// whether the scan accepts it, whether the loads succeed and which name they give. The scan may
// decline a file that the loads still read, but both loads must agree on success and on the name.
// The fixture writes the texts to disk under numbered labels, and the last test repeats the
// comparison on the real clue files.
extern FILE* flog;

namespace fs = std::filesystem;

namespace
{

// Several cases strip the declaration again with substr(kDecl.size()), so it has to stay the very
// first part of what Plain returns.
const std::string kDecl = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";

// Five whole tiles.
std::string Tiles()
{
    // The text "Q2" appears once in the tiles; the NUL case relies on it to place its byte after
    // the name.
    std::string s;
    for (int t = 0; t < 5; ++t)
        s += "<TILE aValue=\"" + std::to_string(200 * (t + 1)) + "\"><QUESTION>Q" + std::to_string(t) +
             "</QUESTION><HINT>What is</HINT><ANSWER>A</ANSWER><MISLEAD>B</MISLEAD><MISLEAD>C</MISLEAD>"
             "<MISLEAD>D</MISLEAD></TILE>";
    return s;
}

// A clue file with this name text, as the bank writes it.
std::string Plain(const std::string& name)
{
    return kDecl + "<!-- topic: geography -->\n<BOARD>\n  <CATEGORY>\n    <CATEGORYNAME>" + name +
           "</CATEGORYNAME>\n" + Tiles() + "\n  </CATEGORY>\n</BOARD>\n";
}

// In the table below quick implies loads, but not the reverse: the scan declining a text says
// nothing about whether the file is valid.
struct NameCase
{
    const char* what;
    std::string text;
    bool quick;           // the scan reads the name by itself
    bool loads;           // the full load (and so the name-only load) succeeds
    const char* expected; // the upper-case name both loads give, when they succeed
};

// The rows fall into three groups: read by the scan, left to the parser, and refused by both. The
// byte C9 shows the border: with ISO-8859-1 declared the scan accepts it, without a declaration
// the parser has to decide. Rows cut short after a complete name must fail too, so finding the
// name is not enough.
std::vector<NameCase> Cases()
{
    const std::string full = Plain("WORLD CAPITALS");
    // The length is given because the text contains NUL bytes: two for the mark and seven
    // characters of two bytes make 16.
    const std::string utf16 = std::string("\xff\xfe<\0B\0O\0A\0R\0D\0>\0", 16);
    return {
        {"the bank's shape", full, true, true, "WORLD CAPITALS"},
        {"markup and signs", Plain("ROCK#ETS ^N' ROLL (1950S)!"), true, true, "ROCK#ETS ^N' ROLL (1950S)!"},
        {"lower case upper-cased", Plain("Rivers"), true, true, "RIVERS"},
        {"no declaration, no comment",
         "<BOARD><CATEGORY><CATEGORYNAME>A B</CATEGORYNAME>" + Tiles() + "</CATEGORY></BOARD>", true, true,
         "A B"},
        {"two tiles only", kDecl + "<BOARD><CATEGORY><CATEGORYNAME>SHORT</CATEGORYNAME></CATEGORY></BOARD>",
         true, true, "SHORT"},
        {"a reference", Plain("R&amp;D"), false, true, "R&D"},
        {"a character reference", Plain("CAF&#201;"), false, true, "CAF\xc9"},
        {"a Latin-1 letter", Plain("CAF\xc9"), true, true, "CAF\xc9"},
        {"a Latin-1 letter, no declaration", Plain("CAF\xc9").substr(kDecl.size()), false, true, "CAF\xc9"},
        {"a Latin-1 letter, declared UTF-8",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + Plain("CAF\xc3\x89").substr(kDecl.size()), false,
         true, "CAF\xc3\x89"},
        {"a C1 control byte", Plain("A\x85"), false, true, "A\x85"},
        {"blanks the parser condenses", Plain("  TWO   SPACES \n"), false, true, "TWO SPACES"},
        {"an empty name", Plain(""), false, true, nullptr},
        {"a comment naming another category",
         kDecl + "<!-- <BOARD><CATEGORY><CATEGORYNAME>FAKE</CATEGORYNAME> -->" + full.substr(kDecl.size()),
         true, true, "WORLD CAPITALS"},
        {"a comment inside the board",
         kDecl + "<BOARD><!-- x --><CATEGORY><CATEGORYNAME>INNER</CATEGORYNAME></CATEGORY></BOARD>", false,
         true, "INNER"},
        {"cut after the name", full.substr(0, full.find("<TILE aValue=\"600\"")), false, false, nullptr},
        {"cut inside the name", full.substr(0, full.find("CAPITALS")), false, false, nullptr},
        {"cut inside the declaration", full.substr(0, 20), false, false, nullptr},
        {"a NUL in the tiles", Plain("NUL").replace(Plain("NUL").find("Q2"), 1, std::string(1, '\0')), false,
         false, nullptr},
        {"text after the board", full + "<EXTRA>", false, false, nullptr},
        {"UTF-16", utf16, false, false, nullptr},
        {"an unclosed comment",
         kDecl + "<!-- topic <BOARD><CATEGORY><CATEGORYNAME>X</CATEGORYNAME></CATEGORY></BOARD>", false,
         false, nullptr},
        {"another root", "<OTHER><CATEGORY><CATEGORYNAME>X</CATEGORYNAME></CATEGORY></OTHER>", false, false,
         nullptr},
        {"empty", "", false, false, nullptr},
    };
}

class CategoryNameTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Process id and test name make the folder unique, so tests running side by side do not
        // share files.
        dir = fs::temp_directory_path() / ("qx_category_name_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // Every test here logs to a temporary file, which also keeps the expected load errors out
        // of the test output.
        log = std::tmpfile();
        flog = log;
    }
    void TearDown() override
    {
        FILESYS.Release();
        // Cleared before the stream is closed, so flog does not point at a closed file at any
        // time.
        flog = nullptr;
        if (log) std::fclose(log);
        fs::remove_all(dir);
    }
    // Writes one file per text, labelled F0, F1, ..., and builds the file table over them.
    void Files(const std::vector<std::string>& texts)
    {
        // Dropping the old table first lets one test call this twice and give F0 and F1 new
        // contents.
        FILESYS.Release();
        std::string xml = "<Quandrix res_path=\"" + dir.string() + "/\"><group>";
        for (size_t i = 0; i < texts.size(); ++i)
        {
            const std::string name = "f" + std::to_string(i) + ".xml";
            // Binary mode matters for the rows with NUL, Latin-1 and UTF-16 bytes, which have to
            // reach the loader unchanged.
            std::ofstream(dir / name, std::ios::binary) << texts[i];
            xml += "<file label=\"F" + std::to_string(i) + "\" path=\"" + name + "\"/>";
        }
        xml += "</group></Quandrix>";
        ASSERT_TRUE(FILESYS.InitFromText(xml.c_str(), "test.xml"));
    }

    fs::path dir;
    FILE* log = nullptr;
};

TEST(CategoryNameScan, ReadsOnlyThePlainShape)
{
    for (const NameCase& c : Cases())
    {
        // A marker value: a scan that declines must leave the caller's string alone, even if it
        // had already found part of a name.
        std::string name = "left";
        // The size is passed along because some rows contain NUL bytes, at which a C string would
        // end too early.
        EXPECT_EQ(ScanCategoryName(c.text.data(), c.text.size(), name), c.quick) << c.what;
        if (!c.quick)
        {
            EXPECT_EQ(name, "left") << c.what;
        }
    }
}

TEST(CategoryNameScan, Latin1NeedsTheEncodingAttributeItself)
{
    // Another attribute that merely ends in "encoding" leaves the parser reading UTF-8.
    const std::string text =
        "<?xml version=\"1.0\" xencoding=\"ISO-8859-1\"?>" + Plain("CAF\xc9").substr(kDecl.size());
    std::string name;
    // Read as UTF-8, a lone C9 byte is not a complete character, so the scan must not accept it as
    // Latin-1 here.
    EXPECT_FALSE(ScanCategoryName(text.data(), text.size(), name));
}

TEST_F(CategoryNameTest, NameOnlyLoadAgreesWithTheFullLoad)
{
    std::vector<std::string> texts;
    for (const NameCase& c : Cases())
        texts.push_back(c.text);
    Files(texts);
    // Cases returns the same rows in the same order each time, so row i belongs to label F<i>.
    const std::vector<NameCase> cases = Cases();
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const NameCase& c = cases[i];
        const std::string label = "F" + std::to_string(i);
        Category full, quick;
        ASSERT_EQ(full.Load(label.c_str()), c.loads) << c.what;
        ASSERT_EQ(quick.LoadName(label.c_str()), c.loads) << c.what;
        // Rows that must not load have no name to compare.
        if (!c.loads) continue;
        // Among the rows that load, a null expectation marks the empty name, which both loads
        // report as a null pointer.
        if (c.expected)
        {
            EXPECT_STREQ(quick.name, c.expected) << c.what;
            EXPECT_STREQ(full.name, c.expected) << c.what;
        }
        else
        {
            EXPECT_EQ(quick.name, nullptr) << c.what;
            EXPECT_EQ(full.name, nullptr) << c.what;
        }
    }
}

TEST_F(CategoryNameTest, AFailedNameLoadIsLoggedAndKeepsTheRecord)
{
    // The first 150 characters hold the complete name CUT and end inside the first tile. LoadName
    // must still refuse the file, since it asks for a complete document and not just a readable
    // name.
    Files({Plain("GOOD"), Plain("CUT").substr(0, 150)});
    Category c;
    ASSERT_TRUE(c.Load("F0"));
    EXPECT_FALSE(c.LoadName("F1"));
    EXPECT_FALSE(c.LoadName("MISSING"));
    EXPECT_STREQ(c.name, "GOOD");
    // The last tile of the earlier full load shows that the failed calls left the tiles alone as
    // well as the name.
    EXPECT_STREQ(c.tiles[4].questions[0].question, "Q4");
    // A name read on its own leaves no tile of the category loaded before.
    Files({Plain("GOOD"), Plain("NEXT")});
    // On success the whole record is replaced; otherwise the new name would stand over the clues
    // of the category before.
    ASSERT_TRUE(c.LoadName("F1"));
    EXPECT_STREQ(c.name, "NEXT");
    EXPECT_EQ(c.tiles[0].value, nullptr);
    EXPECT_EQ(c.tiles[4].questions[0].question, nullptr);

    // The stream changes from writing to reading, which requires a flush or a repositioning in
    // between.
    std::fflush(log);
    std::rewind(log);
    std::string text;
    char buf[512];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, log)) > 0;)
        text.append(buf, n);
    EXPECT_NE(text.find("Could not load F1 file in category:Err "), std::string::npos) << text;
    EXPECT_NE(text.find("Could not load MISSING file in category:Err "), std::string::npos) << text;
}

// Every file of the bank takes the quick path and gives the full load's name.
TEST_F(CategoryNameTest, EveryBankFileIsReadByTheScan)
{
    std::vector<std::string> texts;
    for (const char* prefix : {"CATEGORY", "DCATEGORY", "FCATEGORY"})
    {
        // The first letter is enough to pick out the final pool, which has 60 files where the
        // other two have 360.
        for (int i = 0; i < (prefix[0] == 'F' ? 60 : 360); ++i)
        {
            // Reads the clue files from the source tree; Files then copies them into the temporary
            // folder under new labels.
            const fs::path p = fs::path(QX_SOURCE_DIR) / "data/clues" / (prefix + std::to_string(i) + ".xml");
            std::ifstream in(p, std::ios::binary);
            ASSERT_TRUE(in.is_open()) << p;
            texts.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
    }
    // 360 + 360 + 60. The labels follow this order, so a failure at F365 concerns DCATEGORY5 and
    // one at F779 concerns FCATEGORY59.
    ASSERT_EQ(texts.size(), 780u);
    Files(texts);
    for (size_t i = 0; i < texts.size(); ++i)
    {
        std::string scanned;
        // Stricter than the comparison of the loads: a bank file the scan declines would still
        // load, but it fails here.
        EXPECT_TRUE(ScanCategoryName(texts[i].data(), texts[i].size(), scanned)) << "file " << i;
        const std::string label = "F" + std::to_string(i);
        Category full, quick;
        ASSERT_TRUE(full.Load(label.c_str())) << label;
        ASSERT_TRUE(quick.LoadName(label.c_str())) << label;
        EXPECT_STREQ(quick.name, full.name) << label;
    }
}

} // namespace
