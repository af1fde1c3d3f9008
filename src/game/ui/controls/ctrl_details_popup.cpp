// A 3D body that starts hidden and is shown by the game's triggers.
#include "game/ui/controls/ctrl_details_popup.h"

#include "engine/GuiCtrl.h"

ctrl_details_popup::ctrl_details_popup() = default;

ctrl_details_popup::~ctrl_details_popup()
{
    CtrlDelete(body);
}

void ctrl_details_popup::Load()
{
    CtrlDelete(body);
    body = MakePart("body");
    body->SetScale(StdScale());
    body->SetAnimation("idle", ANIM_ONCE, 0.0f);
    ApplyPosToObjects();
    // Seen only when a trigger shows it.
    AddFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
}

void ctrl_details_popup::Release()
{
    CtrlDelete(body);
}

void ctrl_details_popup::Draw()
{
    CtrlDraw(body);
}
