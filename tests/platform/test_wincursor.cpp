// Animated cursors: the .ani reader's acceptance rules and bounds, frame decoding, the name cache,
// the step animation on injected ticks, and the handle logic.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/MacGameEngine.h"
#include "platform/Win32.h"
#include "platform/WinCursor.h"
#include "platform/host/ColorCursor.h"
#include "HostFakes.h"

namespace
{

using Bytes = std::vector<unsigned char>;

// Records registrations and the cursor shown.
class FakeColorCursors final : public host::ColorCursorBackend
{
  public:
    // Copies 1024 pixels, a whole 32 by 32 image, so tests can look at them after the caller's
    // buffer is gone.
    bool Register(const std::string& name, const uint32_t* argb, int hx, int hy) override
    {
        // A refusal leaves before anything is stored, so a refused name is also unknown to
        // SetNamed.
        if (refuse) return false;
        images[name] = std::vector<uint32_t>(argb, argb + 1024);
        hot[name] = {hx, hy};
        return true;
    }
    // The name is logged before the lookup, so shown lists requests in order, including those that
    // return false for an unregistered name.
    bool SetNamed(const std::string& name) override
    {
        shown.push_back(name);
        return images.count(name) != 0;
    }
    bool refuse = false;
    std::map<std::string, std::vector<uint32_t>> images;
    std::map<std::string, std::pair<int, int>> hot;
    std::vector<std::string> shown;
};

uint64_t gNowUs = 0;
uint64_t FakeNow()
{
    return gNowUs;
}
void SetTicks(uint32_t ticks)
{
    // The cast keeps the product in 64 bits. The division rounds down, so tick 1 would give 16666
    // us, which is still within tick 0 at 60 ticks a second; adding 1 gives 16667 and lands in
    // tick 1.
    gNowUs = uint64_t(ticks) * 1000000 / 60 + 1;
}

// Overwrites two bytes in little-endian order; both must already exist, since the buffer does not
// grow here.
void Put16(Bytes& b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}
// Takes exactly four characters and no terminator, which is why the sequence tag is spelled "seq "
// with its trailing space.
void Append(Bytes& b, const char* tag)
{
    b.insert(b.end(), tag, tag + 4);
}
void Append32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(v >> (8 * i)));
}

// One icon/cursor image: colour index of pixel (x, y) = (x + y) % colours; mask set on column 0.
Bytes Icon(unsigned bits, uint16_t type = 2, uint16_t hx = 5, uint16_t hy = 6, size_t size = 766)
{
    // The palette has four bytes per colour, and rows are rounded up to four bytes: 1 bit gives 8
    // and 4, 4 bits give 64 and 16, 8 bits give 1024 and 32.
    const size_t pal = size_t(4) << bits, rowBytes = (32 * bits + 31) / 32 * 4;
    // Always allocates room for the complete image, so the writes below stay in bounds even if a
    // smaller size is asked for. For 4 bits the sum is 22 + 40 + 64 + 512 + 128 = 766, the default
    // size; for 8 bits it is 2238.
    Bytes b(std::max(size, 22 + 40 + pal + 32 * rowBytes + 128), 0);
    Put16(b, 2, type);
    Put16(b, 4, 1);
    b[6] = 32, b[7] = 32;
    Put16(b, 10, hx);
    Put16(b, 12, hy);
    // The image starts at 22, after the 6-byte file header and one 16-byte directory entry. Fields
    // not written, such as the image size at 14, stay zero.
    Put32(b, 18, 22);
    Put32(b, 22, 40);
    Put16(b, 22 + 14, bits);
    for (size_t i = 0; i < (size_t(1) << bits); ++i)
    { // palette: blue = i, green = 2i, red = 3i
        // The casts wrap large values: i = 100 gives red 300 - 256 = 44. The pixel check in the
        // decoding test applies the same modulo.
        b[62 + 4 * i] = uint8_t(i), b[63 + 4 * i] = uint8_t(2 * i), b[64 + 4 * i] = uint8_t(3 * i);
    }
    const size_t rows = 62 + pal, colours = size_t(1) << bits;
    for (int fr = 0; fr < 32; ++fr)
    {
        // Rows are stored bottom first, so file row 0 holds y = 31.
        const int y = 31 - fr;
        for (int x = 0; x < 32; ++x)
        {
            const unsigned v = unsigned((x + y) % colours);
            unsigned char& byte = b[rows + fr * rowBytes + x * bits / 8];
            // The leftmost pixel is the highest bit: x = 9 goes to byte 1, shifted left by 6. With
            // 4 bits, the even x takes the high half of the byte.
            if (bits == 1) byte |= uint8_t(v << (7 - x % 8));
            if (bits == 4) byte |= uint8_t(x % 2 ? v : v << 4);
            if (bits == 8) byte = uint8_t(v);
        }
        // The mask follows the 32 colour rows, one bit per pixel in 4-byte rows, so 0x80 marks x =
        // 0 only.
        b[rows + 32 * rowBytes + fr * 4] = 0x80; // column 0 transparent
    }
    // Size 0 keeps the whole image. Otherwise the result has exactly the size asked for: a 1-bit
    // image is zero-padded to 766, an 8-bit one loses its tail.
    if (size) b.resize(size);
    return b;
}

// Options of a test .ani file.
struct Ani
{
    // The defaults describe a file the reader accepts. anihSize is the length declared for the
    // chunk and headerField the size stored inside it, so each can be broken alone.
    uint32_t frames = 1, steps = 1, rate = 10, flags = 1, anihSize = 36, headerField = 36;
    // An empty list leaves its chunk out of the file.
    std::vector<uint32_t> rates, seq;
    uint32_t iconSize = 766;
    bool withFrames = true, withInfo = true;
};

// Writes the options as given without checking that they agree, which lets a test declare counts
// or sizes that the content does not match.
Bytes Build(const Ani& a)
{
    Bytes b;
    Append(b, "RIFF");
    Append32(b, 0);
    Append(b, "ACON");
    if (a.withInfo)
    {
        Append(b, "LIST");
        // The list type, the INAM chunk header, five bytes of text and one pad byte: 18 in all.
        Append32(b, 4 + 8 + 5 + 1);
        Append(b, "INFO");
        Append(b, "INAM");
        Append32(b, 5);
        // The explicit length keeps the terminating zero in the string; the resulting odd length
        // of 5 is what calls for the pad byte.
        for (char c : std::string("Busy\0", 5))
            b.push_back(uint8_t(c));
        b.push_back(0); // pad to even
    }
    Append(b, "anih");
    Append32(b, a.anihSize);
    // Nine 32-bit values, 36 bytes, are written whatever anihSize declares.
    for (uint32_t v : {a.headerField, a.frames, a.steps, 32u, 32u, 4u, 1u, a.rate, a.flags})
        Append32(b, v);
    for (auto [tag, values] : {std::pair{"rate", &a.rates}, std::pair{"seq ", &a.seq}})
    {
        if (values->empty()) continue;
        Append(b, tag);
        // The length comes from the list itself, not from steps, so one rate with two steps yields
        // a chunk that is too short.
        Append32(b, uint32_t(4 * values->size()));
        for (uint32_t v : *values)
            Append32(b, v);
    }
    if (a.withFrames)
    {
        Append(b, "LIST");
        // Each frame adds an 8-byte chunk header to its image: two default frames give 4 + 2 * 774
        // = 1552.
        Append32(b, 4 + a.frames * (8 + a.iconSize));
        Append(b, "fram");
        for (uint32_t i = 0; i < a.frames; ++i)
        {
            Append(b, "icon");
            Append32(b, a.iconSize);
            Bytes icon = Icon(4, 2, 5, 6, a.iconSize);
            b.insert(b.end(), icon.begin(), icon.end());
        }
    }
    // Fills in the length left at zero at the start, which is known only once the chunks are in
    // place.
    Put32(b, 4, uint32_t(b.size()));
    return b;
}

class WinCursorTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The fake must be in place before a frame loads, because loading registers the frame's
        // image with the installed back end.
        host::InstallColorCursors(&colors);
        Win32SetMicrosecondsSource(&FakeNow);
        SetTicks(0);
        ResetWinCursorsForTests();
    }
    void TearDown() override
    {
        // Reset comes first, while the fake clock and back end are still installed. Both are then
        // uninstalled, as colors is a member and dies with the fixture.
        ResetWinCursorsForTests();
        Win32SetMicrosecondsSource(nullptr);
        host::InstallColorCursors(nullptr);
        for (auto& f : files)
            std::remove(f.c_str());
    }
    std::string Write(const std::string& name, const Bytes& b)
    {
        // The process id keeps test processes that run at the same time from overwriting each
        // other's files.
        const std::string path = ::testing::TempDir() + std::to_string(getpid()) + "_" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(b.data(), 1, b.size(), f);
        std::fclose(f);
        files.push_back(path);
        return path;
    }
    host::fake::Kit kit;
    FakeColorCursors colors;
    std::vector<std::string> files;
};

TEST_F(WinCursorTest, DecodesOneAndFourBitFramesBottomRowFirstWithMaskAndHotSpot)
{
    for (unsigned bits : {1u, 4u, 8u})
    {
        SCOPED_TRACE(bits);
        const Bytes icon = Icon(bits);
        WinIcon frame;
        const size_t size = bits == 8 ? icon.size() : 766;
        if (bits == 8)
        {
            // An 8-bit image cannot fit a 766-byte frame; given its full size it decodes.
            WinIcon tooSmall;
            EXPECT_FALSE(tooSmall.Load(Icon(8, 2, 5, 6, 766).data(), 766));
            const Bytes full = Icon(8, 2, 5, 6, 0);
            ASSERT_TRUE(frame.Load(full.data(), full.size()));
        }
        else
        {
            ASSERT_TRUE(frame.Load(icon.data(), size));
        }
        const auto& px = frame.Pixels();
        ASSERT_EQ(px.size(), 1024u);
        const unsigned colours = 1u << bits;
        // Rows 0 and 31 would expose an image decoded upside down. Column 0 is left out because
        // the mask clears it.
        for (int y : {0, 7, 31})
            for (int x : {1, 2, 9, 31})
            {
                const unsigned i = unsigned((x + y) % colours);
                // With 4 bits, x = 2 and y = 7 give index 9: red 27, green 18, blue 9, so
                // 0xFF1B1209.
                EXPECT_EQ(px[y * 32 + x], 0xFF000000u | (3 * i % 256) << 16 | (2 * i % 256) << 8 | i)
                    << x << "," << y;
            }
        EXPECT_EQ(px[5 * 32 + 0], 0u); // masked pixel is fully transparent
        EXPECT_EQ(frame.HotX(), 5);
        EXPECT_EQ(frame.HotY(), 6);
        EXPECT_EQ(colors.images.count(frame.GetName()), 1u);
    }
}

TEST_F(WinCursorTest, FrameNamesCountUpFromOne)
{
    WinIcon a, b;
    // The number is read after the five characters of "icon-". Icons made earlier in the process
    // may have used up numbers, so only the step between two neighbours is compared.
    const int na = std::stoi(a.GetName().substr(5)), nb = std::stoi(b.GetName().substr(5));
    EXPECT_EQ(a.GetName().rfind("icon-", 0), 0u);
    EXPECT_EQ(nb, na + 1);
}

TEST_F(WinCursorTest, IconRulesRejectBadFrames)
{
    struct Case
    {
        const char* what;
        size_t at;
        int value; // byte or 16-bit value written
        bool wide;
    };
    const Case cases[] = {
        {"reserved", 0, 1, true},    {"type 3", 2, 3, true},      {"two images", 4, 2, true},
        {"width 16", 6, 16, false},  {"height 16", 7, 16, false}, {"colour count", 8, 16, false},
        {"header 12", 22, 12, true}, {"2-bit", 36, 2, true},      {"offset past end", 18, 700, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh valid icon for each case, so the one changed field is the only reason to refuse
        // it.
        Bytes icon = Icon(4);
        if (c.wide)
            Put16(icon, c.at, uint32_t(c.value));
        else
            icon[c.at] = uint8_t(c.value);
        WinIcon frame;
        EXPECT_FALSE(frame.Load(icon.data(), icon.size()));
    }
    WinIcon shortFrame;
    EXPECT_FALSE(shortFrame.Load(Icon(4).data(), 100));
    // The image itself is valid here; Load must also fail when the back end will not register it.
    colors.refuse = true;
    WinIcon refused;
    EXPECT_FALSE(refused.Load(Icon(4).data(), 766));
}

TEST_F(WinCursorTest, HotSpotOutsideTheImageAndIconsGiveTheCorner)
{
    WinIcon cursor, icon;
    // Valid positions run from 0 to 31, so 32 is the first column outside.
    ASSERT_TRUE(cursor.Load(Icon(4, 2, 32, 40).data(), 766));
    EXPECT_EQ(cursor.HotX(), 0);
    EXPECT_EQ(cursor.HotY(), 0);
    // Type 1 is an icon: its 5 and 6 lie inside the image but are not taken as a hot spot.
    ASSERT_TRUE(icon.Load(Icon(4, 1, 5, 6).data(), 766));
    EXPECT_EQ(icon.HotX(), 0);
}

TEST_F(WinCursorTest, ReadsHeaderRatesAndSequence)
{
    Ani a;
    a.frames = 2, a.steps = 3, a.rates = {1, 2, 3}, a.seq = {1, 0, 1};
    const Bytes b = Build(a);
    WinCursor c;
    ASSERT_TRUE(c.ReadCursor(b.data(), b.size()));
    EXPECT_EQ(c.Frames().size(), 2u);
    EXPECT_EQ(c.Rates(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(c.Sequence(), (std::vector<uint32_t>{1, 0, 1}));

    Ani d; // defaults: the display rate everywhere, frames in order when counts match
    d.frames = 3, d.steps = 3, d.rate = 7, d.withInfo = false;
    const Bytes e = Build(d);
    WinCursor c2;
    ASSERT_TRUE(c2.ReadCursor(e.data(), e.size()));
    EXPECT_EQ(c2.Rates(), (std::vector<uint32_t>{7, 7, 7}));
    EXPECT_EQ(c2.Sequence(), (std::vector<uint32_t>{0, 1, 2}));
    Ani f = d;
    // Three frames but two steps and no sequence chunk: the counts differ, so each step falls back
    // to frame 0.
    f.steps = 2;
    const Bytes g = Build(f);
    WinCursor c3;
    ASSERT_TRUE(c3.ReadCursor(g.data(), g.size()));
    EXPECT_EQ(c3.Sequence(), (std::vector<uint32_t>{0, 0}));
}

TEST_F(WinCursorTest, RejectsFilesThatBreakTheLayoutOrItsBounds)
{
    struct Case
    {
        const char* what;
        Ani ani;
    };
    std::vector<Case> cases;
    auto add = [&](const char* what, auto change)
    {
        Ani a;
        // The starting point is the same two-frame, two-step file that is accepted as ok further
        // down, so a refusal is due to the change.
        a.frames = 2, a.steps = 2;
        change(a);
        cases.push_back({what, a});
    };
    add("anih size 32", [](Ani& a) { a.anihSize = 32; });
    add("header field 40", [](Ani& a) { a.headerField = 40; });
    add("flags without icons", [](Ani& a) { a.flags = 2; });
    add("icon size 700", [](Ani& a) { a.iconSize = 700; });
    add("icon size 800", [](Ani& a) { a.iconSize = 800; });
    add("no frames at all", [](Ani& a) { a.frames = 0; });
    add("frames missing", [](Ani& a) { a.withFrames = false; });
    add("no steps", [](Ani& a) { a.steps = 0; });
    // Two frames allow indices 0 and 1 only.
    add("sequence past the frames", [](Ani& a) { a.seq = {0, 2}; });
    add("rate chunk too short", [](Ani& a) { a.rates = {1}; });
    add("huge frame count",
        [](Ani& a)
        {
            // The frames are left out because Build would otherwise try to append 268 million
            // images.
            a.frames = 0x10000000;
            a.withFrames = false;
        });
    // At four bytes a step this needs 2^32 bytes, which wraps to 0 in 32-bit arithmetic, so a size
    // check done that way would let it through.
    add("huge step count", [](Ani& a) { a.steps = 0x40000000; });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Bytes b = Build(c.ani);
        WinCursor cursor;
        EXPECT_FALSE(cursor.ReadCursor(b.data(), b.size()));
    }
    Ani ok;
    ok.frames = 2, ok.steps = 2;
    Bytes good = Build(ok);
    WinCursor whole;
    ASSERT_TRUE(whole.ReadCursor(good.data(), good.size()));
    // Every truncation, a foreign tag and a wrong signature fail cleanly.
    for (size_t n = 0; n < good.size(); n += 37)
    {
        WinCursor cut;
        EXPECT_FALSE(cut.ReadCursor(good.data(), n)) << n;
    }
    Bytes foreign = good;
    // Offset 12 is the first chunk tag, right after RIFF, the length and ACON. An unknown chunk is
    // refused, not skipped.
    std::copy_n("junk", 4, foreign.begin() + 12);
    WinCursor f;
    EXPECT_FALSE(f.ReadCursor(foreign.data(), foreign.size()));
    Bytes notRiff = good;
    notRiff[0] = 'X';
    WinCursor r;
    EXPECT_FALSE(r.ReadCursor(notRiff.data(), notRiff.size()));
}

TEST_F(WinCursorTest, LoadCachesByCleanedLowerCaseNameAndOpensTheRealSpelling)
{
    const std::string path = Write("Busy.ANI", Build(Ani{}));
    const uint32_t h = LoadCursorFromFileA(path.c_str());
    ASSERT_NE(h, 0u);
    std::string variant = path;
    // Backslashes and capitals must lead to the same cache entry as the path first used.
    for (char& c : variant)
        if (c == '/') c = '\\';
    for (char& c : variant)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    std::remove(path.c_str()); // a second read would now fail
    EXPECT_EQ(LoadCursorFromFileA(variant.c_str()), h);
    EXPECT_EQ(LoadCursorFromFileA("cursor.cur"), 0u);
    EXPECT_EQ(LoadCursorFromFileA("missing.ani"), 0u);
    EXPECT_EQ(LoadCursorFromFileA(nullptr), 0u);
    Bytes bad = Build(Ani{});
    // The anih chunk starts at 12 + 26 = 38, so 50 bytes end four bytes into its content.
    bad.resize(50);
    EXPECT_EQ(LoadCursorFromFileA(Write("short.ani", bad).c_str()), 0u);
}

TEST_F(WinCursorTest, RatesAndSequenceDriveTheFramesShown)
{
    Ani a;
    // Frame 1 stays for 10 ticks and frame 0 for 20, so the cycle repeats after 30.
    a.frames = 2, a.steps = 2, a.rates = {10, 20}, a.seq = {1, 0};
    const uint32_t h = LoadCursorFromFileA(Write("two.ani", Build(a)).c_str());
    ASSERT_NE(h, 0u);
    SetTicks(100);
    EXPECT_EQ(SetWinCursor(h), 0xFFFFFFFFu);
    const WinCursor* c = CurrentWinCursor();
    ASSERT_NE(c, nullptr);
    const std::string f0 = c->Frames()[0].GetName(), f1 = c->Frames()[1].GetName();
    std::vector<std::string> expected = {f1};
    EXPECT_TRUE(CursorTimerInstalled());
    for (uint32_t t = 100; t <= 170; ++t)
    {
        SetTicks(t);
        CursorTimerProc();
    }
    // frame 1 at 100, frame 0 at 110, frame 1 at 130, frame 0 at 140, frame 1 at 160, frame 0 at 170
    expected = {f1, f0, f1, f0, f1, f0};
    // 71 timer calls yield six entries: a frame is shown when the step changes, not on each call.
    EXPECT_EQ(colors.shown, expected);
}

TEST_F(WinCursorTest, SingleFrameIsShownTwiceThenLeftAlone)
{
    const uint32_t h = LoadCursorFromFileA(Write("one.ani", Build(Ani{})).c_str());
    SetWinCursor(h);
    for (uint32_t t = 0; t < 100; ++t)
    {
        SetTicks(t);
        CursorTimerProc();
    }
    // At the default rate of 10 ticks, 100 ticks would cover ten steps, yet a lone frame is not
    // shown again for them.
    EXPECT_EQ(colors.shown.size(), 2u);
}

TEST_F(WinCursorTest, HandlesHideShowAndTheArrow)
{
    const uint32_t h = LoadCursorFromFileA(Write("sel.ani", Build(Ani{})).c_str());
    EXPECT_EQ(SetWinCursor(h), 0xFFFFFFFFu);
    EXPECT_EQ(SetWinCursor(h), h); // same handle: nothing changes
    EXPECT_EQ(SetWinCursor(0), h); // hides
    EXPECT_FALSE(kit.cursor.visible);
    // The return value is the previous handle, here the 0 that hid the cursor.
    EXPECT_EQ(SetWinCursor(77), 0u); // unknown handle: the arrow, shown again
    EXPECT_TRUE(kit.cursor.visible);
    EXPECT_EQ(kit.cursor.ids.back(), 0);
    EXPECT_EQ(CurrentWinCursor(), nullptr);

    SetWinCursor(h);
    SwitchToMacCursor(); // the arrow is in force
    EXPECT_EQ(CurrentWinCursor(), nullptr);
    // Counted once the arrow is in force, so the one extra entry below comes from
    // SwitchToWinCursor.
    const size_t shown = colors.shown.size();
    EXPECT_EQ(SetWinCursor(0), 0u); // only returns the handle given
    EXPECT_TRUE(kit.cursor.visible);
    // The animated cursor comes back with h: the SetWinCursor(0) made under the arrow did not
    // replace it.
    SwitchToWinCursor();
    EXPECT_EQ(colors.shown.size(), shown + 1);
    EXPECT_EQ(CurrentWinCursor()->GetHandle(), h);
}

TEST_F(WinCursorTest, UpdateOSCursorFollowsThePointerInAndOutOfTheWindow)
{
    kit.display.window = true;
    // The window covers x from 100 to 740 and y from 50 to 530. Point takes the vertical value
    // first, so {60, 110} is inside, while x = 60 would not be.
    kit.display.x = 100, kit.display.y = 50, kit.display.width = 640, kit.display.height = 480;
    const uint32_t h = LoadCursorFromFileA(Write("os.ani", Build(Ani{})).c_str());
    SetWinCursor(h);
    CMacGameEngine::UpdateOSCursor(Point{60, 110}); // inside from the start: the cursor stays
    EXPECT_EQ(CurrentWinCursor()->GetHandle(), h);
    CMacGameEngine::UpdateOSCursor(Point{10, 10}); // outside: the arrow
    EXPECT_EQ(CurrentWinCursor(), nullptr);
    EXPECT_EQ(kit.cursor.ids.back(), 0);
    CMacGameEngine::UpdateOSCursor(Point{60, 110}); // inside: the animated cursor again
    ASSERT_NE(CurrentWinCursor(), nullptr);
    EXPECT_EQ(CurrentWinCursor()->GetHandle(), h);
}

} // namespace

namespace
{
// The fuzz corpus doubles as a set of real files: the good ones load, the broken ones are refused.
TEST_F(WinCursorTest, CorpusFilesLoadOrAreRefused)
{
    const std::string dir = std::string(QX_SOURCE_DIR) + "/fuzz/corpus/ani/";
    for (auto [name, ok] : {std::pair{"one_frame.ani", true},
                            {"two_frames_rates_seq.ani", true},
                            {"one_bit.ani", true},
                            {"truncated.ani", false},
                            {"bad_seq.ani", false}})
    {
        // A new object reads each file directly, so the name cache plays no part.
        WinCursor c;
        EXPECT_EQ(c.Load((dir + name).c_str()), ok) << name;
    }
}
} // namespace
