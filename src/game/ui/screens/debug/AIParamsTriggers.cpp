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
    {"AI_RISK", AI_RISK, 7},      {"AI_GREED", AI_GREED, 8},  {"AI_GUESS", AI_GUESS, 9},
    {"AI_ANSWER", AI_ANSWER, 10}, {"AI_LEVEL", AI_LEVEL, 11}, {"AI_BLUFF", AI_BLUFF, 12},
};

// SET_AI_DEBUG slots of the name edit and the first difficulty radio.
constexpr unsigned kNameSlot = 13;
constexpr unsigned kFirstDifficultySlot = 14;

// The difficulty keywords by value.
const char* const kDifficulties[] = {"EASY", "MEDIUM", "HARD"};

// The edit in a SET_AI_DEBUG slot, or null.
ctrl_edit* Edit(unsigned slot)
{
    return dynamic_cast<ctrl_edit*>(static_cast<control*>(SET_AI_DEBUG[slot]));
}

// The truncated whole number of a parameter (0 when it does not fit an int).
int WholeNumber(float v)
{
    if (!std::isfinite(v) || v >= 2147483520.0f || v <= -2147483520.0f) return 0;
    return (int)v;
}

// The number an edit holds (0 when it holds none or is missing).
float EditNumber(unsigned slot)
{
    ctrl_edit* e = Edit(slot);
    return e ? (float)atof(e->buffer) : 0.0f;
}

// The player the editor's avatar shows when it has computer parameters, else null.
tQuandrixPlayer* AvatarComputerPlayer()
{
    ctrl_animation* a = dynamic_cast<ctrl_animation*>(static_cast<control*>(CREATE_EDIT_PROFILE[3]));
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
    tQuandrixPlayer* p = GAME.players.edited;
    if (!p || !p->ai) return false;
    for (const tParamSlot& s : kParams)
        if (ctrl_edit* e = Edit(s.slot)) e->SetValue("%d", WholeNumber(p->ai->GetParameter(s.parameter)));
    if (ctrl_edit* e = Edit(kNameSlot)) e->SetValue("%s", p->GetName() ? p->GetName() : "");
    int difficulty = WholeNumber(p->ai->GetParameter(AI_DIFFICULTY));
    if (difficulty >= 0 && difficulty <= 2)
        if (ctrl_radiobut* r = dynamic_cast<ctrl_radiobut*>(
                static_cast<control*>(SET_AI_DEBUG[kFirstDifficultySlot + (unsigned)difficulty])))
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
        if (ctrl_edit* e = Edit(kNameSlot)) p->SetName(e->buffer);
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
    if (ctrl_edit* e = Edit(kNameSlot)) p->SetName(e->buffer);
    if (ctrl_text* t = dynamic_cast<ctrl_text*>(static_cast<control*>(CREATE_EDIT_PROFILE[8])))
        t->SetValue("%s", p->GetName() ? p->GetName() : "");
    return true;
}
