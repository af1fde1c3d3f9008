// Clue-file loader and category draw.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <set>
#include <string>
#include <vector>

#include "engine/FileSys.h"
#include "game/core/Bits.h"
#include "game/profile/Category.h"
#include "game/profile/Players.h"

// Checks how clue XML becomes a Category record and how Puzzle draws categories from pools of
// used-marks. Most tests write small clue files into a private folder, register them by label with
// FILESYS, and then call Category::Load or Puzzle::GetNewPuzzle on those labels. The label is
// usually written into the category name, so a loaded record can be traced back to its file and
// compared with the bit set for it. Tests that need messages redirect flog before the first load
// and read the stream back afterwards. FILESYS and flog are shared by the whole process, so the
// fixture resets both after every test.
extern FILE* flog;

namespace fs = std::filesystem;

namespace
{

// A clue file of one category whose texts carry a tag, so the test can tell which file was loaded.
std::string ClueFile(const std::string& tag, int tiles = 5)
{
    // Load upper-cases the name, so the tag CATEGORY42 comes back as "NAME CATEGORY42", the form
    // LoadedNumber takes apart.
    std::string s = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<BOARD><CATEGORY>"
                    "<CATEGORYNAME>Name " +
                    tag + "</CATEGORYNAME>";
    // Fewer than five tiles still give well-formed XML that Load accepts, but IsWhole does not
    // count such a category as whole.
    for (int t = 0; t < tiles; ++t)
    {
        const std::string n = std::to_string(t);
        // Values rise in steps of 200, so tile 2 is worth 600, the attribute the damaged-file test
        // searches for. The tile number in the question, answer and misleads makes those pieces
        // unique, so a single one can be cut out by its text.
        s += "<TILE aValue=\"" + std::to_string(200 * (t + 1)) + "\"><QUESTION>Q" + n + " " + tag +
             "</QUESTION><HINT>What is</HINT><ANSWER>A" + n + "</ANSWER><MISLEAD>M" + n +
             "a</MISLEAD><MISLEAD>M" + n + "b</MISLEAD><MISLEAD>M" + n + "c</MISLEAD></TILE>";
    }
    return s + "</CATEGORY></BOARD>\n";
}

// A temporary folder of clue files with the file system's table pointing at them.
class CategoryTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The process id and the test name keep test programs running at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("qx_category_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // Restarts std::rand at the same point for each test, so whatever is drawn through it
        // repeats from run to run.
        std::srand(1234);
    }
    void TearDown() override
    {
        // The table still refers to files in the folder, so it is dropped before the folder is
        // removed.
        FILESYS.Release();
        if (log) std::fclose(log);
        // flog is the same stream as log, which has just been closed; left set, it would hand a
        // dead stream to the next test that logs.
        flog = nullptr;
        fs::remove_all(dir);
    }
    // Writes a file into the folder.
    void Write(const std::string& name, const std::string& text)
    {
        // Binary mode keeps the bytes exactly as given, which the UTF-16 text relies on. The
        // temporary stream closes at the end of the statement, so the file is complete before a
        // loader opens it.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // Builds the file table: one entry per (label, file name).
    void Table(const std::vector<std::pair<std::string, std::string>>& files)
    {
        // The paths of the entries are bare file names, so res_path has to end with the slash.
        // Labels and names go in unescaped and must not contain XML special characters.
        std::string xml = "<Quandrix res_path=\"" + dir.string() + "/\"><group>";
        for (const auto& [label, name] : files)
        {
            xml += "<file label=\"" + label + "\" path=\"" + name + "\"/>";
        }
        xml += "</group></Quandrix>";
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(FILESYS.InitFromText(xml.c_str(), "test.xml"));
    }
    // Every label of the pools, each with its own file tagged by its label.
    void FullBank()
    {
        std::vector<std::pair<std::string, std::string>> files;
        // The pool sizes mirror the id ranges of GetCategNameByID: 360 + 360 + 60 gives 780 files,
        // for ids 0 to 779.
        for (const auto& [prefix, count] : std::vector<std::pair<std::string, int>>{
                 {"CATEGORY", 360}, {"DCATEGORY", 360}, {"FCATEGORY", 60}})
        {
            for (int i = 0; i < count; ++i)
            {
                const std::string label = prefix + std::to_string(i);
                Write(label + ".xml", ClueFile(label));
                files.emplace_back(label, label + ".xml");
            }
        }
        Table(files);
    }
    // Sends the log to a temporary file.
    void CaptureLog()
    {
        // The system deletes a tmpfile when it is closed, so nothing is left to clean up beyond
        // the fclose in TearDown.
        log = std::tmpfile();
        flog = log;
    }
    // What the log holds so far.
    std::string LogText()
    {
        // A C stream must be flushed or repositioned between writing and reading, otherwise the
        // last messages could be missed.
        std::fflush(log);
        std::rewind(log);
        std::string s;
        char buf[512];
        size_t n;
        // Appending by the returned count handles the short last block and needs no terminator in
        // the buffer.
        while ((n = std::fread(buf, 1, sizeof buf, log)) > 0)
            s.append(buf, n);
        return s;
    }

    fs::path dir;
    // Stays null unless CaptureLog ran, so LogText may only be called after it.
    FILE* log = nullptr;
};

// Only the name changes case; questions, hints, answers and misleads come back as written. The
// reference &amp; is decoded before the comparison.
TEST_F(CategoryTest, LoadsEveryTextAndUpperCasesTheName)
{
    Write("c.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><BOARD><CATEGORY>"
                   "<CATEGORYNAME>Science &amp; Nature</CATEGORYNAME>"
                   "<TILE aValue=\"200\"><QUESTION>It is red</QUESTION><HINT>What is</HINT>"
                   "<ANSWER>Mars</ANSWER><MISLEAD>Venus</MISLEAD><MISLEAD>Earth</MISLEAD>"
                   "<MISLEAD>Pluto</MISLEAD></TILE></CATEGORY></BOARD>");
    Table({{"CATEGORY0", "c.xml"}});
    Category c;
    ASSERT_TRUE(c.Load("CATEGORY0"));
    EXPECT_STREQ(c.name, "SCIENCE & NATURE");
    EXPECT_STREQ(c.tiles[0].value, "200");
    const Question& q = c.tiles[0].questions[0];
    EXPECT_STREQ(q.question, "It is red");
    EXPECT_STREQ(q.hint, "What is");
    EXPECT_STREQ(q.answer, "Mars");
    EXPECT_STREQ(q.misleads[0], "Venus");
    EXPECT_STREQ(q.misleads[1], "Earth");
    EXPECT_STREQ(q.misleads[2], "Pluto");
    // The file has one tile with one question, so the next tile and the next question slot must
    // read as null.
    EXPECT_EQ(c.tiles[1].value, nullptr);
    EXPECT_EQ(c.tiles[0].questions[1].question, nullptr);
}

// Walks one tile holding two questions. A QUESTION opens the next slot, and the HINT, ANSWER and
// MISLEAD elements after it fill that slot. Unknown elements, a fourth mislead and the lower-case
// tag must neither shift the slots nor open a new one.
TEST_F(CategoryTest, QuestionSlotsAndIgnoredElements)
{
    Write("c.xml", "<BOARD><CATEGORY><CATEGORYNAME>x</CATEGORYNAME><TILE>"
                   "<HINT>ignored</HINT><ANSWER>ignored</ANSWER>"
                   "<QUESTION>first</QUESTION><MISLEAD>m0</MISLEAD><ANSWER>a0</ANSWER>"
                   "<MISLEAD>m1</MISLEAD><OTHER>skip</OTHER><MISLEAD>m2</MISLEAD><MISLEAD>extra</MISLEAD>"
                   "<question>lower case is not a question</question>"
                   "<QUESTION>second</QUESTION><HINT>Who is</HINT><ANSWER>a1</ANSWER>"
                   "<MISLEAD>n0</MISLEAD><MISLEAD>n1</MISLEAD><MISLEAD>n2</MISLEAD>"
                   "</TILE></CATEGORY></BOARD>");
    Table({{"L", "c.xml"}});
    Category c;
    ASSERT_TRUE(c.Load("L"));
    const Tile& t = c.tiles[0];
    EXPECT_EQ(t.value, nullptr); // no aValue
    EXPECT_STREQ(t.questions[0].question, "first");
    EXPECT_EQ(t.questions[0].hint, nullptr); // the HINT before the first QUESTION is ignored
    EXPECT_STREQ(t.questions[0].answer, "a0");
    EXPECT_STREQ(t.questions[0].misleads[0], "m0"); // a MISLEAD before the ANSWER is still mislead 0
    EXPECT_STREQ(t.questions[0].misleads[1], "m1");
    EXPECT_STREQ(t.questions[0].misleads[2], "m2");
    EXPECT_STREQ(t.questions[1].question, "second");
    EXPECT_STREQ(t.questions[1].hint, "Who is");
    EXPECT_STREQ(t.questions[1].answer, "a1");
    EXPECT_STREQ(t.questions[1].misleads[2], "n2");
}

// Seven tiles of seven questions are more than the record is read for here. Index 4 must still
// hold the fifth entry, "4" and "q4", and not something a sixth or seventh element wrote over it.
TEST_F(CategoryTest, FormatLimitsAreNotOverrun)
{
    std::string s = "<BOARD><CATEGORY><CATEGORYNAME>x</CATEGORYNAME>";
    for (int t = 0; t < 7; ++t)
    {
        s += "<TILE aValue=\"" + std::to_string(t) + "\">";
        for (int q = 0; q < 7; ++q)
            s += "<QUESTION>q" + std::to_string(q) + "</QUESTION>";
        s += "</TILE>";
    }
    Write("c.xml", s + "</CATEGORY></BOARD>");
    Table({{"L", "c.xml"}});
    Category c;
    ASSERT_TRUE(c.Load("L"));
    EXPECT_STREQ(c.tiles[4].value, "4");
    EXPECT_STREQ(c.tiles[4].questions[4].question, "q4");
}

// Covers an empty element, an empty attribute and a self-closing tag. Load still succeeds, so its
// result does not promise that any text is present and users of the record must expect null.
TEST_F(CategoryTest, EmptyTextsBecomeNull)
{
    Write("c.xml", "<BOARD><CATEGORY><CATEGORYNAME></CATEGORYNAME><TILE aValue=\"\"><QUESTION/>"
                   "<ANSWER></ANSWER></TILE></CATEGORY></BOARD>");
    Table({{"L", "c.xml"}});
    Category c;
    ASSERT_TRUE(c.Load("L"));
    EXPECT_EQ(c.name, nullptr);
    EXPECT_EQ(c.tiles[0].value, nullptr);
    EXPECT_EQ(c.tiles[0].questions[0].question, nullptr);
    EXPECT_EQ(c.tiles[0].questions[0].answer, nullptr);
}

// Four failures are tried on one record: XML cut short, a wrong root element, a table entry whose
// file does not exist, and a label the table does not know.
TEST_F(CategoryTest, FailedLoadIsLoggedAndKeepsTheRecord)
{
    Write("good.xml", ClueFile("good"));
    Write("broken.xml", "<BOARD><CATEGORY><CATEGORYNAME>x</CATEGORY");
    Write("wrong.xml", "<OTHER><CATEGORY/></OTHER>");
    Table({{"GOOD", "good.xml"}, {"BROKEN", "broken.xml"}, {"WRONG", "wrong.xml"}, {"GONE", "missing.xml"}});
    CaptureLog();
    Category c;
    // A good load comes first, so there are contents that the failing loads could damage.
    ASSERT_TRUE(c.Load("GOOD"));
    for (const char* label : {"BROKEN", "WRONG", "GONE", "UNKNOWN"})
    {
        EXPECT_FALSE(c.Load(label)) << label;
        EXPECT_STREQ(c.name, "NAME GOOD") << label;
        // The last tile is checked as well as the name, which would expose a load that had already
        // replaced part of the record before failing.
        EXPECT_STREQ(c.tiles[4].questions[0].question, "Q4 good") << label;
    }
    const std::string text = LogText();
    // Only the unknown label has its full message compared; the other three are matched up to "Err
    // ", leaving the reason after it open.
    EXPECT_NE(text.find("Could not load UNKNOWN file in category:Err File <UNKNOWN> not found\n\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Could not load BROKEN file in category:Err "), std::string::npos);
    EXPECT_NE(text.find("Could not load WRONG file in category:Err "), std::string::npos);
    EXPECT_NE(text.find("Could not load GONE file in category:Err "), std::string::npos);
}

// Loading replaces the record instead of merging into it. The first file fills tile 2 with value
// 600, and the second one ends after tile 1, so tile 2 must be null again.
TEST_F(CategoryTest, ShortFileLeavesNothingOfThePreviousCategory)
{
    Write("full.xml", ClueFile("full"));
    Write("short.xml", ClueFile("short", 2));
    Table({{"FULL", "full.xml"}, {"SHORT", "short.xml"}});
    Category c;
    ASSERT_TRUE(c.Load("FULL"));
    ASSERT_TRUE(c.Load("SHORT"));
    EXPECT_STREQ(c.tiles[1].questions[0].question, "Q1 short");
    EXPECT_EQ(c.tiles[2].value, nullptr);
    EXPECT_EQ(c.tiles[2].questions[0].question, nullptr);
}

// The number in the label is the id less the start of its range: 365 - 360 gives DCATEGORY5 and
// 779 - 720 gives FCATEGORY59. The cases sit on both ends of each range.
TEST(PuzzleLabels, IdsMapToLabelsAndPhases)
{
    const struct
    {
        int id;
        const char* label;
        int phase;
    } cases[] = {{0, "CATEGORY0", 0},    {359, "CATEGORY359", 0},  {360, "DCATEGORY0", 1},
                 {365, "DCATEGORY5", 1}, {719, "DCATEGORY359", 1}, {720, "FCATEGORY0", 2},
                 {779, "FCATEGORY59", 2}};
    for (const auto& c : cases)
    {
        char buffer[32] = "";
        EXPECT_EQ(Puzzle::GetCategNameByID(buffer, c.id), c.phase) << c.id;
        EXPECT_STREQ(buffer, c.label) << c.id;
    }
    // 780 is the first id past the last range. Zero is also the phase of ids 0 to 359, so only the
    // untouched buffer tells a caller that the id was refused.
    for (int id : {780, 100000, -1})
    {
        char buffer[32] = "unchanged";
        EXPECT_EQ(Puzzle::GetCategNameByID(buffer, id), 0) << id;
        EXPECT_STREQ(buffer, "unchanged") << id;
    }
}

// The ids whose bits are set among the first n.
std::set<int> SetBits(tBit* bits, int n)
{
    std::set<int> s;
    // The caller passes the size of the pool, so n must not exceed what the bit array can hold.
    for (int i = 0; i < n; ++i)
    {
        if (GetBitArray(bits, i)) s.insert(i);
    }
    return s;
}

// The number in the label a loaded category came from (its name is "NAME <label>").
int LoadedNumber(const Category& c, const char* prefix)
{
    const std::string name = c.name ? c.name : "";
    const std::string head = std::string("NAME ") + prefix;
    // Comparing from the start keeps the pools apart: "NAME DCATEGORY5" does not match the head
    // "NAME CATEGORY" and gives -1, as does a record without a name.
    if (name.compare(0, head.size(), head) != 0) return -1;
    return std::atoi(name.c_str() + head.size());
}

// Sixty games of six categories use up the 360 ids exactly, so each draw has to succeed without a
// repeat. One more draw then meets an empty pool.
TEST_F(CategoryTest, DrawAvoidsUsedCategoriesAndMarksTheDrawn)
{
    FullBank();
    Puzzle p;
    // 360 ids in 45 elements is eight ids to an element.
    tBit bits[45] = {};
    std::set<int> seen;
    for (int game = 0; game < 60; ++game)
    {
        ASSERT_TRUE(p.GetNewPuzzle(bits, 0)) << game;
        for (const Category& c : p.phases[0].categories)
        {
            const int n = LoadedNumber(c, "CATEGORY");
            ASSERT_GE(n, 0);
            EXPECT_TRUE(seen.insert(n).second) << "category drawn twice: " << n;
        }
    }
    EXPECT_EQ(SetBits(bits, 360).size(), 360u);
    // The pool is used up: its bits are cleared and six are drawn afresh.
    EXPECT_FALSE(p.GetNewPuzzle(bits, 0));
    // Just the new draw is marked; the 360 earlier marks are gone. The false result above reports
    // the restart, not a lack of categories.
    EXPECT_EQ(SetBits(bits, 360).size(), 6u);
}

// Three free ids cannot fill a board of six, so the pool restarts even though it was not empty.
TEST_F(CategoryTest, ThreeFreeOfSixNeededClearsThePool)
{
    FullBank();
    Puzzle p;
    tBit bits[45] = {};
    for (int i = 0; i < 360; ++i)
    {
        if (i != 7 && i != 100 && i != 359) SetBitArray(bits, i);
    }
    EXPECT_FALSE(p.GetNewPuzzle(bits, 0));
    const std::set<int> set = SetBits(bits, 360);
    std::set<int> loaded;
    for (const Category& c : p.phases[0].categories)
        loaded.insert(LoadedNumber(c, "CATEGORY"));
    EXPECT_EQ(set.size(), 6u);
    // Equal sets of six show that the six slots hold different categories and that the marks
    // belong to exactly those. Whether 7, 100 and 359 are among them is left open.
    EXPECT_EQ(loaded, set);
}

// The boundary case: exactly six free ids are enough, so the draw reports success and the pool is
// not cleared. Ids 0 and 359 also test both ends of the bit array.
TEST_F(CategoryTest, SixFreeAreAllDrawn)
{
    FullBank();
    Puzzle p;
    tBit bits[45] = {};
    const std::set<int> free_ids = {0, 1, 180, 181, 358, 359};
    for (int i = 0; i < 360; ++i)
    {
        if (!free_ids.count(i)) SetBitArray(bits, i);
    }
    EXPECT_TRUE(p.GetNewPuzzle(bits, 0));
    // All bits set means the old 354 marks survived and six were added; a restart would leave only
    // six.
    EXPECT_EQ(SetBits(bits, 360).size(), 360u);
    std::set<int> loaded;
    for (const Category& c : p.phases[0].categories)
        loaded.insert(LoadedNumber(c, "CATEGORY"));
    EXPECT_EQ(loaded, free_ids);
}

// Each phase has its own labels and its own bit array.
TEST_F(CategoryTest, SecondRoundAndFinalUseTheirOwnLabels)
{
    FullBank();
    Puzzle p;
    tBit round2[45] = {};
    // Sixty ids at eight to an element need 7.5 elements, hence eight.
    tBit final_bits[8] = {};
    EXPECT_TRUE(p.GetNewPuzzle(round2, 1));
    for (const Category& c : p.phases[1].categories)
    {
        const int n = LoadedNumber(c, "DCATEGORY");
        EXPECT_GE(n, 0);
        EXPECT_LT(n, 360);
        // The bit index is the number in the label, not the overall id: DCATEGORY5 is bit 5 here,
        // although its id is 365.
        EXPECT_TRUE(GetBitArray(round2, n));
    }
    EXPECT_TRUE(p.GetNewPuzzle(final_bits, 2));
    const int f = LoadedNumber(p.phases[2].categories[0], "FCATEGORY");
    EXPECT_GE(f, 0);
    EXPECT_LT(f, 60);
    EXPECT_EQ(SetBits(final_bits, 60), std::set<int>{f});
    EXPECT_EQ(p.phases[2].categories[1].name, nullptr); // the final round fills slot 0 only
    // There is no phase 3, and a draw needs a bit array; both calls must be refused.
    EXPECT_FALSE(p.GetNewPuzzle(final_bits, 3));
    EXPECT_FALSE(p.GetNewPuzzle(nullptr, 0));
}

TEST_F(CategoryTest, MissingFilesAreEachTriedOnceAndNothingIsMarked)
{
    Table({}); // no clue file at all
    CaptureLog();
    Puzzle p;
    tBit bits[45] = {};
    EXPECT_FALSE(p.GetNewPuzzle(bits, 0));
    EXPECT_EQ(SetBits(bits, 360).size(), 0u);
    const std::string text = LogText();
    size_t lines = 0;
    // Each hit is stepped over by one character so that the next search finds a later one. The
    // loop ends when find returns npos.
    for (size_t at = 0; (at = text.find("Could not load CATEGORY", at)) != std::string::npos; ++at)
    {
        ++lines;
    }
    // One message for each of the 360 labels proves that the draw ends and does not try a failed
    // label again after a restart.
    EXPECT_EQ(lines, 360u);
    // The message counts rounds from 1, so phase 0 appears as round 1.
    EXPECT_NE(text.find("No whole clue file is left for round 1: 0 of 6 categories drawn"),
              std::string::npos);
    for (const Category& c : p.phases[0].categories)
        EXPECT_EQ(c.name, nullptr);
}

// UTF-16 (little-endian, with its byte-order mark) of a single-byte text.
std::string Utf16(const std::string& s)
{
    // The two bytes are the byte-order mark that announces little-endian UTF-16.
    std::string o = "\xff\xfe";
    for (char c : s)
    {
        o += c;
        // The high byte follows the low one and is zero for these characters, so "A" becomes 41
        // 00.
        o += '\0';
    }
    return o;
}

// A whole clue file with one piece cut out.
std::string Without(std::string s, const std::string& cut)
{
    // Only the first match goes: cutting the hint, which all tiles share, takes it from tile 0
    // alone. A piece that is not found leaves the text unchanged.
    const size_t at = s.find(cut);
    if (at != std::string::npos) s.erase(at, cut.size());
    return s;
}

// Some of these files cannot be parsed, while others are well-formed but lack a tile, a text or a
// proper value. The draw has to pass over both kinds and still fill six slots.
TEST_F(CategoryTest, DamagedClueFilesAreSkippedLoggedAndReplaced)
{
    FullBank();
    const std::string whole = ClueFile("damaged");
    const struct
    {
        int id;
        std::string text;
    } damaged[] = {
        {10, whole.substr(0, whole.size() / 2)},
        {11, Utf16(whole)},
        {12, ClueFile("damaged", 2)},
        {13, ""},
        {14, Without(whole, "<ANSWER>A3</ANSWER>")},
        {15, Without(whole, "<MISLEAD>M4c</MISLEAD>")},
        {16, Without(whole, "<HINT>What is</HINT>")},
        {17, Without(whole, "<CATEGORYNAME>Name damaged</CATEGORYNAME>")},
        {18, Without(whole, "<QUESTION>Q0 damaged</QUESTION>")},
        {19,
         [&]
         {
             // Twelve characters are replaced, the length of aValue="600", which turns the value
             // of tile 2 into 0.
             std::string t = whole;
             t.replace(t.find("aValue=\"600\""), 12, "aValue=\"0\"");
             return t;
         }()},
    };
    // Overwrites files that FullBank has already registered, so the table needs no change.
    for (const auto& d : damaged)
        Write("CATEGORY" + std::to_string(d.id) + ".xml", d.text);
    // Free: the damaged ones and five whole ones, so every damaged one is drawn before the pool
    // has to start afresh for the sixth category.
    const std::set<int> whole_free = {100, 101, 102, 103, 104};
    tBit bits[45] = {};
    for (int i = 0; i < 360; ++i)
    {
        // Leaves 15 ids free, the ten damaged ones and five whole ones, and marks the other 345.
        if (!whole_free.count(i) && (i < 10 || i > 19)) SetBitArray(bits, i);
    }
    CaptureLog();
    Puzzle p;
    EXPECT_FALSE(p.GetNewPuzzle(bits, 0)); // the pool started afresh
    std::set<int> loaded;
    for (const Category& c : p.phases[0].categories)
    {
        EXPECT_TRUE(c.IsWhole());
        const int n = LoadedNumber(c, "CATEGORY");
        EXPECT_TRUE(n < 10 || n > 19) << n;
        loaded.insert(n);
    }
    EXPECT_EQ(loaded.size(), 6u);
    // The five categories drawn before the restart must keep their slots; only the sixth comes
    // from the refreshed pool.
    for (int w : whole_free)
        EXPECT_TRUE(loaded.count(w)) << w;
    // Neither the old marks nor any damaged id may remain set, only the six categories on the
    // board.
    EXPECT_EQ(SetBits(bits, 360), loaded);
    const std::string text = LogText();
    for (const auto& d : damaged)
    {
        const std::string label = "CATEGORY" + std::to_string(d.id) + " skipped";
        const size_t at = text.find(label);
        EXPECT_NE(at, std::string::npos) << label << "\n" << text;
        // A second match would mean that the damaged file was tried again after the pool
        // restarted.
        EXPECT_EQ(text.find(label, at + 1), std::string::npos) << label;
    }
}

// A record that was never loaded must not count as whole, so IsWhole can also be asked before a
// load.
TEST_F(CategoryTest, AWholeClueFileGivesAWholeCategory)
{
    Write("whole.xml", ClueFile("whole"));
    Table({{"WHOLE", "whole.xml"}});
    Category c;
    EXPECT_FALSE(c.IsWhole()); // nothing loaded
    ASSERT_TRUE(c.Load("WHOLE"));
    EXPECT_TRUE(c.IsWhole());
}

// Load takes the bit arrays from the player, so the marks of the draw end up in the profile
// itself: six for each of the first two phases and one for the final.
TEST_F(CategoryTest, LoadDrawsEveryPhaseIntoTheProfile)
{
    FullBank();
    Puzzle p;
    tQuandrixPlayer player;
    ASSERT_TRUE(p.Load(&player));
    EXPECT_EQ(SetBits(player.GetPuzzle(0), 360).size(), 6u);
    EXPECT_EQ(SetBits(player.GetPuzzle(1), 360).size(), 6u);
    EXPECT_EQ(SetBits(player.GetPuzzle(2), 60).size(), 1u);
    // Slot 5 is the last of six, so a valid number there shows that the board was filled to its
    // end.
    EXPECT_GE(LoadedNumber(p.phases[0].categories[5], "CATEGORY"), 0);
    EXPECT_GE(LoadedNumber(p.phases[1].categories[5], "DCATEGORY"), 0);
    EXPECT_GE(LoadedNumber(p.phases[2].categories[0], "FCATEGORY"), 0);
}

TEST_F(CategoryTest, LoadWithoutAProfileIsLoggedAndFails)
{
    CaptureLog();
    Puzzle p;
    EXPECT_FALSE(p.Load(nullptr));
    // The whole log is compared, so the missing profile has to be noticed before any clue file is
    // tried and adds further messages.
    EXPECT_EQ(LogText(), "Player NULL! Could not load puzzle!\n");
}

} // namespace
