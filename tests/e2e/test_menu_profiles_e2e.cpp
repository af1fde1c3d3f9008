// The profile windows of the real program under an X server, driven by real clicks and keys: a new
// player types a name and changes the look in the avatar editor, and the main menu shows it; in the
// profile list a second player is created, selected, edited and deleted with confirmation; group play
// seats a human and a computer opponent and starts the game. What each step did is checked in the
// save files the game writes (a finished edit is saved at once) and in the pictures, which go to
// <build>/screenshots under the names e2e-menu-*.png.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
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

// The program's window is 800 x 600: one virtual unit is 300 pixels, the centre at (400, 300).
int Px(double x)
{
    return (int)(400.0 + 300.0 * x + 0.5);
}
int Py(double y)
{
    return (int)(300.0 - 300.0 * y + 0.5);
}

// Gold (the rims, titles and captions) in a rectangle.
int Gold(const std::string& png, int x, int y, int w, int h)
{
    return CountPixels(png, x, y, w, h, 170, 255, 120, 235, 0, 140);
}

// A popup's veil darkens the studio's bright top band.
bool Veiled(const std::string& png)
{
    return MeanBrightness(png, 0, 0, 800, 40) < 60.0;
}
// The first-start name window: the gold rim of its panel at the left (x 211-217).
bool NameWindowShown(const std::string& png)
{
    return Veiled(png) && Gold(png, 205, 230, 20, 140) > 30;
}
// The main menu without a popup: the gold rim of its button column at the left.
bool MainMenuShown(const std::string& png)
{
    return !Veiled(png) && Gold(png, 38, 150, 16, 230) > 30;
}
// The name error over the name window: the face of its OK button in the middle, under the message.
bool NameErrorShown(const std::string& png)
{
    return CountPixels(png, Px(0.0) - 20, Py(-0.2) - 8, 40, 16, 25, 80, 55, 115, 130, 210) > 150;
}
// The avatar editor: its first eye-colour swatch (blue; nothing ever marks an eye colour chosen).
bool EditorShown(const std::string& png)
{
    return CountPixels(png, Px(0.42) - 4, Py(0.27) - 4, 8, 8, 55, 95, 90, 135, 145, 190) > 20;
}
// The editor's glasses check shows its gold mark (checked).
bool GlassesChecked(const std::string& png)
{
    return Gold(png, Px(0.42) - 3, Py(0.6 - 0.165 * 7) - 3, 6, 6) > 20;
}
// The profile list: the gold top rim of the figures' plate at the right.
bool ProfilesShown(const std::string& png)
{
    return Gold(png, 530, Py(0.63) - 3, 200, 7) > 300 && !EditorShown(png);
}
// The new-player window: its gold title above the name.
bool NewPlayerShown(const std::string& png)
{
    return Gold(png, 290, Py(0.34) - 12, 220, 24) > 400;
}
// The computer player's parameters: their gold title over the editor.
bool AIParamsShown(const std::string& png)
{
    return Gold(png, 290, Py(0.5) - 12, 220, 24) > 400;
}
// The delete confirmation: its gold question in the middle.
bool DeleteShown(const std::string& png)
{
    return Gold(png, 250, Py(0.16) - 12, 300, 24) > 400;
}
// The group-play window: the gold top rim of the blue seat's frame.
bool GroupShown(const std::string& png)
{
    return Gold(png, 570, Py(0.48) - 4, 110, 8) > 150;
}
// The multiplayer instructions: their gold title.
bool InstructionsShown(const std::string& png)
{
    return Gold(png, 280, Py(0.42) - 12, 240, 24) > 400;
}
// The avatar standing in the main menu's frame: warm pixels (skin, hair, clothes) where the empty frame
// is blue.
int AvatarPixels(const std::string& png)
{
    int n = 0;
    for (int band = 0; band < 4; ++band)
        n += CountPixels(png, Px(0.62) - 60, Py(0.3) + 50 * band, 120, 50, 90, 255, 0, 255, 0, 120);
    return n;
}

// Clicks (or presses a key) until a picture shows what is wanted; false on time-out.
bool Until(Program& p, const std::function<void()>& act, bool (*shown)(const std::string&),
           const std::string& shot, int tries = 30, int wait_ms = 600)
{
    for (int i = 0; i < tries && p.Running(); ++i)
    {
        if (act) act();
        std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
        if (Screenshot(p.Window(), shot) && shown(shot)) return true;
    }
    return false;
}

// Types text into the program's window (each character a key press).
void Type(unsigned long w, const std::string& text)
{
    for (char c : text)
        Key(w, std::string(1, c));
}

// The profile file of a user folder, parsed by the game's own reader.
struct SavedProfiles
{
    tProfileFileData data;
    bool ok = false;
    explicit SavedProfiles(const std::string& user)
    {
        const std::string gam = ReadFile(user + kProductFolder + "/Quandrix.gam");
        tLoadNotes notes;
        ok = !gam.empty() &&
             ParseProfileFile(reinterpret_cast<const uint8_t*>(gam.data()), gam.size(), data, &notes);
    }
    const tQuandrixPlayer* Named(const char* name) const
    {
        for (const tQuandrixPlayer* p : data.humans)
            if (p->GetName() && std::string(p->GetName()) == name) return p;
        return nullptr;
    }
};

// A profile file with the given contestants (the first selected), written by the game's own save.
void SaveContestants(const std::string& user, std::initializer_list<const char*> names)
{
    cGame g;
    const std::string dir = user + kProductFolder;
    Shell("mkdir -p '" + dir + "'");
    g.SetSavePath((dir + "/").c_str());
    for (const char* n : names)
    {
        tQuandrixPlayer* p = new tQuandrixPlayer(0);
        p->SetName(n);
        p->SetSex(0);
        p->SetSkeleton(0);
        for (unsigned part = 0; part < BODY_PARTS; ++part)
        {
            p->SetSkin(0, part);
            p->SetTexture(0, part);
        }
        p->SetSkin(1, BODY_GLASSES); // no glasses
        g.players.AddPlayer(p, 0);
    }
    g.players.SetSelectedPlayer(g.players.GetPlayer(0, 0));
    ASSERT_TRUE(g.Save());
}

// Clicks at a virtual position.
void ClickAt(unsigned long w, double x, double y)
{
    Click(w, Px(x), Py(y));
}

// The main menu's buttons: a column from y 0.42 down, 0.135 apart, at x -0.62.
void MenuButton(unsigned long w, int i)
{
    ClickAt(w, -0.62, 0.42 - 0.135 * i);
}
enum
{
    kGroupPlayButton = 1,
    kProfilesButton = 3
};

// The avatar editor's places (its rows 0.6 down, 0.165 apart; the first control of a row at x 0.42).
double EditorRow(int i)
{
    return 0.6 - 0.165 * i;
}
const double kEditorControlX = 0.42, kSliderLeft = 0.40, kSliderLength = 0.6;

// The profile list's places: two rows of five, 0.29 apart from x -1.0; the radios under the names.
void ProfileRadio(unsigned long w, int k)
{
    ClickAt(w, -1.0 + 0.29 * (k % 5), (k < 5 ? 0.26 : -0.4) - 0.16);
}

struct MenuProfilesE2e : ::testing::Test
{
    XInputLock lock; // one program window at a time on the shared server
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
    static std::string Shot(const std::string& name) { return ScreenshotFolder() + "/" + name; }
};

TEST_F(MenuProfilesE2e, NewPlayerChangesTheLookAndTheMainMenuShowsIt)
{
    Program p(kProgram, user);
    ASSERT_GT(p.pid, 0);
    const unsigned long w = p.Window();
    ASSERT_NE(w, 0u);
    // Through the intro (clicks in a corner no menu control covers) to the first-start name window.
    const std::string name_shot = Shot("e2e-menu-name.png");
    ASSERT_TRUE(Until(
        p, [&] { Click(w, 40, 30); }, NameWindowShown, name_shot, 120, 400))
        << name_shot;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // OK without a name: the error says why and closes with Return; no profile is made.
    const std::string error = Shot("e2e-menu-name-error.png");
    ASSERT_TRUE(Until(
        p, [&] { ClickAt(w, 0.36, -0.2); }, NameErrorShown, error, 10, 1000))
        << error;
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_TRUE(Screenshot(w, error));
    ASSERT_TRUE(Until(
        p, [&] { Key(w, "Return"); }, NameWindowShown, name_shot, 10, 800))
        << name_shot;
    EXPECT_FALSE(NameErrorShown(name_shot)) << name_shot;
    {
        SavedProfiles saved(user);
        EXPECT_TRUE(!saved.ok || saved.data.humans.empty()) << "a profile without a name was made";
    }
    // The name field has the typing back: the name is typed again without a click into it.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    Type(w, "zoe");
    // Return (as OK): the name is checked, the profile made and the editor opened. Once only: in the
    // editor Return finishes.
    const std::string editor = Shot("e2e-menu-editor.png");
    Key(w, "Return");
    ASSERT_TRUE(Until(p, nullptr, EditorShown, editor, 10, 800)) << editor;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // A man (the name window chose a woman), red hair of the last style, the seventh clothing, and the
    // glasses turned over.
    ClickAt(w, kEditorControlX, EditorRow(0));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ClickAt(w, kEditorControlX + 3 * 0.16, EditorRow(3));
    ClickAt(w, kSliderLeft + 0.97 * kSliderLength, EditorRow(4));
    ClickAt(w, kSliderLeft + 0.667 * kSliderLength, EditorRow(5));
    // The drawn look may come with glasses or without: the check's mark tells, and a click turns it over.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_TRUE(Screenshot(w, editor));
    const bool had_glasses = GlassesChecked(editor);
    ClickAt(w, kEditorControlX, EditorRow(7));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_TRUE(Screenshot(w, editor));
    EXPECT_TRUE(EditorShown(editor)) << editor;
    // Finish: the look is saved at once, and the main menu shows the contestant.
    const std::string menu = Shot("e2e-menu-main-look.png");
    ASSERT_TRUE(Until(
        p, [&] { ClickAt(w, 0.96, -0.8); }, MainMenuShown, menu, 10, 1200))
        << menu;
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ASSERT_TRUE(Screenshot(w, menu));
    // A standing contestant gives well over a thousand warm pixels; the empty frame is all blue.
    EXPECT_GT(AvatarPixels(menu), 800) << "no contestant in the main menu's frame: " << menu;
    {
        SavedProfiles saved(user);
        ASSERT_TRUE(saved.ok);
        const tQuandrixPlayer* zoe = saved.Named("ZOE");
        ASSERT_NE(zoe, nullptr);
        EXPECT_EQ(zoe->GetSex(), 0);
        EXPECT_EQ(zoe->GetTexture(BODY_HAIR), 3);
        EXPECT_EQ(zoe->GetTexture(BODY_FACE_HAIR), 3); // a man's beard takes the hair colour
        EXPECT_EQ(zoe->GetSkin(BODY_HAIR), 3);         // the last of the four hair styles
        EXPECT_EQ(zoe->GetTexture(BODY_TORSO), 6);
        EXPECT_EQ(zoe->GetSkin(BODY_GLASSES) == 0, !had_glasses)
            << "glasses: skin " << zoe->GetSkin(BODY_GLASSES);
    }
    ASSERT_TRUE(SendCloseRequest(w));
    EXPECT_EQ(p.Wait(), 0);
}

TEST_F(MenuProfilesE2e, ProfilesCreateSelectEditAndDeleteASecondPlayer)
{
    SaveContestants(user, {"ALEX"});
    Program p(kProgram, user);
    ASSERT_GT(p.pid, 0);
    const unsigned long w = p.Window();
    ASSERT_NE(w, 0u);
    const std::string menu = Shot("e2e-menu-profiles-menu.png");
    ASSERT_TRUE(Until(
        p, [&] { Click(w, 40, 30); }, MainMenuShown, menu, 120, 400))
        << menu;
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const std::string profiles = Shot("e2e-menu-profiles.png");
    ASSERT_TRUE(Until(
        p, [&] { MenuButton(w, kProfilesButton); }, ProfilesShown, profiles, 10, 1000))
        << profiles;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // New: the name window, then the editor; Finish comes back to the list.
    const std::string step = Shot("e2e-menu-profiles-step.png");
    ASSERT_TRUE(Until(
        p, [&] { ClickAt(w, -0.96, -0.78); }, NewPlayerShown, step, 10, 1000))
        << step;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    Type(w, "mia");
    ASSERT_TRUE(Until(
        p, [&] { ClickAt(w, 0.36, -0.2); }, EditorShown, step, 10, 1200))
        << step;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_TRUE(Until(
        p, [&] { ClickAt(w, 0.96, -0.8); }, ProfilesShown, step, 10, 1200))
        << step;
    {
        SavedProfiles saved(user);
        ASSERT_TRUE(saved.ok);
        EXPECT_EQ(saved.data.humans.size(), 2u);
        EXPECT_NE(saved.Named("MIA"), nullptr);
    }
    // Select MIA (the second place) and show the list as the player sees it.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ProfileRadio(w, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    ASSERT_TRUE(Screenshot(w, profiles));
    EXPECT_TRUE(ProfilesShown(profiles)) << profiles;
    // Edit: MIA becomes the selected contestant and opens in the editor; a black hair colour, Finish.
    ASSERT_TRUE(Until(
        p, [&] { ClickAt(w, -0.48, -0.78); }, EditorShown, step, 10, 1500))
        << step;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ClickAt(w, kEditorControlX, EditorRow(3));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(Until(
        p, [&] { ClickAt(w, 0.96, -0.8); }, ProfilesShown, step, 10, 1200))
        << step;
    {
        SavedProfiles saved(user);
        ASSERT_TRUE(saved.ok);
        const tQuandrixPlayer* mia = saved.Named("MIA");
        ASSERT_NE(mia, nullptr);
        EXPECT_EQ(mia->GetTexture(BODY_HAIR), 0);
        EXPECT_EQ(saved.data.selected, 1) << "MIA is the selected contestant";
    }
    // Delete MIA (her radio is the selected one) and confirm.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const std::string confirm = Shot("e2e-menu-delete.png");
    ASSERT_TRUE(Until(
        p, [&] { ClickAt(w, 0.0, -0.78); }, DeleteShown, confirm, 10, 1200))
        << confirm;
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_TRUE(Screenshot(w, confirm));
    ASSERT_TRUE(Until(
        p, [&] { ClickAt(w, -0.3, -0.18); }, ProfilesShown, step, 10, 1200))
        << step;
    {
        SavedProfiles saved(user);
        ASSERT_TRUE(saved.ok);
        EXPECT_EQ(saved.data.humans.size(), 1u);
        EXPECT_EQ(saved.Named("MIA"), nullptr);
        EXPECT_NE(saved.Named("ALEX"), nullptr);
    }
    // The computer players: their list, the first one's look and, from the editor, its parameters;
    // Escape closes the parameters, then leaves the editor without a change.
    ASSERT_TRUE(Until(
        p, [&] { ClickAt(w, 0.48, -0.78); }, ProfilesShown, step, 3, 1200))
        << step;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_TRUE(Until(
        p, [&] { ClickAt(w, -0.48, -0.78); }, EditorShown, step, 10, 1500))
        << step;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const std::string ai = Shot("e2e-menu-ai-params.png");
    ASSERT_TRUE(Until(
        p, [&] { ClickAt(w, 0.85, EditorRow(7)); }, AIParamsShown, ai, 10, 1200))
        << ai;
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_TRUE(Screenshot(w, ai));
    ASSERT_TRUE(Until(
        p, [&] { Key(w, "Escape"); }, EditorShown, step, 5, 1000))
        << step;
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_TRUE(Until(
        p, [&] { Key(w, "Escape"); }, ProfilesShown, step, 5, 1000))
        << step;
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // Done goes back to the main menu.
    ASSERT_TRUE(Until(
        p, [&] { ClickAt(w, 0.96, -0.78); }, MainMenuShown, step, 10, 1200))
        << step;
    ASSERT_TRUE(SendCloseRequest(w));
    EXPECT_EQ(p.Wait(), 0);
}

TEST_F(MenuProfilesE2e, GroupPlaySeatsAHumanAndAComputerAndStarts)
{
    SaveContestants(user, {"ALEX", "BEA"});
    Program p(kProgram, user);
    ASSERT_GT(p.pid, 0);
    const unsigned long w = p.Window();
    ASSERT_NE(w, 0u);
    const std::string step = Shot("e2e-menu-group-step.png");
    ASSERT_TRUE(Until(
        p, [&] { Click(w, 40, 30); }, MainMenuShown, step, 120, 400))
        << step;
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_TRUE(Until(
        p, [&] { MenuButton(w, kGroupPlayButton); }, GroupShown, step, 10, 1000))
        << step;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // Yellow: the contestants' drop-down, its second line (the first offers a new contestant).
    ClickAt(w, -0.75, -0.4);
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    ASSERT_TRUE(Screenshot(w, Shot("e2e-menu-group-dropdown.png")));
    ClickAt(w, -0.75, -0.28 - 0.05 - 1.5 * 0.058 * 1.05);
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    // Blue: a hard computer player.
    ClickAt(w, 0.75 + 0.22, -0.53);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::string group = Shot("e2e-menu-group.png");
    ASSERT_TRUE(Screenshot(w, group));
    EXPECT_TRUE(GroupShown(group)) << group;
    // Play, the instructions for a group with a human opponent, Play again: the game screen opens
    // with the round's start.
    ASSERT_TRUE(Until(
        p, [&] { ClickAt(w, 0.48, -0.78); }, InstructionsShown, step, 10, 1200))
        << step;
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const std::string started = Shot("e2e-menu-group-started.png");
    ClickAt(w, 0.3, -0.42);
    bool game = false;
    for (int i = 0; i < 20 && !game && p.Running(); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        // The game screen with the round's start popup (a gold-rimmed panel over the board), the
        // set-up windows gone.
        game = Screenshot(w, started) && !InstructionsShown(started) && !GroupShown(started) &&
               Gold(started, 100, 150, 600, 270) > 400;
    }
    EXPECT_TRUE(game) << started;
    ASSERT_TRUE(SendCloseRequest(w));
    EXPECT_EQ(p.Wait(), 0);
    // The choice is kept with the selected contestant: BEA in the yellow seat, a computer in blue.
    SavedProfiles saved(user);
    ASSERT_TRUE(saved.ok);
    const tQuandrixPlayer* alex = saved.Named("ALEX");
    ASSERT_NE(alex, nullptr);
    EXPECT_EQ(alex->opponent1_index, 1);
    EXPECT_EQ(alex->opponent1_list, 0);
    EXPECT_EQ(alex->opponent2_list, 1);
}

} // namespace
