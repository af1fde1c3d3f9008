// The studio in the real program at each window size it offers: a solo game is started by real
// clicks and played on to the filled board, and the picture shows the set, the board in its gold
// frame and the three podiums, the contestant's avatar standing behind the first. The pictures are
// saved as e2e-studio-<width>.png.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>

#include "E2eKit.h"
#include "Screenshots.h"
#include "game/profile/Game.h"
#include "game/profile/Players.h"

namespace
{

using namespace e2e;

const std::string kProgram = std::string(QX_TREE_DIR) + "/bin/quandrix";
const char* const kProductFolder = "/data/Quandrix";

// A window size and the pixel of a virtual point in it (x -1.333..1.333, y -1..1).
struct Size
{
    int w, h;
    int X(float x) const { return (int)((x + 4.0f / 3.0f) * 0.375f * (float)w); }
    int Y(float y) const { return (int)((1.0f - y) * 0.5f * (float)h); }
};
void PrintTo(const Size& s, std::ostream* os)
{
    *os << s.w << "x" << s.h;
}

// A saved contestant with a look, so that the avatar is dressed, and the window size to start in.
void SaveContestant(const std::string& user, const Size& s)
{
    const std::string dir = user + kProductFolder;
    Shell("mkdir -p '" + dir + "'");
    cGame g;
    g.SetSavePath((dir + "/").c_str());
    tQuandrixPlayer* alex = new tQuandrixPlayer(0);
    alex->SetName("ALEX");
    alex->SetSkeleton(0);
    for (unsigned part = 0; part < 4; ++part)
    {
        alex->SetSkin(0, part);
        alex->SetTexture(1, part);
    }
    g.players.AddPlayer(alex, 0);
    ASSERT_TRUE(g.Save());
    // The settings: silent, windowed at the size asked.
    const float settings[10] = {0, 0, 0, (float)s.w, (float)s.h, 32, 60, 0, 0.5f, 0};
    FILE* f = std::fopen((dir + "/Quandrix.set").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(settings, sizeof settings, 1, f), 1u);
    std::fclose(f);
}

// White type on the message bar above the board.
bool MessageShown(const std::string& png, const Size& s)
{
    return CountPixels(png, s.X(-0.6f), s.Y(0.87f), s.X(1.1f) - s.X(-0.6f), s.Y(0.8f) - s.Y(0.87f), 200, 255,
                       200, 255, 200, 255) > 20;
}
// Gold of the rims, the values and the board's frame.
int Gold(const std::string& png, int x, int y, int w, int h)
{
    return CountPixels(png, x, y, w, h, 170, 255, 120, 235, 0, 140);
}
// A popup's veil darkens the whole set; the wall behind the board is blue and bright without one.
bool Veiled(const std::string& png, const Size& s)
{
    return MeanBrightness(png, s.X(-1.3f), s.Y(0.75f), s.X(-0.95f) - s.X(-1.3f), s.Y(0.0f) - s.Y(0.75f)) <
           40.0;
}
// The board without a popup: its gold frame's top bar runs across the board.
bool BoardShown(const std::string& png, const Size& s)
{
    const int w = s.X(0.8f) - s.X(-0.8f);
    const int h = s.Y(0.62f) - s.Y(0.655f) + 1;
    return !Veiled(png, s) && Gold(png, s.X(-0.8f), s.Y(0.655f), w, h) > w * h / 3;
}

struct StudioE2e : ::testing::TestWithParam<Size>
{
    XInputLock lock;
    std::string user;
    void SetUp() override
    {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display";
        if (!Exists(kProgram) || !Exists(std::string(QX_DATA_DIR) + "/Quandrix.xml"))
            GTEST_SKIP() << "the program or its data is not built";
        user = TempFolder();
        ASSERT_FALSE(user.empty());
    }
    void TearDown() override { RemoveFolder(user); }
};

TEST_P(StudioE2e, SoloGameShowsTheStudioBoardAndPodiums)
{
    const Size s = GetParam();
    SaveContestant(user, s);
    Program p(kProgram, user);
    ASSERT_GT(p.pid, 0);
    const unsigned long w = p.Window();
    ASSERT_NE(w, 0u);
    const std::string shot = ScreenshotFolder() + "/e2e-studio-" + std::to_string(s.w) + ".png";
    // The intro cards are clicked through to the main menu, whose top button plays solo, until the
    // round's first popup lays its veil over the studio.
    bool veiled = false;
    for (int i = 0; i < 120 && !veiled && p.Running(); ++i)
    {
        Click(w, s.X(-0.62f), s.Y(0.42f));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        veiled = Screenshot(w, shot) && Veiled(shot, s);
    }
    ASSERT_TRUE(veiled) << shot;
    // The round's messages are clicked on (only while a popup's veil is up); the board fills and the
    // categories are revealed by themselves, and the message bar then asks for a clue.
    bool shown = false;
    for (int i = 0; i < 150 && !shown && p.Running(); ++i)
    {
        if (Screenshot(w, shot) && Veiled(shot, s)) Click(w, s.X(1.25f), s.Y(-0.3f));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        shown = Screenshot(w, shot) && BoardShown(shot, s) && MessageShown(shot, s);
    }
    ASSERT_TRUE(shown) << shot;
    // The values are gold on lit screens: gold inside the bottom-right clue's screen.
    EXPECT_GT(Gold(shot, s.X(0.62f), s.Y(-0.19f), s.X(0.88f) - s.X(0.62f), s.Y(-0.24f) - s.Y(-0.19f)), 10)
        << shot;
    // Three podiums with their gold ledges side by side.
    for (float x : {-0.85f, 0.0f, 0.85f})
        EXPECT_GT(Gold(shot, s.X(x - 0.25f), s.Y(-0.6f), s.X(x + 0.25f) - s.X(x - 0.25f),
                       s.Y(-0.635f) - s.Y(-0.6f)),
                  (s.X(x + 0.25f) - s.X(x - 0.25f)) * 2)
            << shot << " podium at " << x;
    // The first seat's avatar stands behind its podium: its head and shoulders show above the ledge,
    // where the empty seats show only the stage.
    // (skin and clothes are bright in red; the wall, the floor and the beams are not).
    const auto figure = [&](float x)
    {
        return CountPixels(shot, s.X(x - 0.12f), s.Y(-0.35f), s.X(x + 0.12f) - s.X(x - 0.12f),
                           s.Y(-0.6f) - s.Y(-0.35f), 150, 255, 0, 255, 0, 255);
    };
    EXPECT_GT(figure(-0.85f), figure(0.85f) + 50) << shot;
    ASSERT_TRUE(SendCloseRequest(w));
    EXPECT_EQ(p.Wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, StudioE2e, ::testing::Values(Size{640, 480}, Size{800, 600}, Size{1024, 768}),
                         [](const ::testing::TestParamInfo<Size>& i) { return std::to_string(i.param.w); });

} // namespace
