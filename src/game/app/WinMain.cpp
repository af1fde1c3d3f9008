// The game's entry point: start-up in a fixed order, the main loop, and shutdown with the save and
// the releases in a fixed order. Also the control factory of the GUI description, the log stream and
// the requested window size.

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "characters/CharSys.h"
#include "engine/FileSys.h"
#include "engine/GUI.h"
#include "engine/GuiControls.h"
#include "engine/GuiLog.h"
#include "engine/Res.h"
#include "engine/Txt.h"
#include "engine/Types.h"
#include "engine/Video.h"
#include "game/profile/Game.h"
#include "game/app/GameStartup.h"
#include "game/app/GuiShot.h"
#include "game/ui/GuiElements.h"
#include "game/core/Joystick.h"
#include "game/ui/screens/menu/MenuTriggers.h"
#include "game/app/RegisterTriggers.h"
#include "game/ui/screens/debug/AIParamsWindow.h"
#include "game/ui/screens/menu/AvatarEditor.h"
#include "game/ui/screens/menu/CalendarTriggers.h"
#include "game/ui/screens/debug/CheatTriggers.h"
#include "game/ui/screens/menu/Credits.h"
#include "game/ui/screens/ingame/GameTriggers.h"
#include "game/ui/screens/menu/GroupSetup.h"
#include "game/ui/screens/menu/MainMenuTriggers.h"
#include "game/ui/screens/menu/OptionsTriggers.h"
#include "game/ui/screens/menu/ProfileTriggers.h"
#include "game/ui/screens/menu/RecordsTriggers.h"
#include "game/ui/controls/ctrl_animation.h"
#include "game/core/GameLog.h"
#include "platform/AlertService.h"
#include "platform/MacDisplay.h"
#include "platform/MacFolders.h"
#include "platform/MacTools.h"
#include "platform/Win32.h"
#include "sound/Audio.h"

// The game's own controls.
#include "game/ui/controls/ctrl_board.h"
#include "game/ui/controls/ctrl_categscroll.h"
#include "game/ui/controls/ctrl_details_popup.h"
#include "game/ui/controls/ctrl_fade.h"
#include "game/ui/controls/ctrl_group.h"
#include "game/ui/controls/ctrl_joystick.h"
#include "game/ui/controls/ctrl_picture.h"
#include "game/ui/controls/ctrl_sound_trigger.h"
#include "game/ui/controls/ctrl_trophy.h"

void RegisterAllTriggers()
{
    LoadMenuTriggers();
    LoadGameTriggers();
    LoadCheatTriggers();
    RegisterMainMenuTriggers();
    RegisterProfileTriggers();
    RegisterOptionsTriggers();
    RegisterRecordsTriggers();
    LoadCalendarTriggers();
    LoadAvatarEditorTriggers();
    LoadGroupSetupTriggers();
    LoadAIParamsTriggers();
    LoadCreditsTriggers();
}

FILE* flog = nullptr;
uint32_t WindowWidth = 0;
uint32_t WindowHeight = 0;

// The control factory of the GUI description: a new control for each of the 25 tags (exact,
// case-sensitive), null for any other tag. The game's own ten controls first, then the engine's
// fifteen standard ones.
control* NewControl(const char* tag)
{
    if (!tag) return nullptr;
    auto is = [tag](const char* t) { return std::strcmp(tag, t) == 0; };
    if (is("fade")) return new ctrl_fade;
    if (is("joystick")) return new ctrl_joystick;
    if (is("group")) return new ctrl_group;
    if (is("board")) return new ctrl_board;
    if (is("picture")) return new ctrl_picture;
    if (is("animation")) return new ctrl_animation;
    if (is("trophy")) return new ctrl_trophy;
    if (is("details_popup")) return new ctrl_details_popup;
    if (is("categscroll")) return new ctrl_categscroll;
    if (is("sound_trigger")) return new ctrl_sound_trigger;
    return StandardControlFactory(tag);
}

namespace
{
// Names of the steps, in enum order.
const char* const kStepNames[STEP_COUNT] = {"user folder",
                                            "open log",
                                            "filesys init",
                                            "game load",
                                            "load problems",
                                            "set mode",
                                            "texture hook",
                                            "video create",
                                            "audio init",
                                            "resource init",
                                            "txt load",
                                            "joystick init",
                                            "register triggers",
                                            "gui load",
                                            "gui elements",
                                            "frame time",
                                            "video activate",
                                            "init cursor",
                                            "game start",
                                            "vsync",
                                            "refresh",
                                            "audio refresh",
                                            "game loop",
                                            "game quit",
                                            "gui release",
                                            "txt release",
                                            "resource release",
                                            "audio release",
                                            "sound engine release",
                                            "filesys release",
                                            "video release",
                                            "texture hook delete",
                                            "close log"};

// A float setting as an unsigned pixel count: truncated, negative and non-finite values give 0,
// values beyond the range the largest count.
uint32_t SettingToUnsigned(float v)
{
    if (!(v > 0.0f)) return 0;
    if (v >= 4294967295.0f) return 4294967295u;
    return (uint32_t)v;
}

// A float setting truncated to an int (non-finite values give 0, others are clamped to the range).
int SettingToInt(float v)
{
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0f) return 2147483647;
    if (v <= -2147483648.0f) return (-2147483647 - 1);
    return (int)v;
}

bool sModeSet = false;   // the display mode was set (the run facts name it from then on)
std::string sSaveFolder; // the save folder as the run facts name it (kept past the save path's end)

// Whether the save folder ("" for the working folder) can be written.
bool SaveFolderWritable(const char* folder)
{
    return ::access(folder && *folder ? folder : ".", W_OK | X_OK) == 0;
}

// The save folder as a player reads it: its path without the trailing slash.
std::string SaveFolderShown()
{
    std::string f = GAME.GetSavePath();
    if (f.size() > 1 && f.back() == '/') f.pop_back();
    if (f.empty())
    {
        char cwd[1024];
        f = ::getcwd(cwd, sizeof cwd) ? cwd : ".";
    }
    return f;
}

// The alert (and log line) for a save folder that cannot be written.
std::string ReadOnlySaveText()
{
    return "Progress cannot be saved: the save folder " + SaveFolderShown() +
           " cannot be written. The profiles and settings in it were read; nothing will be saved "
           "until the folder can be written.";
}

// One line of facts about this run: "Quandrix <version> <what>: <display mode>; data folder ...;
// save folder ...".
std::string RunFacts(const char* what)
{
    std::string mode = "display mode not set";
    if (sModeSet)
    {
        int w = 0, h = 0;
        MacDisplay::GetCurrentDimensions(w, h);
        mode = std::string(MacDisplay::IsFullscreen() ? "full screen " : "windowed ") + std::to_string(w) +
               "x" + std::to_string(h);
    }
    char cwd[1024];
    const std::string data = ::getcwd(cwd, sizeof cwd) ? cwd : "(unknown)";
    std::string save = sSaveFolder.empty() ? SaveFolderShown() : sSaveFolder;
    if (GAME.IsSaveReadOnly()) save += " (read only: nothing is saved)";
    return std::string("Quandrix ") + QX_VERSION + " " + what + ": " + mode + "; data folder " + data +
           "; save folder " + save;
}

// Stops and resumes every live sound when the application goes inactive and back.
void StopAllLiveSounds()
{
    AUDIO.StopExistingSounds();
}
void ResumeAllLiveSounds()
{
    AUDIO.ResumeExistingSounds();
}
} // namespace

const char* StartupStepName(eStartupStep step)
{
    return step >= 0 && step < STEP_COUNT ? kStepNames[step] : "";
}

bool cStartupModules::Run(eStartupStep step)
{
    switch (step)
    {
    case STEP_USER_FOLDER:
    {
        char path[1024];
        if (MacFolders::GetApplicationSupportFolderPath(path, sizeof path) == 0)
        {
            std::string folder = std::string(path) + "/";
            GAME.SetSavePath(folder.c_str());
        }
        else
            GAME.SetSavePath("");
        // A folder that can be read but not written keeps its files: they are read, nothing is saved.
        GAME.SetSaveReadOnly(!SaveFolderWritable(GAME.GetSavePath()));
        sSaveFolder = SaveFolderShown();
        return true;
    }
    case STEP_OPEN_LOG:
    {
        char folder[1024];
        OpenGameLog(MacFolders::GetStateFolderPath(folder, sizeof folder) == 0 ? folder : nullptr);
        // The engine's messages and every alert's whole text go to the same log.
        SetEngineLogFile(flog);
        SetAlertLog(flog ? GameLog : nullptr, GameLogPath().c_str());
        InstallFatalSignalLog();
        return true;
    }
    case STEP_FILESYS_INIT:
        if (!FILESYS.Init("Quandrix.xml")) return false;
        if (const char* archive = FILESYS.GetArchiveError())
            GameLogf("The data archive could not be used (files are read from disk only): %s", archive);
        return true;
    case STEP_GAME_LOAD:
        return GAME.Load();
    case STEP_LOAD_PROBLEMS:
        if (GAME.GetLoadProblemCount() > 0)
        {
            // Two carriage returns part paragraphs in an alert; each note is a paragraph of its own.
            std::string text = "Some saved data could not be used as it was. Files that could not be read "
                               "were set aside (renamed to .bad) and damaged entries were reset:\r\r";
            for (const char c : GAME.GetLoadProblems())
                text += c == '\n' ? std::string("\r\r") : std::string(1, c);
            MessageBox(text.c_str(), "Quandrix");
        }
        if (GAME.IsSaveReadOnly()) MessageBox(ReadOnlySaveText().c_str(), "Quandrix");
        return true;
    case STEP_SET_MODE:
        WindowWidth = SettingToUnsigned(GAME.settings.Get(3));
        WindowHeight = SettingToUnsigned(GAME.settings.Get(4));
        MacDisplay::SetMode((SettingToInt(GAME.settings.Get(2)) & 0xff) != 0, (int)WindowWidth,
                            (int)WindowHeight, SettingToInt(GAME.settings.Get(5)),
                            SettingToInt(GAME.settings.Get(6)));
        sModeSet = true;
        GameLog(RunFacts("started").c_str());
        return true;
    case STEP_TEXTURE_HOOK:
        g_texture_interface = new cTextureInterface;
        return true;
    case STEP_VIDEO_CREATE:
        if (!VIDEO.CreateGlWindow(MacDisplay::GetMainWindow(), WindowVirtualSize, false)) return false;
        return true;
    case STEP_AUDIO_INIT:
        return AUDIO.Init(static_cast<HWND>(MacDisplay::GetMainWindow()));
    case STEP_RESOURCE_INIT:
        return RES.Init();
    case STEP_TXT_LOAD:
        return TXT.Load();
    case STEP_JOYSTICK_INIT:
        JOYSTICK.Init();
        return true;
    case STEP_REGISTER_TRIGGERS:
        // Every name the GUI description binds must be in the table before it is read.
        RegisterAllTriggers();
        return true;
    case STEP_GUI_LOAD:
        return GUI.Load(NewControl);
    case STEP_GUI_ELEMENTS:
        return InitGuiElements();
    case STEP_FRAME_TIME:
        VIDEO.ref_frame_time = 0.028571429f;
        return true;
    case STEP_VIDEO_ACTIVATE:
        VIDEO.stop_sounds = StopAllLiveSounds;
        VIDEO.resume_sounds = ResumeAllLiveSounds;
        VIDEO.SetActive(true);
        VIDEO.ResizeWindow(WindowWidth, WindowHeight);
        // The first frame time counts from here, not from the window's creation: loading the
        // resources, texts and the GUI description is no frame time.
        VIDEO.ResetFrameClock();
        return true;
    case STEP_INIT_CURSOR:
        MacTools::InitCursor();
        return true;
    case STEP_GAME_START:
        return GAME.Start();
    case STEP_VSYNC:
        // A NaN compares unequal to 0.0 and so turns vertical sync on.
        VIDEO.SetVSync(GAME.settings.Get(7) != 0.0f);
        return true;
    case STEP_REFRESH:
        return VIDEO.Refresh();
    case STEP_AUDIO_REFRESH:
        AUDIO.RefreshBuffers();
        return true;
    case STEP_GAME_LOOP:
        GAME.Loop();
        GuiShotFrame();
        return true;
    case STEP_GAME_QUIT:
        GAME.Quit();
        return true;
    case STEP_GUI_RELEASE:
        GUI.Release();
        ClearGuiElements();
        return true;
    case STEP_TXT_RELEASE:
        TXT.Release();
        return true;
    case STEP_RESOURCE_RELEASE:
        RES.Release();
        return true;
    case STEP_AUDIO_RELEASE:
        GAME.music = nullptr;
        GAME.board_fill = nullptr;
        AUDIO.Release();
        return true;
    case STEP_SOUND_ENGINE_RELEASE:
        ReleaseSoundEngine();
        return true;
    case STEP_FILESYS_RELEASE:
        FILESYS.Release();
        return true;
    case STEP_VIDEO_RELEASE:
        VIDEO.Release();
        return true;
    case STEP_TEXTURE_HOOK_DELETE:
        delete g_texture_interface;
        g_texture_interface = nullptr;
        return true;
    case STEP_CLOSE_LOG:
        GameLog(RunFacts("stopped").c_str());
        SetAlertLog(nullptr, nullptr);
        ResetEngineLog();
        CloseGameLog();
        return true;
    case STEP_COUNT:
        break;
    }
    return false;
}

const char* cStartupModules::ErrorText(eStartupStep step)
{
    switch (step)
    {
    case STEP_FILESYS_INIT:
        return FILESYS.GetError();
    case STEP_VIDEO_CREATE:
        return VIDEO.error;
    case STEP_AUDIO_INIT:
        return AUDIO.GetError();
    case STEP_RESOURCE_INIT:
        return RES.GetError();
    case STEP_TXT_LOAD:
        return TXT.GetError();
    case STEP_GUI_LOAD:
        return GUI.error;
    case STEP_GUI_ELEMENTS:
        return GuiElementsError();
    default:
        return "";
    }
}

bool cStartupModules::QuitFlag()
{
    return GAME.quit != 0;
}

void cStartupModules::MessageBox(const char* text, const char* caption)
{
    MessageBoxA(nullptr, text, caption, 0);
}

int RunQuandrix(cStartupModules& m)
{
    // The module steps that can fail, in start-up order; a failure is shown once and ends start-up.
    static const eStartupStep kInitSteps[] = {
        STEP_FILESYS_INIT, STEP_GAME_LOAD,     STEP_LOAD_PROBLEMS,     STEP_SET_MODE,
        STEP_TEXTURE_HOOK, STEP_VIDEO_CREATE,  STEP_AUDIO_INIT,        STEP_RESOURCE_INIT,
        STEP_TXT_LOAD,     STEP_JOYSTICK_INIT, STEP_REGISTER_TRIGGERS, STEP_GUI_LOAD,
        STEP_GUI_ELEMENTS, STEP_FRAME_TIME,    STEP_VIDEO_ACTIVATE,    STEP_INIT_CURSOR};
    m.Run(STEP_USER_FOLDER);
    m.Run(STEP_OPEN_LOG);
    bool started = true;
    for (eStartupStep s : kInitSteps)
    {
        if (!m.Run(s))
        {
            const char* text = m.ErrorText(s);
            m.MessageBox(text ? text : "", "Error");
            started = false;
            break;
        }
    }
    if (started)
    {
        // From here on the game is saved on the way out, also when Start reports false.
        if (m.Run(STEP_GAME_START))
        {
            m.Run(STEP_VSYNC);
            for (;;)
            {
                const bool alive = m.Run(STEP_REFRESH);
                if (!alive && !m.QuitFlag()) break;
                m.Run(STEP_AUDIO_REFRESH);
                m.Run(STEP_GAME_LOOP);
                if (m.QuitFlag()) break;
            }
        }
        m.Run(STEP_GAME_QUIT);
    }
    // The mixer and its worker go last of the modules, after every sound was released.
    static const eStartupStep kReleaseSteps[] = {
        STEP_GUI_RELEASE,         STEP_TXT_RELEASE,          STEP_RESOURCE_RELEASE,
        STEP_AUDIO_RELEASE,       STEP_FILESYS_RELEASE,      STEP_VIDEO_RELEASE,
        STEP_TEXTURE_HOOK_DELETE, STEP_SOUND_ENGINE_RELEASE, STEP_CLOSE_LOG};
    for (eStartupStep s : kReleaseSteps)
        m.Run(s);
    return 0;
}

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    cStartupModules modules;
    return RunQuandrix(modules);
}
