// The menu side's triggers and their registration.
#include "game/ui/screens/menu/MenuTriggers.h"
#include "game/ui/TriggerTable.h"

#include <cstring>

#include "engine/GUI.h"
#include "game/profile/Game.h"
#include "game/profile/GameMusic.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/controls/ctrl_animation.h"
#include "sound/Audio.h"

char WindowAfterEditPlayer[64] = "";
char MultiplayerWindow[64] = "";

namespace
{
// The menu triggers that exist, under their registered names.
const tTriggerEntry kMenuTriggers[] = {
    {"LoadGameData", LoadGameData},
    {"CloseWindow", CloseWindow},
    {"OpenWindow", OpenWindow},
    {"ChangeWindow", ChangeWindow},
    {"ChangeScreen", ChangeScreen},
    {"QuitGame", QuitGame},
    {"MusicFadeOut", MusicFadeOut},
    {"SetActiveControl", SetActiveControl},
    {"PlaySound", PlaySoundA},
    {"PlayMusic", static_cast<bool (*)(void*, const char*)>(PlayMusic)},
    {"StopSounds", StopSounds},
    {"InitMenuScreen", InitMenuScreen},
    {"EnableCloseExitMainMenu", EnableCloseExitMainMenu},
    {"EnableOpenExitMainMenu", EnableOpenExitMainMenu},
    {"OpenExitMainMenu", OpenExitMainMenu},
    {"CloseExitMainMenuWindow", CloseExitMainMenuWindow},
    {"ExitNVO", ExitNVO},
    {"ExitQuandrixLogo", ExitQuandrixLogo},
    {"OnOpenIntroQuandrix", OnOpenIntroQuandrix},
};

// The environment a trigger's sender belongs to: the sender itself when it is a screen or window
// of the GUI, the parent of a control of the GUI, else null (OnStart has no sender).
group* SenderEnvironment(void* sender)
{
    if (!sender) return nullptr;
    for (unsigned i = 0; GUI.screens[i]; ++i)
        if (GUI.screens[i] == sender) return GUI.screens[i];
    for (unsigned i = 0; GUI.windows[i]; ++i)
        if (GUI.windows[i] == sender) return GUI.windows[i];
    for (unsigned i = 0; GUI.controls[i]; ++i)
        if (GUI.controls[i] == sender) return GUI.controls[i]->parent;
    return nullptr;
}

// Plays animation 0 looped, without blending, on an avatar slot (when it holds an avatar).
void LoopFirstAnimation(void** record, unsigned n)
{
    if (ctrl_animation* a = SlotAs<ctrl_animation>(record, n)) a->SetAnimation(0, 1, true);
}

// Plays a sound once at the sound-effect volume.
void PlayEffect(const char* name)
{
    AUDIO.PlaySoundA(name, GAME.settings.Get(0), 0);
}
} // namespace

void LoadMenuTriggers()
{
    AddTriggerTable(kMenuTriggers);
}

unsigned MenuTriggerCount()
{
    return sizeof kMenuTriggers / sizeof kMenuTriggers[0];
}

bool ChangeScreen(void*, const char* screen_name)
{
    GUI.ChangeScreen(screen_name);
    return true;
}

bool ChangeWindow(void*, const char* window_name)
{
    GUI.ChangeActiveWindow(window_name);
    return true;
}

bool OpenWindow(void*, const char* window_name)
{
    GUI.OpenWindow(window_name);
    return true;
}

bool CloseWindow(void*, const char*)
{
    GUI.CloseActiveWindow();
    return true;
}

bool SetActiveControl(void* sender, const char* control_name)
{
    // Without an environment (an OnStart sender) there is nothing to search.
    if (group* env = SenderEnvironment(sender))
        if (control* c = env->FindControl(control_name)) GUI.SetActiveControl(c);
    return true;
}

bool QuitGame(void*, const char*)
{
    GAME.quit = 1;
    return true;
}

bool MusicFadeOut(void*, const char*)
{
    return true;
}

bool PlaySoundA(void*, const char* sound_name)
{
    PlayEffect(sound_name);
    return true;
}

bool PlayMusic(void*, const char* music_name)
{
    PlayMusic(music_name, true);
    return true;
}

bool OnOpenIntroQuandrix(void*, const char* music_name)
{
    PlayMusic(music_name, false);
    return true;
}

bool StopSounds(void*, const char*)
{
    if (GAME.music && AUDIO.ValidateSound(GAME.music)) GAME.music->Stop();
    AUDIO.TerminateExistingSounds();
    GAME.music = nullptr;
    return true;
}

bool LoadGameData(void*, const char*)
{
    if (!GAME.LoadData())
        GameLog("The game data (characters, avatar textures or trophy definitions) did not load completely.");
    return true;
}

bool ExitNVO(void*, const char*)
{
    LockSlot(INTRO_QAX_LOGO, slot::INTRO_QAX_LOGO::SKIP, true);
    GUI.ChangeScreen("INTRO_QUANDRIX2_LOGO");
    return true;
}

bool ExitQuandrixLogo(void*, const char*)
{
    TimerStop(INTRO_QUANDRIX2_LOGO, slot::INTRO_QUANDRIX2_LOGO::TIMER);
    LockSlot(INTRO_QUANDRIX2_LOGO, slot::INTRO_QUANDRIX2_LOGO::SKIP, true);
    GUI.ChangeScreen("MENU");
    return true;
}

bool InitMenuScreen(void*, const char*)
{
    LoopFirstAnimation(MAIN_MENU, slot::MAIN_MENU::AVATAR);
    LoopFirstAnimation(CREATE_EDIT_PROFILE, slot::CREATE_EDIT_PROFILE::AVATAR);
    if (GAME.players.GetNoPlayers(0) > 0)
    {
        if (GUI.changes.empty()) GUI.OpenWindow("MAIN_MENU");
        return true;
    }
    std::strcpy(WindowAfterEditPlayer, "MAIN_MENU");
    GUI.OpenWindow("ENTER_YOUR_NAME");
    return true;
}

bool EnableCloseExitMainMenu(void*, const char*)
{
    GAME.popup_may_close = 1;
    return true;
}

bool EnableOpenExitMainMenu(void*, const char*)
{
    GAME.exit_menu_may_open = 1;
    return true;
}

bool OpenExitMainMenu(void*, const char*)
{
    if (!GAME.exit_menu_may_open) return true;
    PlayEffect("UI_MENU_INR_BUT_SEL");
    GUI.OpenWindow("EXIT_MAIN_MENU");
    GAME.popup_may_close = 0;
    // The popup is open now: a second request must not stack it over itself.
    GAME.exit_menu_may_open = 0;
    return true;
}

bool CloseExitMainMenuWindow(void*, const char*)
{
    if (!GAME.popup_may_close) return true;
    PlayEffect("UI_MENU_INR_BUT_SEL");
    GUI.CloseActiveWindow();
    GAME.exit_menu_may_open = 0;
    // The popup is closing: a second request must not close the main menu under it.
    GAME.popup_may_close = 0;
    TimerStart(MAIN_MENU, slot::MAIN_MENU::EXIT_REOPEN_DELAY);
    return true;
}
