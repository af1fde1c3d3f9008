// The program's start-up, main loop and shutdown as one sequence over replaceable steps, so that the
// order and the failure paths can be run without a window (WinMain runs it over the real modules).
#pragma once

#include <cstdint>

class control;

// The log stream (declared with its writers in game/core/GameLog.h).
// The window size requested at start-up, from settings 3 and 4.
extern uint32_t WindowWidth;
extern uint32_t WindowHeight;
// The GUI description's control factory: the 25 tags of the game, null for any other tag.
control* NewControl(const char* tag);

// The steps of start-up, the main loop and shutdown.
enum eStartupStep
{
    STEP_USER_FOLDER,          // the user-file folder becomes the game's save path (read-only or not)
    STEP_OPEN_LOG,             // "log.txt" opened in the state folder; alerts and fatal signals logged
    STEP_FILESYS_INIT,         // the start-up file "Quandrix.xml"
    STEP_GAME_LOAD,            // settings, computer players and profiles
    STEP_LOAD_PROBLEMS,        // tells the player once what the load refused, and a read-only save folder
    STEP_SET_MODE,             // window size from the settings, the display mode, the log's start line
    STEP_TEXTURE_HOOK,         // the character system's texture hook
    STEP_VIDEO_CREATE,         // the GL window
    STEP_AUDIO_INIT,           // the sound definitions
    STEP_RESOURCE_INIT,        // the resource cache
    STEP_TXT_LOAD,             // the text table
    STEP_JOYSTICK_INIT,        // the joystick (nothing here)
    STEP_REGISTER_TRIGGERS,    // the trigger tables
    STEP_GUI_LOAD,             // the GUI description
    STEP_GUI_ELEMENTS,         // binding of the GUI element records
    STEP_FRAME_TIME,           // reference frame time 1/35 s
    STEP_VIDEO_ACTIVATE,       // video active, window resized
    STEP_INIT_CURSOR,          // the arrow cursor
    STEP_GAME_START,           // default high scores, play time zeroed
    STEP_VSYNC,                // vertical sync from setting 7
    STEP_REFRESH,              // main loop: one frame; false on a platform quit request
    STEP_AUDIO_REFRESH,        // main loop: finished sounds released, streams refilled
    STEP_GAME_LOOP,            // main loop: the game's per-pass step
    STEP_GAME_QUIT,            // shutdown: save, free the avatar textures
    STEP_GUI_RELEASE,          // shutdown: the GUI
    STEP_TXT_RELEASE,          // shutdown: the text table
    STEP_RESOURCE_RELEASE,     // shutdown: the resource cache
    STEP_AUDIO_RELEASE,        // shutdown: live sounds and definitions
    STEP_SOUND_ENGINE_RELEASE, // shutdown: the mixer and its worker
    STEP_FILESYS_RELEASE,      // shutdown: the file table and archive
    STEP_VIDEO_RELEASE,        // shutdown: the GL context
    STEP_TEXTURE_HOOK_DELETE,  // shutdown: the texture hook
    STEP_CLOSE_LOG,            // shutdown: the log's stop line, then "log.txt" closed
    STEP_COUNT                 // number of steps
};

// The name of a step (for tests and messages).
const char* StartupStepName(eStartupStep step);

// The modules behind the steps. The default runs the real ones.
class cStartupModules
{
  public:
    virtual ~cStartupModules() = default;
    // Runs one step; false when a module failed to start (or, for STEP_REFRESH, on a quit request,
    // and for STEP_GAME_START, when the game did not start).
    virtual bool Run(eStartupStep step);
    // The failed module's error text, shown in the "Error" box.
    virtual const char* ErrorText(eStartupStep step);
    // Whether the game's quit flag is set.
    virtual bool QuitFlag();
    // Shows a message box with one OK button.
    virtual void MessageBox(const char* text, const char* caption);
};

// Start-up, main loop and shutdown over the given modules; returns 0.
int RunQuandrix(cStartupModules& modules);
