// Dialogs from registered window descriptions and their standard event handling.
#include "platform/MacDialogs.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/MacProcess.h"
#include "platform/host/Host.h"

namespace
{

std::map<std::pair<std::string, std::string>, BuilderWindowSpec>& Descriptions()
{
    static std::map<std::pair<std::string, std::string>, BuilderWindowSpec> d;
    return d;
}

BuilderCommandProc sBuilderProcPtr = nullptr; // the command procedure of the dialog being run
int sAlertSounds = 0;                         // alert sounds played

bool IsEditText(const BuilderControl* c)
{
    return c && (c->spec.kind == FourCC("etxt") || c->spec.kind == FourCC("eutx"));
}

void SetCursor(int id)
{
    if (auto* c = host::Get().cursor) c->SetSystemCursor(id);
}

bool Inside(const MacRect& r, Point p)
{
    return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

} // namespace

namespace MacBuilder
{

void RegisterWindow(const char* nibName, const char* windowName, const BuilderWindowSpec& spec)
{
    Descriptions()[{nibName ? nibName : "Localized", windowName ? windowName : ""}] = spec;
}

WindowRef BuildWindow(const char* windowName, const char* nibName, bool standardHandler,
                      BuilderCommandProc proc)
{
    auto it = Descriptions().find({nibName ? nibName : "Localized", windowName ? windowName : ""});
    if (it == Descriptions().end()) return nullptr;
    auto* w = new BuilderWindow;
    w->minWidth = it->second.minWidth;
    w->maxWidth = it->second.maxWidth;
    if (w->maxWidth - w->minWidth == 1) w->maxWidth = w->minWidth; // a fixed-width window
    for (const BuilderControlSpec& s : it->second.controls)
    {
        BuilderControl c;
        c.spec = s;
        c.text = s.text;
        c.value = s.value;
        c.maximum = s.maximum;
        c.checked.assign(s.items.size(), false);
        w->controls.push_back(c);
    }
    for (BuilderControl& c : w->controls)
        c.window = w;
    if (standardHandler)
    {
        w->standardHandler = true;
        sBuilderProcPtr = proc;
    }
    return w;
}

void PostCommand(WindowRef window, uint32_t command)
{
    if (window) window->pending.push_back(command);
}

uint32_t RunModalWindow(WindowRef window)
{
    if (!window) return 0;
    SetCursor(0);
    window->shown = true;
    window->inModalLoop = true;
    window->refCon = 0;
    while (window->inModalLoop && !window->pending.empty())
    {
        BuilderEvent e{FourCC("cmds"), 1};
        e.command = window->pending.front();
        window->pending.pop_front();
        if (window->standardHandler) HandleStandardEvents(e, window);
    }
    window->inModalLoop = false;
    window->shown = false;
    return window->refCon;
}

void ReleaseWindow(WindowRef window)
{
    delete window;
    sBuilderProcPtr = nullptr;
}

ControlRef GetControlRef(WindowRef window, int16_t id)
{
    if (!window) return nullptr;
    for (BuilderControl& c : window->controls)
        if (c.spec.id == id) return &c;
    return nullptr;
}

int32_t GetControlValue(WindowRef window, int16_t id)
{
    ControlRef c = GetControlRef(window, id);
    return c ? c->value : 0;
}

void SetControlValue(WindowRef window, int16_t id, int16_t value)
{
    if (ControlRef c = GetControlRef(window, id)) c->value = value;
}

int GetControlText(WindowRef window, int16_t id, int16_t size, char* text)
{
    if (!text || size <= 0) return 0;
    text[0] = 0;
    ControlRef c = GetControlRef(window, id);
    if (!c) return 0;
    const size_t n = std::min(c->text.size(), size_t(size - 1));
    std::memcpy(text, c->text.data(), n);
    text[n] = 0;
    return int(n);
}

void SetControlText(WindowRef window, int16_t id, const char* text)
{
    if (ControlRef c = GetControlRef(window, id))
    {
        c->text = text ? text : "";
        c->selStart = c->selEnd = c->text.size();
    }
}

void SetControlMaximum(WindowRef window, int16_t id, int32_t maximum)
{
    if (ControlRef c = GetControlRef(window, id)) c->maximum = maximum;
}

void SetControlVisible(WindowRef window, int16_t id, bool visible)
{
    if (ControlRef c = GetControlRef(window, id)) c->visible = visible;
}

void SetControlEnabled(WindowRef window, int16_t id, bool enabled)
{
    if (ControlRef c = GetControlRef(window, id)) c->enabled = enabled;
}

void SetControlFontStyle(WindowRef window, int16_t id, int16_t font, int16_t size)
{
    if (ControlRef c = GetControlRef(window, id)) c->font = font, c->size = size;
}

void SetControlFocus(WindowRef window, int16_t id)
{
    ControlRef c = GetControlRef(window, id);
    if (IsEditText(c)) window->focus = int(c - window->controls.data());
}

const std::vector<std::string>* GetPopupMenuControlMenu(WindowRef window, int16_t id)
{
    ControlRef c = GetControlRef(window, id);
    return c && c->spec.kind == FourCC("popb") ? &c->spec.items : nullptr;
}

void GetPopupMenuControlValueText(WindowRef window, int16_t id, char* text)
{
    if (!text) return;
    text[0] = 0;
    ControlRef c = GetControlRef(window, id);
    if (!c || c->spec.kind != FourCC("popb") || c->value < 1 || size_t(c->value) > c->spec.items.size())
        return;
    const std::string& item = c->spec.items[size_t(c->value - 1)];
    const size_t n = std::min<size_t>(item.size(), 255);
    std::memcpy(text, item.data(), n);
    text[n] = 0;
}

void SetupPopupMenuControl(WindowRef window, int16_t id)
{
    ControlRef c = GetControlRef(window, id);
    if (!c || c->spec.kind != FourCC("popb")) return;
    std::fill(c->checked.begin(), c->checked.end(), false);
    c->maximum = int32_t(c->spec.items.size());
}

void SetupUserPaneControl(WindowRef window, int16_t id, UserPaneDrawProc draw, UserPaneTrackProc track)
{
    ControlRef c = GetControlRef(window, id);
    if (!c) return;
    c->draw = draw;
    if (track)
    {
        c->hitTest = true;
        c->track = track;
    }
}

void SetEditTextHook(WindowRef window, int16_t id, EditTextFilterProc filter, int16_t maxLength)
{
    ControlRef c = GetControlRef(window, id);
    if (!IsEditText(c)) return;
    c->keyHooks = true;
    c->reference = reinterpret_cast<intptr_t>(filter);
    c->maximum = maxLength < 1 ? 0 : maxLength;
}

std::string* GetTextObject(WindowRef window, int16_t id)
{
    ControlRef c = GetControlRef(window, id);
    return c && c->spec.kind == FourCC("hitx") ? &c->text : nullptr;
}

void SetTextObjectFontStyle(WindowRef window, int16_t id, int16_t font, uint16_t size)
{
    ControlRef c = GetControlRef(window, id);
    if (c && c->spec.kind == FourCC("hitx")) c->font = font, c->size = int16_t(size);
}

void ResetForTests()
{
    Descriptions().clear();
    sBuilderProcPtr = nullptr;
    sAlertSounds = 0;
}

int AlertSoundCount()
{
    return sAlertSounds;
}

} // namespace MacBuilder

bool HandleStandardEvents(const BuilderEvent& event, WindowRef window)
{
    if (!window) return false;
    if (event.cls == FourCC("Priv") && event.kind == FourCC("AdvC"))
    {
        // Focus moves on to the next control of that control's window; the event stays unhandled.
        WindowRef w = event.control ? event.control->window : window;
        if (w && !w->controls.empty())
        {
            for (size_t step = 1; step <= w->controls.size(); ++step)
            {
                const size_t i = (size_t(std::max(w->focus, 0)) + step) % w->controls.size();
                if (IsEditText(&w->controls[i]))
                {
                    w->focus = int(i);
                    break;
                }
            }
        }
        return false;
    }
    if (event.cls == FourCC("cmds") && event.kind == 1)
    {
        if (event.command == FourCC("ok  ") || event.command == FourCC("not!"))
        {
            window->refCon = event.command;
            window->inModalLoop = false;
            return true;
        }
        return sBuilderProcPtr && sBuilderProcPtr(window, event.command);
    }
    if (event.cls == FourCC("mous") && event.kind == 5)
    {
        bool overEdit = false;
        for (const BuilderControl& c : window->controls)
            if (IsEditText(&c) && c.visible && Inside(c.spec.bounds, event.where)) overEdit = true;
        SetCursor(overEdit ? 1 : 0);
        return false;
    }
    if (event.cls == FourCC("wind") && event.kind == 72)
    {
        if (sBuilderProcPtr) sBuilderProcPtr(window, FourCC("clos"));
        return true; // the window is never closed by the system
    }
    return false;
}

bool KeyFilterProc(ControlRef control, uint8_t key, char character, uint32_t modifiers)
{
    if (!control) return false;
    auto filter = reinterpret_cast<EditTextFilterProc>(control->reference);
    if (filter && filter(control, character)) return true;
    if (control->maximum <= 0 || (modifiers & host::kCmdKey)) return false;
    const uint8_t c = uint8_t(character);
    if (c == 8 || c == 9 || (c >= 28 && c <= 31) || c == 127) return false;
    (void)key;
    const size_t selection = control->selEnd > control->selStart ? control->selEnd - control->selStart : 0;
    const long length = long(control->text.size()) - long(selection) + 1;
    if (length == control->maximum)
    {
        // The event names the control by its number ("POne"), so the focus moves on after this key.
        MacTools::PostPrivateEventToWindow(control->window, FourCC("AdvC"),
                                           uint32_t(uint16_t(control->spec.id)), 0);
        return false;
    }
    if (length > control->maximum)
    {
        ++sAlertSounds;
        return true;
    }
    return false;
}

void ValidationProc(ControlRef control)
{
    if (!control || control->maximum <= 0 || long(control->text.size()) <= control->maximum) return;
    // Select from the maximum to the end and remove it, as one backspace would.
    control->selStart = size_t(control->maximum);
    control->selEnd = control->text.size();
    control->text.erase(control->selStart);
    control->selEnd = control->selStart;
}

int16_t UserPaneHitTestProc(ControlRef control, Point where)
{
    return control && Inside(control->spec.bounds, where) ? 1 : 0;
}
