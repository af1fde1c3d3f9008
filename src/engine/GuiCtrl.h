// Small helpers the standard controls share: animation switches, ended tests, trigger firing.
#pragma once

#include "engine/GUI.h"
#include "engine/Input.h"
#include "engine/Res.h"

// Starts an animation on an object that may be missing.
inline void CtrlAnim(object3D* o, const char* anim, unsigned mode, float fps = 0.0f)
{
    if (o) o->SetAnimation(anim, mode, fps);
}

// Hides an object (no animation: it draws nothing and is stopped).
inline void CtrlHide(object3D* o)
{
    if (o) o->SetAnimation(nullptr, ANIM_STATIC, 0.0f);
}

// True when the object has stopped (a missing object counts as ended).
inline bool CtrlEnded(const object3D* o)
{
    return !o || o->stopped;
}

// True when the object exists and has a model.
inline bool CtrlHasModel(const object3D* o)
{
    return o && o->model;
}

// Draws an object that may be missing.
inline void CtrlDraw(object3D* o)
{
    if (o) o->Draw();
}

// Deletes an object and nulls the pointer.
inline void CtrlDelete(object3D*& o)
{
    delete o;
    o = nullptr;
}

// Fires a trigger list that may be missing (a control that was never initialised has none).
inline bool CtrlFire(gui_trigger* t, void* sender)
{
    return t ? t->Execute(sender) : true;
}

// True when the left mouse button has the given key state this frame.
inline bool MouseLeft(int key_state)
{
    return INPUT[INPUT_MOUSE_BUTTON1] == key_state;
}

// Keyword tables of the controls' attributes.
extern const char* HorizontalAlignmentStr[];
extern const char* VerticalAlignmentStr[];
extern const char* EditStylesStr[];
