// The category reveal: at the start of rounds 1 and 2 the six category names are shown one after
// the other on the control's body; each holds, then slides out to the left while the round's slide
// comes in from the right. After the sixth name the control fires its end trigger and closes.
#pragma once

#include "engine/GUI.h"
#include "engine/Txt.h"

// Number of category names the control shows.
constexpr int CATEGSCROLL_CATEGORIES = 6;
// Distance a name and a slide travel in one move: one virtual screen width.
constexpr float CATEGSCROLL_TRAVEL = 2.6666665f;
// Where a slide waits before it comes in: this far to the right of the control.
constexpr float CATEGSCROLL_SLIDE_START = 2.6666f;

// Reveal states (ctrl_categscroll::SetCategScrollState).
enum
{
    CATEGSCROLL_WAIT = 0, // the slide rests at the control's place
    CATEGSCROLL_SHOW = 1, // the name stands still
    CATEGSCROLL_MOVE = 2  // the name slides out, the slide comes in
};

// The round number of the running game, asked when the control opens (by default GAMEPLAY's round;
// null: the slide stays as it is).
extern int (*CategScrollRound)();

// Keyword tables of the alignment attributes: "left", "center", "right" and "top", "center", "bottom".
extern const char* mmgHorizontalAlignmentStr[];
extern const char* mmgVerticalAlignmentStr[];

// The category reveal ("categscroll").
class ctrl_categscroll : public control
{
  public:
    gui_trigger* OnCategShow;                 // a name is shown (start of each show phase)
    gui_trigger* OnCycleEnd;                  // all six names have been shown; the control then closes
    gui_trigger* OnStartLastMove;             // the sixth name starts to slide out
    object3D* slide1;                         // part "body1": the slide of round 1
    object3D* slide2;                         // part "body2": the slide of round 2
    text_format format;                       // alignment, spacing and lines of the names
    font* fnt;                                // "font" of the names
    text* categories[CATEGSCROLL_CATEGORIES]; // the names, one per column (texts without a name are owned)
    float line_len;                           // "line_len" (kept; the names are not wrapped)
    unsigned variant;                         // 1 shows "body1", 2 "body2", other values no slide
    unsigned current;                         // the category being revealed, 0 to 5 (6 after the cycle)
    unsigned reveal_state;                    // CATEGSCROLL_*
    float wait_time;                          // "time1": wait before each name
    float show_time;                          // "time2": how long each name stands still
    float move_time;                          // "time3": how long each move takes
    float timer;                              // seconds left in the current reveal state

    // Slide 1, no triggers, texts, font or objects.
    ctrl_categscroll();
    // Frees the objects, the trigger lists and the texts it owns.
    ~ctrl_categscroll() override;
    // Reads the times, the layout, the font, the initial text and the triggers.
    void Init(TiXmlElement* e) override;
    // Makes the body and both slides.
    void Load() override;
    // Deletes the body and both slides.
    void Release() override;
    // 1 opens and starts the reveal, 0 restarts the idle animations, 2 closes.
    void SetState(unsigned s) override;
    // Completes opening and closing and advances the reveal.
    void RunIdle() override;
    // Always true: the control never becomes active (the reveal waits while hovered).
    bool RunIfSelect() override;
    // The mouse left: the idle animations restart (only while the control is open).
    void SetIdle() override;
    // Nothing.
    void SetSelect() override;
    // Draws the slide and the name of the current reveal state.
    void Draw() override;

    // Enters a reveal state (see CATEGSCROLL_*).
    void SetCategScrollState(unsigned r);
    // The slide of the current variant, or null.
    object3D* Slide() const;

  private:
    // Draws the body with the current category's name when that name's first line is not empty.
    bool DrawName();
};
