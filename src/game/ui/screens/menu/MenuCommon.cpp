// Helpers shared by the menu windows' triggers.
#include "game/ui/screens/menu/MenuCommon.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Res.h"
#include "engine/Txt.h"
#include "engine/Video.h"
#include "engine/ctrl_text.h"
#include "game/profile/Game.h"
#include "game/play/GamePlay.h"
#include "platform/Win32.h"
#include "sound/Audio.h"

// Gives the menu windows' trigger code its shared plumbing. Sounds go from MenuPlayEffect, which
// adds the effect volume from the settings, through MenuPlaySound to the replaceable
// MenuSoundPlayer. Sender lookups compare the untyped pointer with the GUI's own lists before
// using it as an object, and MenuSenderEnvironment falls back on MenuSenderControl.
void RegisterMenuTable(const tMenuTrigger* table, size_t count)
{
    AddTriggerTable(table, count);
}

const char* MenuCashConvert(long long amount)
{
    // Clamping comes before the cast, so 3000000000 becomes 2147483647 instead of wrapping to a
    // negative amount.
    int clamped = amount > INT_MAX ? INT_MAX : amount < INT_MIN ? INT_MIN : (int)amount;
    return cGamePlay::CashConvert(clamped);
}

void MenuFitTextToLineLen(ctrl_text* c)
{
    cGamePlay::ScaleCtrlTextToLineLen(c, 1.0f, 1.0f);
}

const char* MenuFirstLine(const char* key)
{
    text* t = key ? TXT.FindTextKey(key) : nullptr;
    if (!t || !t->lines.First() || !t->lines.First()->value) return "";
    return t->lines.First()->value;
}

namespace
{
// The default sound player: the sound manager, once.
void PlayThroughAudio(const char* name, float volume)
{
    AUDIO.PlaySoundA(name, volume, 0);
}
} // namespace

void (*MenuSoundPlayer)(const char* name, float volume) = PlayThroughAudio;

void MenuPlaySound(const char* name, float volume)
{
    // A null player simply silences these sounds.
    if (MenuSoundPlayer) MenuSoundPlayer(name, volume);
}

void MenuPlayEffect(const char* name)
{
    MenuPlaySound(name, GAME.settings.Get(SETTING_SOUND_VOLUME));
}

void MenuErrorBox(const char* message)
{
    MessageBoxA(VIDEO.window, message, "ERROR!", MB_OK);
}

group* MenuSenderEnvironment(void* sender)
{
    if (!sender) return nullptr;
    // Each GUI list ends with a null pointer, which stops its loop.
    for (unsigned i = 0; GUI.screens[i]; ++i)
        if (GUI.screens[i] == sender) return GUI.screens[i];
    for (unsigned i = 0; GUI.windows[i]; ++i)
        if (GUI.windows[i] == sender) return GUI.windows[i];
    for (unsigned i = 0; GUI.groups[i]; ++i)
        if (GUI.groups[i] == sender) return GUI.groups[i];
    if (control* c = MenuSenderControl(sender)) return c->parent;
    return nullptr;
}

control* MenuSenderControl(void* sender)
{
    if (!sender) return nullptr;
    for (unsigned i = 0; GUI.controls[i]; ++i)
        if (GUI.controls[i] == sender) return GUI.controls[i];
    return nullptr;
}

int MenuIntParam(const char* param, int fallback)
{
    if (!param || !*param) return fallback;
    char* end = nullptr;
    long v = std::strtol(param, &end, 10);
    // Text without leading digits gives the fallback, while "12abc" gives 12.
    if (end == param) return fallback;
    // The limits apply while the value is still a long, so the cast to int cannot overflow.
    if (v > 1000000L) v = 1000000L;
    if (v < -1000000L) v = -1000000L;
    return (int)v;
}
