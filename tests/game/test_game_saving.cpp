// Saving the game: what the player is told when a save file cannot be written, a save folder that
// can only be read, and the temporaries an interrupted save leaves behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "Unwritable.h"
#include "game/profile/Game.h"
#include "game/save/SaveFile.h"
#include "platform/AlertService.h"
#include "platform/Win32.h"
#include "save_test_util.h"

using namespace savetest;

namespace
{

// Records the alerts MessageBoxA shows.
class Alerts : public AlertService
{
  public:
    Alerts() { SetAlertService(this); }
    ~Alerts() override { SetAlertService(nullptr); }
    bool MessageAlert(const char* message, const char* detail, bool) override
    {
        shown.push_back(std::string(message ? message : "") + ": " + (detail ? detail : ""));
        return true;
    }
    bool QuestionAlert(const char*, const char*) override { return false; }
    std::vector<std::string> shown; // "caption: text" of each alert
};

// A game with one profile that saves into dir.
std::unique_ptr<cGame> MakeGame(const ScratchDir& dir)
{
    auto g = std::make_unique<cGame>();
    g->SetSavePath(dir.Prefix().c_str());
    auto* p = new tQuandrixPlayer(PLAYER_LIST_HUMANS);
    p->SetName("Alice");
    g->players.AddPlayer(p, PLAYER_LIST_HUMANS);
    return g;
}

// The game's log line of an alert, as the start-up's alert log writes it.
void LogAlert(const char* line)
{
    GameLog(line);
}

TEST(GameSaving, AFailedSaveIsShownOncePerFailureAndLogged)
{
    ScratchDir dir;
    auto g = MakeGame(dir);
    CapturedLog log;
    SetAlertLog(LogAlert, "log.txt");
    Alerts alerts;
    testing::internal::CaptureStderr();
    // A folder in the profile file's place: that file cannot be written, the settings file can.
    ASSERT_EQ(::mkdir((dir / "Quandrix.gam").c_str(), 0700), 0);
    EXPECT_FALSE(g->Save());
    const std::string want = "ERROR!: The profile file " + (dir / "Quandrix.gam") + " could not be written.";
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0], want);
    EXPECT_TRUE(Exists(dir / "Quandrix.set"));
    // Each failure is told again; a save that works says nothing.
    EXPECT_FALSE(g->Save());
    EXPECT_EQ(alerts.shown.size(), 2u);
    ASSERT_EQ(::rmdir((dir / "Quandrix.gam").c_str()), 0);
    EXPECT_TRUE(g->Save());
    EXPECT_EQ(alerts.shown.size(), 2u);
    // Both files failing: one alert for each.
    SetSaveFailureAtStep(SAVE_STEP_RENAME);
    EXPECT_FALSE(g->Save());
    SetSaveFailureAtStep(SAVE_STEP_NONE);
    ASSERT_EQ(alerts.shown.size(), 4u);
    EXPECT_EQ(alerts.shown[2],
              "ERROR!: The settings file " + (dir / "Quandrix.set") + " could not be written.");
    EXPECT_EQ(alerts.shown[3], want);
    const std::string err = testing::internal::GetCapturedStderr();
    SetAlertLog(nullptr, nullptr);
    EXPECT_NE(log.Text().find("[alert] " + want), std::string::npos) << log.Text();
    EXPECT_NE(err.find("[alert] " + want), std::string::npos) << err;
}

TEST(GameSaving, AReadOnlySaveFolderIsNeverWritten)
{
    ScratchDir dir;
    auto g = MakeGame(dir);
    ASSERT_TRUE(g->Save());
    const std::vector<uint8_t> gam = ReadFile(dir / "Quandrix.gam");
    const std::vector<std::string> before = dir.List();
    g->players.GetPlayer(0, PLAYER_LIST_HUMANS)->SetName("Someone else");
    g->SetSaveReadOnly(true);
    EXPECT_TRUE(g->IsSaveReadOnly());
    Alerts alerts;
    EXPECT_FALSE(g->Save());
    EXPECT_EQ(dir.List(), before);
    EXPECT_EQ(ReadFile(dir / "Quandrix.gam"), gam);
    EXPECT_TRUE(alerts.shown.empty()) << "start-up told the player once already";
}

TEST(GameSaving, ASaveRemovesTheTemporariesAnInterruptedSaveLeft)
{
    ScratchDir dir;
    auto g = MakeGame(dir);
    const struct
    {
        const char* name;
        bool folder;
        bool removed;
    } rows[] = {
        {"Quandrix.gam.tmpAb12Cd", false, true},  // a killed profile save
        {"Quandrix.set.tmpZZZZZZ", false, true},  // a killed settings save
        {"Quandrix.gam.tmpAB", false, false},     // not six characters
        {"Quandrix.gam.tmpAb-2Cd", false, false}, // not what mkstemp makes
        {"Other.gam.tmpAb12Cd", false, false},    // not the game's file
        {"Quandrix.gam.tmpFOLDER", true, false},  // a folder is not a temporary
        {"Quandrix.gam.bak", false, false},       // the backup stays
    };
    for (const auto& r : rows)
    {
        if (r.folder)
            ASSERT_EQ(::mkdir((dir / r.name).c_str(), 0700), 0);
        else
            WriteFile(dir / r.name, {1, 2, 3});
    }
    ASSERT_TRUE(g->Save());
    for (const auto& r : rows)
        EXPECT_EQ(Exists(dir / r.name), !r.removed) << r.name;
    EXPECT_TRUE(Exists(dir / "Quandrix.gam"));
    EXPECT_TRUE(Exists(dir / "Quandrix.set"));
    EXPECT_EQ(RemoveStaleTemporaries(dir / "Quandrix.gam"), 0);
}

} // namespace
