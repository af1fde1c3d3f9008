// Slider, scroll, check and combo controls.
#pragma once

#include "engine/GUI.h"
#include "engine/Txt.h"

// Track states beyond the common ones.
enum
{
    TRACK_HOVER = 4,       // over the track (also while dragging)
    TRACK_HOVER_FIRST = 5, // over the first arrow
    TRACK_HOVER_SECOND = 6 // over the second arrow
};

// A value from 0 to 1 with a draggable thumb and two step arrows; the base of slider and scroll.
class ctrl_track : public control
{
  public:
    float value;               // 0 to 1
    float step;                // arrow step ("jump")
    object3D* thumb;           // part "point"
    object3D* first;           // first arrow: "left" (slider) or "up" (scroll); steps the value down
    object3D* second;          // second arrow: "right" (slider) or "down" (scroll); steps the value up
    float margin;              // end margin of the track ("unreach")
    gui_trigger* OnChange;     // the value was changed by the user
    gui_trigger* OnHoverStart; // the mouse came over the control
    gui_trigger* OnHoverEnd;   // hover or dragging ended

    // vertical: false for the slider (x axis, 0 at the left), true for the scroll (y axis, 0 at the top).
    explicit ctrl_track(bool vertical);
    // Frees the objects and trigger lists.
    ~ctrl_track() override;
    // Reads "unreach", "jump" and the triggers.
    void Init(TiXmlElement* e) override;
    // Places body, arrows (widening the track) and thumb.
    void ApplyPosToObjects() override;
    // Makes body, thumb and arrows.
    void Load() override;
    // Deletes them.
    void Release() override;
    // Switches the animations.
    void SetState(unsigned s) override;
    // Completes opening and closing.
    void RunIdle() override;
    // Hover, arrow presses, the start of dragging.
    bool RunIfSelect() override;
    // Dragging until the release.
    bool RunIfActive() override;
    // Back to idle; fires OnHoverEnd.
    void SetIdle() override;
    // Fires OnHoverStart.
    void SetSelect() override;
    // Draws body, arrows, thumb.
    void Draw() override;

    // Clamps v into 0..1; false when it equals the value; else stores it and moves the thumb. Fires nothing.
    bool SetValue(float v);
    // True for the scroll.
    bool IsVertical() const { return vertical; }

  protected:
    // Moves the thumb to the value's place on the (widened) track.
    void PlaceThumb();
    bool vertical; // the axis is y (scroll)
};

// A horizontal value control ("slider").
class ctrl_slider : public ctrl_track
{
  public:
    // Value 0, no step.
    ctrl_slider() : ctrl_track(false) {}
};

// A vertical value control, 0 at the top ("scroll").
class ctrl_scroll : public ctrl_track
{
  public:
    // Value 0, no step.
    ctrl_scroll() : ctrl_track(true) {}
};

// Check-box states beyond the common ones.
enum
{
    CHECK_HOVER = 4,        // unchecked, hovered
    CHECK_CHECKED = 5,      // checked
    CHECK_CHECKED_HOVER = 6 // checked, hovered
};

// A check box ("check").
class ctrl_check : public control
{
  public:
    bool checked;              // the box is checked
    object3D* mark;            // part "mark"
    gui_trigger* OnCheck;      // toggled by a click
    gui_trigger* OnHoverStart; // the mouse came over the box
    gui_trigger* OnHoverEnd;   // the mouse left the box

    // Unchecked.
    ctrl_check();
    // Frees the objects and trigger lists.
    ~ctrl_check() override;
    // Reads the triggers.
    void Init(TiXmlElement* e) override;
    // Places body and mark.
    void ApplyPosToObjects() override;
    // Makes body and mark.
    void Load() override;
    // Deletes them.
    void Release() override;
    // Switches the animations.
    void SetState(unsigned s) override;
    // Completes opening (into checked or unchecked) and closing.
    void RunIdle() override;
    // Hover; a click toggles.
    bool RunIfSelect() override;
    // Back to checked or unchecked; fires OnHoverEnd.
    void SetIdle() override;
    // Fires OnHoverStart.
    void SetSelect() override;
    // Draws body, mark.
    void Draw() override;
    // Stores the flag and shows it (while loaded and not closing); fires nothing.
    void SetValue(bool on);
};

// Combo state while its list is open.
constexpr unsigned COMBO_OPEN = 4;

// A drop-down choice among the lines of a text ("combo").
class ctrl_combo : public control
{
  public:
    unsigned selection;    // index of the chosen line
    object3D* list_obj;    // part "list"
    object3D* sel_obj;     // part "selection": the highlight bar of the open list
    text* text_value;      // the choices (a table text)
    font* fnt;             // font of the choices
    text_format format;    // halign, valign centre, spacing, lines = the text's line count
    vertex lpos;           // position of the list part relative to the control
    vertex body_anchor;    // where the chosen line is printed
    vertex list_anchor;    // where the open list's lines are printed
    gui_trigger* OnSelect; // a line was chosen in the open list

    // Selection 0, nothing else.
    ctrl_combo();
    // Frees the objects and trigger list.
    ~ctrl_combo() override;
    // Reads "lpos", "font", "text" (required), "spacing", "horizontal", "OnSelect".
    void Init(TiXmlElement* e) override;
    // Places body, list and selection bar.
    void ApplyPosToObjects() override;
    // Makes body, list and selection bar and the text anchors.
    void Load() override;
    // Deletes them.
    void Release() override;
    // A press opens the list (the combo becomes active).
    bool RunIfSelect() override;
    // The open list: hovering a line, choosing it, or closing on an outside press.
    bool RunIfActive() override;
    // Closes the list.
    void SetIdle() override;
    // Draws the body with the chosen line, and the open list.
    void Draw() override;

  private:
    // Height of one line: the font's line height x size x spacing.
    float LineStep() const;
    // Moves the selection bar to a line of the open list.
    void PlaceBar(unsigned line);
};
