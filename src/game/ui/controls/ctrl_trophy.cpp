// A trophy model shown in its won or not-won look.
#include "game/ui/controls/ctrl_trophy.h"

#include "engine/GuiCtrl.h"

#include <tinyxml.h>

ctrl_trophy::ctrl_trophy() : OnSelect(nullptr), OnIdle(nullptr), dist(), not_won(1) {}

ctrl_trophy::~ctrl_trophy()
{
    CtrlDelete(body);
    delete OnSelect;
    delete OnIdle;
}

void ctrl_trophy::Init(TiXmlElement* e)
{
    delete OnSelect;
    delete OnIdle;
    OnSelect = ReadTrigger(e, "OnSelect");
    OnIdle = ReadTrigger(e, "OnIdle");
    dist = e->Attribute("dist");
}

void ctrl_trophy::Load()
{
    CtrlDelete(body);
    body = MakePart("body");
    body->SetScale(scale);
    ApplyPosToObjects();
}

void ctrl_trophy::Release()
{
    CtrlDelete(body);
}

void ctrl_trophy::SetState(unsigned s)
{
    switch (s)
    {
    case CTRL_STATE_IDLE:
    case CTRL_STATE_OPENING:
        if (not_won == 0)
            CtrlAnim(body, "idle", ANIM_ONCE);
        else if (not_won == 1)
            CtrlAnim(body, "inactive", ANIM_ONCE);
        state = CTRL_STATE_IDLE;
        break;
    case CTRL_STATE_CLOSING:
        state = CTRL_STATE_CLOSED;
        break;
    default:
        state = s;
        break;
    }
}

bool ctrl_trophy::RunIfSelect()
{
    return true;
}

bool ctrl_trophy::RunIfActive()
{
    return true;
}

void ctrl_trophy::SetIdle()
{
    // A trophy that is opening, closing or closed keeps its state, so its environment still closes.
    if (state < CTRL_STATE_OPENING || state > CTRL_STATE_CLOSED) SetState(CTRL_STATE_IDLE);
    CtrlFire(OnIdle, this);
}

void ctrl_trophy::SetSelect()
{
    CtrlFire(OnSelect, this);
}

void ctrl_trophy::Draw()
{
    CtrlDraw(body);
}

void ctrl_trophy::Activate(unsigned flag)
{
    not_won = flag;
    // A closing or closed trophy only keeps the look for its next opening.
    if (IsLoaded() && (state < CTRL_STATE_OPENING || state > CTRL_STATE_CLOSED)) SetState(CTRL_STATE_IDLE);
}
