// A trophy model shown in its won or not-won look.
#pragma once

#include "engine/GUI.h"

// A trophy ("trophy").
class ctrl_trophy : public control
{
  public:
    gui_trigger* OnSelect; // the mouse came over the trophy
    gui_trigger* OnIdle;   // the mouse left the trophy
    vertex dist;           // "dist": offset of the trophy's details panel
    unsigned not_won;      // 0 won look ("idle"), 1 not-won look ("inactive")

    // Not won, no triggers, dist 0.
    ctrl_trophy();
    // Frees the body and the trigger lists.
    ~ctrl_trophy() override;
    // Reads "OnSelect", "OnIdle" and "dist".
    void Init(TiXmlElement* e) override;
    // Makes the body (uniformly scaled, placed).
    void Load() override;
    // Deletes the body.
    void Release() override;
    // 0/1 play the look once and become idle, 2 closes at once.
    void SetState(unsigned s) override;
    // Never becomes active.
    bool RunIfSelect() override;
    // Ends at once.
    bool RunIfActive() override;
    // Shows the look again (unless opening, closing or closed), then the idle triggers.
    void SetIdle() override;
    // Fires the select triggers.
    void SetSelect() override;
    // Draws the body.
    void Draw() override;
    // Stores the not-won flag; shown at once when loaded and open, else at the next opening.
    void Activate(unsigned flag);
};
