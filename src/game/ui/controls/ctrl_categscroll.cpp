// The category reveal: six names shown, held and slid out one after the other, then the control closes.
#include "game/ui/controls/ctrl_categscroll.h"

#include "engine/GuiCtrl.h"
#include "engine/Res.h"
#include "engine/Utils.h"
#include "engine/Video.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>

// Steps through the category names in three phases: wait, show, move, then wait again with the
// next index. SetState starts the cycle when the control opens, RunIdle counts one shared timer
// down while the control is idle, and SetCategScrollState does the entry work of each phase: it
// fires triggers, loads the timer and places body and slide. Draw picks name and slide from the
// phase and the index. Entering wait after the sixth name closes the control.
const char* mmgHorizontalAlignmentStr[] = {"left", "center", "right", nullptr};
const char* mmgVerticalAlignmentStr[] = {"top", "center", "bottom", nullptr};

namespace
{
// The frame's step: the smaller of the reference frame time and the frame time.
float FrameStep()
{
    // A long frame is cut to the reference time, so a stall slows the reveal instead of making a
    // name jump.
    return std::min(VIDEO.ref_frame_time, VIDEO.frame_time);
}

// Places an object that may be missing.
void Place(object3D* o, const vertex& p)
{
    if (o) o->SetPosition(p);
}

// Moves an object that may be missing along x.
void MoveX(object3D* o, float dx)
{
    if (o) o->SetPosition(vertex(o->pos.x + dx, o->pos.y, o->pos.z));
}
} // namespace

ctrl_categscroll::ctrl_categscroll()
    : OnCategShow(nullptr), OnCycleEnd(nullptr), OnStartLastMove(nullptr), slide1(nullptr), slide2(nullptr),
      format(), fnt(nullptr), categories(), line_len(0.0f), variant(1), current(0),
      reveal_state(CATEGSCROLL_WAIT), wait_time(0.0f), show_time(0.0f), move_time(0.0f), timer(0.0f)
{
}

ctrl_categscroll::~ctrl_categscroll()
{
    CtrlDelete(body);
    CtrlDelete(slide1);
    CtrlDelete(slide2);
    delete OnCategShow;
    delete OnCycleEnd;
    delete OnStartLastMove;
    // Texts without a name are the game's copies handed to the control; named ones belong to the table.
    for (text*& t : categories)
    {
        if (t && !t->name)
        {
            // Init stores one text in all six entries, so the same pointer can occur more than
            // once. The other copies are cleared before the delete, or the loop would read and
            // free the same text again.
            for (text*& other : categories)
                if (&other != &t && other == t) other = nullptr;
            delete t;
        }
        t = nullptr;
    }
}

void ctrl_categscroll::Init(TiXmlElement* e)
{
    delete OnCategShow;
    delete OnCycleEnd;
    delete OnStartLastMove;
    OnCategShow = ReadTrigger(e, "OnCategShow");
    OnCycleEnd = ReadTrigger(e, "OnCycleEnd");
    OnStartLastMove = ReadTrigger(e, "OnStartLastMove");

    // The three times have no defaults; a missing one is reported and taken as 0.
    struct
    {
        const char* attribute;
        float* value;
    } times[] = {{"time1", &wait_time}, {"time2", &show_time}, {"time3", &move_time}};
    for (auto& t : times)
    {
        // A missing attribute leaves the field untouched; it is 0 because the constructor set it.
        if (const char* s = e->Attribute(t.attribute))
            *t.value = (float)std::atof(s);
        else
            LogProblem("lacks the time attribute", t.attribute);
    }

    if (const char* s = e->Attribute("spacing")) format.spacing = (float)std::atof(s);
    if (const char* s = e->Attribute("horizontal"))
    {
        if (unsigned v = CheckStringValue(s, mmgHorizontalAlignmentStr))
            format.halign = (unsigned char)v;
        else
            LogProblem("has an unknown horizontal alignment", s);
    }
    if (const char* s = e->Attribute("vertical"))
    {
        if (unsigned v = CheckStringValue(s, mmgVerticalAlignmentStr))
            format.valign = (unsigned char)v;
        else
            LogProblem("has an unknown vertical alignment", s);
    }
    if (const char* s = e->Attribute("lines")) format.lines = (uint32_t)std::atoi(s);
    if (const char* s = e->Attribute("line_len")) line_len = (float)std::atof(s);
    if (const char* s = e->Attribute("font"))
    {
        fnt = TXT.FindFont(s);
        if (!fnt) LogProblem("names an unknown font", s);
    }
    if (const char* s = e->Attribute("text"))
    {
        text* t = TXT.FindTextKey(s);
        if (!t) LogProblem("names an unknown text", s);
        for (text*& c : categories)
            c = t;
    }
}

void ctrl_categscroll::Load()
{
    CtrlDelete(body);
    CtrlDelete(slide1);
    CtrlDelete(slide2);
    body = MakePart("body");
    slide1 = MakePart("body1");
    slide2 = MakePart("body2");
    CtrlAnim(body, "idle", ANIM_LOOP);
    CtrlAnim(slide1, "idle", ANIM_LOOP);
    CtrlAnim(slide2, "idle", ANIM_LOOP);
    body->SetScale(vertex(scale, scale, scale));
    ApplyPosToObjects();
}

void ctrl_categscroll::Release()
{
    CtrlDelete(body);
    CtrlDelete(slide1);
    CtrlDelete(slide2);
}

void ctrl_categscroll::SetState(unsigned s)
{
    switch (s)
    {
    case CTRL_STATE_OPENING:
        CtrlAnim(body, "open", ANIM_ONCE);
        current = 0;
        // The round has to be known before the wait phase is entered, because that places the
        // slide chosen by variant. A round other than 1 or 2 selects no slide, yet the names still
        // run.
        if (CategScrollRound) variant = (unsigned)CategScrollRound();
        SetCategScrollState(CATEGSCROLL_WAIT);
        break;
    case CTRL_STATE_IDLE:
        CtrlAnim(body, "idle", ANIM_LOOP);
        CtrlAnim(slide1, "idle", ANIM_LOOP);
        CtrlAnim(slide2, "idle", ANIM_LOOP);
        break;
    case CTRL_STATE_CLOSING:
        // The body plays once because RunIdle waits for its end to reach the closed state; nothing
        // waits for the slides, so they can loop.
        CtrlAnim(body, "close", ANIM_ONCE);
        CtrlAnim(slide1, "close", ANIM_LOOP);
        CtrlAnim(slide2, "close", ANIM_LOOP);
        break;
    default:
        break;
    }
    state = s;
}

object3D* ctrl_categscroll::Slide() const
{
    if (variant == 1) return slide1;
    if (variant == 2) return slide2;
    return nullptr;
}

void ctrl_categscroll::SetCategScrollState(unsigned r)
{
    const vertex p = WorldPos();
    switch (r)
    {
    case CATEGSCROLL_SHOW:
        CtrlFire(OnCategShow, this);
        timer = show_time;
        Place(body, p);
        break;
    case CATEGSCROLL_MOVE:
        timer = move_time;
        if (current == CATEGSCROLL_CATEGORIES - 1) CtrlFire(OnStartLastMove, this);
        Place(body, p);
        Place(Slide(), vertex(p.x + CATEGSCROLL_SLIDE_START, p.y, p.z));
        break;
    case CATEGSCROLL_WAIT:
        // After a move, current still holds the index of the name that just slid out, as RunIdle
        // raises it afterwards. With 5 the cycle is over; with 0 to 4 the slide is set exactly on
        // the control's place, which removes what the frame steps left over.
        if (current >= CATEGSCROLL_CATEGORIES - 1)
        {
            CtrlFire(OnCycleEnd, this);
            SetState(CTRL_STATE_CLOSING);
        }
        else
        {
            timer = wait_time;
            Place(Slide(), p);
        }
        RemoveFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN_AND_PASS);
        break;
    default:
        break;
    }
    reveal_state = r;
}

void ctrl_categscroll::RunIdle()
{
    if (state == CTRL_STATE_OPENING && CtrlEnded(body))
        SetState(CTRL_STATE_IDLE);
    else if (state == CTRL_STATE_CLOSING && CtrlEnded(body))
        SetState(CTRL_STATE_CLOSED);
    // The timer stands still during opening and closing, so the first wait begins only after the
    // opening animation.
    if (state != CTRL_STATE_IDLE) return;

    const float step = FrameStep();
    timer -= step;
    // A timer of exactly 0 still counts as running; the phase changes only below it. One call
    // changes at most one phase and drops the overshoot, so even a time of 0 lasts until a later
    // run.
    if (!(timer < 0.0f))
    {
        if (reveal_state == CATEGSCROLL_MOVE && move_time > 0.0f)
        {
            // With a move_time of 0.5 and a step of 0.02 this is about -0.107 per run, so 25 steps
            // cover the full travel. The test above keeps a move_time of 0 out of the division.
            const float dx = -CATEGSCROLL_TRAVEL / move_time * step;
            MoveX(Slide(), dx);
            MoveX(body, dx);
        }
        return;
    }
    switch (reveal_state)
    {
    case CATEGSCROLL_WAIT:
        SetCategScrollState(CATEGSCROLL_SHOW);
        break;
    case CATEGSCROLL_SHOW:
        SetCategScrollState(CATEGSCROLL_MOVE);
        break;
    case CATEGSCROLL_MOVE:
        SetCategScrollState(CATEGSCROLL_WAIT);
        // Raised only after the wait phase was entered: done earlier, index 4 would become 5
        // before the end test and the sixth name would never be shown. After the last name it
        // becomes 6, which DrawName and Draw test for.
        current++;
        break;
    default:
        break;
    }
}

bool ctrl_categscroll::RunIfSelect()
{
    return true;
}

void ctrl_categscroll::SetIdle()
{
    // Restarting "idle" while opening, closing or closed would run the reveal past its last name.
    if (state != CTRL_STATE_IDLE) return;
    SetState(CTRL_STATE_IDLE);
}

void ctrl_categscroll::SetSelect() {}

bool ctrl_categscroll::DrawName()
{
    if (!body || current >= CATEGSCROLL_CATEGORIES) return false;
    text* t = categories[current];
    if (!t || !t->lines.count || !t->lines[0] || !*t->lines[0]) return false;
    // The body's plate, then the name printed at its origin.
    body->Draw();
    body->Draw(t, fnt, &format);
    return true;
}

void ctrl_categscroll::Draw()
{
    const bool slide_shown = variant == 1 || variant == 2;
    bool body_drawn = false;
    switch (reveal_state)
    {
    case CATEGSCROLL_WAIT:
        if (current < CATEGSCROLL_CATEGORIES && slide_shown) CtrlDraw(Slide());
        break;
    case CATEGSCROLL_SHOW:
        body_drawn = DrawName();
        break;
    case CATEGSCROLL_MOVE:
        // The sixth name leaves alone, with no slide following it in.
        if (current < CATEGSCROLL_CATEGORIES - 1 && slide_shown) CtrlDraw(Slide());
        body_drawn = DrawName();
        break;
    default:
        break;
    }
    // The opening and closing play on the body even while it is not shown, so they can end.
    if (!body_drawn && body && (state == CTRL_STATE_OPENING || state == CTRL_STATE_CLOSING))
        body->UpdateAnimation();
}
