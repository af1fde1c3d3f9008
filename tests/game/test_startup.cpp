// Start-up, main loop and shutdown over recording modules: the order, a failing module's one
// "Error" box with nothing saved, the main loop's two exits; the control factory's 25 tags.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <typeinfo>
#include <vector>

#include "Unwritable.h"
#include "engine/FileSys.h"
#include "engine/GuiControls.h"
#include "engine/Video.h"
#include "game/profile/Game.h"
#include "game/app/GameStartup.h"
#include "game/ui/controls/ctrl_animation.h"
#include "game/ui/controls/ctrl_board.h"
#include "game/ui/controls/ctrl_categscroll.h"
#include "game/ui/controls/ctrl_details_popup.h"
#include "game/ui/controls/ctrl_fade.h"
#include "game/ui/controls/ctrl_group.h"
#include "game/ui/controls/ctrl_joystick.h"
#include "game/ui/controls/ctrl_picture.h"
#include "game/ui/controls/ctrl_sound_trigger.h"
#include "game/ui/controls/ctrl_trophy.h"
#include "platform/MacResources.h"

namespace
{

// Records every step; fails the chosen one; ends the loop as scripted.
class RecordingModules : public cStartupModules
{
  public:
    std::vector<eStartupStep> steps;       // steps in the order they ran
    std::vector<std::string> boxes;        // "caption: text" of each message box
    eStartupStep fail = STEP_COUNT;        // the step that fails (STEP_COUNT: none)
    int refreshes_before_quit_request = 2; // refreshes that succeed before the platform asks to quit
    int quit_after_loops = -1;             // GAME_LOOP passes after which the quit flag is set (-1 never)
    bool start_result = true;              // what GAME_START reports
    bool quit = false;                     // the game's quit flag

    bool Run(eStartupStep step) override
    {
        steps.push_back(step);
        if (step == fail) return false;
        if (step == STEP_REFRESH) return refreshes_before_quit_request-- > 0;
        if (step == STEP_GAME_LOOP && quit_after_loops >= 0 && --quit_after_loops < 0) quit = true;
        if (step == STEP_GAME_START) return start_result;
        return true;
    }
    const char* ErrorText(eStartupStep step) override
    {
        text = std::string("failure of ") + StartupStepName(step);
        return text.c_str();
    }
    bool QuitFlag() override { return quit; }
    void MessageBox(const char* t, const char* caption) override
    {
        boxes.push_back(std::string(caption) + ": " + t);
    }

    int Count(eStartupStep s) const
    {
        int n = 0;
        for (eStartupStep x : steps)
            n += x == s;
        return n;
    }
    bool Ran(eStartupStep s) const { return Count(s) > 0; }

  private:
    std::string text;
};

const std::vector<eStartupStep> kStartup = {
    STEP_USER_FOLDER, STEP_OPEN_LOG,       STEP_FILESYS_INIT,      STEP_GAME_LOAD,  STEP_LOAD_PROBLEMS,
    STEP_SET_MODE,    STEP_TEXTURE_HOOK,   STEP_VIDEO_CREATE,      STEP_AUDIO_INIT, STEP_RESOURCE_INIT,
    STEP_TXT_LOAD,    STEP_JOYSTICK_INIT,  STEP_REGISTER_TRIGGERS, STEP_GUI_LOAD,   STEP_GUI_ELEMENTS,
    STEP_FRAME_TIME,  STEP_VIDEO_ACTIVATE, STEP_INIT_CURSOR};
const std::vector<eStartupStep> kShutdown = {
    STEP_GUI_RELEASE,         STEP_TXT_RELEASE,          STEP_RESOURCE_RELEASE,
    STEP_AUDIO_RELEASE,       STEP_FILESYS_RELEASE,      STEP_VIDEO_RELEASE,
    STEP_TEXTURE_HOOK_DELETE, STEP_SOUND_ENGINE_RELEASE, STEP_CLOSE_LOG};

std::vector<eStartupStep> Concat(std::initializer_list<std::vector<eStartupStep>> parts)
{
    std::vector<eStartupStep> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<std::string> Names(const std::vector<eStartupStep>& v)
{
    std::vector<std::string> out;
    for (eStartupStep s : v)
        out.push_back(StartupStepName(s));
    return out;
}

TEST(Startup, FullRunInOrderEndingOnAPlatformQuit)
{
    RecordingModules m;
    m.refreshes_before_quit_request = 2;
    EXPECT_EQ(RunQuandrix(m), 0);
    const std::vector<eStartupStep> pass = {STEP_REFRESH, STEP_AUDIO_REFRESH, STEP_GAME_LOOP};
    // Two whole passes; the third refresh reports the quit request and ends the loop at once.
    EXPECT_EQ(Names(m.steps), Names(Concat({kStartup,
                                            {STEP_GAME_START, STEP_VSYNC},
                                            pass,
                                            pass,
                                            {STEP_REFRESH},
                                            {STEP_GAME_QUIT},
                                            kShutdown})));
    EXPECT_TRUE(m.boxes.empty());
}

TEST(Startup, QuitFlagEndsTheLoopAfterThePassThatSetIt)
{
    RecordingModules m;
    m.refreshes_before_quit_request = 100;
    m.quit_after_loops = 0; // the first pass's game step sets the flag
    RunQuandrix(m);
    EXPECT_EQ(m.Count(STEP_REFRESH), 1);
    EXPECT_EQ(m.Count(STEP_AUDIO_REFRESH), 1);
    EXPECT_EQ(m.Count(STEP_GAME_LOOP), 1);
    EXPECT_EQ(m.Count(STEP_GAME_QUIT), 1);
}

TEST(Startup, AFailedRefreshWithTheQuitFlagSetStillRunsThePass)
{
    RecordingModules m;
    m.refreshes_before_quit_request = 0;
    m.quit = true; // set before the first refresh fails
    RunQuandrix(m);
    EXPECT_EQ(m.Count(STEP_REFRESH), 1);
    EXPECT_EQ(m.Count(STEP_AUDIO_REFRESH), 1);
    EXPECT_EQ(m.Count(STEP_GAME_LOOP), 1);
}

TEST(Startup, GameThatDoesNotStartSkipsTheLoopButIsSaved)
{
    RecordingModules m;
    m.start_result = false;
    RunQuandrix(m);
    EXPECT_FALSE(m.Ran(STEP_VSYNC));
    EXPECT_FALSE(m.Ran(STEP_REFRESH));
    EXPECT_TRUE(m.Ran(STEP_GAME_QUIT));
}

// Each module that can fail: one "Error" box with its text, no save, every release in order.
class StartupFailure : public ::testing::TestWithParam<eStartupStep>
{
};

TEST_P(StartupFailure, OneErrorBoxNoSaveAndEveryRelease)
{
    RecordingModules m;
    m.fail = GetParam();
    EXPECT_EQ(RunQuandrix(m), 0);
    ASSERT_EQ(m.boxes.size(), 1u);
    EXPECT_EQ(m.boxes[0], std::string("Error: failure of ") + StartupStepName(GetParam()));
    EXPECT_FALSE(m.Ran(STEP_GAME_START));
    EXPECT_FALSE(m.Ran(STEP_GAME_QUIT));
    EXPECT_FALSE(m.Ran(STEP_REFRESH));
    // Nothing after the failed step started; the releases all ran, in order, at the end.
    size_t at = 0;
    while (m.steps[at] != GetParam())
        ++at;
    std::vector<eStartupStep> rest(m.steps.begin() + (long)at + 1, m.steps.end());
    EXPECT_EQ(Names(rest), Names(kShutdown));
}

INSTANTIATE_TEST_SUITE_P(Modules, StartupFailure,
                         ::testing::Values(STEP_FILESYS_INIT, STEP_VIDEO_CREATE, STEP_AUDIO_INIT,
                                           STEP_RESOURCE_INIT, STEP_TXT_LOAD, STEP_GUI_LOAD,
                                           STEP_GUI_ELEMENTS),
                         [](const auto& info)
                         {
                             std::string n = StartupStepName(info.param);
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

// The real steps that need no window.
struct RealSteps : ::testing::Test
{
    std::string dir;
    void SetUp() override
    {
        char t[] = "/tmp/qx-startup-XXXXXX";
        ASSERT_NE(::mkdtemp(t), nullptr);
        dir = t;
    }
    void TearDown() override
    {
        GAME.SetSavePath("");
        GAME.settings.SetDefaults();
        std::system(("rm -rf '" + dir + "'").c_str());
    }
};

// Shows message boxes into a list instead of on screen.
struct BoxRecorder : cStartupModules
{
    std::vector<std::string> boxes;
    void MessageBox(const char* text, const char* caption) override
    {
        boxes.push_back(std::string(caption) + ": " + text);
    }
};

TEST_F(RealSteps, ARefusedProfileFileIsToldOnceAndACleanLoadSaysNothing)
{
    GAME.SetSavePath((dir + "/").c_str());
    BoxRecorder m;
    ASSERT_TRUE(m.Run(STEP_GAME_LOAD));
    ASSERT_TRUE(m.Run(STEP_LOAD_PROBLEMS));
    EXPECT_TRUE(m.boxes.empty());
    // A short profile file is refused, set aside and reported in one box.
    FILE* f = std::fopen((dir + "/Quandrix.gam").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("abc", f);
    std::fclose(f);
    ASSERT_TRUE(m.Run(STEP_GAME_LOAD));
    ASSERT_TRUE(m.Run(STEP_LOAD_PROBLEMS));
    ASSERT_EQ(m.boxes.size(), 1u);
    EXPECT_NE(m.boxes[0].find("Quandrix.gam"), std::string::npos) << m.boxes[0];
    EXPECT_EQ(m.boxes[0].rfind("Quandrix: ", 0), 0u) << m.boxes[0];
}

TEST_F(RealSteps, WindowSizeFromTheSettingsNeverUndefined)
{
    struct Case
    {
        float w, h;
        uint32_t ww, wh;
    };
    const Case cases[] = {{800.0f, 600.0f, 800u, 600u},
                          {1024.9f, 768.2f, 1024u, 768u},
                          {-5.0f, NAN, 0u, 0u},
                          {1e12f, INFINITY, 4294967295u, 4294967295u},
                          {-INFINITY, 0.0f, 0u, 0u}};
    cStartupModules m;
    for (const Case& c : cases)
    {
        GAME.settings.Set(3, c.w);
        GAME.settings.Set(4, c.h);
        ASSERT_TRUE(m.Run(STEP_SET_MODE)); // the display is not up: the mode request fails quietly
        EXPECT_EQ(WindowWidth, c.ww) << c.w;
        EXPECT_EQ(WindowHeight, c.wh) << c.h;
    }
}

TEST_F(RealSteps, ActivatingTheVideoRestampsTheFrameClockSoLoadingIsNoFrameTime)
{
    // The clock as the window's creation left it, long before loading ended.
    VIDEO.frequency = 1000000;
    VIDEO.MeasureFrameTime();
    const int64_t loading = 30 * VIDEO.frequency;
    VIDEO.last_stamp -= loading;
    VIDEO.current_stamp = VIDEO.last_stamp;
    const int64_t before = VIDEO.last_stamp;
    cStartupModules m;
    ASSERT_TRUE(m.Run(STEP_VIDEO_ACTIVATE));
    EXPECT_GE(VIDEO.last_stamp, before + loading);
    EXPECT_EQ(VIDEO.current_stamp, VIDEO.last_stamp);
    // The first frame's time counts from the step, not from before the loading.
    VIDEO.MeasureFrameTime();
    EXPECT_LT(VIDEO.frame_time, 5.0f);
    EXPECT_GE(VIDEO.frame_time, 0.0f);
    VIDEO.stop_sounds = nullptr;
    VIDEO.resume_sounds = nullptr;
}

TEST_F(RealSteps, AMissingStartupFileFailsWithTheFileSystemsText)
{
    char old[4096];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    cStartupModules m;
    EXPECT_FALSE(m.Run(STEP_FILESYS_INIT));
    EXPECT_NE(std::string(m.ErrorText(STEP_FILESYS_INIT)).find("Quandrix.xml"), std::string::npos)
        << m.ErrorText(STEP_FILESYS_INIT);
    FILESYS.Release();
    ASSERT_EQ(::chdir(old), 0);
}

TEST_F(RealSteps, AStartupFileThatDoesNotParseIsOneErrorBoxWithALogAndNoSaves)
{
    char old[4096];
    ASSERT_NE(::getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    FILE* f = std::fopen("Quandrix.xml", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("<startup><group><file label=\"GUI\" path=\"gui.xml\">", f); // never closed
    std::fclose(f);
    const char* had_data = std::getenv("XDG_DATA_HOME");
    const std::string kept = had_data ? had_data : "";
    const char* had_state = std::getenv("XDG_STATE_HOME");
    const std::string kept_state = had_state ? had_state : "";
    ::setenv("XDG_DATA_HOME", (dir + "/user").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (dir + "/state").c_str(), 1);
    BoxRecorder m;
    EXPECT_EQ(RunQuandrix(m), 0);
    ASSERT_EQ(m.boxes.size(), 1u);
    EXPECT_EQ(m.boxes[0].rfind("Error: ", 0), 0u) << m.boxes[0];
    EXPECT_GT(m.boxes[0].size(), std::string("Error: ").size()) << "the box names no reason";
    // The log was made in the state folder, not in the working folder, and says the game stopped;
    // neither save file was written anywhere under the test's folder.
    EXPECT_NE(::access("log.txt", F_OK), 0);
    std::ifstream logIn(dir + "/state/" + std::string(MacResources::GetProductName()) + "/log.txt");
    ASSERT_TRUE(logIn.good()) << "no log in the state folder";
    const std::string logText((std::istreambuf_iterator<char>(logIn)), std::istreambuf_iterator<char>());
    EXPECT_NE(logText.find("Quandrix " QX_TEST_VERSION " stopped: display mode not set; data folder " + dir),
              std::string::npos)
        << logText;
    FILE* found = ::popen(("find '" + dir + "' -name 'Quandrix.set' -o -name 'Quandrix.gam'").c_str(), "r");
    ASSERT_NE(found, nullptr);
    char line[512];
    std::string saves;
    while (std::fgets(line, sizeof line, found))
        saves += line;
    ::pclose(found);
    EXPECT_EQ(saves, "");
    if (had_data)
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (had_state)
        ::setenv("XDG_STATE_HOME", kept_state.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
    ASSERT_EQ(::chdir(old), 0);
}

// The factory's 25 tags and the classes they make; other tags give null.
template <class T> bool Is(control* c)
{
    return c && typeid(*c) == typeid(T);
}

TEST(NewControl, TwentyFiveTagsMakeTheirClasses)
{
    struct Row
    {
        const char* tag;
        bool (*is)(control*);
    };
    const Row rows[] = {
        {"fade", Is<ctrl_fade>},
        {"static", Is<ctrl_static>},
        {"button", Is<ctrl_button>},
        {"edit", Is<ctrl_edit>},
        {"text", Is<ctrl_text>},
        {"combo", Is<ctrl_combo>},
        {"slider", Is<ctrl_slider>},
        {"check", Is<ctrl_check>},
        {"link", Is<ctrl_link>},
        {"key", Is<ctrl_key>},
        {"joystick", Is<ctrl_joystick>},
        {"fps", Is<ctrl_fps>},
        {"timer", Is<ctrl_timer>},
        {"list", Is<ctrl_list>},
        {"radiobut", Is<ctrl_radiobut>},
        {"group", Is<ctrl_group>},
        {"scroll", Is<ctrl_scroll>},
        {"picture", Is<ctrl_picture>},
        {"animation", Is<ctrl_animation>},
        {"trophy", Is<ctrl_trophy>},
        {"multielems", Is<ctrl_multielems>},
        {"details_popup", Is<ctrl_details_popup>},
        {"sound_trigger", Is<ctrl_sound_trigger>},
        {"board", Is<ctrl_board>},
        {"categscroll", Is<ctrl_categscroll>},
    };
    ASSERT_EQ(std::size(rows), 25u);
    for (const Row& r : rows)
    {
        control* c = NewControl(r.tag);
        EXPECT_TRUE(r.is(c)) << r.tag;
        delete c;
    }
}

TEST(NewControl, OtherTagsGiveNull)
{
    for (const char* tag : {"Board", "code", "Static", "", "group ", "pictures", "window"})
        EXPECT_EQ(NewControl(tag), nullptr) << tag;
    EXPECT_EQ(NewControl(nullptr), nullptr);
}

} // namespace

namespace
{

// Sets an environment variable for the life of the object, then puts the old value back.
struct ScopedEnv
{
    ScopedEnv(const char* name, const std::string& value) : name(name)
    {
        const char* old = std::getenv(name);
        had = old != nullptr;
        if (old) kept = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (had)
            ::setenv(name, kept.c_str(), 1);
        else
            ::unsetenv(name);
    }
    const char* name;
    bool had = false;
    std::string kept;
};

TEST_F(RealSteps, ASaveFolderThatCannotBeWrittenIsReadToldOnceAndNeverWritten)
{
    ScopedEnv data("XDG_DATA_HOME", dir + "/user");
    ScopedEnv state("XDG_STATE_HOME", dir + "/state");
    ScopedEnv home("HOME", dir + "/home");
    const std::string folder = dir + "/user/" + std::string(MacResources::GetProductName());
    // A first run leaves its saves there.
    cStartupModules first;
    ASSERT_TRUE(first.Run(STEP_USER_FOLDER));
    ASSERT_EQ(std::string(GAME.GetSavePath()), folder + "/");
    EXPECT_FALSE(GAME.IsSaveReadOnly());
    GAME.settings.Set(3, 1024.0f);
    ASSERT_TRUE(GAME.Save());
    GAME.settings.SetDefaults();
    if (!MakeUnwritable(folder))
    {
        MakeWritable(folder);
        GTEST_SKIP() << "this file system cannot make a folder unwritable";
    }
    // The next run reads them, says once that nothing can be saved, and writes nothing anywhere.
    BoxRecorder m;
    EXPECT_TRUE(m.Run(STEP_USER_FOLDER));
    EXPECT_TRUE(m.Run(STEP_OPEN_LOG));
    EXPECT_EQ(std::string(GAME.GetSavePath()), folder + "/");
    EXPECT_TRUE(GAME.IsSaveReadOnly());
    EXPECT_TRUE(m.Run(STEP_GAME_LOAD));
    EXPECT_EQ(GAME.settings.Get(3), 1024.0f) << "the saved settings were read";
    EXPECT_TRUE(m.Run(STEP_LOAD_PROBLEMS));
    ASSERT_EQ(m.boxes.size(), 1u);
    EXPECT_EQ(m.boxes[0], "Quandrix: Progress cannot be saved: the save folder " + folder +
                              " cannot be written. The profiles and settings in it were read; nothing will "
                              "be saved until the folder can be written.");
    EXPECT_TRUE(m.Run(STEP_SET_MODE));
    GAME.settings.Set(3, 640.0f);
    EXPECT_FALSE(GAME.Save());
    EXPECT_TRUE(m.Run(STEP_GAME_QUIT)); // saves nothing and lets go of the save path
    EXPECT_TRUE(m.Run(STEP_CLOSE_LOG));
    MakeWritable(folder);
    GAME.SetSaveReadOnly(false);
    FILE* found = ::popen(("find '" + dir + "' -name 'Quandrix.*' | sort").c_str(), "r");
    ASSERT_NE(found, nullptr);
    char line[512];
    std::string saves;
    while (std::fgets(line, sizeof line, found))
        saves += line;
    ::pclose(found);
    EXPECT_EQ(saves, folder + "/Quandrix.gam\n" + folder + "/Quandrix.set\n");
    // The log names the version, the mode, both folders and that nothing is saved.
    std::ifstream in(dir + "/state/" + std::string(MacResources::GetProductName()) + "/log.txt");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("Quandrix " QX_TEST_VERSION " started: "), std::string::npos) << log;
    EXPECT_NE(log.find("; save folder " + folder + " (read only: nothing is saved)\n"), std::string::npos)
        << log;
    const size_t stop = log.find("Quandrix " QX_TEST_VERSION " stopped: ");
    ASSERT_NE(stop, std::string::npos) << log;
    EXPECT_NE(log.find("; save folder " + folder + " (read only: nothing is saved)\n", stop),
              std::string::npos)
        << log;
}

} // namespace
