// Small helpers of the running game over the GUI element records: timers, flags and texts of a
// record's slot. Every helper does nothing when the slot holds no control of the wanted kind (an
// unbound record, or a description with another control there).
#pragma once

#include "engine/GUI.h"
#include "engine/ctrl_key.h"
#include "engine/ctrl_text.h"

// The control at slot n of a record (null when unbound).
inline control* GpSlot(void** record, unsigned n)
{
    return record ? (control*)record[n] : nullptr;
}
// The timer control at slot n of a record, or null.
inline ctrl_timer* GpTimer(void** record, unsigned n)
{
    return dynamic_cast<ctrl_timer*>(GpSlot(record, n));
}
// The text control at slot n of a record, or null.
inline ctrl_text* GpText(void** record, unsigned n)
{
    return dynamic_cast<ctrl_text*>(GpSlot(record, n));
}

// Start: the timer's full value; not drawn until it falls below its show value.
inline void GpTimerStart(void** record, unsigned n)
{
    if (ctrl_timer* t = GpTimer(record, n))
    {
        t->remaining = t->start_value;
        t->AddFlags(CTRL_NOT_DRAWN, FLAGS_OWN_AND_PASS);
    }
}
// Stop: nothing left; a stopped timer never fires.
inline void GpTimerStop(void** record, unsigned n)
{
    if (ctrl_timer* t = GpTimer(record, n))
    {
        t->remaining = 0.0f;
        t->AddFlags(CTRL_NOT_DRAWN, FLAGS_OWN_AND_PASS);
    }
}
// Pause: the remaining time made negative (a stopped timer stays stopped).
inline void GpTimerPause(void** record, unsigned n)
{
    if (ctrl_timer* t = GpTimer(record, n))
    {
        t->remaining = t->remaining > 0.0f ? -t->remaining : t->remaining;
        t->AddFlags(CTRL_NOT_DRAWN, FLAGS_OWN_AND_PASS);
    }
}
// Resume: the remaining time made positive again.
inline void GpTimerResume(void** record, unsigned n)
{
    if (ctrl_timer* t = GpTimer(record, n))
    {
        t->remaining = t->remaining < 0.0f ? -t->remaining : t->remaining;
        t->AddFlags(CTRL_NOT_DRAWN, FLAGS_OWN_AND_PASS);
    }
}
// Gives a timer a new full value and starts it.
inline void GpTimerStartWith(void** record, unsigned n, float seconds)
{
    if (ctrl_timer* t = GpTimer(record, n))
    {
        t->start_value = seconds;
        GpTimerStart(record, n);
    }
}
// Shows (clears the hidden flag) or hides a control.
inline void GpShow(void** record, unsigned n, bool show)
{
    if (control* c = GpSlot(record, n))
    {
        if (show)
            c->RemoveFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
        else
            c->AddFlags(CTRL_HIDDEN, FLAGS_OWN_AND_PASS);
    }
}
// True disables (not selectable), false enables a control.
inline void GpDisable(void** record, unsigned n, bool disable)
{
    if (control* c = GpSlot(record, n))
    {
        if (disable)
            c->AddFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN_AND_PASS);
        else
            c->RemoveFlags(CTRL_NOT_SELECTABLE, FLAGS_OWN_AND_PASS);
    }
}
