// A 3D picture with five looks and hover and press triggers.
#include "game/ui/controls/ctrl_picture.h"

#include "engine/GuiCtrl.h"
#include "engine/Utils.h"

#include <tinyxml.h>

#include <cstdlib>

const char* PictureStatesStr[] = {"idle", "active", "inactive", "disabled", "lost", nullptr};

namespace
{
// Number of looks.
constexpr unsigned PICTURE_LOOKS = 5;

// True while the control is opening, closing or closed: hovering leaves it alone.
bool InTransition(unsigned state)
{
    return state >= CTRL_STATE_OPENING && state <= CTRL_STATE_CLOSED;
}
} // namespace

ctrl_picture::ctrl_picture()
    : OnPress(nullptr), OnHoverStart(nullptr), OnHoverEnd(nullptr), fnt(nullptr), format(),
      picture_state(PICTURE_IDLE)
{
}

ctrl_picture::~ctrl_picture()
{
    CtrlDelete(body);
    delete OnPress;
    delete OnHoverStart;
    delete OnHoverEnd;
}

void ctrl_picture::Init(TiXmlElement* e)
{
    delete OnPress;
    delete OnHoverStart;
    delete OnHoverEnd;
    OnPress = ReadTrigger(e, "OnPress");
    OnHoverStart = ReadTrigger(e, "OnHoverStart");
    OnHoverEnd = ReadTrigger(e, "OnHoverEnd");
    if (const char* f = e->Attribute("font"))
    {
        fnt = TXT.FindFont(f);
        if (!fnt) LogProblem("names an unknown font", f);
    }
    if (const char* h = e->Attribute("horizontal"))
        format.halign = (unsigned char)CheckStringValue(h, HorizontalAlignmentStr);
    if (const char* v = e->Attribute("vertical"))
        format.valign = (unsigned char)CheckStringValue(v, VerticalAlignmentStr);
    if (const char* s = e->Attribute("spacing")) format.spacing = (float)std::atof(s);
}

void ctrl_picture::Load()
{
    CtrlDelete(body);
    body = MakePart("body");
    body->SetScale(StdScale());
    body->rot = rot;
    ApplyPosToObjects();
}

void ctrl_picture::Release()
{
    CtrlDelete(body);
}

void ctrl_picture::SetState(unsigned s)
{
    switch (s)
    {
    case CTRL_STATE_IDLE:
    case CTRL_STATE_OPENING:
        // A picture has no opening: it shows its look and is idle at once.
        if (picture_state < PICTURE_LOOKS) CtrlAnim(body, PictureStatesStr[picture_state], ANIM_LOOP);
        state = CTRL_STATE_IDLE;
        break;
    case CTRL_STATE_CLOSING:
        state = CTRL_STATE_CLOSED;
        break;
    case PICTURE_STATE_HOVER:
        if (picture_state == PICTURE_INACTIVE)
        {
            // A model without "hover_inactive" keeps its current look; "hover" only when there is none.
            CtrlAnim(body, "hover_inactive", ANIM_LOOP);
            if (body && !body->anim) body->SetAnimation("hover", ANIM_LOOP, 0.0f);
        }
        else
            CtrlAnim(body, "hover", ANIM_LOOP);
        state = PICTURE_STATE_HOVER;
        break;
    default:
        state = s;
        break;
    }
}

bool ctrl_picture::RunIfSelect()
{
    if (MouseLeft(KEY_PRESSED)) CtrlFire(OnPress, this);
    return true;
}

void ctrl_picture::SetIdle()
{
    // Going back to the look would reopen a picture whose environment is closing.
    if (InTransition(state)) return;
    SetState(CTRL_STATE_IDLE);
    CtrlFire(OnHoverEnd, this);
}

void ctrl_picture::SetSelect()
{
    if (InTransition(state)) return;
    SetState(PICTURE_STATE_HOVER);
    CtrlFire(OnHoverStart, this);
}

void ctrl_picture::Draw()
{
    CtrlDraw(body);
}

void ctrl_picture::SetPictureState(unsigned p)
{
    picture_state = p;
    // A closing or closed picture only keeps the look for its next opening.
    if (IsLoaded() && !InTransition(state)) SetState(CTRL_STATE_IDLE);
}
