// The instructions and credits windows: a long text printed a window of lines at a time, scrolled by
// a scroll control, page buttons and the mouse wheel.
#pragma once

// Registers the instructions and credits triggers in GUI's trigger table.
void LoadCreditsTriggers();
// Number of triggers LoadCreditsTriggers registers.
unsigned CreditsTriggerCount();

// First printed line for a scroll value v, with total lines of text and printed lines per window.
unsigned FirstLineForScroll(unsigned total, unsigned printed, float v);

// Instructions window (INSTRUCTIONS) triggers; all return true.
bool InstructionInit(void* sender, const char* unused);
bool UpdateInstructionsText(void* sender, const char* unused);
bool ChangePage(void* sender, const char* direction);
bool RotateMouseWheel(void* sender, const char* unused);
// Credits window (CREDITS_MORE_WND) triggers; all return true.
bool CreditsMoreInit(void* sender, const char* unused);
bool UpdateCreditsText(void* sender, const char* unused);
bool ChangeCreditsPage(void* sender, const char* direction);
bool CreditsRotateMouseWheel(void* sender, const char* unused);
