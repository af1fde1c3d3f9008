// Modal dialogs built from window descriptions, with their controls read and written by number.
// This host has no interface-builder files: a description is registered in the program under its
// file and window names (RegisterWindow) and BuildWindow makes a window from it. The modal loop
// runs the commands posted to the window (PostCommand) and never blocks.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/MacTypes.h"

struct BuilderWindow;
struct BuilderControl;
// A dialog window.
typedef BuilderWindow* WindowRef;
// One of its controls.
typedef BuilderControl* ControlRef;

// A character filter of an edit-text control: true refuses the character.
typedef bool (*EditTextFilterProc)(ControlRef control, char character);
// The command procedure of a dialog: true when it handled the command.
typedef bool (*BuilderCommandProc)(WindowRef window, uint32_t command);
// A user pane's drawing procedure.
typedef void (*UserPaneDrawProc)(ControlRef control, int16_t part);
// A user pane's tracking procedure: the part hit.
typedef int16_t (*UserPaneTrackProc)(ControlRef control, Point start);

// A control of a window description.
struct BuilderControlSpec
{
    int16_t id;                     // number (signature "Item")
    uint32_t kind;                  // 'etxt', 'eutx', 'hitx', 'popb', 'upan', 'butn', ...
    std::string text;               // initial text
    int32_t value = 0;              // initial value
    int32_t maximum = 0;            // initial maximum
    std::vector<std::string> items; // pop-up menu items
    MacRect bounds{0, 0, 0, 0};     // bounds in the window
};

// A window description.
struct BuilderWindowSpec
{
    int16_t minWidth = 0, maxWidth = 0;       // allowed widths
    std::vector<BuilderControlSpec> controls; // in tab order
};

// A control of a built window.
struct BuilderControl
{
    WindowRef window = nullptr;          // owner
    BuilderControlSpec spec;             // what it was made from
    std::string text;                    // current text
    int32_t value = 0, maximum = 0;      // value and maximum
    bool visible = true, enabled = true; // state
    int16_t font = 0, size = 0;          // font and size
    size_t selStart = 0, selEnd = 0;     // selection in the text
    std::vector<bool> checked;           // pop-up item marks
    intptr_t reference = 0;              // the reference value (an edit-text control's filter)
    UserPaneDrawProc draw = nullptr;     // user pane drawing
    UserPaneTrackProc track = nullptr;   // user pane tracking
    bool hitTest = false;                // a hit test is installed
    bool keyHooks = false;               // the key filter and validation are installed
};

// A built window.
struct BuilderWindow
{
    std::vector<BuilderControl> controls; // controls in tab order
    int16_t minWidth = 0, maxWidth = 0;   // allowed widths
    bool standardHandler = false;         // the standard events are handled
    bool shown = false;                   // visible
    bool inModalLoop = false;             // the modal loop runs
    uint32_t refCon = 0;                  // the command that ended the loop
    int focus = -1;                       // index of the focused control, -1 none
    std::deque<uint32_t> pending;         // commands for the modal loop
};

// Event kinds HandleStandardEvents takes.
struct BuilderEvent
{
    uint32_t cls;                 // 'cmds', 'mous', 'wind', 'Priv'
    uint32_t kind;                // 1 command process, 5 mouse moved, 72 close, 'AdvC'
    uint32_t command = 0;         // the command ('cmds')
    Point where{0, 0};            // mouse position in the window ('mous')
    ControlRef control = nullptr; // the control ('Priv' 'AdvC': whose window moves focus on)
};

namespace MacBuilder
{
// Registers a window description under its file ("Localized" when null) and window name.
void RegisterWindow(const char* nibName, const char* windowName, const BuilderWindowSpec& spec);
// Makes the window; with standardHandler the standard events are handled and proc receives the
// commands; a width range of exactly 1 becomes fixed. Null when there is no such description.
WindowRef BuildWindow(const char* windowName, const char* nibName, bool standardHandler,
                      BuilderCommandProc proc);
// Shows the arrow and the window, runs the posted commands until one ends the loop, hides the
// window and returns the command that ended it (0 when none did).
uint32_t RunModalWindow(WindowRef window);
// Queues a command for the modal loop.
void PostCommand(WindowRef window, uint32_t command);
// Disposes the window and clears the command procedure.
void ReleaseWindow(WindowRef window);
// The control of that number, null when none.
ControlRef GetControlRef(WindowRef window, int16_t id);
// The value (0 when there is no such control) and its setter.
int32_t GetControlValue(WindowRef window, int16_t id);
void SetControlValue(WindowRef window, int16_t id, int16_t value);
// The text, at most size - 1 bytes, terminated; its length (empty when the control is missing).
int GetControlText(WindowRef window, int16_t id, int16_t size, char* text);
void SetControlText(WindowRef window, int16_t id, const char* text);
void SetControlMaximum(WindowRef window, int16_t id, int32_t maximum);
void SetControlVisible(WindowRef window, int16_t id, bool visible);
void SetControlEnabled(WindowRef window, int16_t id, bool enabled);
void SetControlFontStyle(WindowRef window, int16_t id, int16_t font, int16_t size);
// Focuses the control when it is an edit-text control.
void SetControlFocus(WindowRef window, int16_t id);
// The pop-up's items (null when the control is not a pop-up).
const std::vector<std::string>* GetPopupMenuControlMenu(WindowRef window, int16_t id);
// The chosen item's text (empty when there is no pop-up), at most 255 bytes plus the terminator.
void GetPopupMenuControlValueText(WindowRef window, int16_t id, char* text);
// Unchecks every item and sets the maximum to the item count.
void SetupPopupMenuControl(WindowRef window, int16_t id);
// Installs the drawing procedure and, with a tracking procedure, the hit test and tracking.
void SetupUserPaneControl(WindowRef window, int16_t id, UserPaneDrawProc draw, UserPaneTrackProc track);
// Installs the key filter and validation on an edit-text control: filter as its reference and
// maxLength (0 when below 1) as its maximum.
void SetEditTextHook(WindowRef window, int16_t id, EditTextFilterProc filter, int16_t maxLength);
// The text of a text-view control ('hitx'), else null.
std::string* GetTextObject(WindowRef window, int16_t id);
// Sets a text view's font and size.
void SetTextObjectFontStyle(WindowRef window, int16_t id, int16_t font, uint16_t size);
// Forgets the registered descriptions (tests).
void ResetForTests();
// How often the alert sound was played (tests).
int AlertSoundCount();
} // namespace MacBuilder

// The standard handling of a dialog's events; true when handled.
bool HandleStandardEvents(const BuilderEvent& event, WindowRef window);
// An edit-text key: true when the key is refused.
bool KeyFilterProc(ControlRef control, uint8_t key, char character, uint32_t modifiers);
// Cuts an edit-text control's text to its maximum.
void ValidationProc(ControlRef control);
// A user pane's hit test: part 1 inside the bounds, else 0.
int16_t UserPaneHitTestProc(ControlRef control, Point where);
