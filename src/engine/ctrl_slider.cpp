// Slider, scroll, check and combo controls.
#include "engine/ctrl_slider.h"

#include "engine/GuiCtrl.h"
#include "engine/Utils.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
// The line a combo shows for its selection: the game writes the selection directly, so it is
// clamped to the last line at use; -1 when the text has no lines.
int ShownLine(const text* t, unsigned selection)
{
    // A null text counts as a text without lines, so callers test the result for -1 and need no
    // null test of their own.
    unsigned n = t ? t->lines.count : 0;
    if (!n) return -1;
    return (int)(selection < n ? selection : n - 1);
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// ctrl_track (slider and scroll)
// ---------------------------------------------------------------------------------------------------

ctrl_track::ctrl_track(bool is_vertical)
    : value(0.0f), step(0.0f), thumb(nullptr), first(nullptr), second(nullptr), margin(0.0f),
      OnChange(nullptr), OnHoverStart(nullptr), OnHoverEnd(nullptr), vertical(is_vertical)
{
}

// The triggers made by ReadTrigger belong to the control. They start as null in the constructor,
// so deleting them also works when Init never ran.
ctrl_track::~ctrl_track()
{
    Release();
    delete OnChange;
    delete OnHoverStart;
    delete OnHoverEnd;
}

void ctrl_track::Init(TiXmlElement* e)
{
    if (const char* s = e->Attribute("unreach"))
    {
        margin = (float)std::atof(s);
        // Written as a negated comparison so that NaN, which atof can return, is rejected together
        // with negative numbers. Text that is no number gives 0 and passes as no margin.
        if (!(margin >= 0.0f))
        {
            LogProblem("has a negative end margin", s);
            margin = 0.0f;
        }
    }
    if (const char* s = e->Attribute("jump")) step = (float)std::atof(s);
    OnChange = ReadTrigger(e, "OnChange");
    OnHoverStart = ReadTrigger(e, "OnHoverStart");
    OnHoverEnd = ReadTrigger(e, "OnHoverEnd");
}

// Makes the four parts, places them and then checks the margin. The order matters: the track
// length is known only after ApplyPosToObjects has widened the body's area by the arrows.
void ctrl_track::Load()
{
    // Drops the parts of an earlier Load, so loading twice leaks nothing.
    Release();
    body = MakePart("body");
    // The aspect stretches the body along its axis only: y for the scroll, x for the slider.
    body->SetScale(vertical ? vertex(scale, scale * aspect, scale) : vertex(scale * aspect, scale, scale));
    body->SetPivot(StdPivot());
    thumb = MakePart("point");
    thumb->SetScale(vertex(scale, scale, scale));
    thumb->SetPivot(StdPivot());
    // first is the arrow that lowers the value, whichever way the axis runs. As the scroll has 0
    // at the top, its first arrow is "up", although that is the high end of y.
    if (vertical)
    {
        second = MakePart("down");
        first = MakePart("up");
    }
    else
    {
        first = MakePart("left");
        second = MakePart("right");
    }
    first->SetScale(vertex(scale, scale, scale));
    first->SetPivot(StdPivot());
    second->SetScale(vertex(scale, scale, scale));
    second->SetPivot(StdPivot());
    ApplyPosToObjects();
    // End margins that meet in the middle leave no track to map the mouse on: they are dropped
    // (once: the margin stays 0 afterwards).
    float length = vertical ? body->world.max.y - body->world.min.y : body->world.max.x - body->world.min.x;
    // With a track length of 10, a margin of 4 leaves 2 units to drag on and is kept, while a
    // margin of 5 leaves none and is dropped. The negated comparison also drops the margin when
    // the length is NaN.
    if (margin > 0.0f && !(2.0f * margin < length))
    {
        char m[32];
        std::snprintf(m, sizeof(m), "%g", margin);
        LogProblem("has an end margin of half its track or more", m);
        margin = 0.0f;
        // ApplyPosToObjects has already placed the thumb with the old margin, so it has to be
        // placed again.
        PlaceThumb();
    }
}

void ctrl_track::Release()
{
    CtrlDelete(body);
    CtrlDelete(thumb);
    CtrlDelete(first);
    CtrlDelete(second);
}

// Puts the arrows at the ends of the body and then stretches the body's world area over them.
// PlaceThumb, RunIfActive and the length check in Load all measure this widened area, so the body
// must be placed first and the thumb last.
void ctrl_track::ApplyPosToObjects()
{
    if (!body) return;
    vertex p = WorldPos();
    body->SetPosition(p);
    // The low end of the axis holds the slider's left arrow or the scroll's down arrow.
    object3D* low = vertical ? second : first;
    object3D* high = vertical ? first : second;
    // An arrow without a model leaves this end of the track where the body ends.
    if (CtrlHasModel(low))
    {
        low->SetPosition(vertical ? vertex(p.x, body->world.min.y, p.z)
                                  : vertex(body->world.min.x, p.y, p.z));
        // If the body starts at x 10 and the arrow placed there reaches out to 8, the track now
        // starts at 8. The whole corner is copied, so the other axes take the arrow's extent too.
        body->world.min = low->world.min;
    }
    if (CtrlHasModel(high))
    {
        high->SetPosition(vertical ? vertex(p.x, body->world.max.y, p.z)
                                   : vertex(body->world.max.x, p.y, p.z));
        body->world.max = high->world.max;
    }
    PlaceThumb();
}

// Maps the value onto the track between the margins. On an area from 0 to 100 with margin 10, the
// value 0.25 puts a slider thumb at 10 + 80 * 0.25 = 30. A scroll thumb is measured down from the
// top and lands at 100 - 10 - 20 = 70.
void ctrl_track::PlaceThumb()
{
    if (!body || !thumb) return;
    vertex p = WorldPos();
    const area& a = body->world;
    if (vertical)
        thumb->SetPosition(vertex(p.x, a.max.y - margin - (a.max.y - a.min.y - 2 * margin) * value, p.z));
    else
        thumb->SetPosition(vertex(a.min.x + margin + (a.max.x - a.min.x - 2 * margin) * value, p.y, p.z));
}

bool ctrl_track::SetValue(float v)
{
    // The negated test turns NaN into 0 as well, so the stored value stays within 0..1.
    if (!(v > 0.0f)) v = 0.0f;
    if (v > 1.0f) v = 1.0f;
    // The false result lets dragging fire OnChange only when the value really moves.
    if (v == value) return false;
    value = v;
    // While the control is not loaded only the number is kept; Load places the thumb from it
    // later.
    if (IsLoaded()) PlaceThumb();
    return true;
}

// Each animated state sets all four parts, so none keeps the animation of the state before. The
// closed state has no case: it is stored and the parts are left alone.
void ctrl_track::SetState(unsigned s)
{
    state = s;
    switch (s)
    {
    case CTRL_STATE_IDLE:
        CtrlAnim(body, "idle", ANIM_LOOP);
        CtrlAnim(thumb, "idle", ANIM_LOOP);
        CtrlAnim(first, "idle", ANIM_LOOP);
        CtrlAnim(second, "idle", ANIM_LOOP);
        break;
    case CTRL_STATE_OPENING:
    case CTRL_STATE_CLOSING:
    {
        const char* anim = s == CTRL_STATE_OPENING ? "open" : "close";
        CtrlAnim(body, anim, ANIM_ONCE);
        CtrlAnim(thumb, anim, ANIM_ONCE);
        CtrlAnim(first, anim, ANIM_ONCE);
        CtrlAnim(second, anim, ANIM_ONCE);
        break;
    }
    case TRACK_HOVER:
        CtrlAnim(body, "hover", ANIM_LOOP);
        CtrlAnim(thumb, "hover", ANIM_LOOP);
        CtrlAnim(first, "idle", ANIM_LOOP);
        CtrlAnim(second, "idle", ANIM_LOOP);
        break;
    case TRACK_HOVER_FIRST:
        CtrlAnim(body, "hover", ANIM_LOOP);
        CtrlAnim(thumb, "idle", ANIM_LOOP);
        CtrlAnim(first, "hover", ANIM_LOOP);
        CtrlAnim(second, "idle", ANIM_LOOP);
        break;
    case TRACK_HOVER_SECOND:
        CtrlAnim(body, "hover", ANIM_LOOP);
        CtrlAnim(thumb, "idle", ANIM_LOOP);
        CtrlAnim(first, "idle", ANIM_LOOP);
        CtrlAnim(second, "hover", ANIM_LOOP);
        break;
    default:
        break;
    }
}

// Only the body's animation is waited for; the arrows and the thumb follow it whether or not
// theirs have ended.
void ctrl_track::RunIdle()
{
    if (state == CTRL_STATE_OPENING && CtrlEnded(body))
        SetState(CTRL_STATE_IDLE);
    else if (state == CTRL_STATE_CLOSING && CtrlEnded(body))
        SetState(CTRL_STATE_CLOSED);
}

bool ctrl_track::RunIfSelect()
{
    bool over_first = CheckSelect(first);
    bool over_second = CheckSelect(second);
    switch (state)
    {
    // The first call over an idle track only picks the hover state; a press is looked at from the
    // next call on.
    case CTRL_STATE_IDLE:
        SetState(over_first ? TRACK_HOVER_FIRST : over_second ? TRACK_HOVER_SECOND : TRACK_HOVER);
        return true;
    case TRACK_HOVER:
        // Returning false hands the control over to RunIfActive, which does the dragging.
        if (MouseLeft(KEY_PRESSED)) return false;
        if (over_first)
            SetState(TRACK_HOVER_FIRST);
        else if (over_second)
            SetState(TRACK_HOVER_SECOND);
        return true;
    case TRACK_HOVER_FIRST:
        if (MouseLeft(KEY_PRESSED))
        {
            // The clamp in SetValue stops the step at the end: 0.05 less a step of 0.1 gives 0.
            // Returning true afterwards keeps an arrow press from starting a drag.
            SetValue(value - step);
            CtrlFire(OnChange, this);
        }
        if (over_first && over_second)
            SetState(TRACK_HOVER_SECOND);
        else if (!over_first)
            SetState(TRACK_HOVER);
        return true;
    case TRACK_HOVER_SECOND:
        if (MouseLeft(KEY_PRESSED))
        {
            SetValue(value + step);
            CtrlFire(OnChange, this);
        }
        if (over_first)
            SetState(TRACK_HOVER_FIRST);
        else if (!over_second)
            SetState(TRACK_HOVER);
        return true;
    default:
        return true;
    }
}

// Turns the mouse position into a value, as the inverse of PlaceThumb. Both must use the same area
// and margin, or the thumb would not stay under the mouse.
bool ctrl_track::RunIfActive()
{
    // The release is tested before the position is read, so the value of the previous call stands.
    if (MouseLeft(KEY_RELEASED)) return false;
    if (!body) return true;
    vertex sel = GetSelPosition(body);
    float position = vertical ? sel.y : sel.x;
    float length = vertical ? body->world.max.y - body->world.min.y : body->world.max.x - body->world.min.x;
    // The margin as a fraction of the track, since the mouse position is a fraction too. With
    // length 100 and margin 10, u is 0.1 and span 0.8, so a position of 0.3 gives (0.3 - 0.1) /
    // 0.8 = 0.25.
    float u = length > 0.0f ? margin / length : 0.0f;
    float span = 1.0f - 2.0f * u;
    // A margin that leaves no track keeps the value.
    if (!(std::fabs(span) > 1e-6f)) return true;
    // Positions inside the end margins come out below 0 or above 1 and are clamped by SetValue.
    if (SetValue((position - u) / span)) CtrlFire(OnChange, this);
    return true;
}

void ctrl_track::SetIdle()
{
    // An opening or closing control keeps its state, as otherwise its animation would be cut short
    // and RunIdle could not complete it. OnHoverEnd is not fired in that case.
    if (state >= CTRL_STATE_OPENING && state <= CTRL_STATE_CLOSED) return;
    SetState(CTRL_STATE_IDLE);
    CtrlFire(OnHoverEnd, this);
}

void ctrl_track::SetSelect()
{
    CtrlFire(OnHoverStart, this);
}

void ctrl_track::Draw()
{
    CtrlDraw(body);
    CtrlDraw(first);
    CtrlDraw(second);
    CtrlDraw(thumb);
}

// ---------------------------------------------------------------------------------------------------
// ctrl_check
// ---------------------------------------------------------------------------------------------------

ctrl_check::ctrl_check()
    : checked(false), mark(nullptr), OnCheck(nullptr), OnHoverStart(nullptr), OnHoverEnd(nullptr)
{
}

ctrl_check::~ctrl_check()
{
    Release();
    delete OnCheck;
    delete OnHoverStart;
    delete OnHoverEnd;
}

void ctrl_check::Init(TiXmlElement* e)
{
    OnCheck = ReadTrigger(e, "OnCheck");
    OnHoverStart = ReadTrigger(e, "OnHoverStart");
    OnHoverEnd = ReadTrigger(e, "OnHoverEnd");
}

// The mark is made whether or not the box is checked; SetState decides when it is shown.
void ctrl_check::Load()
{
    Release();
    body = MakePart("body");
    body->SetScale(vertex(scale, scale, scale));
    body->SetPivot(StdPivot());
    mark = MakePart("mark");
    mark->SetScale(vertex(scale, scale, scale));
    mark->SetPivot(StdPivot());
    ApplyPosToObjects();
}

void ctrl_check::Release()
{
    CtrlDelete(body);
    CtrlDelete(mark);
}

void ctrl_check::ApplyPosToObjects()
{
    vertex p = WorldPos();
    if (body) body->SetPosition(p);
    if (mark) mark->SetPosition(p);
}

// The checked flag and the state are kept apart: the flag holds the choice, the state only what is
// shown. Idle and hover hide the mark, and the two checked states bring it back by animating it.
void ctrl_check::SetState(unsigned s)
{
    state = s;
    switch (s)
    {
    case CTRL_STATE_IDLE:
        CtrlAnim(body, "idle", ANIM_LOOP);
        CtrlHide(mark);
        break;
    case CTRL_STATE_OPENING:
        CtrlAnim(body, "open", ANIM_ONCE);
        if (checked) CtrlAnim(mark, "open", ANIM_ONCE);
        break;
    case CTRL_STATE_CLOSING:
        CtrlAnim(body, "close", ANIM_ONCE);
        if (checked) CtrlAnim(mark, "close", ANIM_ONCE);
        break;
    case CHECK_HOVER:
        CtrlAnim(body, "hover", ANIM_LOOP);
        CtrlHide(mark);
        break;
    case CHECK_CHECKED:
        CtrlAnim(body, "check", ANIM_LOOP);
        CtrlAnim(mark, "check", ANIM_ONCE);
        break;
    case CHECK_CHECKED_HOVER:
        CtrlAnim(body, "check_hover", ANIM_LOOP);
        CtrlAnim(mark, "check_hover", ANIM_ONCE);
        break;
    default:
        break;
    }
}

void ctrl_check::RunIdle()
{
    // The flag is read when the opening ends, so a box checked before it was loaded comes up
    // checked.
    if (state == CTRL_STATE_OPENING && CtrlEnded(body))
        SetState(checked ? (unsigned)CHECK_CHECKED : (unsigned)CTRL_STATE_IDLE);
    else if (state == CTRL_STATE_CLOSING && CtrlEnded(body))
        SetState(CTRL_STATE_CLOSED);
}

bool ctrl_check::RunIfSelect()
{
    RunIdle();
    // Switches only when the state differs from the wanted one, so the hover animation is not
    // restarted on every call.
    if ((!checked && state != CHECK_HOVER) || (checked && state != CHECK_CHECKED_HOVER))
        SetState(checked ? (unsigned)CHECK_CHECKED_HOVER : (unsigned)CHECK_HOVER);
    if (MouseLeft(KEY_PRESSED))
    {
        // SetValue leaves the box in a state without hover; the next call moves it to the matching
        // hover state. The flag is flipped before OnCheck fires, so the trigger sees the new
        // choice.
        SetValue(!checked);
        CtrlFire(OnCheck, this);
    }
    return true;
}

void ctrl_check::SetIdle()
{
    if (state >= CTRL_STATE_OPENING && state <= CTRL_STATE_CLOSED) return;
    SetState(checked ? (unsigned)CHECK_CHECKED : (unsigned)CTRL_STATE_IDLE);
    CtrlFire(OnHoverEnd, this);
}

void ctrl_check::SetSelect()
{
    CtrlFire(OnHoverStart, this);
}

void ctrl_check::Draw()
{
    CtrlDraw(body);
    CtrlDraw(mark);
}

void ctrl_check::SetValue(bool on)
{
    checked = on;
    // The flag is already stored here, so a change made while unloaded or closing is kept for
    // later without disturbing the closing animation.
    if (!IsLoaded() || state == CTRL_STATE_CLOSING || state == CTRL_STATE_CLOSED) return;
    SetState(on ? (unsigned)CHECK_CHECKED : (unsigned)CTRL_STATE_IDLE);
}

// ---------------------------------------------------------------------------------------------------
// ctrl_combo
// ---------------------------------------------------------------------------------------------------

ctrl_combo::ctrl_combo()
    : selection(0), list_obj(nullptr), sel_obj(nullptr), text_value(nullptr), fnt(nullptr), format(), lpos(),
      body_anchor(), list_anchor(), OnSelect(nullptr)
{
    format.valign = 2;
}

ctrl_combo::~ctrl_combo()
{
    Release();
    delete OnSelect;
}

void ctrl_combo::Init(TiXmlElement* e)
{
    lpos = e->Attribute("lpos");
    if (const char* f = e->Attribute("font"))
    {
        fnt = TXT.FindFont(f);
        if (!fnt) LogProblem("names an unknown font", f);
    }
    // A missing or unknown text is only logged. text_value then stays null, which the other
    // methods treat as a list without lines.
    const char* t = e->Attribute("text");
    if (!t)
        LogProblem("lacks the required attribute", "text");
    else
    {
        text_value = TXT.FindTextKey(t);
        if (!text_value) LogProblem("names an unknown text", t);
    }
    if (const char* s = e->Attribute("spacing")) format.spacing = (float)std::atof(s);
    if (const char* h = e->Attribute("horizontal"))
        format.halign = (unsigned char)CheckStringValue(h, HorizontalAlignmentStr);
    format.lines = text_value ? text_value->lines.count : 0;
    format.valign = 2;
    OnSelect = ReadTrigger(e, "OnSelect");
}

// Gives 0 without a font, which also flattens the selection bar that Load scales by it.
float ctrl_combo::LineStep() const
{
    return fnt ? fnt->height * fnt->size * format.spacing : 0.0f;
}

void ctrl_combo::Load()
{
    Release();
    body = MakePart("body");
    body->SetScale(vertex(scale, scale, scale));
    body->SetAnimation("idle", ANIM_LOOP, 0.0f);
    list_obj = MakePart("list");
    list_obj->SetScale(vertex(scale, TXT.TextHeight(text_value, fnt) * format.spacing, scale));
    list_obj->SetAnimation("idle", ANIM_ONCE, 0.0f);
    sel_obj = MakePart("selection");
    sel_obj->SetScale(vertex(scale, LineStep(), scale));
    sel_obj->SetAnimation("idle", ANIM_ONCE, 0.0f);
    ApplyPosToObjects();
    // The areas are read after ApplyPosToObjects, because the anchors are world positions taken
    // from the placed parts.
    const area& b = body->world;
    const area& l = list_obj->world;
    unsigned h = format.halign;
    // Alignment 1 takes the left edge, 2 the middle and 3 the right edge; another value leaves the
    // anchors unchanged.
    if (h >= 1 && h <= 3)
    {
        body_anchor = vertex(h == 1 ? b.min.x : h == 2 ? b.Mid().x : b.max.x, b.Mid().y, b.min.z);
        list_anchor = vertex(h == 1 ? l.min.x : h == 2 ? l.Mid().x : l.max.x, l.Mid().y, l.min.z);
    }
}

void ctrl_combo::Release()
{
    CtrlDelete(body);
    CtrlDelete(list_obj);
    CtrlDelete(sel_obj);
}

void ctrl_combo::PlaceBar(unsigned line)
{
    if (!sel_obj || !list_obj) return;
    vertex p = WorldPos();
    sel_obj->SetPosition(vertex(p.x, list_obj->world.max.y - ((float)line + 0.5f) * LineStep(), p.z));
}

void ctrl_combo::ApplyPosToObjects()
{
    vertex p = WorldPos();
    if (body) body->SetPosition(p);
    // The list has to move before PlaceBar runs, which measures from the list's top edge.
    if (list_obj) list_obj->SetPosition(p + lpos);
    int shown = ShownLine(text_value, selection);
    PlaceBar(shown < 0 ? 0u : (unsigned)shown);
}

bool ctrl_combo::RunIfSelect()
{
    if (MouseLeft(KEY_PRESSED))
    {
        state = COMBO_OPEN;
        return false;
    }
    return true;
}

// Runs the open list. While the mouse is over it the bar follows, and selection changes only on a
// press; a press elsewhere ends the choice with the old selection.
bool ctrl_combo::RunIfActive()
{
    if (list_obj && CheckSelect(list_obj))
    {
        float y = GetSelPosition(list_obj).y;
        unsigned n = text_value ? text_value->lines.count : 0;
        int line = (int)((float)n * y);
        if (line < 0) line = 0;
        if (n && (unsigned)line >= n) line = (int)n - 1;
        PlaceBar((unsigned)line);
        if (MouseLeft(KEY_PRESSED))
        {
            // Stored before OnSelect fires, so the trigger finds the new choice.
            selection = (unsigned)line;
            CtrlFire(OnSelect, this);
            return false;
        }
        return true;
    }
    if (MouseLeft(KEY_PRESSED)) return false;
    return true;
}

void ctrl_combo::SetIdle()
{
    if (state >= CTRL_STATE_OPENING && state <= CTRL_STATE_CLOSED) return;
    // Leaving COMBO_OPEN is all it takes to close the list, since Draw shows it in that state
    // only.
    state = CTRL_STATE_IDLE;
}

void ctrl_combo::Draw()
{
    CtrlDraw(body);
    int shown = ShownLine(text_value, selection);
    // A shown line of 0 or more implies that text_value is not null, so it can be used here
    // without a test.
    if (shown >= 0) TXT.PrintLine(text_value->lines[shown], body_anchor, fnt, format.halign, 1.0f);
    if (state == COMBO_OPEN)
    {
        CtrlDraw(list_obj);
        if (shown >= 0) CtrlDraw(sel_obj);
        if (text_value) TXT.PrintText(text_value, list_anchor, fnt, format);
    }
}
