// Text table: fonts built from their attributes, text look-ups, measuring, and load failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FileSys.h"
#include "engine/Res.h"
#include "engine/Txt.h"
#include "res_fixtures.h"

using namespace resfix;

namespace
{

// The file system, resource cache and text table are globals, so a test that loads twice must call
// TearDown and clear the file list in between. Otherwise the second start would list the font
// label twice.
struct TxtTest : ::testing::Test
{
    TempDir dir;
    std::vector<StartFile> files;

    // Starts the file system with a text table and a 64 x 32 font strip under "FONT_TEX".
    bool Load(const std::string& table, bool with_text = true)
    {
        WriteFile(dir / "font.png", MakePng(64, 32, 6));
        files.push_back({"FONT_TEX", "font.png"});
        // Without the table the TEXT label is never registered, which is how a test provokes the
        // missing-file error.
        if (with_text)
        {
            WriteFile(dir / "text.xml", table);
            files.push_back({"TEXT", "text.xml"});
        }
        // The start-up file is written last because it lists the labels gathered above.
        WriteFile(dir / "Quandrix.xml", StartupXml(dir.path(), {{"", files}}));
        // ASSERT_TRUE would not compile here, since it returns without a value and this method
        // returns bool.
        EXPECT_TRUE(FILESYS.Init((dir / "Quandrix.xml").c_str()));
        RES.Init();
        return TXT.Load();
    }
    // Released in the reverse order of the start: text table, then resources, then the file system
    // they were read through.
    void TearDown() override
    {
        TXT.Release();
        RES.Release();
        FILESYS.Release();
    }
};

// A negative entry in chars_width repeats the width before it: "10,-2,6" gives a, b and c 10
// pixels and d 6. The x and y lie past the end of the list and get width 0, but still have a
// glyph.
TEST_F(TxtTest, GlyphWidthsAndColumns)
{
    ASSERT_TRUE(Load("<font name=\"F\" texture=\"FONT_TEX\" chars=\"abcdxy\" chars_width=\"10,-2,6\"/>"))
        << TXT.GetError();
    font* f = TXT.FindFont("F");
    ASSERT_NE(f, nullptr);
    EXPECT_FLOAT_EQ(f->size, 1.0f);
    // Widths are divided by the strip's height, so a glyph is 1 unit tall, while texture columns
    // are divided by its width. For b that is 10 / 32 = 0.3125 wide, starting at column 10 / 64.
    const float H = 32, W = 64;
    float want_w[] = {10, 10, 10, 6, 0, 0};
    float want_x[] = {0, 10, 20, 30, 36, 36};
    const char* chars = "abcdxy";
    for (int i = 0; i < 6; ++i)
    {
        unsigned char c = (unsigned char)chars[i];
        ASSERT_NE(f->glyphs[c], nullptr) << c;
        EXPECT_FLOAT_EQ(f->widths[c], want_w[i] / H) << c;
        EXPECT_FLOAT_EQ(f->u0[c], want_x[i] / W) << c;
        const mesh* g = f->glyphs[c];
        ASSERT_EQ(g->count, 4u);
        EXPECT_EQ(g->primitive, (unsigned)MESH_QUADS);
        // The quad is centred on the origin, so its first corner lies half a width to the left and
        // half a unit up.
        EXPECT_FLOAT_EQ(g->positions[0].x, -want_w[i] / H / 2);
        EXPECT_FLOAT_EQ(g->positions[0].y, 0.5f);
        // Corner 2 carries the glyph's right edge and the strip's full height; for d that is (30 +
        // 6) / 64 = 0.5625.
        EXPECT_FLOAT_EQ(g->coords[2].x, (want_x[i] + want_w[i]) / W);
        EXPECT_FLOAT_EQ(g->coords[2].y, 1.0f);
    }
    EXPECT_EQ(f->glyphs[(unsigned char)'z'], nullptr);
}

TEST_F(TxtTest, DistanceLineLengthAndOddWidthLists)
{
    ASSERT_TRUE(Load("<font name=\"D\" size=\"0.5\" texture=\"FONT_TEX\" chars=\"abc\" "
                     "chars_width=\"4,8,12\" chars_dist=\"2\"/>"
                     "<font name=\"N\" texture=\"FONT_TEX\" chars=\"ab\" chars_width=\"-3,5\"/>"
                     "<font name=\"E\" texture=\"FONT_TEX\" chars=\"&#233;&amp; \" chars_width=\"1,2,3\"/>"
                     "<font name=\"NOCHARS\" texture=\"FONT_TEX\"/>"));
    font* d = TXT.FindFont("D");
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->distance, 0.0625f);
    // Three glyphs have two gaps: 24 / 32 + 2 * 0.0625 = 0.875, halved by the font size to 0.4375.
    EXPECT_FLOAT_EQ(TXT.LineLength("abc", d), ((4 + 8 + 12) / 32.f + 2 * 0.0625f) * 0.5f);
    // The gap count is the length less one, so an empty line measures minus one gap, whereas a
    // null line measures 0.
    EXPECT_FLOAT_EQ(TXT.LineLength("", d), -0.0625f * 0.5f);
    EXPECT_FLOAT_EQ(TXT.LineLengthUnScaled("abc", d), (4 + 8 + 12) / 32.f + 2 * 0.0625f);
    EXPECT_FLOAT_EQ(TXT.LineLength((const char*)nullptr, d), 0.0f);
    // A leading repeat repeats nothing.
    font* n = TXT.FindFont("N");
    EXPECT_FLOAT_EQ(n->widths[(unsigned char)'a'], 0.0f);
    // The repeat still uses up its three places, so b also gets 0 and not the 5 that follows.
    EXPECT_FLOAT_EQ(n->widths[(unsigned char)'b'], 0.0f);
    // Character references give single bytes.
    font* e = TXT.FindFont("E");
    EXPECT_NE(e->glyphs[0xE9], nullptr);
    EXPECT_NE(e->glyphs[(unsigned char)'&'], nullptr);
    EXPECT_FLOAT_EQ(e->widths[(unsigned char)' '], 3 / 32.f);
    EXPECT_NE(TXT.FindFont("NOCHARS"), nullptr);
    // Font names are matched by case: "D" exists, "d" does not.
    EXPECT_EQ(TXT.FindFont("d"), nullptr);
    EXPECT_EQ(TXT.FindFont(nullptr), nullptr);
}

TEST_F(TxtTest, OverlongCharsAndWidthListsAreBounded)
{
    // Both lists are longer than the 256 values a byte can index, and each letter occurs more than
    // once. The load must still succeed and the font be found.
    std::string chars, widths;
    for (int i = 0; i < 300; ++i)
        chars += (char)('A' + i % 26);
    for (int i = 0; i < 400; ++i)
        widths += (i ? "," : "") + std::to_string(1 + i % 7);
    ASSERT_TRUE(Load("<font name=\"L\" texture=\"FONT_TEX\" chars=\"" + chars + "\" chars_width=\"" + widths +
                     "\"/>"));
    EXPECT_NE(TXT.FindFont("L"), nullptr);
}

TEST_F(TxtTest, TextsAndLookups)
{
    // Two texts and one element of another kind share the name ONE, and the first text has both a
    // value and a line, so the look-up below shows which one wins.
    ASSERT_TRUE(Load("<font name=\"F\" size=\"0.1\" texture=\"FONT_TEX\" chars=\"ab\" chars_width=\"8,16\"/>"
                     "<text name=\"ONE\" value=\"single\"><line value=\"ignored\"/></text>"
                     "<text name=\"LINES\"><line value=\"a\"/><line value=\"\"/><line value=\"abab\"/></text>"
                     "<text name=\"CATEGORY3\" value=\"three\"/>"
                     "<text name=\"ONE\" value=\"second\"/>"
                     "<text name=\"%s%n\" value=\"percent\"/>"
                     "<other name=\"ONE\" value=\"not a text\"/>"));
    text* one = TXT.FindText("ONE");
    ASSERT_NE(one, nullptr);
    ASSERT_EQ(one->lines.count, 1u);
    EXPECT_STREQ(one->lines[0], "single"); // first match, value only
    // FindText builds its key from a printf format, while FindTextKey takes the key as it is. A
    // key that comes from data belongs in the second, since a percent sign in it would be read as
    // a format.
    text* lines = TXT.FindText("%s", "LINES");
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->lines.count, 3u);
    EXPECT_EQ(lines->lines[1], nullptr); // an empty line is held as null
    EXPECT_EQ(TXT.FindText("CATEGORY%d", 3), TXT.FindTextKey("CATEGORY3"));
    EXPECT_EQ(TXT.FindText("NOPE"), nullptr);
    EXPECT_NE(TXT.FindTextKey("%s%n"), nullptr); // keys from data are taken verbatim
    // A formatted key of 300 characters matches no text and must end as a plain miss.
    EXPECT_EQ(TXT.FindText("%s", std::string(300, 'k').c_str()), nullptr);
    font* f = TXT.FindFont("F");
    // A text is as long as its longest line, not the sum of its lines: "abab" gives 48 / 32 * 0.1
    // = 0.15.
    EXPECT_FLOAT_EQ(TXT.LineLength(lines, f), (2 * 8 + 2 * 16) / 32.f * 0.1f);
    // The empty line counts towards the height: three lines of 0.1.
    EXPECT_FLOAT_EQ(TXT.TextHeight(lines, f), 0.3f);
    // A null font measures 0 and draws nothing.
    EXPECT_FLOAT_EQ(TXT.LineLength(lines, nullptr), 0.0f);
    EXPECT_FLOAT_EQ(TXT.TextHeight(lines, nullptr), 0.0f);
    text_format fmt;
    TXT.PrintText(lines, vertex(0, 0, 1), nullptr, fmt);
    TXT.PrintLine("ab", vertex(0, 0, 1), (font*)nullptr, 2, 1);
    // An undefined character is reported.
    TXT.PrintLine("aZ", vertex(0, 0, 1), f, 1, 1);
    EXPECT_STREQ(TXT.GetError(), "Character <Z> not defined.");
    TXT.PrintLine("a", vertex(0, 0, 1), "NO_FONT", 1);
    EXPECT_STREQ(TXT.GetError(), "Font <NO_FONT> not found.");
}

TEST_F(TxtTest, LoadFailures)
{
    EXPECT_FALSE(Load("", false));
    EXPECT_STREQ(TXT.GetError(), "File <TEXT> not found");
    TearDown();
    files.clear();
    EXPECT_FALSE(Load("<font name=\"F\" texture=\"NO_TEX\" chars=\"a\"/>"));
    EXPECT_STREQ(TXT.GetError(), "<NO_TEX> texture not loaded.");
    TearDown();
    files.clear();
    // No texture label at all: the same failure, not the text of an earlier load.
    EXPECT_FALSE(Load("<font name=\"F\" chars=\"a\"/>"));
    EXPECT_STREQ(TXT.GetError(), "<> texture not loaded.");
    TearDown();
    files.clear();
    EXPECT_FALSE(Load("<text name=\"A\" value=\"x\">\n<line></text>"));
    EXPECT_EQ(std::string(TXT.GetError()).rfind("GUI: (2,", 0), 0u) << TXT.GetError();
}

TEST(TxtNumbers, ParseNumbersFromString)
{
    // The nines make a slot that was never written stand out.
    int out[4] = {9, 9, 9, 9};
    int count = 0;
    // An empty field counts as a number and reads as 0, so this string holds four.
    ParseNumbersFromString("1, -2,,7", out, &count, 4);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], -2);
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[3], 7);
    ParseNumbersFromString("1,2,3,4,5,6", out, &count, 4);
    // The count is how many numbers the string holds, not how many fit. With room for 4 it still
    // says 6, so a caller must limit it before using it as an index.
    EXPECT_EQ(count, 6);
    count = -1;
    ParseNumbersFromString(nullptr, out, &count, 4);
    // A null string leaves the count untouched.
    EXPECT_EQ(count, -1);
}

} // namespace
