// Helpers shared by the menu windows' triggers.
#include "game/MenuCommon.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Res.h"
#include "engine/Txt.h"
#include "engine/Video.h"
#include "engine/ctrl_text.h"
#include "game/Game.h"
#include "platform/Win32.h"
#include "sound/Audio.h"

void RegisterMenuTable(const tMenuTrigger* table, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        GUI.AddTrigger(table[i].name, table[i].fn);
}

void MenuShow(control* c, bool show)
{
    if (!c)
        return;
    if (show)
        c->RemoveFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
    else
        c->AddFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
}

void MenuSetText(void** record, unsigned n, const char* value)
{
    // The value goes through "%s" so that percent signs in it are shown and not read as formats.
    // SetValue cuts it to 255 characters.
    if (ctrl_text* t = MenuCtrl<ctrl_text>(record, n))
        t->SetValue("%s", value ? value : "");
}

// The amount is negated as an unsigned number, so even the smallest long long does not overflow.
// For -1234567 the tail grows from ",567" to ",234,567", rest ends as 1 and the result is
// "-1,234,567".
const char* MenuCashConvert(long long amount)
{
    // The result stays valid only until the next call, which overwrites this buffer; copy it to
    // keep it.
    static char out[128];
    // The groups of three below the leading group, built from the right.
    unsigned long long rest = amount < 0 ? 0ull - (unsigned long long)amount : (unsigned long long)amount;
    std::string tail;
    while (rest >= 1000)
    {
        char group[8];
        // The padding keeps inner zeros: 1005 becomes "1,005".
        std::snprintf(group, sizeof group, ",%03u", (unsigned)(rest % 1000));
        tail.insert(0, group);
        rest /= 1000;
    }
    std::snprintf(out, sizeof out, amount < 0 ? "-%u%s" : "%u%s", (unsigned)rest, tail.c_str());
    return out;
}

void MenuFitTextToLineLen(ctrl_text* c)
{
    if (!c || !c->body)
        return;
    // The body must be loaded. A text 250 wide with line_len 200 is scaled to 0.8; one that fits
    // goes back to 1, which undoes an earlier shrinking.
    float width = c->text_value ? TXT.LineLength(c->text_value, c->fnt) : 0.0f;
    if (c->line_len > 0.0f && width > c->line_len)
        c->body->SetScale(c->line_len / width);
    else
        c->body->SetScale(1.0f);
}

const char* MenuFirstLine(const char* key)
{
    text* t = key ? TXT.FindTextKey(key) : nullptr;
    if (!t || !t->lines.First() || !t->lines.First()->value)
        return "";
    // The pointer refers to the line inside the text itself, so the caller must not free it.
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

// MenuPlaySound and MenuPlayEffect both go through this pointer, so replacing it redirects them
// and null silences them.
void (*MenuSoundPlayer)(const char* name, float volume) = PlayThroughAudio;

void MenuPlaySound(const char* name, float volume)
{
    if (MenuSoundPlayer)
        MenuSoundPlayer(name, volume);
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
    if (!sender)
        return nullptr;
    // The sender is only compared by address and not dereferenced, so an unknown pointer gives
    // null. The loops rely on a null entry at the end of each list.
    for (unsigned i = 0; GUI.screens[i]; ++i)
        if (GUI.screens[i] == sender)
            return GUI.screens[i];
    for (unsigned i = 0; GUI.windows[i]; ++i)
        if (GUI.windows[i] == sender)
            return GUI.windows[i];
    for (unsigned i = 0; GUI.groups[i]; ++i)
        if (GUI.groups[i] == sender)
            return GUI.groups[i];
    if (control* c = MenuSenderControl(sender))
        return c->parent;
    return nullptr;
}

control* MenuSenderControl(void* sender)
{
    if (!sender)
        return nullptr;
    for (unsigned i = 0; GUI.controls[i]; ++i)
        if (GUI.controls[i] == sender)
            return GUI.controls[i];
    return nullptr;
}

int MenuIntParam(const char* param, int fallback)
{
    if (!param || !*param)
        return fallback;
    char* end = nullptr;
    long v = std::strtol(param, &end, 10);
    // Text without a leading number gives the fallback, while "12abc" gives 12.
    if (end == param)
        return fallback;
    // The clamp also catches the extreme values strtol returns on overflow and keeps the cast to
    // int exact.
    if (v > 1000000L)
        v = 1000000L;
    if (v < -1000000L)
        v = -1000000L;
    return (int)v;
}
