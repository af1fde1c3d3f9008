// Text, edit and link controls.
#pragma once

#include "engine/GUI.h"
#include "engine/Txt.h"

// Size of the formatting buffers of text and edit controls.
constexpr unsigned CTRL_TEXT_BUFFER = 256;

// A text of the text table, or a value the game formats, on a 3D body ("text").
class ctrl_text : public control
{
  public:
    text* text_value;   // the text shown (null: nothing is drawn); replace it through SetText
    bool owns_text;     // text_value belongs to this control (deleted when replaced)
    text_format format; // alignment, spacing, first line and number of lines
    float line_len;     // wrap width in scene units (0: no wrapping)
    font* fnt;          // the font

    // No text, left/top alignment, no wrapping.
    ctrl_text();
    // Deletes its own text and the body.
    ~ctrl_text() override;
    // Reads "font", "text", "spacing", "horizontal", "vertical", "lines", "line_len"; wraps once.
    void Init(TiXmlElement* e) override;
    // Makes the body.
    void Load() override;
    // Deletes the body.
    void Release() override;
    // Switches the body's animation.
    void SetState(unsigned s) override;
    // Completes opening and closing.
    void RunIdle() override;
    // Draws the body's text form.
    void Draw() override;

    // Formats a one-line text of its own (bounded to 255 characters).
    void SetValue(const char* fmt, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    // Shows t; owned says whether the control takes it over (deleted when replaced).
    void SetText(text* t, bool owned);
    // Word-wraps source (null: the current text) into a new text of its own by the wrap width.
    void RefreshLines(text* source = nullptr);
};

// A one-line text entry field with a cursor ("edit").
class ctrl_edit : public control
{
  public:
    char buffer[CTRL_TEXT_BUFFER]; // the entered text, zero-terminated, zero after the text
    unsigned max_len;              // maximum number of characters (0: no limit beyond 255)
    object3D* cursor;              // part "cursor"; its area is the text field
    object3D* text_obj;            // part "body" again, through which the buffer is printed
    vertex anchor;                 // the point the text is aligned to
    float field_width;             // width of the text field
    font* fnt;                     // font of the entered text
    char* chars;                   // the characters that may be typed (owned)
    unsigned style;                // 1 normal, 2 lowercase, 3 uppercase
    unsigned halign;               // 1 left, 2 centre, 3 right
    gui_trigger* OnStartEdit;      // the field became active
    gui_trigger* OnEndEdit;        // Return, or a mouse press outside the field
    gui_trigger* OnCharTyped;      // an allowed character was typed
    gui_trigger* OnCharErased;     // Backspace was pressed

    // Empty buffer, normal style, left alignment.
    ctrl_edit();
    // Frees the objects, the character set and the trigger lists.
    ~ctrl_edit() override;
    // Reads "max_len", "font", "chars", "style", "horizontal" and the triggers.
    void Init(TiXmlElement* e) override;
    // Places body, cursor, anchor and text object.
    void ApplyPosToObjects() override;
    // Makes body, cursor and text object.
    void Load() override;
    // Deletes them.
    void Release() override;
    // Switches the animations (stored as pending while not loaded).
    void SetState(unsigned s) override;
    // Completes opening and closing.
    void RunIdle() override;
    // A press over the field starts editing.
    bool RunIfSelect() override;
    // Editing: Backspace, Return, outside clicks, typed characters.
    bool RunIfActive() override;
    // Hides the cursor.
    void SetIdle() override;
    // Fires OnStartEdit.
    void SetActive() override;
    // Draws body, text, cursor.
    void Draw() override;

    // Replaces the buffer by a formatted text (bounded by the length limit); fires nothing.
    void SetValue(const char* fmt, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    // Places the cursor after the text.
    void UpdateCursor();
    // Largest number of characters the buffer takes.
    unsigned Limit() const;
};

// A clickable text whose font changes under the mouse ("link").
class ctrl_link : public control
{
  public:
    text* text_value;        // the text shown
    bool owns_text;          // text_value belongs to this control
    font* cur_font;          // the font drawn with
    font* fnt;               // normal font
    font* sel_font;          // font while the mouse is over the link
    text_format format;      // alignment and spacing; lines = the text's line count at Init
    gui_trigger* OnActivate; // the left button was pressed over the link

    // No text, no fonts.
    ctrl_link();
    // Frees the body, its own text and the trigger list.
    ~ctrl_link() override;
    // Reads "font", "sel_font", "text", "spacing", "horizontal", "vertical", "OnActivate".
    void Init(TiXmlElement* e) override;
    // Places the body and makes its area cover the printed text.
    void ApplyPosToObjects() override;
    // Makes the body.
    void Load() override;
    // Deletes the body.
    void Release() override;
    // Selected font; a press fires OnActivate; always true.
    bool RunIfSelect() override;
    // Back to the normal font.
    void SetIdle() override;
    // Draws the body's text form.
    void Draw() override;
};
