// List and radio-button controls.
#pragma once

#include "engine/GUI.h"
#include "engine/Txt.h"

#include <vector>

class ctrl_scroll;

// List state while the selected row is edited.
constexpr unsigned LIST_EDITING = 4;

// The lines of a text as rows, with hover and selection bars and in-place editing ("list").
class ctrl_list : public control
{
  public:
    unsigned selection;         // index of the selected line
    text* text_value;           // the rows (a table text or one handed over); replace it through SetText
    bool owns_text;             // text_value belongs to this control
    object3D* highlight;        // part "highlight": the hover bar
    object3D* name_bar;         // part "name_bar": drawn behind every visible row when present
    object3D* cursor;           // part "cursor": the edit cursor
    object3D* select_obj;       // part "select": the selection bar
    char edit_buffer[256];      // the row being edited
    char* saved_line;           // the selected line's own string while it is edited
    bool readonly;              // read-only list (the attribute can only leave it false)
    font* fnt;                  // font of the rows
    text_format format;         // halign, valign centre, spacing, first visible line, visible rows
    vertex anchor;              // where the rows are printed
    ctrl_scroll* scroll;        // the scroll control that scrolls the rows, or null
    gui_trigger* OnSelect;      // a row was clicked
    gui_trigger* OnSuccessEdit; // an edit was confirmed with Return
    gui_trigger* OnFailedEdit;  // an edit was abandoned

    // Nothing selected, no text.
    ctrl_list();
    // Restores an edited row, frees the objects, its own text and the trigger lists.
    ~ctrl_list() override;
    // Reads "font", "text", "spacing", "readonly", "horizontal", "lines", "scroll" and the triggers.
    void Init(TiXmlElement* e) override;
    // Lays out the body area, the anchor and the bars.
    void ApplyPosToObjects() override;
    // Makes the objects and lays them out.
    void Load() override;
    // Deletes the objects (an edit in progress is dropped first).
    void Release() override;
    // Switches the animations; 4 starts editing the selected row.
    void SetState(unsigned s) override;
    // Completes opening and closing; follows the scroll control.
    void RunIdle() override;
    // Hover bar and row clicks; always true.
    bool RunIfSelect() override;
    // Editing: Backspace, Return, typed letters.
    bool RunIfActive() override;
    // Drops an edit in progress (OnFailedEdit) and goes idle.
    void SetIdle() override;
    // Draws name bars, bars, cursor and rows.
    void Draw() override;

    // Shows t; owned says whether the control takes it over.
    void SetText(text* t, bool owned);
    // True when the selected line is one of the visible rows.
    bool IsSelectVisible() const;
    // Moves the scroll control so that the line can be seen.
    void MakeLineVisible(unsigned line);
    // Number of lines of the text.
    unsigned NumLines() const;
    // Number of visible rows.
    unsigned Visible() const { return format.lines; }
    // First visible line.
    unsigned First() const { return format.first; }

  private:
    // Height of one row: the font's line height x size.
    float LineHeight() const;
    // The centre y of visible row k.
    float RowY(int k) const;
    // Takes the first visible line from the scroll control.
    void FirstFromScroll();
    // Places (or hides) the selection bar.
    void RefreshSelectPos();
    // Places the cursor at the end of the edited row.
    void RefreshCursorPos();
    // Gives the selected line its saved string back (an edit in progress is dropped).
    void RestoreSavedLine();
};

// Radio-button states beyond the common ones.
enum
{
    RADIO_INACTIVE = 4,      // disabled
    RADIO_HOVER_START = 5,   // hover starting
    RADIO_HOVER = 6,         // hovered
    RADIO_HOVER_END = 7,     // hover ending
    RADIO_SELECTED = 8,      // selected
    RADIO_SELECTED_HOVER = 9 // selected and hovered
};

// A radio button: the buttons of one environment whose names begin with the class text exclude each other
// ("radiobut").
class ctrl_radiobut : public control
{
  public:
    object3D* highlight;               // part "highlight"
    vertex highlight_scale;            // scale factors of the highlight part
    bool selected;                     // this button is selected
    std::vector<ctrl_radiobut*> peers; // the other buttons of its class, in environment order
    gui_trigger* OnSelect;             // the button was clicked
    gui_trigger* OnHoverStart;         // the mouse came over the button
    gui_trigger* OnHoverEnd;           // the hover ended

    // Not selected, no peers.
    ctrl_radiobut();
    // Frees the objects and trigger lists.
    ~ctrl_radiobut() override;
    // Reads "highlight", "class" (finding the peers) and the triggers.
    void Init(TiXmlElement* e) override;
    // Places body and highlight.
    void ApplyPosToObjects() override;
    // Makes body and highlight; not selected.
    void Load() override;
    // Deletes them and makes the button selectable again.
    void Release() override;
    // Switches the animations (stored as pending while not loaded).
    void SetState(unsigned s) override;
    // Completes opening, closing and hover ending.
    void RunIdle() override;
    // Hover; a click selects.
    bool RunIfSelect() override;
    // Hover ending; fires OnHoverEnd.
    void SetIdle() override;
    // Fires OnHoverStart.
    void SetSelect() override;
    // Draws body, highlight.
    void Draw() override;

    // Selects (clearing the peers) or deselects; fires nothing.
    void Select(bool on);
    // 0 when this button is selected, i + 1 when peer i is, -1 when none is.
    int GetSelected() const;
    // Enables (state 0, selectable) or disables (state 4, not selectable) the button.
    void Activate(bool on);
};
