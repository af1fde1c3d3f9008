// The helpers every trigger and the running game use on the GUI element records' slots: the control of
// a slot (typed or not), the environment a record is bound to, hiding and showing, locking (not
// selectable), timers and texts. Slots are named in GuiSlots.h (slot::RECORD::NAME). Every helper does
// nothing when the slot holds no control of the wanted kind (an unbound record, or a description with
// another control there), so a trigger runs the same over a partial GUI.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>

#include "engine/GUI.h"
#include "engine/Txt.h"
#include "engine/ctrl_key.h"
#include "engine/ctrl_text.h"
#include "game/ui/GuiSlots.h"

// ---- Controls ----

// The control at slot n of a record (null when unbound).
inline control* SlotControl(void** record, unsigned n)
{
    return record ? static_cast<control*>(record[n]) : nullptr;
}
// The control at slot n of a record when it is of class T, else null.
template <class T> T* SlotAs(void** record, unsigned n)
{
    return dynamic_cast<T*>(SlotControl(record, n));
}
// The text control at slot n of a record, or null.
inline ctrl_text* SlotText(void** record, unsigned n)
{
    return SlotAs<ctrl_text>(record, n);
}
// The timer control at slot n of a record, or null.
inline ctrl_timer* SlotTimer(void** record, unsigned n)
{
    return SlotAs<ctrl_timer>(record, n);
}
// The environment (group, screen or window) a record is bound to: the slot after its controls (null
// when unbound).
template <size_t N> group* RecordEnvironment(void* (&record)[N])
{
    return static_cast<group*>(record[N - 1]);
}

// ---- Hidden and locked ----
// Both flags are set on the control and passed on to what it holds; neither changes the other.

// Shows (clears the hidden flag) or hides a control; nothing for null.
inline void ShowControl(control* c, bool show)
{
    if (!c) return;
    if (show)
        c->RemoveFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
    else
        c->AddFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
}
// Shows or hides the control at slot n of a record.
inline void ShowSlot(void** record, unsigned n, bool show)
{
    ShowControl(SlotControl(record, n), show);
}
// True locks (not selectable), false unlocks a control; nothing for null.
inline void LockControl(control* c, bool lock)
{
    if (!c) return;
    if (lock)
        c->AddFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN_AND_PASS);
    else
        c->RemoveFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN_AND_PASS);
}
// Locks or unlocks the control at slot n of a record.
inline void LockSlot(void** record, unsigned n, bool lock)
{
    LockControl(SlotControl(record, n), lock);
}

// ---- Timers ----
// Every change also marks the timer not drawn: a running timer is drawn only once it falls below its
// show value.

// Start: the timer's full value.
inline void TimerStart(void** record, unsigned n)
{
    if (ctrl_timer* t = SlotTimer(record, n))
    {
        t->remaining = t->start_value;
        t->AddFlags(CTRL_NOT_DRAWN, FLAGS_OWN_AND_PASS);
    }
}
// Stop: nothing left; a stopped timer never fires.
inline void TimerStop(void** record, unsigned n)
{
    if (ctrl_timer* t = SlotTimer(record, n))
    {
        t->remaining = 0.0f;
        t->AddFlags(CTRL_NOT_DRAWN, FLAGS_OWN_AND_PASS);
    }
}
// Pause: the remaining time made negative (a stopped timer stays stopped).
inline void TimerPause(void** record, unsigned n)
{
    if (ctrl_timer* t = SlotTimer(record, n))
    {
        t->remaining = t->remaining > 0.0f ? -t->remaining : t->remaining;
        t->AddFlags(CTRL_NOT_DRAWN, FLAGS_OWN_AND_PASS);
    }
}
// Resume: the remaining time made positive again.
inline void TimerResume(void** record, unsigned n)
{
    if (ctrl_timer* t = SlotTimer(record, n))
    {
        t->remaining = t->remaining < 0.0f ? -t->remaining : t->remaining;
        t->AddFlags(CTRL_NOT_DRAWN, FLAGS_OWN_AND_PASS);
    }
}
// Gives a timer a new full value and starts it.
inline void TimerStartWith(void** record, unsigned n, float seconds)
{
    if (ctrl_timer* t = SlotTimer(record, n))
    {
        t->start_value = seconds;
        TimerStart(record, n);
    }
}

// ---- Texts ----

// Sets a text control's text verbatim (null counts as "").
inline void SetSlotText(void** record, unsigned n, const char* s)
{
    if (ctrl_text* t = SlotText(record, n)) t->SetValue("%s", s ? s : "");
}
// Sets a text control's text from a format (bounded to 255 characters).
inline void SetSlotTextF(void** record, unsigned n, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
inline void SetSlotTextF(void** record, unsigned n, const char* fmt, ...)
{
    ctrl_text* t = SlotText(record, n);
    if (!t) return;
    char buffer[256];
    va_list args;
    va_start(args, fmt);
    vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    t->SetValue("%s", buffer);
}
// Re-lays a text control's text (with source: that text object).
inline void RefreshSlotText(void** record, unsigned n, text* source = nullptr)
{
    if (ctrl_text* t = SlotText(record, n)) t->RefreshLines(source);
}
// Gives a text control a text object made at run time, owned by the control from then on (freed at
// once when the slot holds no text control).
inline void GiveSlotText(void** record, unsigned n, text* t)
{
    if (ctrl_text* c = SlotText(record, n))
        c->SetText(t, true);
    else
        delete t;
}
