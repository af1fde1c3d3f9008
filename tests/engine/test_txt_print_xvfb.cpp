// Printing text under a real GL context: glyph placement, alignment and line spacing read back from
// the frame, and the batched path against the glyph-by-glyph path.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/FileSys.h"
#include "engine/Res.h"
#include "engine/Txt.h"
#include "GlKit.h"
#include "Screenshots.h"
#include "res_fixtures.h"
#include "Unbuilt.h"

using namespace resfix;

namespace
{

const int kW = 400, kH = 300; // 150 pixels per virtual unit on both axes

// A window with the game's fixed-function state, and a text table whose glyphs are solid blocks.
class PrintTest : public ::testing::Test
{
  protected:
    // The window stays until the process ends (see OpenBareGlWindow).
    static void SetUpTestSuite() { ok_ = OpenBareGlWindow(kW, kH, "print test"); }

    void SetUp() override
    {
        if (!ok_) GTEST_SKIP() << "no GL context";
        // Glyph strip 64 x 16: 'A' 16 px solid, 'B' 8 px solid, 'C' 8 px clear, then clear.
        const unsigned w = 64, h = 16;
        std::vector<uint8_t> px((size_t)w * h * 4, 255);
        for (unsigned y = 0; y < h; ++y)
            for (unsigned x = 0; x < w; ++x)
                px[(y * w + x) * 4 + 3] = x < 24 ? 255 : 0;
        std::string png = EncodePng(w, h, 4, px);
        WriteFile(dir / "font.png", png);
        WriteFile(
            dir / "text.xml",
            "<font name=\"BLOCK\" size=\"0.2\" texture=\"FONT_TEX\" chars=\"ABC\" chars_width=\"16,8,8\"/>"
            "<font name=\"GAP\" size=\"0.2\" texture=\"FONT_TEX\" chars=\"AC\" chars_width=\"16,8\" "
            "chars_dist=\"8\"/>"
            "<text name=\"FOUR\"><line value=\"A\"/><line value=\"A\"/><line value=\"A\"/><line "
            "value=\"A\"/></text>");
        WriteFile(dir / "Quandrix.xml",
                  StartupXml(dir.path(), {{"", {{"FONT_TEX", "font.png"}, {"TEXT", "text.xml"}}}}));
        ASSERT_TRUE(FILESYS.Init((dir / "Quandrix.xml").c_str()));
        RES.Init();
        ASSERT_TRUE(TXT.Load()) << TXT.GetError();
        UseGameGlState(kW, kH);
    }
    void TearDown() override
    {
        TXT.Release();
        RES.Release();
        FILESYS.Release();
    }

    void Clear() { ClearToBlack(); }
    // The frame as lit (red > 128) flags, row 0 at the bottom.
    std::vector<bool> Grab()
    {
        glFinish();
        std::vector<uint8_t> px((size_t)kW * kH * 4);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        std::vector<bool> lit((size_t)kW * kH);
        for (size_t i = 0; i < lit.size(); ++i)
            lit[i] = px[i * 4] > 128;
        return lit;
    }
    // Pixels where the frame and the rectangle [x0, x1) x [y0, y1) (virtual units) disagree.
    static int Mismatch(const std::vector<bool>& lit, std::vector<std::vector<float>> rects)
    {
        int bad = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
            {
                float vx = (x + 0.5f) / 150.0f - kW / 300.0f, vy = (y + 0.5f) / 150.0f - 1.0f;
                bool want = false;
                for (auto& r : rects)
                    want |= vx >= r[0] && vx < r[1] && vy >= r[2] && vy < r[3];
                bad += want != lit[(size_t)y * kW + x];
            }
        return bad;
    }

    TempDir dir;
    static bool ok_;
};

bool PrintTest::ok_ = false;

TEST_F(PrintTest, LeftCentreAndRightAlignment)
{
    font* f = TXT.FindFont("BLOCK");
    ASSERT_NE(f, nullptr);
    // "AB" is (16 + 8) / 16 = 1.5 glyph heights long: 0.3 units at size 0.2.
    struct Case
    {
        unsigned char align;
        float x0;
    };
    Case cases[] = {{1, 0.1f}, {2, 0.1f - 0.15f}, {3, 0.1f - 0.3f}};
    for (bool batch : {false, true})
    {
        TXT.batch = batch;
        for (const Case& c : cases)
        {
            Clear();
            TXT.PrintLine("AB", vertex(0.1f, 0.2f, 1), f, c.align, 1);
            int bad = Mismatch(Grab(), {{c.x0, c.x0 + 0.3f, 0.1f, 0.3f}});
            EXPECT_LE(bad, 2 * 30) << "bad " << bad << " align " << (int)c.align << " batch " << batch;
        }
    }
}

TEST_F(PrintTest, DistanceAndClearGlyphs)
{
    font* f = TXT.FindFont("GAP");
    ASSERT_NE(f, nullptr);
    // 'A' (0.2 wide), distance 8 px (0.1), 'C' (0.1), distance, 'A'; 'B' is not in this font.
    Clear();
    TXT.PrintLine("ACBA", vertex(-0.5f, 0, 1), f, 1, 1);
    int bad =
        Mismatch(Grab(), {{-0.5f, -0.3f, -0.1f, 0.1f}, {-0.2f, -0.1f, -0.1f, 0.1f}, {0, 0.2f, -0.1f, 0.1f}});
    EXPECT_LE(bad, 2 * (6 * 30 + 3 * 30));
}

TEST_F(PrintTest, LineSpacingAndVerticalAlignment)
{
    font* f = TXT.FindFont("BLOCK");
    text* four = TXT.FindText("FOUR");
    ASSERT_NE(four, nullptr);
    text_format fmt;
    fmt.halign = 1;
    fmt.valign = 2;
    fmt.spacing = 2; // line height 0.4 at size 0.2: centres 0.6, 0.2, -0.2, -0.6
    Clear();
    TXT.PrintText(four, vertex(0, 0, 1), f, fmt);
    std::vector<std::vector<float>> rects;
    for (float cy : {0.6f, 0.2f, -0.2f, -0.6f})
        rects.push_back({0, 0.2f, cy - 0.1f, cy + 0.1f});
    EXPECT_LE(Mismatch(Grab(), rects), 4 * 2 * (30 + 30));
    // Two lines from the second one, aligned at their bottom.
    fmt.valign = 3;
    fmt.first = 1;
    fmt.lines = 2;
    Clear();
    TXT.PrintText(four, vertex(0, -0.5f, 1), f, fmt);
    EXPECT_LE(Mismatch(Grab(), {{0, 0.2f, 0, 0.2f}, {0, 0.2f, -0.4f, -0.2f}}), 2 * 2 * (30 + 30));
    // A first line beyond the text draws nothing, also at the top of the range.
    for (uint32_t first : {4u, 0xFFFFFFFFu})
    {
        fmt.first = first;
        Clear();
        TXT.PrintText(four, vertex(0, -0.5f, 1), f, fmt);
        EXPECT_EQ(Mismatch(Grab(), {}), 0) << first;
    }
}

TEST_F(PrintTest, BatchedLineMatchesGlyphByGlyph)
{
    font* f = TXT.FindFont("BLOCK");
    std::vector<bool> frames[2];
    for (int b = 0; b < 2; ++b)
    {
        TXT.batch = b == 1;
        Clear();
        for (int i = 0; i < 8; ++i)
            TXT.PrintLine("ABACAB", vertex(-1.2f, 0.9f - i * 0.23f, 1), f, (unsigned char)(1 + i % 3),
                          0.5f + i * 0.1f);
        frames[b] = Grab();
    }
    int diff = 0;
    for (size_t i = 0; i < frames[0].size(); ++i)
        diff += frames[0][i] != frames[1][i];
    EXPECT_LE(diff, 40);
    TXT.batch = true;
}

TEST_F(PrintTest, BakedFontDrawsTheSameBatchedAndPlain)
{
    std::string bake = std::string(QX_TOOLS_DIR) + "/qx_fontbake";
    struct stat st;
    if (stat(bake.c_str(), &st) != 0) QX_SKIP_UNBUILT("qx_fontbake not built");
    std::string cmd = bake +
                      " --name BAKED --texture BAKED_TEX --face sans-bold --height 32 --color FFD040"
                      " --outline 2 --outline-color 202060 --shadow 2,2 --png " +
                      (dir / "baked.png") + " --xml " + (dir / "baked.xml") + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    WriteFile(dir / "text.xml", ReadFile(dir / "baked.xml"));
    WriteFile(dir / "Quandrix.xml",
              StartupXml(dir.path(), {{"", {{"BAKED_TEX", "baked.png"}, {"TEXT", "text.xml"}}}}));
    TXT.Release();
    RES.Release();
    ASSERT_TRUE(FILESYS.Init((dir / "Quandrix.xml").c_str()));
    RES.Init();
    ASSERT_TRUE(TXT.Load()) << TXT.GetError();
    font* f = TXT.FindFont("BAKED");
    ASSERT_NE(f, nullptr);
    const char* lines[] = {"Quandrix: 1,000 $", "Caf\xe9 \xc0 la cr\xe8me!", "WAVY jumps (g, q, y)"};
    std::vector<uint8_t> shots[2];
    for (int b = 0; b < 2; ++b)
    {
        TXT.batch = b == 1;
        glClearColor(0.1f, 0.1f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        for (int i = 0; i < 3; ++i)
            TXT.PrintLine(lines[i], vertex(0, 0.5f - i * 0.4f, 1), f, 2, 2.5f);
        glFinish();
        shots[b].resize((size_t)kW * kH * 4);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, shots[b].data());
    }
    TXT.batch = true;
    int diff = 0, lit = 0;
    for (size_t i = 0; i < shots[0].size(); i += 4)
    {
        diff += std::abs(shots[0][i] - shots[1][i]) > 24;
        lit += shots[1][i] > 128;
    }
    EXPECT_LE(diff, 60);
    EXPECT_GT(lit, 1500); // the words are there
    // Kept for review: <build>/screenshots/txt_baked.png (rows flipped to top first).
    EXPECT_TRUE(
        SavePng(ScreenshotFolder() + "/txt_baked.png", FlipRows(shots[1], kH, (size_t)kW * 4), kW, kH));
}

} // namespace
