// Static, multi-element and button controls.
#pragma once

#include "engine/GUI.h"

// An animated 3D object ("static").
class ctrl_static : public control
{
  public:
    float anim_speed;        // frames per second of the body's animations (0: reference frame time)
    gui_trigger* OnOpenEnd;  // fired when "open" has ended
    gui_trigger* OnCloseEnd; // fired when "close" has ended

    // Defaults: speed 0, no triggers.
    ctrl_static();
    // Frees the objects and trigger lists.
    ~ctrl_static() override;
    // Reads "anim_speed", "OnOpenEnd", "OnCloseEnd".
    void Init(TiXmlElement* e) override;
    // Makes the body.
    void Load() override;
    // Deletes the body.
    void Release() override;
    // Switches the body's animation (stored as pending while not loaded).
    void SetState(unsigned s) override;
    // Completes opening and closing.
    void RunIdle() override;
    // Draws the body.
    void Draw() override;
};

// A body with numbered element objects animated together ("multielems").
class ctrl_multielems : public control
{
  public:
    array<object3D*> elements; // element objects "element_1" ... "element_n"
    gui_trigger* OnOpenEnd;    // fired when the body's "open" has ended

    // No elements, no trigger.
    ctrl_multielems();
    // Frees the objects and trigger list.
    ~ctrl_multielems() override;
    // Reads "elements" (required) and "OnOpenEnd".
    void Init(TiXmlElement* e) override;
    // Places the body and every element.
    void ApplyPosToObjects() override;
    // Makes the body and elements.
    void Load() override;
    // Deletes the body and elements (the array is kept).
    void Release() override;
    // Switches the body's and the elements' animations.
    void SetState(unsigned s) override;
    // Completes opening and closing on the body.
    void RunIdle() override;
    // Draws the body, then the elements.
    void Draw() override;
};

// Button states beyond the common ones.
enum
{
    BUTTON_INACTIVE = 4,    // disabled
    BUTTON_HOVER_START = 5, // hover starting
    BUTTON_HOVER = 6,       // hovered
    BUTTON_HOVER_END = 7,   // hover ending
    BUTTON_PRESSED = 8      // pressed (active)
};

// A push button with hover and press animations ("button").
class ctrl_button : public control
{
  public:
    object3D* extra;           // part "extra"
    object3D* highlight;       // part "highlight"
    vertex highlight_scale;    // scale factors of the highlight part
    gui_trigger* OnPress;      // the left button was released over the pressed button
    gui_trigger* OnHoverStart; // the mouse came over the button
    gui_trigger* OnHoverEnd;   // the button left the hovered or pressed condition

    // Highlight scale (1, 1, 1), no triggers.
    ctrl_button();
    // Frees the objects and trigger lists.
    ~ctrl_button() override;
    // Reads "highlight", "OnPress", "OnHoverStart", "OnHoverEnd".
    void Init(TiXmlElement* e) override;
    // Places body, highlight and extra.
    void ApplyPosToObjects() override;
    // Makes body, highlight and extra.
    void Load() override;
    // Deletes them.
    void Release() override;
    // Switches the animations (stored as pending while not loaded).
    void SetState(unsigned s) override;
    // Completes opening, closing and hover ending.
    void RunIdle() override;
    // Hover and press.
    bool RunIfSelect() override;
    // Waits for the release over the body.
    bool RunIfActive() override;
    // Hover ending.
    void SetIdle() override;
    // Fires OnHoverStart.
    void SetSelect() override;
    // Draws extra, highlight, body.
    void Draw() override;
    // Enables (state 0, selectable) or disables (state 4, not selectable) the button.
    void Activate(bool on);
};
