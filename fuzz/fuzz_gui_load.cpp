// Fuzzes the GUI description loader over a fixture trigger table, then runs frames with the mouse
// moving and clicking over whatever was loaded, and releases it.
#include "engine/GUI.h"
#include "engine/GuiControls.h"
#include "engine/GuiLog.h"
#include "engine/Input.h"
#include "engine/Video.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{

// Fixture triggers: screen and window changes driven by their parameter, a pass and a stop.
bool ChangeScreenFx(void*, const char* p)
{
    return GUI.ChangeScreen(p);
}
bool OpenWindowFx(void*, const char* p)
{
    return GUI.OpenWindow(p);
}
bool CloseWindowFx(void*, const char*)
{
    return GUI.CloseActiveWindow();
}
bool ChangeWindowFx(void*, const char* p)
{
    return GUI.ChangeActiveWindow(p);
}
bool ActivateFx(void*, const char* p)
{
    return GUI.SetActiveControlByPath(p);
}
bool PassFx(void*, const char*)
{
    return true;
}
bool StopFx(void*, const char*)
{
    return false;
}

void RegisterFixtures()
{
    GUI.AddTrigger("ChangeScreen", ChangeScreenFx);
    GUI.AddTrigger("OpenWindow", OpenWindowFx);
    GUI.AddTrigger("CloseWindow", CloseWindowFx);
    GUI.AddTrigger("ChangeWindow", ChangeWindowFx);
    GUI.AddTrigger("SetActiveControl", ActivateFx);
    GUI.AddTrigger("Pass", PassFx);
    GUI.AddTrigger("Stop", StopFx);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 256 * 1024) return 0;
    static bool quiet = []
    {
        SetEngineLogFile(nullptr);
        return true;
    }();
    (void)quiet;
    std::string xml(reinterpret_cast<const char*>(data), size);
    INPUT.Reset();
    VIDEO.width = 1024;
    VIDEO.height = 768;
    VIDEO.frame_time = 1.0f / 35.0f;
    RegisterFixtures();
    if (GUI.LoadFromText(xml.c_str(), StandardControlFactory))
    {
        // The mouse sweeps the screen, pressing and releasing, with a few keys and typed characters.
        for (int f = 0; f < 48; ++f)
        {
            VIDEO.mouse_pos = vertex(-1.3f + 0.11f * (float)(f % 24), 0.9f - 0.08f * (float)(f % 24), 0.0f);
            if (f % 3 == 0) INPUT.SendEvent(INPUT_MOUSE_BUTTON1, KEY_PRESSED);
            if (f % 3 == 1) INPUT.SendEvent(INPUT_MOUSE_BUTTON1, KEY_RELEASED);
            if (f % 5 == 0) INPUT.SendEvent(1, KEY_PRESSED);
            if (f % 7 == 0) INPUT.SendEvent(INPUT_CHAR, 'a' + f % 26);
            if (f % 11 == 0) INPUT.SendEvent(DIK_RETURN_CODE, KEY_PRESSED);
            if (f % 13 == 0) INPUT.SendEvent(DIK_BACKSPACE_CODE, KEY_PRESSED);
            VIDEO.DrawFrame();
        }
    }
    GUI.Release();
    return 0;
}
