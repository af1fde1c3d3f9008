// Text, edit and link controls.
#include "engine/ctrl_text.h"

#include "engine/GuiCtrl.h"
#include "engine/Utils.h"

#include <tinyxml.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// The font named by an attribute (logged once when the name does not resolve).
font* ReadFont(control* c, TiXmlElement* e, const char* attribute)
{
    // An absent attribute is not a problem: it gives null without a log entry. Only a name that is
    // present but not found is logged, and the caller then gets null as well.
    const char* n = e->Attribute(attribute);
    if (!n) return nullptr;
    font* f = TXT.FindFont(n);
    if (!f) c->LogProblem("names an unknown font", n);
    return f;
}

// The text named by an attribute (logged once when the key does not resolve).
text* ReadText(control* c, TiXmlElement* e, const char* attribute)
{
    const char* n = e->Attribute(attribute);
    if (!n) return nullptr;
    text* t = TXT.FindTextKey(n);
    if (!t) c->LogProblem("names an unknown text", n);
    return t;
}

// A keyword attribute through its table (a word not in the table gives 0), or the default when absent.
unsigned ReadKeyword(TiXmlElement* e, const char* attribute, const char** table, unsigned dflt)
{
    const char* v = e->Attribute(attribute);
    return v ? CheckStringValue(v, table) : dflt;
}

// Number of lines of a text (0 for none).
unsigned LineCount(text* t)
{
    return t ? t->lines.count : 0;
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// ctrl_text
// ---------------------------------------------------------------------------------------------------

ctrl_text::ctrl_text() : text_value(nullptr), owns_text(false), format(), line_len(0.0f), fnt(nullptr) {}

ctrl_text::~ctrl_text()
{
    // The body is the control's in any case, but a text from the text table is shared, so only an
    // owned text is deleted.
    CtrlDelete(body);
    if (owns_text) delete text_value;
}

void ctrl_text::Init(TiXmlElement* e)
{
    fnt = ReadFont(this, e, "font");
    // A text of the table is passed as not owned, so a later replacement leaves it in place.
    if (text* t = ReadText(this, e, "text")) SetText(t, false);
    if (const char* s = e->Attribute("spacing")) format.spacing = (float)std::atof(s);
    format.halign = (unsigned char)ReadKeyword(e, "horizontal", HorizontalAlignmentStr, 1);
    format.valign = (unsigned char)ReadKeyword(e, "vertical", VerticalAlignmentStr, 1);
    if (const char* s = e->Attribute("lines")) format.lines = (uint32_t)std::atoi(s);
    if (const char* s = e->Attribute("line_len")) line_len = (float)std::atof(s);
    // Wrapping comes last because it measures with fnt and needs both the text and line_len. When
    // it takes place, the control shows a wrapped copy of its own and the text of the table stays
    // unchanged.
    RefreshLines(nullptr);
}

void ctrl_text::Load()
{
    // A repeated Load replaces the earlier body instead of leaking it.
    CtrlDelete(body);
    body = MakePart("body");
    body->SetScale(StdScale());
    body->rot = rot;
    body->SetPivot(StdPivot());
    ApplyPosToObjects();
}

void ctrl_text::Release()
{
    CtrlDelete(body);
}

void ctrl_text::SetState(unsigned s)
{
    // The state changes even without a loaded body; ctrl_edit differs here and keeps it as
    // pending. The closed state starts no animation.
    state = s;
    if (s == CTRL_STATE_IDLE)
        CtrlAnim(body, "idle", ANIM_LOOP);
    else if (s == CTRL_STATE_OPENING)
        CtrlAnim(body, "open", ANIM_ONCE);
    else if (s == CTRL_STATE_CLOSING)
        CtrlAnim(body, "close", ANIM_ONCE);
}

void ctrl_text::RunIdle()
{
    // Without a text the body is not drawn and would never end: it counts as ended.
    bool ended = CtrlEnded(body) || !text_value;
    if (state == CTRL_STATE_OPENING && ended)
        SetState(CTRL_STATE_IDLE);
    else if (state == CTRL_STATE_CLOSING && ended)
        SetState(CTRL_STATE_CLOSED);
}

void ctrl_text::Draw()
{
    if (!text_value || !body) return;
    body->Draw(text_value, fnt, &format);
}

void ctrl_text::SetText(text* t, bool owned)
{
    // Passing the text already shown changes only who owns it. Without this branch an owned text
    // would be deleted and then shown.
    if (t == text_value)
    {
        owns_text = owned;
        return;
    }
    if (owns_text) delete text_value;
    text_value = t;
    owns_text = t && owned;
}

void ctrl_text::SetValue(const char* fmt, ...)
{
    // The buffer starts zeroed, so a null fmt gives one empty line. The arguments are formatted
    // here before SetText deletes the old text, so they may point into that text.
    char buf[CTRL_TEXT_BUFFER] = {};
    if (fmt)
    {
        va_list args;
        va_start(args, fmt);
        std::vsnprintf(buf, sizeof(buf), fmt, args);
        va_end(args);
    }
    text* t = new text;
    t->AddLine(buf);
    SetText(t, true);
}

void ctrl_text::RefreshLines(text* source)
{
    // Without a positive wrap width nothing changes, not even when a source is given.
    if (!(line_len > 0.0f)) return;
    text* src = source ? source : text_value;
    if (!src) return;
    text* out = new text;
    // Each source line is wrapped on its own, so existing line breaks stay. Wrapping the current
    // text again after line_len has grown therefore does not join lines that were broken earlier.
    for (uint32_t i = 0; i < src->lines.count; i++)
    {
        const char* line = src->lines[(int)i];
        if (!line || !*line)
        {
            // Empty lines are kept as lines without a value, so the text keeps its vertical
            // layout.
            out->AddLine(nullptr);
            continue;
        }
        std::vector<std::string> words;
        std::string w;
        // The loop has no end condition because the terminating zero must be handled too: it
        // closes the last word before the break. Runs of spaces add no empty words, so they shrink
        // to one space in the result.
        for (const char* p = line;; p++)
        {
            if (*p == ' ' || *p == 0)
            {
                if (!w.empty()) words.push_back(w);
                w.clear();
                if (*p == 0) break;
            }
            else
                w += *p;
        }
        if (words.empty())
        {
            out->AddLine(nullptr);
            continue;
        }
        // The first word is taken unmeasured, so a word wider than line_len gets a line of its own
        // and is not split.
        std::string current = words[0];
        for (size_t k = 1; k < words.size(); k++)
        {
            std::string candidate = current + " " + words[k];
            // The measured length is multiplied by scale to compare it with line_len in scene
            // units. With scale 0.5 and line_len 10, a candidate of length 18 counts as 9 and
            // fits, while 22 counts as 11 and starts a new line. An exact fit stays on the line.
            if (TXT.LineLength(candidate.c_str(), fnt) * scale > line_len)
            {
                out->AddLine(current.c_str());
                current = words[k];
            }
            else
                current = candidate;
        }
        // The loop writes a line only when the next word does not fit, so the last one is still
        // waiting here.
        out->AddLine(current.c_str());
    }
    // This must follow the loop: src may be the current text, which SetText deletes if it is
    // owned.
    SetText(out, true);
}

// ---------------------------------------------------------------------------------------------------
// ctrl_edit
// ---------------------------------------------------------------------------------------------------

ctrl_edit::ctrl_edit()
    : max_len(0), cursor(nullptr), text_obj(nullptr), anchor(), field_width(0.0f), fnt(nullptr),
      chars(nullptr), style(1), halign(1), OnStartEdit(nullptr), OnEndEdit(nullptr), OnCharTyped(nullptr),
      OnCharErased(nullptr)
{
    std::memset(buffer, 0, sizeof(buffer));
}

ctrl_edit::~ctrl_edit()
{
    Release();
    delete[] chars;
    delete OnStartEdit;
    delete OnEndEdit;
    delete OnCharTyped;
    delete OnCharErased;
}

unsigned ctrl_edit::Limit() const
{
    // One byte is kept for the terminating zero. A max_len of 0 gives 255, 10 gives 10 and 400
    // gives 255.
    unsigned room = CTRL_TEXT_BUFFER - 1;
    return (max_len && max_len < room) ? max_len : room;
}

void ctrl_edit::Init(TiXmlElement* e)
{
    if (const char* s = e->Attribute("max_len"))
    {
        int n = std::atoi(s);
        // Negative or non-numeric values become 0, which leaves only the limit of the buffer.
        max_len = n > 0 ? (unsigned)n : 0;
    }
    fnt = ReadFont(this, e, "font");
    strcopy(chars, e->Attribute("chars"));
    if (!e->Attribute("chars")) LogProblem("lacks the required attribute", "chars");
    style = ReadKeyword(e, "style", EditStylesStr, 1);
    halign = ReadKeyword(e, "horizontal", HorizontalAlignmentStr, 1);
    OnStartEdit = ReadTrigger(e, "OnStartEdit");
    OnEndEdit = ReadTrigger(e, "OnEndEdit");
    OnCharTyped = ReadTrigger(e, "OnCharTyped");
    OnCharErased = ReadTrigger(e, "OnCharErased");
}

void ctrl_edit::Load()
{
    Release();
    body = MakePart("body");
    body->SetScale(StdScale());
    body->SetPivot(StdPivot());
    cursor = MakePart("cursor");
    cursor->SetScale(vertex(scale, scale, scale));
    cursor->SetPivot(StdPivot());
    // This object gets no scale, in line with UpdateCursor and RunIfActive, which use the measured
    // length without multiplying it by scale.
    text_obj = MakePart("body");
    text_obj->SetPivot(StdPivot());
    ApplyPosToObjects();
}

void ctrl_edit::Release()
{
    CtrlDelete(body);
    CtrlDelete(cursor);
    CtrlDelete(text_obj);
}

void ctrl_edit::ApplyPosToObjects()
{
    vertex p = WorldPos();
    if (body) body->SetPosition(p);
    if (!cursor) return;
    // The cursor first goes to the control's own position, because its area there is the text
    // field. The anchor and the width are read from that area before UpdateCursor moves the cursor
    // behind the text.
    cursor->SetPosition(p);
    const area& a = cursor->world;
    if (halign == 1)
        anchor = a.min;
    else if (halign == 2)
        anchor = a.Mid();
    else if (halign == 3)
        anchor = a.max;
    field_width = a.max.x - a.min.x;
    if (text_obj) text_obj->SetPosition(anchor);
    UpdateCursor();
}

void ctrl_edit::UpdateCursor()
{
    if (!cursor) return;
    float l = TXT.LineLength(buffer, fnt);
    // With the anchor at x = 10 and a text of length 6, the cursor goes to 16 for left and to 13
    // for centred alignment. Right-aligned text ends at the anchor, so the cursor stays at 10.
    if (halign == 1)
        cursor->SetPosition(vertex(anchor.x + l, anchor.y, anchor.z));
    else if (halign == 2)
        cursor->SetPosition(vertex(anchor.x + l / 2, anchor.y, anchor.z));
    else if (halign == 3)
        cursor->SetPosition(anchor);
}

void ctrl_edit::SetState(unsigned s)
{
    if (!IsLoaded())
    {
        // Until the objects exist only the request is kept; state itself does not change.
        pending_state = s;
        return;
    }
    state = s;
    if (s == CTRL_STATE_IDLE)
    {
        CtrlAnim(body, "idle", ANIM_LOOP);
        CtrlAnim(cursor, "idle", ANIM_LOOP, 2.0f);
        CtrlAnim(text_obj, "idle", ANIM_LOOP);
    }
    else if (s == CTRL_STATE_OPENING || s == CTRL_STATE_CLOSING)
    {
        const char* anim = s == CTRL_STATE_OPENING ? "open" : "close";
        CtrlAnim(body, anim, ANIM_ONCE);
        CtrlAnim(cursor, anim, ANIM_ONCE);
        CtrlAnim(text_obj, anim, ANIM_ONCE);
    }
}

void ctrl_edit::RunIdle()
{
    // Only the body's animation decides when opening or closing ends; the cursor and the text
    // object are not waited for.
    if (state == CTRL_STATE_OPENING && CtrlEnded(body))
        SetState(CTRL_STATE_IDLE);
    else if (state == CTRL_STATE_CLOSING && CtrlEnded(body))
        SetState(CTRL_STATE_CLOSED);
}

bool ctrl_edit::RunIfSelect()
{
    // This runs first so that an opening that has just ended already counts as idle and a press in
    // the same call is accepted. While opening or closing, presses are ignored; otherwise a left
    // press makes the result false.
    RunIdle();
    if (state == CTRL_STATE_OPENING || state == CTRL_STATE_CLOSING) return true;
    return !MouseLeft(KEY_PRESSED);
}

bool ctrl_edit::RunIfActive()
{
    RunIdle();
    if (state == CTRL_STATE_OPENING || state == CTRL_STATE_CLOSING) return true;
    // Taking away selectability during editing ends it with false, without firing OnEndEdit.
    if (HasFlags(CTRL_NOT_SELECTABLE)) return false;
    if (cursor && CtrlEnded(cursor)) CtrlAnim(cursor, "idle", ANIM_LOOP, 2.0f);
    if (INPUT[DIK_BACKSPACE_CODE] == KEY_PRESSED)
    {
        size_t n = std::strlen(buffer);
        // The length check prevents a write before the buffer. OnCharErased fires even if the
        // buffer was already empty.
        if (n) buffer[n - 1] = 0;
        UpdateCursor();
        CtrlFire(OnCharErased, this);
        return true;
    }
    // Here and for a press outside the field, the result of CtrlFire is inverted: editing goes on
    // when it returns false.
    if (INPUT[DIK_RETURN_CODE] == KEY_PRESSED) return !CtrlFire(OnEndEdit, this);
    if (INPUT[INPUT_MOUSE_BUTTON1] == KEY_PRESSED || INPUT[INPUT_MOUSE_BUTTON3] == KEY_PRESSED ||
        INPUT[INPUT_MOUSE_BUTTON2] == KEY_PRESSED)
    {
        if (!CheckSelect()) return !CtrlFire(OnEndEdit, this);
    }
    int c = INPUT[INPUT_CHAR];
    // Zero must be rejected before strchr, which would find it as the terminator of chars. The
    // test uses the character as typed, before the style changes its case: with style 2 an "A" is
    // stored as "a" only if chars contains "A".
    if (c <= 0 || c > 255 || !chars || !std::strchr(chars, c)) return true;
    size_t n = std::strlen(buffer);
    if (n >= Limit()) return true;
    if (style == 2)
        c = std::tolower(c);
    else if (style == 3)
        c = std::toupper(c);
    buffer[n] = (char)c;
    buffer[n + 1] = 0;
    // A character that makes the text wider than the field is taken back, yet OnCharTyped still
    // fires.
    if (TXT.LineLength(buffer, fnt) > field_width) buffer[n] = 0;
    CtrlFire(OnCharTyped, this);
    UpdateCursor();
    return true;
}

void ctrl_edit::SetIdle()
{
    // While the control opens, closes or is closed, the cursor is left to that animation. The
    // range test depends on the numeric order of the state constants.
    if (state >= CTRL_STATE_OPENING && state <= CTRL_STATE_CLOSED) return;
    CtrlHide(cursor);
}

void ctrl_edit::SetActive()
{
    CtrlFire(OnStartEdit, this);
}

void ctrl_edit::Draw()
{
    CtrlDraw(body);
    if (text_obj) text_obj->Draw(buffer, fnt, halign);
    CtrlDraw(cursor);
}

void ctrl_edit::SetValue(const char* fmt, ...)
{
    // The buffer is cleared before formatting, so the arguments must not point into it.
    std::memset(buffer, 0, sizeof(buffer));
    if (fmt)
    {
        va_list args;
        va_start(args, fmt);
        std::vsnprintf(buffer, sizeof(buffer), fmt, args);
        va_end(args);
    }
    unsigned limit = Limit();
    // Everything from the limit on is zeroed, which keeps the rest of the buffer zero: with
    // max_len 4, "abcdef" becomes "abcd". The value is not checked against chars, style or
    // field_width.
    if (std::strlen(buffer) > limit) std::memset(buffer + limit, 0, sizeof(buffer) - limit);
    UpdateCursor();
}

// ---------------------------------------------------------------------------------------------------
// ctrl_link
// ---------------------------------------------------------------------------------------------------

ctrl_link::ctrl_link()
    : text_value(nullptr), owns_text(false), cur_font(nullptr), fnt(nullptr), sel_font(nullptr), format(),
      OnActivate(nullptr)
{
}

ctrl_link::~ctrl_link()
{
    CtrlDelete(body);
    if (owns_text) delete text_value;
    delete OnActivate;
}

void ctrl_link::Init(TiXmlElement* e)
{
    fnt = ReadFont(this, e, "font");
    sel_font = ReadFont(this, e, "sel_font");
    text_value = ReadText(this, e, "text");
    if (const char* s = e->Attribute("spacing")) format.spacing = (float)std::atof(s);
    format.halign = (unsigned char)ReadKeyword(e, "horizontal", HorizontalAlignmentStr, 1);
    format.valign = (unsigned char)ReadKeyword(e, "vertical", VerticalAlignmentStr, 1);
    // The count needs text_value, so it follows the reading of the text. ApplyPosToObjects
    // computes the height from it.
    format.lines = LineCount(text_value);
    OnActivate = ReadTrigger(e, "OnActivate");
}

void ctrl_link::Load()
{
    CtrlDelete(body);
    body = MakePart("body");
    body->SetScale(vertex(scale, scale, scale));
    body->SetPivot(StdPivot());
    // The font is set before placing because the area is measured with cur_font.
    cur_font = fnt;
    ApplyPosToObjects();
}

void ctrl_link::Release()
{
    CtrlDelete(body);
}

void ctrl_link::ApplyPosToObjects()
{
    if (!body) return;
    vertex p = WorldPos();
    body->SetPosition(p);
    if (!text_value) return;
    float w = TXT.LineLength(text_value, cur_font);
    float h = cur_font ? cur_font->height * cur_font->size * (float)format.lines * format.spacing : 0.0f;
    // The area starts as the point p and grows by the text size according to the alignment. With p
    // = (100, 50), w = 40 and h = 10, alignment 1 in both directions gives x 100 to 140 and y 40
    // to 50; alignment 2 gives x 80 to 120 and y 45 to 55.
    area a(p, p);
    if (format.valign == 1)
        a.min.y -= h;
    else if (format.valign == 2)
    {
        a.min.y -= h / 2;
        a.max.y += h / 2;
    }
    else if (format.valign == 3)
        a.max.y += h;
    if (format.halign == 1)
        a.max.x += w;
    else if (format.halign == 2)
    {
        a.min.x -= w / 2;
        a.max.x += w / 2;
    }
    else if (format.halign == 3)
        a.min.x -= w;
    if (!body->model || !body->model->bbox)
    {
        // Without a bounding area of its own the object is picked in its local units.
        a.min = (a.min - p) / body->scale;
        // With p.x = 100, a right edge of 140 and a scale of 2, the local edge is (140 - 100) / 2
        // = 20.
        a.max = (a.max - p) / body->scale;
    }
    body->world = a;
}

bool ctrl_link::RunIfSelect()
{
    // Only the font changes here; the area keeps the size measured at the last ApplyPosToObjects.
    cur_font = sel_font;
    if (MouseLeft(KEY_PRESSED)) CtrlFire(OnActivate, this);
    return true;
}

void ctrl_link::SetIdle()
{
    if (state >= CTRL_STATE_OPENING && state <= CTRL_STATE_CLOSED) return;
    cur_font = fnt;
}

void ctrl_link::Draw()
{
    if (body && text_value) body->Draw(text_value, cur_font, &format);
}
