// Textures and the resource cache: accepted and refused image kinds, power-of-two padding with
// replicated edges, clean failures on corrupt files, and sharing by reference count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FileSys.h"
#include "engine/GuiLog.h"
#include "engine/Res.h"
#include "res_fixtures.h"

using namespace resfix;

namespace
{

// Every engine log message of the running test.
std::vector<std::string> g_messages;
void Collect(const char* message)
{
    g_messages.push_back(message);
}
// The collected messages that name label between angle brackets.
std::vector<std::string> MessagesAbout(const std::string& label)
{
    std::vector<std::string> out;
    for (const std::string& m : g_messages)
        if (m.find("<" + label + ">") != std::string::npos) out.push_back(m);
    return out;
}

// Images under labels in a temporary data folder, read through the global file system.
struct TexTest : ::testing::Test
{
    TempDir dir;
    std::vector<StartFile> files;

    void Add(const std::string& label, const std::string& bytes)
    {
        WriteFile(dir / label, bytes);
        files.push_back({label, label});
    }
    void Start()
    {
        WriteFile(dir / "Quandrix.xml", StartupXml(dir.path(), {{"", files}}));
        ASSERT_TRUE(FILESYS.Init((dir / "Quandrix.xml").c_str())) << FILESYS.GetError();
        RES.Init();
    }
    void SetUp() override
    {
        g_messages.clear();
        SetEngineLogSink(Collect);
    }
    void TearDown() override
    {
        SetEngineLogSink(nullptr);
        RES.Release();
        FILESYS.Release();
    }
    // Pixel (x, y) of a decoded texture.
    const unsigned char* Px(tex2D* t, unsigned x, unsigned y)
    {
        return t->pixels + ((size_t)y * t->width + x) * t->bpp;
    }
};

TEST_F(TexTest, RgbImageIsPaddedWithReplicatedEdges)
{
    Add("RGB", MakePng(100, 60, 2));
    Start();
    tex2D* t = RES.ReadPNG("RGB");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width, 128u);
    EXPECT_EQ(t->height, 64u);
    EXPECT_FLOAT_EQ(t->s, 0.78125f);
    EXPECT_FLOAT_EQ(t->t, 0.9375f);
    EXPECT_EQ(t->bpp, 3u);
    // The fixture's pixel (x, y) is (x, y, x + y).
    EXPECT_EQ(Px(t, 5, 7)[0], 5);
    EXPECT_EQ(Px(t, 5, 7)[1], 7);
    for (unsigned x = 100; x < 128; ++x)
        EXPECT_EQ(memcmp(Px(t, x, 10), Px(t, 99, 10), 3), 0) << x;
    for (unsigned y = 60; y < 64; ++y)
        EXPECT_EQ(memcmp(Px(t, 120, y), Px(t, 99, 59), 3), 0) << y;
    RES.Free(t);
}

TEST_F(TexTest, AcceptedKinds)
{
    struct Case
    {
        const char* label;
        std::string bytes;
        unsigned w, h, bpp;
        float s, t;
    };
    std::vector<Case> cases = {
        {"SQUARE", MakePng(64, 64, 6), 64, 64, 4, 1, 1},
        {"ONE", MakePng(1, 1, 2), 1, 1, 3, 1, 1},
        {"TALL", MakePng(2, 3, 2), 2, 4, 3, 1, 0.75f},
        {"INTERLACED", MakePng(33, 17, 6, 8, true), 64, 32, 4, 33 / 64.f, 17 / 32.f},
        {"PHOTO", MakeJpeg(40, 30, 3), 64, 32, 3, 40 / 64.f, 30 / 32.f},
    };
    for (const Case& c : cases)
        Add(c.label, c.bytes);
    Start();
    for (const Case& c : cases)
    {
        tex2D* t = (tex2D*)RES.Load(c.label, RES_TEXTURE);
        ASSERT_NE(t, nullptr) << c.label << ": " << RES.GetError();
        EXPECT_EQ(t->width, c.w) << c.label;
        EXPECT_EQ(t->height, c.h) << c.label;
        EXPECT_EQ(t->bpp, c.bpp) << c.label;
        EXPECT_FLOAT_EQ(t->s, c.s) << c.label;
        EXPECT_FLOAT_EQ(t->t, c.t) << c.label;
        EXPECT_EQ(t->pixels, nullptr) << c.label; // freed after the upload
        RES.Free(t);
    }
    EXPECT_EQ(RES.head[RES_TEXTURE], nullptr);
}

TEST_F(TexTest, RefusedKindsLeaveNothingInTheCache)
{
    std::string png = MakePng(16, 16, 6);
    std::vector<std::pair<const char*, std::string>> cases = {
        {"PALETTE", MakePng(8, 8, 3)},
        {"GREY", MakePng(8, 8, 0)},
        {"GREY_ALPHA", MakePng(8, 8, 4)},
        {"DEEP", MakePng(8, 8, 2, 16)},
        {"DEEP_RGBA", MakePng(8, 8, 6, 16)},
        {"GREY_JPEG", MakeJpeg(8, 8, 1)},
        {"CMYK_JPEG", MakeJpeg(8, 8, 4)},
        {"TRUNCATED_PNG", png.substr(0, png.size() / 2)},
        {"TRUNCATED_JPEG", MakeJpeg(64, 64, 3).substr(0, 200)},
        {"NOT_AN_IMAGE", "hello, world"},
        {"EMPTY", ""},
    };
    // A header claiming 5000 pixels across is refused before anything is allocated.
    std::string huge = MakePng(8, 8, 2);
    huge[16] = 0;
    huge[17] = 0;
    huge[18] = 0x13;
    huge[19] = (char)0x88;
    cases.push_back({"HUGE", huge});
    // A whole PNG wider than the largest texture.
    cases.push_back({"WIDE", MakePng(5000, 2, 2)});
    // The same for a JPEG whose frame header claims 5000 lines.
    std::string tall = MakeJpeg(8, 8, 3);
    size_t sof = tall.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    tall[sof + 5] = 0x13;
    tall[sof + 6] = (char)0x88;
    cases.push_back({"HUGE_JPEG", tall});
    for (auto& c : cases)
        Add(c.first, c.second);
    Start();
    for (auto& c : cases)
    {
        EXPECT_EQ(RES.Load(c.first, RES_TEXTURE), nullptr) << c.first;
        EXPECT_EQ(std::string(RES.GetError()), std::string("<") + c.first + "> texture not loaded.")
            << c.first;
    }
    EXPECT_EQ(RES.head[RES_TEXTURE], nullptr);
    // The next load of a refused label tries again (and fails again).
    EXPECT_EQ(RES.Load("PALETTE", RES_TEXTURE), nullptr);
    EXPECT_EQ(RES.Load("NO_SUCH_LABEL", RES_TEXTURE), nullptr);
    EXPECT_STREQ(RES.GetError(), "<NO_SUCH_LABEL> texture not loaded.");
    EXPECT_EQ(RES.Load(nullptr, RES_TEXTURE), nullptr);
    // Each broken file is logged once, naming its label and its file, whatever the number of loads;
    // a label with no file at all is not a broken file.
    const std::vector<std::pair<const char*, const char*>> reasons = {
        {"PALETTE", "not 8-bit RGB or RGBA"},
        {"DEEP", "not 8-bit RGB or RGBA"},
        {"GREY_JPEG", "three colour components"},
        {"TRUNCATED_PNG", "the PNG image is damaged"},
        {"TRUNCATED_JPEG", "the JPEG image"},
        {"NOT_AN_IMAGE", "neither a PNG nor a JPEG"},
        {"EMPTY", "neither a PNG nor a JPEG"},
        {"HUGE", "the PNG image is damaged"}, // its patched header no longer matches its CRC
        {"WIDE", "the PNG image of 5000 x 2 pixels is larger than"},
        {"HUGE_JPEG", "8 x 5000 pixels is larger than"},
    };
    for (auto& c : cases)
    {
        const std::vector<std::string> m = MessagesAbout(c.first);
        ASSERT_EQ(m.size(), 1u) << c.first;
        EXPECT_NE(m[0].find(dir / c.first), std::string::npos) << m[0];
        EXPECT_NE(m[0].find("is not drawn"), std::string::npos) << m[0];
    }
    for (auto& r : reasons)
    {
        const std::vector<std::string> m = MessagesAbout(r.first);
        ASSERT_EQ(m.size(), 1u) << r.first;
        EXPECT_NE(m[0].find(r.second), std::string::npos) << m[0];
    }
    EXPECT_TRUE(MessagesAbout("NO_SUCH_LABEL").empty());
}

TEST_F(TexTest, JpegCutInItsScanDataEndsCleanlyAndIsRefused)
{
    // The input runs out inside the compressed rows: a made-up end marker ends the decoder (no exit,
    // no read past the file), and the half-grey picture is not drawn but logged.
    std::string full = MakeJpeg(64, 48, 3);
    size_t sos = full.find("\xFF\xDA");
    ASSERT_NE(sos, std::string::npos);
    ASSERT_GT(full.size(), sos + 40);
    Add("CUT", full.substr(0, sos + 30));
    Start();
    EXPECT_EQ(RES.Load("CUT", RES_TEXTURE), nullptr);
    EXPECT_EQ(RES.head[RES_TEXTURE], nullptr);
    const std::vector<std::string> m = MessagesAbout("CUT");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NE(m[0].find("cut short"), std::string::npos) << m[0];
}

TEST_F(TexTest, TexturesDecodedAheadLoadAsTheOrdinaryOnes)
{
    std::string png = MakePng(16, 16, 6);
    const std::vector<std::pair<const char*, std::string>> files = {
        {"A", MakePng(100, 60, 2)},       {"B", MakePng(33, 17, 6, 8, true)},
        {"C", MakePng(4096, 3, 6)},       {"JPEG", MakeJpeg(40, 30, 3)},
        {"CUT_AHEAD", png.substr(0, 40)}, {"PALETTE_AHEAD", MakePng(8, 8, 3)},
        {"UNUSED", MakePng(64, 64, 6)},
    };
    for (auto& f : files)
        Add(f.first, f.second);
    Start();
    // The same labels loaded the ordinary way first, for what each load gives.
    struct Shape
    {
        bool loaded;
        unsigned w, h, bpp;
        float s, t;
    };
    std::vector<Shape> want;
    for (auto& f : files)
    {
        tex2D* t = (tex2D*)RES.Load(f.first, RES_TEXTURE);
        want.push_back(t ? Shape{true, t->width, t->height, t->bpp, t->s, t->t}
                         : Shape{false, 0, 0, 0, 0, 0});
        if (t) RES.Delete(t);
    }
    ASSERT_EQ(RES.head[RES_TEXTURE], nullptr);
    const size_t logged = g_messages.size();
    // Now ahead, with a label twice, a missing one and a null among them.
    RES.DecodeTexturesAhead(
        {"A", "B", "C", "JPEG", "CUT_AHEAD", "PALETTE_AHEAD", "UNUSED", "A", "NO_SUCH_LABEL", nullptr});
    EXPECT_EQ(RES.head[RES_TEXTURE], nullptr); // nothing is cached before its load
    for (size_t i = 0; i + 1 < files.size(); ++i)
    {
        tex2D* t = (tex2D*)RES.Load(files[i].first, RES_TEXTURE);
        ASSERT_EQ(t != nullptr, want[i].loaded) << files[i].first;
        if (!t) continue;
        EXPECT_EQ(t->width, want[i].w) << files[i].first;
        EXPECT_EQ(t->height, want[i].h) << files[i].first;
        EXPECT_EQ(t->bpp, want[i].bpp) << files[i].first;
        EXPECT_FLOAT_EQ(t->s, want[i].s) << files[i].first;
        EXPECT_FLOAT_EQ(t->t, want[i].t) << files[i].first;
        EXPECT_EQ(t->refs, 1u) << files[i].first;
        EXPECT_EQ(t->pixels, nullptr) << files[i].first;                       // uploaded
        EXPECT_EQ(RES.Load(files[i].first, RES_TEXTURE), t) << files[i].first; // then shared
        RES.Free(t);
        RES.Free(t);
    }
    // The broken ones were logged once, by their first ordinary load, and not again.
    EXPECT_EQ(g_messages.size(), logged);
    EXPECT_EQ(MessagesAbout("CUT_AHEAD").size(), 1u);
    // "UNUSED" was decoded but never loaded: the release frees it (the leak checker would say).
}

TEST_F(TexTest, CacheSharesByReferenceCount)
{
    Add("A", MakePng(4, 4, 2));
    Add("B", MakePng(4, 4, 2));
    Start();
    resnode* a1 = RES.Load("A", RES_TEXTURE);
    resnode* a2 = RES.Load("A", RES_TEXTURE);
    resnode* b = RES.Load("B", RES_TEXTURE);
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1, a2);
    EXPECT_NE(a1, b);
    EXPECT_EQ(a1->refs, 2u);
    EXPECT_EQ(RES.Find("A", RES_TEXTURE), a1);
    RES.Free(a1);
    EXPECT_EQ(RES.Find("A", RES_TEXTURE), a1);
    RES.Free(a2);
    EXPECT_EQ(RES.Find("A", RES_TEXTURE), nullptr);
    EXPECT_EQ(RES.head[RES_TEXTURE], b);
    EXPECT_EQ(RES.tail[RES_TEXTURE], b);
    RES.Free(nullptr);
    EXPECT_EQ(RES.Load("A", 7), nullptr);
    EXPECT_STREQ(RES.GetError(), "Invalid resource (A) type <7>.");
    EXPECT_EQ(RES.New("x", 2), nullptr);
    RES.Free(b);
}

} // namespace
