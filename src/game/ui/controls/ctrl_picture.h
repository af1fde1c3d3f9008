// A 3D picture with five looks (idle, active, inactive, disabled, lost) and hover and press triggers.
#pragma once

#include "engine/GUI.h"
#include "engine/Txt.h"

// Looks of a picture.
enum
{
    PICTURE_IDLE = 0,     // "idle"
    PICTURE_ACTIVE = 1,   // "active"
    PICTURE_INACTIVE = 2, // "inactive"
    PICTURE_DISABLED = 3, // "disabled"
    PICTURE_LOST = 4      // "lost"
};

// Picture control state beyond the common ones.
enum
{
    PICTURE_STATE_HOVER = 4 // the mouse is over the picture
};

// Animation names of the five looks, by picture state.
extern const char* PictureStatesStr[];

// A picture: calendar day cells and trophy frames ("picture").
class ctrl_picture : public control
{
  public:
    gui_trigger* OnPress;      // the left button was pressed over the picture
    gui_trigger* OnHoverStart; // the mouse came over the picture
    gui_trigger* OnHoverEnd;   // the mouse left the picture
    font* fnt;                 // "font" (read and kept; the picture prints nothing)
    text_format format;        // "horizontal", "vertical", "spacing" (read and kept)
    unsigned picture_state;    // current look, PICTURE_*

    // Look idle, no triggers, no font.
    ctrl_picture();
    // Frees the body and the trigger lists.
    ~ctrl_picture() override;
    // Reads the triggers, the font and the format.
    void Init(TiXmlElement* e) override;
    // Makes the body (scaled, turned, placed); no animation yet.
    void Load() override;
    // Deletes the body.
    void Release() override;
    // 0/1 show the look and become idle, 2 closes at once, 4 shows the hover look.
    void SetState(unsigned s) override;
    // Fires the press triggers on a left-button press; never becomes active.
    bool RunIfSelect() override;
    // Hover ends: idle look and the hover-end triggers (not while opening, closing or closed).
    void SetIdle() override;
    // Hover begins: hover look and the hover-start triggers (not while opening, closing or closed).
    void SetSelect() override;
    // Draws the body.
    void Draw() override;
    // Changes the look; shown at once when loaded and open, else at the next opening.
    void SetPictureState(unsigned p);
};
