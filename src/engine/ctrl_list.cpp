// List and radio-button controls.
#include "engine/ctrl_list.h"

#include "engine/GuiCtrl.h"
#include "engine/Utils.h"
#include "engine/ctrl_slider.h"

#include <tinyxml.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// True when the object is playing that animation (so it is not restarted every frame).
bool Playing(const object3D* o, const char* anim)
{
    // A stopped animation does not count as playing, so KeepLoop starts it again.
    return o && o->anim && !o->stopped && o->model && o->anim == o->model->FindAnimation(anim);
}

// Starts a loop unless it is already playing.
void KeepLoop(object3D* o, const char* anim, float fps = 0.0f)
{
    if (o && !Playing(o, anim)) o->SetAnimation(anim, ANIM_LOOP, fps);
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// ctrl_list
// ---------------------------------------------------------------------------------------------------

ctrl_list::ctrl_list()
    : selection(0), text_value(nullptr), owns_text(false), highlight(nullptr), name_bar(nullptr),
      cursor(nullptr), select_obj(nullptr), saved_line(nullptr), readonly(false), fnt(nullptr), format(),
      anchor(), scroll(nullptr), OnSelect(nullptr), OnSuccessEdit(nullptr), OnFailedEdit(nullptr)
{
    std::memset(edit_buffer, 0, sizeof(edit_buffer));
    format.valign = 2;
}

ctrl_list::~ctrl_list()
{
    // During an edit a row of the text points at edit_buffer, which lies inside this object. The
    // row must get its own string back before the text or the control goes away.
    RestoreSavedLine();
    CtrlDelete(body);
    CtrlDelete(highlight);
    CtrlDelete(name_bar);
    CtrlDelete(cursor);
    CtrlDelete(select_obj);
    if (owns_text) delete text_value;
    delete OnSelect;
    delete OnSuccessEdit;
    delete OnFailedEdit;
}

unsigned ctrl_list::NumLines() const
{
    return text_value ? text_value->lines.count : 0;
}

void ctrl_list::SetText(text* t, bool owned)
{
    // This has to run while text_value is still the old text, because the borrowed row belongs to
    // that one.
    RestoreSavedLine();
    // Passing the current text again does not delete it; only its ownership flag changes. A null
    // text is never marked as owned.
    if (t != text_value && owns_text) delete text_value;
    text_value = t;
    owns_text = t && owned;
}

void ctrl_list::Init(TiXmlElement* e)
{
    if (const char* f = e->Attribute("font"))
    {
        fnt = TXT.FindFont(f);
        if (!fnt) LogProblem("names an unknown font", f);
    }
    if (const char* t = e->Attribute("text"))
    {
        text* found = TXT.FindTextKey(t);
        if (!found) LogProblem("names an unknown text", t);
        SetText(found, false);
    }
    if (const char* s = e->Attribute("spacing")) format.spacing = (float)std::atof(s);
    if (const char* r = e->Attribute("readonly"))
        if (std::strcmp(r, "false") == 0) readonly = false;
    if (const char* h = e->Attribute("horizontal"))
        format.halign = (unsigned char)CheckStringValue(h, HorizontalAlignmentStr);
    // Read after "text", so the default is one visible row for each line of the text just found. A
    // "lines" value overrides it, with zero, negative or non-numeric input giving 0 rows.
    format.lines = NumLines();
    if (const char* l = e->Attribute("lines"))
    {
        int n = std::atoi(l);
        format.lines = n > 0 ? (uint32_t)n : 0;
    }
    format.valign = 2;
    if (const char* s = e->Attribute("scroll"))
    {
        // The cast yields null both for an unknown name and for a control of another type, so one
        // message covers both. The scroll control is borrowed and not deleted by the list.
        scroll = dynamic_cast<ctrl_scroll*>(GUI.FindControl(s));
        if (!scroll) LogProblem("names no scroll control", s);
    }
    OnSelect = ReadTrigger(e, "OnSelect");
    OnSuccessEdit = ReadTrigger(e, "OnSuccessEdit");
    OnFailedEdit = ReadTrigger(e, "OnFailedEdit");
}

float ctrl_list::LineHeight() const
{
    // Without a font the height is 0, and RowY then gives the same y for every row.
    return fnt ? fnt->height * fnt->size : 0.0f;
}

float ctrl_list::RowY(int k) const
{
    // Rows count downwards from the top edge and the result is a row's centre: with top 100, line
    // height 10 and spacing 1.5, row 0 lies at 92.5 and row 1 at 77.5.
    float top = body ? body->world.max.y : WorldPos().y;
    return top - ((float)k + 0.5f) * LineHeight() * format.spacing;
}

void ctrl_list::Load()
{
    // Releasing first drops the parts of an earlier load, which would leak when the pointers below
    // are overwritten, and ends an edit in progress.
    Release();
    body = MakePart("body");
    name_bar = MakePart("name_bar");
    highlight = MakePart("highlight");
    select_obj = MakePart("select");
    cursor = MakePart("cursor");
    format.first = 0;
    ApplyPosToObjects();
}

void ctrl_list::ApplyPosToObjects()
{
    if (!body) return;
    vertex p = WorldPos();
    float h = LineHeight();
    // The body's area is stretched over the visible rows; the body itself is drawn unscaled.
    body->SetScale(vertex(scale, h * (float)Visible() * format.spacing, scale));
    body->SetPosition(p);
    body->SetPivot(StdPivot());
    body->scale = vertex(1.0f, 1.0f, 1.0f);
    if (CtrlHasModel(name_bar))
    {
        name_bar->SetScale(StdScale());
        name_bar->SetPivot(StdPivot());
    }
    const area& a = body->world;
    unsigned ha = format.halign;
    // halign 2 anchors the rows at the middle of the area, 3 at its right edge and other values at
    // its left edge. RefreshCursorPos splits the cases the same way and must stay in step.
    float ax = ha == 2 ? a.Mid().x : ha == 3 ? a.max.x : a.min.x;
    anchor = vertex(ax, a.Mid().y, a.min.z);
    // Moved without recomputing the area, so the rows are printed at the anchor.
    body->pos = anchor;
    if (highlight) highlight->SetScale(StdScale());
    if (select_obj) select_obj->SetScale(StdScale());
    if (cursor) cursor->SetScale(vertex(scale * aspect, h, scale));
    // These two come last: the select mark is placed from format.first and from the body's area,
    // both of which must be up to date.
    FirstFromScroll();
    RefreshSelectPos();
}

void ctrl_list::Release()
{
    RestoreSavedLine();
    CtrlDelete(body);
    CtrlDelete(highlight);
    CtrlDelete(name_bar);
    CtrlDelete(cursor);
    CtrlDelete(select_obj);
}

void ctrl_list::FirstFromScroll()
{
    unsigned n = NumLines();
    if (scroll && n > Visible())
    {
        // Adding almost 1 gives each first line a nearly equal share of the scroll range. With 20
        // lines and 5 visible, 15.9999 * 0.5 is cut to 7, and a value of 0.95 already reaches the
        // last page at 15.
        float f = ((float)(n - Visible()) + 0.9999f) * scroll->value;
        format.first = f > 0.0f ? (uint32_t)f : 0;
        // A scroll value of exactly 1 still shows a full last page.
        if (format.first > n - Visible()) format.first = n - Visible();
    }
}

bool ctrl_list::IsSelectVisible() const
{
    // The first test guards the second: for a selection above the first visible line the unsigned
    // subtraction would wrap to a huge number.
    return selection >= format.first && selection - format.first < Visible();
}

void ctrl_list::RefreshSelectPos()
{
    if (!select_obj) return;
    // A selection can fall inside the visible rows and still lie past the end of a short text, so
    // both tests are needed.
    if (IsSelectVisible() && selection < NumLines())
    {
        vertex p = WorldPos();
        select_obj->SetPosition(vertex(p.x, RowY((int)(selection - format.first)), p.z));
        KeepLoop(select_obj, "idle");
    }
    else
        CtrlHide(select_obj);
}

void ctrl_list::RefreshCursorPos()
{
    // The line count is 0 without a text, so this test also keeps text_value from being used when
    // it is null.
    if (!cursor || selection >= NumLines()) return;
    const char* line = text_value->lines[(int)selection];
    float l = TXT.LineLength(line, fnt);
    float x = anchor.x + l;
    if (format.halign == 2)
        x -= l / 2;
    else if (format.halign == 3)
        x -= l;
    vertex p = WorldPos();
    cursor->SetPosition(vertex(x, RowY((int)selection - (int)format.first), p.z));
}

void ctrl_list::RestoreSavedLine()
{
    // saved_line is set exactly while an edit holds a row's original string, so null means there
    // is nothing to undo and repeated calls do no harm.
    if (!saved_line) return;
    // The usual case: the selected row still shows the buffer. Pointers are compared, not
    // characters, so a row that merely has the same text is not mistaken for it.
    if (text_value && selection < NumLines() && text_value->lines[(int)selection] == edit_buffer)
        text_value->lines[(int)selection] = saved_line;
    else
    {
        // The row is gone: put the saved string back wherever the buffer is still shown.
        bool placed = false;
        for (uint32_t i = 0; text_value && i < text_value->lines.count; i++)
            if (text_value->lines[(int)i] == edit_buffer)
            {
                text_value->lines[(int)i] = saved_line;
                placed = true;
            }
        // No row took the string back, so this control is its last owner and has to free it.
        if (!placed) delete[] saved_line;
    }
    saved_line = nullptr;
}

void ctrl_list::SetState(unsigned s)
{
    switch (s)
    {
    case CTRL_STATE_IDLE:
        state = s;
        CtrlAnim(body, "idle", ANIM_ONCE);
        if (CtrlHasModel(name_bar)) CtrlAnim(name_bar, "idle", ANIM_LOOP);
        CtrlAnim(select_obj, "idle", ANIM_LOOP);
        if (CheckSelect()) CtrlAnim(highlight, "idle", ANIM_LOOP);
        CtrlHide(cursor);
        break;
    case CTRL_STATE_OPENING:
        state = s;
        CtrlAnim(body, "open", ANIM_ONCE);
        if (CtrlHasModel(name_bar)) CtrlAnim(name_bar, "open", ANIM_ONCE);
        CtrlAnim(select_obj, "open", ANIM_ONCE);
        CtrlHide(highlight);
        CtrlHide(cursor);
        break;
    case CTRL_STATE_CLOSING:
        // An edit in progress is dropped, so no row is left showing the edit buffer.
        RestoreSavedLine();
        state = s;
        CtrlAnim(body, "close", ANIM_ONCE);
        if (CtrlHasModel(name_bar)) CtrlAnim(name_bar, "close", ANIM_ONCE);
        if (IsSelectVisible()) CtrlAnim(select_obj, "close", ANIM_ONCE);
        CtrlHide(highlight);
        CtrlHide(cursor);
        break;
    case LIST_EDITING:
        // Only a selected line that exists can be edited.
        if (selection >= NumLines())
        {
            LogProblem("cannot edit a line it does not have", "");
            break;
        }
        state = s;
        CtrlHide(highlight);
        CtrlAnim(cursor, "idle", ANIM_LOOP, 2.5f);
        // Setting this state again during an edit must not save the row a second time; saved_line
        // would then point at edit_buffer and the real string would be lost.
        if (!saved_line)
        {
            char*& line = text_value->lines[(int)selection];
            saved_line = line;
            std::memset(edit_buffer, 0, sizeof(edit_buffer));
            // A line longer than the buffer is cut for editing, but saved_line keeps it whole, so
            // a dropped edit brings back the full text.
            std::snprintf(edit_buffer, sizeof(edit_buffer), "%s", saved_line ? saved_line : "");
            // With the row pointing at the buffer, typed letters show up through the normal
            // drawing of the text.
            line = edit_buffer;
        }
        RefreshCursorPos();
        break;
    default:
        state = s;
        break;
    }
}

void ctrl_list::RunIdle()
{
    // Without a text the body is not drawn and would never end: it counts as ended.
    bool ended = CtrlEnded(body) || !text_value;
    if (state == CTRL_STATE_OPENING)
    {
        if (ended) SetState(CTRL_STATE_IDLE);
    }
    else if (state == CTRL_STATE_CLOSING)
    {
        if (ended) SetState(CTRL_STATE_CLOSED);
    }
    else if (state != CTRL_STATE_CLOSED)
    {
        // Runs in the idle and editing states alike, so the rows and the select mark follow the
        // scroll control from frame to frame.
        FirstFromScroll();
        RefreshSelectPos();
    }
}

bool ctrl_list::RunIfSelect()
{
    // RunIdle goes first because it may change format.first, which turns the row under the mouse
    // into a line number below.
    RunIdle();
    if (!body) return true;
    float y = GetSelPosition(body).y;
    // y serves as a fraction of the visible rows counted from the top: with 5 rows, 0.5 gives 2.5
    // and so row 2, the middle one.
    int r = (int)((float)Visible() * y);
    vertex p = WorldPos();
    if (highlight) highlight->SetPosition(vertex(p.x, RowY(r), p.z));
    if (format.first + (unsigned)r < NumLines())
    {
        KeepLoop(highlight, "idle");
        if (MouseLeft(KEY_PRESSED))
        {
            // The selection is stored before OnSelect fires, so the trigger list already finds the
            // new line selected.
            selection = format.first + (unsigned)r;
            CtrlFire(OnSelect, this);
        }
    }
    else
        CtrlHide(highlight);
    return true;
}

void ctrl_list::SetIdle()
{
    // The range test relies on the opening, closing and closed states being numbered in a row. A
    // list in one of them keeps its state, and RunIdle ends the animation.
    if (state >= CTRL_STATE_OPENING && state <= CTRL_STATE_CLOSED) return;
    if (state == LIST_EDITING)
    {
        // The original string returns before OnFailedEdit fires, so the triggers see the text as
        // it was before the edit.
        RestoreSavedLine();
        CtrlFire(OnFailedEdit, this);
    }
    SetState(CTRL_STATE_IDLE);
    CtrlHide(highlight);
}

// Handles at most one key a frame, with backspace before return and return before letters. The
// result is false only in the frame that completes an edit.
bool ctrl_list::RunIfActive()
{
    // Nothing to edit unless a row is being edited.
    if (state != LIST_EDITING || !saved_line || !text_value) return true;
    if (INPUT[DIK_BACKSPACE_CODE] == KEY_PRESSED)
    {
        size_t n = std::strlen(edit_buffer);
        if (n) edit_buffer[n - 1] = 0;
        RefreshCursorPos();
        return true;
    }
    if (INPUT[DIK_RETURN_CODE] == KEY_PRESSED)
    {
        // An empty line cannot be confirmed; return is ignored and the edit goes on.
        if (!edit_buffer[0]) return true;
        // The row showing the buffer takes the copy: the game may have moved the selection meanwhile.
        char* copy = nullptr;
        // The row needs a heap string of its own, since edit_buffer is overwritten by the next
        // edit.
        strcopy(copy, edit_buffer);
        bool placed = false;
        for (uint32_t i = 0; i < text_value->lines.count; i++)
            if (text_value->lines[(int)i] == edit_buffer)
            {
                // Only the first matching row takes the copy and further ones get null, so no
                // string ends up with two owners.
                text_value->lines[(int)i] = placed ? nullptr : copy;
                placed = true;
            }
        if (!placed) delete[] copy;
        // The replaced string is freed and saved_line cleared before the triggers run; otherwise a
        // later RestoreSavedLine would put a freed string into the text.
        delete[] saved_line;
        saved_line = nullptr;
        CtrlFire(OnSuccessEdit, this);
        SetState(CTRL_STATE_IDLE);
        return false;
    }
    int c = INPUT[INPUT_CHAR];
    // isalpha is defined only for unsigned char values and EOF, so the range is checked first.
    // Digits, spaces and punctuation are ignored.
    if (c <= 0 || c > 255 || !std::isalpha(c)) return true;
    float width = body ? (body->world.max.x - body->world.min.x) * aspect : 0.0f;
    size_t n = std::strlen(edit_buffer);
    // A letter is taken while the present text is narrower than the body and a byte remains for
    // the closing NUL. Without a body the width is 0 and no letter is accepted.
    if (!(TXT.LineLength(edit_buffer, fnt) < width) || n >= sizeof(edit_buffer) - 1) return true;
    edit_buffer[n] = (char)c;
    edit_buffer[n + 1] = 0;
    RefreshCursorPos();
    return true;
}

void ctrl_list::Draw()
{
    vertex p = WorldPos();
    if (CtrlHasModel(name_bar) && body)
    {
        float step = LineHeight() * format.spacing;
        for (unsigned k = 0; k < Visible(); k++)
        {
            // One object serves all rows: it is moved and drawn once per row, here from the bottom
            // row upwards, unlike RowY.
            name_bar->SetPosition(vertex(p.x, body->world.min.y + step / 2 + (float)k * step, p.z));
            name_bar->Draw();
        }
    }
    CtrlDraw(select_obj);
    CtrlDraw(highlight);
    CtrlDraw(cursor);
    if (body && text_value) body->Draw(text_value, fnt, &format);
}

void ctrl_list::MakeLineVisible(unsigned line)
{
    unsigned n = NumLines();
    if (scroll && n > Visible())
    {
        unsigned hidden = n - Visible();
        float v = (float)(line < hidden ? line : hidden) * 0.99f / (float)hidden;
        scroll->SetValue(v);
        format.first = (uint32_t)((float)(hidden + 1) * v);
    }
    else
    {
        // Reached when all lines fit or there is no scroll control; the view then starts at the
        // first line.
        if (scroll) scroll->SetValue(0.0f);
        format.first = 0;
    }
}

// ---------------------------------------------------------------------------------------------------
// ctrl_radiobut
// ---------------------------------------------------------------------------------------------------

ctrl_radiobut::ctrl_radiobut()
    : highlight(nullptr), highlight_scale(1.0f, 1.0f, 1.0f), selected(false), OnSelect(nullptr),
      OnHoverStart(nullptr), OnHoverEnd(nullptr)
{
}

ctrl_radiobut::~ctrl_radiobut()
{
    CtrlDelete(body);
    CtrlDelete(highlight);
    delete OnSelect;
    delete OnHoverStart;
    delete OnHoverEnd;
}

void ctrl_radiobut::Init(TiXmlElement* e)
{
    highlight_scale = e->Attribute("highlight");
    // The group is the set of radio buttons in the same parent whose names begin with the "class"
    // text, so "mode" takes in "mode1" and "mode_b". This button is left out, and the pointers are
    // borrowed.
    peers.clear();
    if (const char* cls = e->Attribute("class"))
    {
        size_t n = std::strlen(cls);
        for (unsigned i = 0; parent && i < parent->count; i++)
        {
            control* c = parent->controls[i];
            if (c == this || !c->name || std::strncmp(c->name, cls, n) != 0) continue;
            if (ctrl_radiobut* r = dynamic_cast<ctrl_radiobut*>(c))
                peers.push_back(r);
            else
                LogProblem("has a class member that is no radio button", c->name);
        }
    }
    OnSelect = ReadTrigger(e, "OnSelect");
    OnHoverStart = ReadTrigger(e, "OnHoverStart");
    OnHoverEnd = ReadTrigger(e, "OnHoverEnd");
}

void ctrl_radiobut::Load()
{
    CtrlDelete(body);
    CtrlDelete(highlight);
    body = MakePart("body");
    body->SetScale(StdScale());
    body->SetPivot(StdPivot());
    highlight = MakePart("highlight");
    highlight->SetScale(
        vertex(scale * aspect * highlight_scale.x, scale * highlight_scale.y, scale * highlight_scale.z));
    // Each load starts unselected; a choice that should survive it has to be set again.
    selected = false;
    ApplyPosToObjects();
}

void ctrl_radiobut::ApplyPosToObjects()
{
    vertex p = WorldPos();
    if (body) body->SetPosition(p);
    if (highlight) highlight->SetPosition(p);
}

void ctrl_radiobut::Release()
{
    CtrlDelete(body);
    CtrlDelete(highlight);
    // Clears the flag that Activate(false) sets, so a disabled button does not carry it into its
    // next load.
    RemoveFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN_AND_PASS);
}

void ctrl_radiobut::SetState(unsigned s)
{
    if (!IsLoaded())
    {
        // Before the parts exist there is nothing to animate, so the request is only remembered.
        // RunIdle applies it once the opening animation has ended.
        pending_state = s;
        return;
    }
    state = s;
    switch (s)
    {
    case CTRL_STATE_IDLE:
        CtrlAnim(body, "idle", ANIM_LOOP);
        CtrlHide(highlight);
        break;
    case CTRL_STATE_OPENING:
        CtrlAnim(body, "open", ANIM_ONCE);
        CtrlHide(highlight);
        break;
    case CTRL_STATE_CLOSING:
        CtrlAnim(body, "close", ANIM_ONCE);
        CtrlHide(highlight);
        break;
    case RADIO_INACTIVE:
        CtrlAnim(body, "inactive", ANIM_LOOP);
        CtrlHide(highlight);
        break;
    case RADIO_HOVER_START:
        CtrlAnim(body, "hover_start", ANIM_ONCE);
        CtrlAnim(highlight, "hover_start", ANIM_ONCE);
        break;
    case RADIO_HOVER:
        CtrlAnim(body, "hover", ANIM_LOOP);
        CtrlAnim(highlight, "hover", ANIM_LOOP);
        break;
    // Both parts play their ending, and RunIdle waits for both before it returns to idle.
    case RADIO_HOVER_END:
        CtrlAnim(body, "hover_end", ANIM_ONCE);
        CtrlAnim(highlight, "hover_end", ANIM_ONCE);
        break;
    case RADIO_SELECTED:
        CtrlAnim(body, "select", ANIM_LOOP);
        CtrlHide(highlight);
        break;
    case RADIO_SELECTED_HOVER:
        CtrlAnim(body, "select_hover", ANIM_LOOP);
        CtrlHide(highlight);
        break;
    // Other states, such as closed, are recorded without starting an animation.
    default:
        break;
    }
}

void ctrl_radiobut::RunIdle()
{
    // Moves on the states that end by themselves. After opening, the remembered state is applied;
    // if that is opening itself, idle is used, since the animation would otherwise start over.
    if (state == CTRL_STATE_CLOSING && CtrlEnded(body))
        SetState(CTRL_STATE_CLOSED);
    else if (state == RADIO_HOVER_END && CtrlEnded(body) && CtrlEnded(highlight))
        SetState(CTRL_STATE_IDLE);
    else if (state == CTRL_STATE_OPENING && CtrlEnded(body))
        SetState(pending_state == CTRL_STATE_OPENING ? (unsigned)CTRL_STATE_IDLE : pending_state);
}

bool ctrl_radiobut::RunIfSelect()
{
    // A button whose hover is still fading out starts a new hover when the mouse returns, without
    // passing through idle.
    if (state == CTRL_STATE_IDLE || state == RADIO_HOVER_END)
        SetState(RADIO_HOVER_START);
    else if (state == RADIO_SELECTED)
        SetState(RADIO_SELECTED_HOVER);
    else if (state == RADIO_HOVER_START && CtrlEnded(highlight))
        SetState(RADIO_HOVER);
    // The state may have been set just above, so a click in the very first hover frame counts. A
    // selected button is in neither state, so clicking it again does not fire OnSelect.
    if ((state == RADIO_HOVER_START || state == RADIO_HOVER) && MouseLeft(KEY_PRESSED))
    {
        // Selecting comes before the triggers, so a list that asks GetSelected gets the new
        // choice.
        Select(true);
        CtrlFire(OnSelect, this);
    }
    return true;
}

void ctrl_radiobut::SetIdle()
{
    if (state >= CTRL_STATE_OPENING && state <= CTRL_STATE_CLOSED) return;
    if (state == RADIO_SELECTED)
    {
        CtrlHide(highlight);
        return;
    }
    // A selected button under the mouse falls back to its plain selected look, while an unselected
    // one plays its hover ending. An inactive button keeps its look, yet OnHoverEnd still fires
    // for it.
    if (state != RADIO_INACTIVE) SetState(selected ? (unsigned)RADIO_SELECTED : (unsigned)RADIO_HOVER_END);
    CtrlFire(OnHoverEnd, this);
}

void ctrl_radiobut::SetSelect()
{
    CtrlFire(OnHoverStart, this);
}

void ctrl_radiobut::Draw()
{
    CtrlDraw(body);
    CtrlDraw(highlight);
}

void ctrl_radiobut::Select(bool on)
{
    // A loaded button that is closing or closed keeps its state so the animation is not cut short;
    // only the selection flags change then. An unloaded one may go through SetState, which stores
    // the request.
    bool keep_state = IsLoaded() && (state == CTRL_STATE_CLOSING || state == CTRL_STATE_CLOSED);
    if (!keep_state)
    {
        if (on)
        {
            SetState(RADIO_SELECTED);
            // Peers usually list each other, but Select(false) does not visit its own peers, so
            // the calls end after one level.
            for (ctrl_radiobut* p : peers)
                if (p->state != RADIO_INACTIVE) p->Select(false);
        }
        else
            SetState(CTRL_STATE_IDLE);
    }
    else if (on)
        for (ctrl_radiobut* p : peers)
            p->selected = false;
    selected = on;
}

int ctrl_radiobut::GetSelected() const
{
    // The result is relative to the button asked: 0 is this one, 1 the first entry of peers, 2 the
    // second, and -1 means none is selected. The same choice can give different numbers when asked
    // through different buttons.
    if (selected) return 0;
    for (size_t i = 0; i < peers.size(); i++)
        if (peers[i]->selected) return (int)i + 1;
    return -1;
}

void ctrl_radiobut::Activate(bool on)
{
    // The selectable flag changes even while the button is closing or closed; only the visible
    // state is left alone then.
    bool keep_state = IsLoaded() && (state == CTRL_STATE_CLOSING || state == CTRL_STATE_CLOSED);
    if (on)
    {
        if (!keep_state) SetState(CTRL_STATE_IDLE);
        RemoveFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN_AND_PASS);
    }
    else
    {
        if (!keep_state) SetState(RADIO_INACTIVE);
        AddFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN_AND_PASS);
    }
}
