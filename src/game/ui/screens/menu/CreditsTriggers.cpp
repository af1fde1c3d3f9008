// The instructions and credits windows' triggers: both windows work alike on their own slots.
#include "game/ui/screens/menu/Credits.h"
#include "game/ui/TriggerTable.h"

#include <cstring>

#include "engine/GUI.h"
#include "engine/Input.h"
#include "engine/ctrl_slider.h"
#include "engine/ctrl_text.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/ui/SlotHelpers.h"

namespace
{
// Input code of the mouse wheel.
constexpr int kWheelCode = 137;

// The triggers under their registered names.
const tTriggerEntry kCreditsTriggers[] = {
    {"InstructionInit", InstructionInit},
    {"UpdateInstructionsText", UpdateInstructionsText},
    {"ChangePage", ChangePage},
    {"RotateMouseWheel", RotateMouseWheel},
    {"CreditsMoreInit", CreditsMoreInit},
    {"UpdateCreditsText", UpdateCreditsText},
    {"ChangeCreditsPage", ChangeCreditsPage},
    {"CreditsRotateMouseWheel", CreditsRotateMouseWheel},
};

// A window's scrolling text: its text control and its scroll control.
struct tScrolledText
{
    void** record;        // the window's element record
    unsigned text_slot;   // slot of the text control
    unsigned scroll_slot; // slot of the scroll control

    ctrl_text* Text() const { return SlotText(record, text_slot); }
    ctrl_track* Scroll() const { return SlotAs<ctrl_track>(record, scroll_slot); }
};

const tScrolledText kInstructions = {INSTRUCTIONS, slot::INSTRUCTIONS::TEXT, slot::INSTRUCTIONS::SCROLL};
const tScrolledText kCredits = {CREDITS_MORE_WND, slot::CREDITS_MORE_WND::TEXT,
                                slot::CREDITS_MORE_WND::SCROLL};

// First line 0 and scroll value 0, set directly.
bool Init(const tScrolledText& w)
{
    if (ctrl_text* t = w.Text()) t->format.first = 0;
    if (ctrl_track* s = w.Scroll()) s->value = 0.0f;
    return true;
}

// The first printed line follows the scroll value.
bool Update(const tScrolledText& w)
{
    ctrl_text* t = w.Text();
    ctrl_track* s = w.Scroll();
    if (!t || !s) return true;
    unsigned total = t->text_value ? t->text_value->lines.count : 0;
    // A format of 0 lines prints the whole text.
    unsigned printed = t->format.lines ? t->format.lines : total;
    t->format.first = FirstLineForScroll(total, printed, s->value);
    return true;
}

// A page up or down.
bool Page(const tScrolledText& w, const char* direction)
{
    ctrl_track* s = w.Scroll();
    if (!s || !direction) return true;
    if (!strcmp(direction, "DOWN"))
        s->SetValue(s->value + s->step);
    else if (!strcmp(direction, "UP"))
        s->SetValue(s->value - s->step);
    return true;
}

// The mouse wheel moves the scroll, upwards for positive values.
bool Wheel(const tScrolledText& w)
{
    if (ctrl_track* s = w.Scroll()) s->SetValue(s->value - (float)INPUT.Get(kWheelCode) * s->step);
    return true;
}
} // namespace

void LoadCreditsTriggers()
{
    AddTriggerTable(kCreditsTriggers);
}

unsigned CreditsTriggerCount()
{
    return sizeof kCreditsTriggers / sizeof kCreditsTriggers[0];
}

unsigned FirstLineForScroll(unsigned total, unsigned printed, float v)
{
    if (total < printed) return 0;
    float first = (float)(total - printed + 1) * v * 0.999f;
    return first > 0.0f ? (unsigned)first : 0u;
}

bool InstructionInit(void*, const char*)
{
    return Init(kInstructions);
}
bool UpdateInstructionsText(void*, const char*)
{
    return Update(kInstructions);
}
bool ChangePage(void*, const char* direction)
{
    return Page(kInstructions, direction);
}
bool RotateMouseWheel(void*, const char*)
{
    return Wheel(kInstructions);
}
bool CreditsMoreInit(void*, const char*)
{
    return Init(kCredits);
}
bool UpdateCreditsText(void*, const char*)
{
    return Update(kCredits);
}
bool ChangeCreditsPage(void*, const char* direction)
{
    return Page(kCredits, direction);
}
bool CreditsRotateMouseWheel(void*, const char*)
{
    return Wheel(kCredits);
}
