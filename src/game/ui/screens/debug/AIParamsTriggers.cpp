// The computer-player parameters window's triggers.
#include "game/ui/screens/debug/AIParamsWindow.h"
#include "game/ui/TriggerTable.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/GUI.h"
#include "engine/ctrl_list.h"
#include "engine/ctrl_text.h"
#include "game/profile/Game.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/ui/SlotHelpers.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_animation.h"

namespace
{
// The window's triggers under their registered names.
const tTriggerEntry kAIParamsTriggers[] = {
    {"OpenDebugAI", OpenDebugAI},
    {"EditAIParam", EditAIParam},
    {"SaveDebugAIParams", SaveDebugAIParams},
};

// A parameter keyword and the edit slot that holds it.
struct tParamSlot
{
    const char* keyword; // EditAIParam's parameter text
    int parameter;       // computer-player parameter index
    unsigned slot;       // SET_AI_DEBUG slot of its edit
};

// The six numeric parameters (level and bluff sit in swapped slots).
const tParamSlot kParams[] = {
    {"AI_RISK", AI_RISK, slot::SET_AI_DEBUG::RISK},    {"AI_GREED", AI_GREED, slot::SET_AI_DEBUG::GREED},
    {"AI_GUESS", AI_GUESS, slot::SET_AI_DEBUG::GUESS}, {"AI_ANSWER", AI_ANSWER, slot::SET_AI_DEBUG::ANSWER},
    {"AI_LEVEL", AI_LEVEL, slot::SET_AI_DEBUG::LEVEL}, {"AI_BLUFF", AI_BLUFF, slot::SET_AI_DEBUG::BLUFF},
};

// The difficulty keywords by value, one radio each.
const char* const kDifficulties[] = {"EASY", "MEDIUM", "HARD"};
static_assert(sizeof kDifficulties / sizeof kDifficulties[0] == slot::SET_AI_DEBUG::DIFFICULTY_COUNT,
              "one difficulty radio per keyword");

// The edit in a SET_AI_DEBUG slot, or null.
ctrl_edit* Edit(unsigned slot)
{
    return SlotAs<ctrl_edit>(SET_AI_DEBUG, slot);
}

// The truncated whole number of a parameter (0 when it does not fit an int).
int WholeNumber(float v)
{
    if (!std::isfinite(v) || v >= 2147483520.0f || v <= -2147483520.0f) return 0;
    return (int)v;
}

// A parameter as its edit shows it: "%g", so that a fraction survives opening and saving again
// (a value that is no number shows as 0).
void ShowParameter(ctrl_edit* e, float v)
{
    e->SetValue("%g", std::isfinite(v) ? (double)v : 0.0);
}

// The number an edit holds (0 when it holds none or is missing).
float EditNumber(unsigned slot)
{
    ctrl_edit* e = Edit(slot);
    return e ? (float)atof(e->buffer) : 0.0f;
}

// The one player the window edits: the computer player the editor's avatar shows (the editor's
// temporary copy, which the editor's finish commits), else null.
tQuandrixPlayer* AvatarComputerPlayer()
{
    ctrl_animation* a = SlotAs<ctrl_animation>(CREATE_EDIT_PROFILE, slot::CREATE_EDIT_PROFILE::AVATAR);
    if (!a || !a->player || !a->player->ai) return nullptr;
    return a->player;
}
} // namespace

void LoadAIParamsTriggers()
{
    AddTriggerTable(kAIParamsTriggers);
}

unsigned AIParamsTriggerCount()
{
    return sizeof kAIParamsTriggers / sizeof kAIParamsTriggers[0];
}

bool OpenDebugAI(void*, const char*)
{
    tQuandrixPlayer* p = AvatarComputerPlayer();
    if (!p) return false;
    for (const tParamSlot& s : kParams)
        if (ctrl_edit* e = Edit(s.slot)) ShowParameter(e, p->ai->GetParameter(s.parameter));
    if (ctrl_edit* e = Edit(slot::SET_AI_DEBUG::NAME)) e->SetValue("%s", p->GetName() ? p->GetName() : "");
    int difficulty = WholeNumber(p->ai->GetParameter(AI_DIFFICULTY));
    if (difficulty >= 0 && difficulty < (int)slot::SET_AI_DEBUG::DIFFICULTY_COUNT)
        if (ctrl_radiobut* r =
                SlotAs<ctrl_radiobut>(SET_AI_DEBUG, slot::SET_AI_DEBUG::DIFFICULTY + (unsigned)difficulty))
            r->Select(true);
    return true;
}

bool EditAIParam(void*, const char* name)
{
    tQuandrixPlayer* p = AvatarComputerPlayer();
    if (!p) return false;
    if (!name) return true;
    for (const tParamSlot& s : kParams)
        if (!strcmp(name, s.keyword))
        {
            p->ai->SetParameter(s.parameter, EditNumber(s.slot));
            return true;
        }
    if (!strcmp(name, "AI_NAME"))
    {
        if (ctrl_edit* e = Edit(slot::SET_AI_DEBUG::NAME)) p->SetName(e->buffer);
        return true;
    }
    for (int d = 0; d < 3; ++d)
        if (!strcmp(name, kDifficulties[d])) p->ai->SetParameter(AI_DIFFICULTY, (float)d);
    return true;
}

bool SaveDebugAIParams(void*, const char*)
{
    tQuandrixPlayer* p = AvatarComputerPlayer();
    if (!p) return false;
    for (const tParamSlot& s : kParams)
        p->ai->SetParameter(s.parameter, EditNumber(s.slot));
    if (ctrl_edit* e = Edit(slot::SET_AI_DEBUG::NAME)) p->SetName(e->buffer);
    SetSlotText(CREATE_EDIT_PROFILE, slot::CREATE_EDIT_PROFILE::NAME, p->GetName());
    return true;
}
