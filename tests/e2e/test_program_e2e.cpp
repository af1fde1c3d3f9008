// The real program under an X server, from a clean user folder: the intro plays, the menu screen
// asks for a name on a first start, the window's close ends it with both save files written, and a
// second start loads them; with a saved contestant it reaches the main menu, and real key and mouse
// input quits through the exit popup; Play Solo starts a game in which a clue is taken from the board,
// buzzed and answered by real input. Screenshots go to <build>/screenshots.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "E2eKit.h"
#include "Screenshots.h"
#include "game/profile/Game.h"
#include "game/profile/Players.h"
#include "Unbuilt.h"

namespace
{

using namespace e2e;

const std::string kProgram = std::string(QX_TREE_DIR) + "/bin/quandrix";
// The product folder the program keeps its save files in, under XDG_DATA_HOME.
const char* const kProductFolder = "/data/Quandrix";

std::string Shots()
{
    return ScreenshotFolder();
}

// In an 800x600 window: a popup lays a dark veil over the screen (the studio's bright top band goes
// dark) and draws its gold-rimmed panel in the middle (the rim's left edge runs at x 211-217).
bool Veiled(const std::string& png)
{
    return MeanBrightness(png, 0, 0, 800, 40) < 60.0;
}
bool PopupShown(const std::string& png)
{
    return Veiled(png) && CountPixels(png, 205, 230, 20, 140, 170, 255, 120, 235, 0, 140) > 30;
}
// The main menu without a popup: the gold rim of its button column's panel at the left (x 40-52),
// above the stage's gold line (y 412).
bool MainMenuShown(const std::string& png)
{
    return !Veiled(png) && CountPixels(png, 38, 150, 16, 230, 170, 255, 120, 235, 0, 140) > 30;
}

// Clicks through the intro cards (their full-screen skip areas) until the test holds; false on time-out.
bool ClickThroughUntil(Program& p, unsigned long w, bool (*shown)(const std::string&),
                       const std::string& shot, int timeout_ms = 60000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < end && p.Running())
    {
        if (Screenshot(w, shot) && shown(shot)) return true;
        Click(w, 40, 30); // a corner no menu control covers
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    return false;
}

// The game screen's board without a popup: the gold top bar of its frame (y 104-112).
bool BoardShown(const std::string& png)
{
    return !Veiled(png) && CountPixels(png, 150, 104, 500, 9, 170, 255, 120, 235, 0, 140) > 1500;
}
// Gold pixels of the first contestant's money text (on the score screen of the left podium).
int MoneyPixels(const std::string& png)
{
    return CountPixels(png, 90, 538, 110, 34, 170, 255, 120, 235, 0, 140);
}

// A profile file with one contestant, written by the game's own save.
void SaveOneContestant(const std::string& user)
{
    cGame g;
    const std::string dir = user + kProductFolder;
    Shell("mkdir -p '" + dir + "'");
    g.SetSavePath((dir + "/").c_str());
    tQuandrixPlayer* alex = new tQuandrixPlayer(0);
    alex->SetName("ALEX");
    g.players.AddPlayer(alex, 0);
    ASSERT_TRUE(g.Save());
}

// The save files of a user folder, checked with the game's own readers.
void ExpectValidSaves(const std::string& user, int humans)
{
    const std::string dir = user + kProductFolder;
    const std::string set = ReadFile(dir + "/Quandrix.set");
    EXPECT_EQ(set.size(), 40u);
    const std::string gam = ReadFile(dir + "/Quandrix.gam");
    ASSERT_FALSE(gam.empty());
    tProfileFileData data;
    tLoadNotes notes;
    ASSERT_TRUE(ParseProfileFile(reinterpret_cast<const uint8_t*>(gam.data()), gam.size(), data, &notes))
        << notes.Summary();
    EXPECT_EQ(notes.Count(), 0) << notes.Summary();
    EXPECT_EQ((int)data.humans.size(), humans);
    // Nothing was refused and set aside.
    EXPECT_EQ(Shell("ls '" + dir + "' | grep -c '\\.bad' || true"), "0\n");
}

struct ProgramE2e : ::testing::Test
{
    XInputLock lock; // one program window at a time on the shared server
    std::string user;
    void SetUp() override
    {
        if (!HaveDisplay()) GTEST_SKIP() << "no X display";
        if (!Exists(kProgram) || !Exists(std::string(QX_DATA_DIR) + "/Quandrix.xml"))
            QX_SKIP_UNBUILT("the program or its data is not built");
        user = TempFolder();
        ASSERT_FALSE(user.empty());
    }
    void TearDown() override { RemoveFolder(user); }
};

TEST_F(ProgramE2e, CleanStartPlaysTheIntroAsksForANameAndSavesOnClose)
{
    {
        Program p(kProgram, user);
        ASSERT_GT(p.pid, 0);
        const unsigned long w = p.Window();
        ASSERT_NE(w, 0u);
        // The first card is on screen within a few seconds: gold on the studio blue.
        const std::string intro = Shots() + "/e2e-intro.png";
        bool card = false;
        for (int i = 0; i < 40 && !card; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            card = Screenshot(w, intro) &&
                   CountPixels(intro, 250, 150, 300, 250, 170, 255, 120, 235, 0, 140) > 200;
        }
        EXPECT_TRUE(card) << "no intro card in " << intro;
        // A first start ends on the menu screen with the name window.
        const std::string menu = Shots() + "/e2e-menu-first-start.png";
        ASSERT_TRUE(ClickThroughUntil(p, w, PopupShown, menu)) << menu;
        EXPECT_FALSE(MainMenuShown(menu));
        ASSERT_TRUE(SendCloseRequest(w));
        EXPECT_EQ(p.Wait(), 0);
    }
    ExpectValidSaves(user, 0);
    const std::string first_gam = ReadFile(user + kProductFolder + "/Quandrix.gam");
    // A music volume of 0.25 that only a start which reads the settings file can carry over.
    const std::string set_path = user + kProductFolder + "/Quandrix.set";
    std::string set = ReadFile(set_path);
    ASSERT_EQ(set.size(), 40u);
    const float quarter = 0.25f;
    set.replace(4, 4, reinterpret_cast<const char*>(&quarter), 4);
    {
        FILE* f = std::fopen(set_path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(set.data(), 1, set.size(), f), set.size());
        std::fclose(f);
    }

    // A second start reads both files and writes them back unchanged.
    {
        Program p(kProgram, user);
        ASSERT_GT(p.pid, 0);
        const unsigned long w = p.Window();
        ASSERT_NE(w, 0u);
        ASSERT_TRUE(ClickThroughUntil(p, w, PopupShown, Shots() + "/e2e-menu-second-start.png"));
        ASSERT_TRUE(SendCloseRequest(w));
        EXPECT_EQ(p.Wait(), 0);
    }
    ExpectValidSaves(user, 0);
    EXPECT_EQ(ReadFile(user + kProductFolder + "/Quandrix.gam"), first_gam);
    EXPECT_EQ(ReadFile(set_path), set);
}

TEST_F(ProgramE2e, SavedContestantReachesTheMainMenuAndQuitsThroughTheExitPopup)
{
    // A profile file with one contestant, written by the game's own save.
    {
        cGame g;
        const std::string dir = user + kProductFolder;
        Shell("mkdir -p '" + dir + "'");
        g.SetSavePath((dir + "/").c_str());
        tQuandrixPlayer* alex = new tQuandrixPlayer(0);
        alex->SetName("ALEX");
        g.players.AddPlayer(alex, 0);
        ASSERT_TRUE(g.Save());
    }
    Program p(kProgram, user);
    ASSERT_GT(p.pid, 0);
    const unsigned long w = p.Window();
    ASSERT_NE(w, 0u);
    const std::string menu = Shots() + "/e2e-main-menu.png";
    ASSERT_TRUE(ClickThroughUntil(p, w, MainMenuShown, menu)) << menu;
    EXPECT_FALSE(PopupShown(menu));
    // Once it has finished opening, the menu stays up on its own (the saved picture shows it settled).
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(Screenshot(w, menu));
    EXPECT_TRUE(MainMenuShown(menu)) << menu;
    EXPECT_FALSE(PopupShown(menu)) << menu;
    // Escape opens the exit popup (once the menu has finished opening).
    const std::string popup = Shots() + "/e2e-exit-popup.png";
    bool shown = false;
    for (int i = 0; i < 20 && !shown; ++i)
    {
        Key(w, "Escape");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        shown = Screenshot(w, popup) && PopupShown(popup);
    }
    ASSERT_TRUE(shown) << popup;
    // Its "YES" button (left of centre) quits the game.
    bool ended = false;
    for (int i = 0; i < 10 && !ended; ++i)
    {
        Click(w, 310, 345);
        ended = p.Wait(1500) == 0;
    }
    EXPECT_TRUE(ended);
    ExpectValidSaves(user, 1);
}

// The draws of the game's start: fifteen for the categories (all different, so none is drawn again),
// then round 1's hidden wager cells at row 1, column 1 and row 1, column 3: the top-left clue is always
// an ordinary one.
const char* const kDrawsAwayFromTheTopLeft = "QX_SCRIPTED_DRAWS=0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,7,9";

TEST_F(ProgramE2e, PlaySoloTakesAClueBuzzesAndAnswersByRealInput)
{
    SaveOneContestant(user);
    Program p(kProgram, user, {kDrawsAwayFromTheTopLeft});
    ASSERT_GT(p.pid, 0);
    const unsigned long w = p.Window();
    ASSERT_NE(w, 0u);
    ASSERT_TRUE(ClickThroughUntil(p, w, MainMenuShown, Shots() + "/e2e-solo-menu.png"));
    // Play Solo (the top button of the column); the game screen opens with the start-of-round popup.
    const std::string start = Shots() + "/e2e-solo-start.png";
    bool veiled = false;
    for (int i = 0; i < 30 && !veiled && p.Running(); ++i)
    {
        Click(w, 214, 174);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        veiled = Screenshot(w, start) && Veiled(start);
    }
    ASSERT_TRUE(veiled) << start;
    // Clicks below the board move on through the round's messages and skip the category reveal.
    const std::string board = Shots() + "/e2e-solo-board.png";
    bool shown = false;
    for (int i = 0; i < 90 && !shown && p.Running(); ++i)
    {
        Click(w, 400, 560);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        shown = Screenshot(w, board) && BoardShown(board);
    }
    ASSERT_TRUE(shown) << board;
    const int money_before = MoneyPixels(board);
    // The top-left clue ($200); its question opens in a popup.
    const std::string question = Shots() + "/e2e-solo-question.png";
    bool asked = false;
    for (int i = 0; i < 30 && !asked && p.Running(); ++i)
    {
        Click(w, 174, 190);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        asked = Screenshot(w, question) && PopupShown(question);
    }
    ASSERT_TRUE(asked) << question;
    // Once the question has opened, seat 0's buzz key (A), then Return takes the highlighted response
    // and, once the result is shown, goes on from it back to the board.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    Key(w, "a");
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::string after = Shots() + "/e2e-solo-after-clue.png";
    bool back = false;
    for (int i = 0; i < 25 && !back && p.Running(); ++i)
    {
        Key(w, "Return");
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        back = Screenshot(w, after) && BoardShown(after);
    }
    ASSERT_TRUE(back) << after;
    // Right or wrong, the clue's value moved the contestant's money away from $0.
    EXPECT_GT(MoneyPixels(after), money_before + 20)
        << after << " (money pixels before: " << money_before << ")";
    ASSERT_TRUE(SendCloseRequest(w));
    EXPECT_EQ(p.Wait(), 0);
}

} // namespace
