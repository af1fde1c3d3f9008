// Standard alerts over the host's dialog back end, the OS cursor, and the alert service adapter.
#include "platform/MacTools.h"

#include <cstdio>
#include <string>

#include "platform/AlertService.h"
#include "platform/MacDisplay.h"
#include "platform/MacGameEngine.h"
#include "platform/MacResources.h"
#include "platform/host/Host.h"

namespace
{

bool sSystemCursorVisible = true; // whether the cursor is regarded as shown
Point sGlobalMouse{0, 0};         // where a warp without a point goes

// Holds a system lock and the alert-up flag for an alert's lifetime, also when an exception passes.
struct AlertScope
{
    AlertScope()
    {
        MacGlobals::LockSystem();
        host::SetAlertUp(true);
    }
    ~AlertScope()
    {
        host::SetAlertUp(false);
        MacGlobals::UnlockSystem();
        // Nothing hands the focus back on a bare X server: take it.
        if (host::DisplayBackend* d = host::Get().display; d && d->HasWindow() && d->IsWindowShown())
            d->TakeFocus();
    }
};

// Whether an alert may show now: main thread, not full screen, a dialog back end.
bool CanShow()
{
    return host::Get().dialogs && host::Get().host->IsMainThread() && !MacDisplay::IsFullscreen();
}

// Alert texts are UTF-8 or the game's ISO-8859-1 texts; both are written and shown as UTF-8.
void ToStderr(const char* message, const char* detail)
{
    WriteAlertToStderr(message, detail);
}

// A title on one line of at most the alert width.
std::string TitleLine(const std::string& text)
{
    std::string t;
    for (const char c : text)
        t += c == '\n' || c == '\r' ? ' ' : c;
    const std::string wrapped = WrapAlertText(t, kAlertLineWidth, 2);
    const size_t nl = wrapped.find('\n');
    return nl == std::string::npos ? wrapped : wrapped.substr(0, nl) + " ...";
}

// The shown texts of an alert: its body (the detail, or the message when there is none) broken into
// lines that fit a dialog, with a last paragraph naming the log that has the whole text; a message
// above a detail becomes one title line.
struct ShownAlert
{
    std::string message;
    std::string detail;
    ShownAlert(const char* m, const char* d)
    {
        std::string body = host::Latin1ToUtf8(d ? d : m);
        if (const char* log = GetAlertLogPath(); log && *log)
            body += std::string("\n\nThe log has more:\n") + log;
        body = WrapAlertText(body);
        if (d)
        {
            message = TitleLine(host::Latin1ToUtf8(m));
            detail = body;
        }
        else
            message = body;
    }
};

// The alert service behind MessageBoxA: the game's texts shown through the dialog back end.
class HostAlertService final : public AlertService
{
  public:
    bool MessageAlert(const char* message, const char* detail, bool stop) override
    {
        StShowCursor cursor;
        const std::string m = host::Latin1ToUtf8(message ? message : "");
        const std::string d = host::Latin1ToUtf8(detail ? detail : "");
        return MacTools::ShowMessageAlert(m.c_str(), detail ? d.c_str() : nullptr, stop);
    }
    bool QuestionAlert(const char* message, const char* detail) override
    {
        StShowCursor cursor;
        const std::string m = host::Latin1ToUtf8(message ? message : "");
        const std::string d = host::Latin1ToUtf8(detail ? detail : "");
        return MacTools::ShowQuestionAlert(m.c_str(), detail ? d.c_str() : nullptr);
    }
};

} // namespace

namespace MacTools
{

bool ShowMessageAlert(const char* message, const char* detail, bool stop)
{
    if (!message || !CanShow()) return false;
    AlertScope scope;
    InitCursor();
    const ShownAlert a(message, detail);
    return host::Get()
        .dialogs
        ->Show(stop ? host::AlertIcon::Stop : host::AlertIcon::Note, a.message, detail ? &a.detail : nullptr,
               false)
        .has_value();
}

bool ShowQuestionAlert(const char* message, const char* detail)
{
    if (!message || !CanShow()) return false;
    AlertScope scope;
    InitCursor();
    const ShownAlert a(message, detail);
    const std::optional<int> hit =
        host::Get().dialogs->Show(host::AlertIcon::Caution, a.message, detail ? &a.detail : nullptr, true);
    return hit && *hit == 1;
}

void MessageAlert(const char* message, const char* detail, bool stop)
{
    ToStderr(message, detail);
    ShowMessageAlert(message, detail, stop);
}

void MessageAlert(const char* message, bool stop)
{
    MessageAlert(message, nullptr, stop);
}

void MessageAlert(const Str255 message, bool stop)
{
    if (!message) return;
    const std::string m(reinterpret_cast<const char*>(message + 1), message[0]);
    MessageAlert(m.c_str(), nullptr, stop);
}

void MessageAlertFromKey(std::string_view key, bool stop)
{
    MessageAlert(MacResources::GetLocalizedStringCopy(key).c_str(), nullptr, stop);
}

bool QuestionAlert(const char* message, const char* detail)
{
    ToStderr(message, detail);
    return ShowQuestionAlert(message, detail);
}

bool QuestionAlertFromKey(std::string_view key)
{
    return QuestionAlert(MacResources::GetLocalizedStringCopy(key).c_str(), nullptr);
}

void SetCursorID(short id)
{
    if (host::CursorBackend* c = host::Get().cursor) c->SetSystemCursor(id);
}

void InitCursor()
{
    if (host::CursorBackend* c = host::Get().cursor)
    {
        c->SetSystemCursor(0);
        c->Show(true);
    }
}

void ShowCursor(bool warp, const Point* where)
{
    if (sSystemCursorVisible) return;
    host::CursorBackend* c = host::Get().cursor;
    if (c && warp)
    {
        const Point p = where ? *where : sGlobalMouse;
        c->WarpLocal(p.h, p.v);
    }
    InitCursor();
    sSystemCursorVisible = true;
}

void HideCursor(bool)
{
    if (!sSystemCursorVisible) return;
    if (host::CursorBackend* c = host::Get().cursor) c->Show(false);
    sSystemCursorVisible = false;
}

bool IsCursorVisible()
{
    return sSystemCursorVisible;
}

uint8_t BCDToByte(uint8_t bcd)
{
    return uint8_t((bcd >> 4) * 10 + (bcd & 0x0F));
}

void InstallAlertService()
{
    static HostAlertService service;
    SetAlertService(&service);
}

void ResetForTests()
{
    sSystemCursorVisible = true;
}

} // namespace MacTools

StShowCursor::StShowCursor() : mWasVisible(MacTools::IsCursorVisible())
{
    if (!mWasVisible) MacTools::ShowCursor(false, nullptr);
}

StShowCursor::~StShowCursor()
{
    if (!mWasVisible && MacTools::IsCursorVisible()) MacTools::HideCursor(false);
}
