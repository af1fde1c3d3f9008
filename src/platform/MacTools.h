// Standard alerts, the OS cursor and small helpers of the platform layer.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/MacTypes.h"

namespace MacTools
{
// A message alert with OK (texts in UTF-8; null detail = none). Main thread and window mode only;
// locks the system while it is up. Also written to stderr.
void MessageAlert(const char* message, const char* detail, bool stop);
// The same without detail.
void MessageAlert(const char* message, bool stop);
// The same for a length-prefixed message.
void MessageAlert(const Str255 message, bool stop);
// An alert with the default table's text for a key.
void MessageAlertFromKey(std::string_view key, bool stop);
// A caution alert with OK and Cancel; true only when OK was hit (false when it cannot show).
bool QuestionAlert(const char* message, const char* detail);
// The same with the default table's text for a key.
bool QuestionAlertFromKey(std::string_view key);
// The alert itself without the stderr line (for callers that wrote it already); true when shown.
bool ShowMessageAlert(const char* message, const char* detail, bool stop);
// The question itself without the stderr line.
bool ShowQuestionAlert(const char* message, const char* detail);

// Sets a system cursor: 0 arrow, 1 I-beam, 2 cross, 3 plus, 4 watch; other ids do nothing.
void SetCursorID(short id);
// Shows the cursor (only when regarded as hidden), warping it to a window point first when asked.
void ShowCursor(bool warp, const Point* where);
// Hides the cursor (only when regarded as shown).
void HideCursor(bool unused = false);
// Whether the cursor is regarded as shown.
bool IsCursorVisible();
// The arrow cursor, shown.
void InitCursor();

// Two BCD digits of a byte as a number (0x10 -> 10).
uint8_t BCDToByte(uint8_t bcd);

// Installs the SDL-backed alert service behind MessageBoxA (the program does this at start).
void InstallAlertService();
// Forgets the cursor flag (tests).
void ResetForTests();
} // namespace MacTools

// Shows the cursor for its lifetime when it was hidden.
class StShowCursor
{
  public:
    StShowCursor();
    ~StShowCursor();
    StShowCursor(const StShowCursor&) = delete;
    StShowCursor& operator=(const StShowCursor&) = delete;

  private:
    bool mWasVisible; // the cursor flag when made
};
