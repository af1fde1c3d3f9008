// Static, multi-element and button controls.
#include "engine/ctrl_static.h"

#include "engine/GuiCtrl.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>

// Implements a plain animated part, a group of numbered parts and a push button, and defines the
// word lists for alignment and edit style attributes. Init reads the attributes and triggers, Load
// builds and places the parts, and SetState chooses their animations. RunIdle then turns opening
// into idle and closing into closed once the body's animation has ended. The static control and
// the button keep a state requested before loading as pending, while the group stores it at once.
// The button adds mouse handling, in which RunIfSelect takes the press and RunIfActive waits for
// the release.
const char* HorizontalAlignmentStr[] = {"left", "center", "right", nullptr};
// A null entry ends each list. The order of the words matters: ctrl_combo stores what
// CheckStringValue finds in the horizontal list as its halign and takes 1, 2 and 3 as left edge,
// middle and right edge.
const char* VerticalAlignmentStr[] = {"top", "center", "bottom", nullptr};
const char* EditStylesStr[] = {"normal", "lowercase", "uppercase", nullptr};

namespace
{
// Largest number of element parts a multi-element control accepts.
constexpr int MAX_ELEMENTS = 1024;
} // namespace

// ---------------------------------------------------------------------------------------------------
// ctrl_static
// ---------------------------------------------------------------------------------------------------

ctrl_static::ctrl_static() : anim_speed(0.0f), OnOpenEnd(nullptr), OnCloseEnd(nullptr) {}

ctrl_static::~ctrl_static()
{
    CtrlDelete(body);
    delete OnOpenEnd;
    delete OnCloseEnd;
}

void ctrl_static::Init(TiXmlElement* e)
{
    if (const char* s = e->Attribute("anim_speed")) anim_speed = (float)std::atof(s);
    OnOpenEnd = ReadTrigger(e, "OnOpenEnd");
    OnCloseEnd = ReadTrigger(e, "OnCloseEnd");
}

void ctrl_static::Load()
{
    CtrlDelete(body);
    body = MakePart("body");
    body->SetScale(StdScale());
    body->SetPivot(StdPivot());
    body->rot = rot;
    ApplyPosToObjects();
}

void ctrl_static::Release()
{
    CtrlDelete(body);
}

void ctrl_static::SetState(unsigned s)
{
    // Without a body there is nothing to animate, so the request is only noted and state keeps its
    // old value.
    if (!IsLoaded())
    {
        pending_state = s;
        return;
    }
    state = s;
    switch (s)
    {
    case CTRL_STATE_IDLE:
        CtrlAnim(body, "idle", ANIM_LOOP, anim_speed);
        break;
    case CTRL_STATE_OPENING:
        CtrlAnim(body, "open", ANIM_ONCE, anim_speed);
        break;
    case CTRL_STATE_CLOSING:
        CtrlAnim(body, "close", ANIM_ONCE, anim_speed);
        break;
    default:
        break;
    }
}

// Changes the state before firing the trigger. The trigger thus sees the finished state, and a
// state it sets itself is not overwritten afterwards.
void ctrl_static::RunIdle()
{
    if (state == CTRL_STATE_OPENING && CtrlEnded(body))
    {
        SetState(CTRL_STATE_IDLE);
        CtrlFire(OnOpenEnd, this);
    }
    else if (state == CTRL_STATE_CLOSING && CtrlEnded(body))
    {
        SetState(CTRL_STATE_CLOSED);
        CtrlFire(OnCloseEnd, this);
    }
}

void ctrl_static::Draw()
{
    CtrlDraw(body);
}

// ---------------------------------------------------------------------------------------------------
// ctrl_multielems
// ---------------------------------------------------------------------------------------------------

ctrl_multielems::ctrl_multielems() : OnOpenEnd(nullptr) {}

ctrl_multielems::~ctrl_multielems()
{
    // The parts must go before the array that holds their pointers.
    Release();
    elements.Delete();
    delete OnOpenEnd;
}

void ctrl_multielems::Init(TiXmlElement* e)
{
    const char* n = e->Attribute("elements");
    int count = 0;
    if (!n)
        LogProblem("lacks the required attribute", "elements");
    else
    {
        count = std::atoi(n);
        if (count < 0 || count > MAX_ELEMENTS)
        {
            LogProblem("has an unusable element count", n);
            // A count of -3 becomes 0 and 5000 becomes 1024, so the control stays usable after the
            // problem is logged. Text that is no number gives 0 without a message.
            count = count < 0 ? 0 : MAX_ELEMENTS;
        }
    }
    elements.Delete();
    // The array gets its size here and its parts in Load. Release deletes the parts but keeps the
    // array, so the control can be loaded again without another Init.
    elements.New((uint32_t)count);
    OnOpenEnd = ReadTrigger(e, "OnOpenEnd");
}

// Body and elements share one position. The null tests let this run while the parts do not exist.
void ctrl_multielems::ApplyPosToObjects()
{
    vertex p = WorldPos();
    if (body) body->SetPosition(p);
    for (uint32_t i = 0; i < elements.Count(); i++)
        if (elements[i]) elements[i]->SetPosition(p);
}

void ctrl_multielems::Load()
{
    Release();
    body = MakePart("body");
    body->SetScale(StdScale());
    for (uint32_t i = 0; i < elements.Count(); i++)
    {
        char part[32];
        // Part names count from 1, so elements[0] is "element_1". The longest name,
        // "element_1024", fits the buffer easily.
        std::snprintf(part, sizeof(part), "element_%u", i + 1);
        elements[i] = MakePart(part);
        elements[i]->SetScale(StdScale());
    }
    ApplyPosToObjects();
}

void ctrl_multielems::Release()
{
    CtrlDelete(body);
    for (uint32_t i = 0; i < elements.Count(); i++)
        CtrlDelete(elements[i]);
}

void ctrl_multielems::SetState(unsigned s)
{
    state = s;
    const char* anim = nullptr;
    unsigned mode = ANIM_ONCE;
    if (s == CTRL_STATE_IDLE)
    {
        anim = "idle";
        mode = ANIM_LOOP;
    }
    else if (s == CTRL_STATE_OPENING)
        anim = "open";
    else if (s == CTRL_STATE_CLOSING)
        anim = "close";
    // Any other state, such as closed, is stored but leaves the running animations as they are.
    if (!anim) return;
    CtrlAnim(body, anim, mode);
    for (uint32_t i = 0; i < elements.Count(); i++)
        CtrlAnim(elements[i], anim, mode);
}

// Only the body's animation decides when opening or closing is over; the elements are switched
// along with it even if theirs run longer.
void ctrl_multielems::RunIdle()
{
    if (state == CTRL_STATE_OPENING && CtrlEnded(body))
    {
        SetState(CTRL_STATE_IDLE);
        CtrlFire(OnOpenEnd, this);
    }
    else if (state == CTRL_STATE_CLOSING && CtrlEnded(body))
        SetState(CTRL_STATE_CLOSED);
}

void ctrl_multielems::Draw()
{
    CtrlDraw(body);
    for (uint32_t i = 0; i < elements.Count(); i++)
        CtrlDraw(elements[i]);
}

// ---------------------------------------------------------------------------------------------------
// ctrl_button
// ---------------------------------------------------------------------------------------------------

ctrl_button::ctrl_button()
    : extra(nullptr), highlight(nullptr), highlight_scale(1.0f, 1.0f, 1.0f), OnPress(nullptr),
      OnHoverStart(nullptr), OnHoverEnd(nullptr)
{
}

ctrl_button::~ctrl_button()
{
    Release();
    delete OnPress;
    delete OnHoverStart;
    delete OnHoverEnd;
}

void ctrl_button::Init(TiXmlElement* e)
{
    highlight_scale = e->Attribute("highlight");
    OnPress = ReadTrigger(e, "OnPress");
    OnHoverStart = ReadTrigger(e, "OnHoverStart");
    OnHoverEnd = ReadTrigger(e, "OnHoverEnd");
}

void ctrl_button::ApplyPosToObjects()
{
    vertex p = WorldPos();
    if (body) body->SetPosition(p);
    if (highlight) highlight->SetPosition(p);
    if (extra) extra->SetPosition(p);
}

void ctrl_button::Load()
{
    Release();
    body = MakePart("body");
    body->SetScale(StdScale());
    body->SetPivot(StdPivot());
    highlight = MakePart("highlight");
    // The highlight has its own factors on top of the control's scale. With scale 2, aspect 1.5
    // and factors 1.2, 1, 1 it becomes 3.6 by 2 by 2.
    highlight->SetScale(
        vertex(scale * aspect * highlight_scale.x, scale * highlight_scale.y, scale * highlight_scale.z));
    extra = MakePart("extra");
    extra->SetScale(StdScale());
    extra->SetPivot(StdPivot());
    ApplyPosToObjects();
}

void ctrl_button::Release()
{
    CtrlDelete(body);
    CtrlDelete(highlight);
    CtrlDelete(extra);
}

// The highlight is hidden in all states except the hover ones. The pressed state has no case here,
// so the button keeps its hover look while it is held down.
void ctrl_button::SetState(unsigned s)
{
    if (!IsLoaded())
    {
        pending_state = s;
        return;
    }
    state = s;
    switch (s)
    {
    case CTRL_STATE_IDLE:
        CtrlAnim(body, "idle", ANIM_LOOP);
        CtrlAnim(extra, "idle", ANIM_LOOP);
        CtrlHide(highlight);
        break;
    case CTRL_STATE_OPENING:
        CtrlAnim(body, "open", ANIM_ONCE);
        CtrlAnim(extra, "open", ANIM_ONCE);
        CtrlHide(highlight);
        break;
    case CTRL_STATE_CLOSING:
        CtrlAnim(body, "close", ANIM_ONCE);
        CtrlAnim(extra, "close", ANIM_ONCE);
        CtrlHide(highlight);
        break;
    case BUTTON_INACTIVE:
        CtrlAnim(body, "inactive", ANIM_LOOP);
        CtrlAnim(extra, "inactive", ANIM_LOOP);
        CtrlHide(highlight);
        break;
    // The hover states leave the extra part alone, so it goes on with the animation it had.
    case BUTTON_HOVER_START:
        CtrlAnim(body, "hover_start", ANIM_ONCE);
        CtrlAnim(highlight, "hover_start", ANIM_ONCE);
        break;
    case BUTTON_HOVER:
        CtrlAnim(body, "hover", ANIM_LOOP);
        CtrlAnim(highlight, "hover", ANIM_LOOP);
        break;
    case BUTTON_HOVER_END:
        CtrlAnim(body, "hover_end", ANIM_ONCE);
        CtrlAnim(highlight, "hover_end", ANIM_ONCE);
        break;
    default:
        break;
    }
}

// A button disabled by Activate before it was loaded has the inactive state pending, and so
// becomes inactive, not idle, when its opening ends. The end of hovering waits for both body and
// highlight, as going idle hides the highlight.
void ctrl_button::RunIdle()
{
    if (state == CTRL_STATE_OPENING && CtrlEnded(body))
        // The state asked for while the button was not loaded takes effect now (opening never repeats).
        SetState(pending_state == CTRL_STATE_OPENING ? (unsigned)CTRL_STATE_IDLE : pending_state);
    else if (state == CTRL_STATE_CLOSING && CtrlEnded(body))
        SetState(CTRL_STATE_CLOSED);
    else if (state == BUTTON_HOVER_END && CtrlEnded(body) && CtrlEnded(highlight))
        SetState(CTRL_STATE_IDLE);
}

bool ctrl_button::RunIfSelect()
{
    // Coming back while the hover is still ending starts it anew. This call returns early, so a
    // press counts from the next one on.
    if (state == CTRL_STATE_IDLE || state == BUTTON_HOVER_END)
    {
        SetState(BUTTON_HOVER_START);
        return true;
    }
    if (state == BUTTON_HOVER_START && CtrlEnded(highlight)) SetState(BUTTON_HOVER);
    // A press is accepted while the hover animation is still starting, so a quick click is not
    // lost. In other states, such as inactive or opening, it is ignored.
    if (state == BUTTON_HOVER_START || state == BUTTON_HOVER)
    {
        if (MouseLeft(KEY_PRESSED))
        {
            SetState(BUTTON_PRESSED);
            // False passes the button on to RunIfActive, where the release is awaited.
            return false;
        }
    }
    return true;
}

bool ctrl_button::RunIfActive()
{
    // Moving off the button before the release cancels the click: OnPress is not fired.
    if (!CheckSelect()) return false;
    if (MouseLeft(KEY_RELEASED))
    {
        CtrlFire(OnPress, this);
        return false;
    }
    return true;
}

void ctrl_button::SetIdle()
{
    // Opening, closing and closed buttons keep their state, so their environment still closes.
    if (state >= CTRL_STATE_OPENING && state <= CTRL_STATE_CLOSED) return;
    // A disabled button keeps its inactive look, but OnHoverEnd below still fires for it.
    if (state != BUTTON_INACTIVE) SetState(BUTTON_HOVER_END);
    CtrlFire(OnHoverEnd, this);
}

void ctrl_button::SetSelect()
{
    CtrlFire(OnHoverStart, this);
}

void ctrl_button::Draw()
{
    CtrlDraw(extra);
    CtrlDraw(highlight);
    CtrlDraw(body);
}

void ctrl_button::Activate(bool on)
{
    // A closing or closed button keeps its state and only its flags change. An unloaded one does
    // not count as closing, so SetState can note the new state as pending.
    bool keep_state = IsLoaded() && (state == CTRL_STATE_CLOSING || state == CTRL_STATE_CLOSED);
    if (on)
    {
        if (!keep_state) SetState(CTRL_STATE_IDLE);
        RemoveFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN_AND_PASS);
    }
    else
    {
        if (!keep_state) SetState(BUTTON_INACTIVE);
        // The flag is what keeps the mouse off the button; the inactive state only gives it its
        // look. Both branches therefore change the flag even when the state is kept.
        AddFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN_AND_PASS);
    }
}
