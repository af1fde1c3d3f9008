// The start-up benchmark's reference: a bare program that starts like the game (the same host
// services and application object), creates the same window and GL context the game's default
// settings ask for, clears and swaps once, writes the monotonic clock to QX_FIRST_FRAME_STAMP and ends.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/MacDisplay.h"
#include "platform/MacGameEngine.h"
#include "platform/MacResources.h"
#include "platform/MacTools.h"
#include "platform/Win32.h"
#include "platform/host/Host.h"

namespace
{

// The window of the game's first start: full screen at 800 x 600, 32 bits, 60 Hz.
int BareWinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    MacDisplay::SetMode(true, 800, 600, 32, 60);
    bool aux = false;
    OpaqueContextRef* context = MacDisplay::CreateScreenContext(0, false, 0, 0, 0, aux);
    if (!context) return 1;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    MacDisplay::SwapContext(context);
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    if (const char* path = std::getenv("QX_FIRST_FRAME_STAMP"))
    {
        if (FILE* f = std::fopen(path, "w"))
        {
            std::fprintf(f, "%lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
            std::fclose(f);
        }
    }
    MacDisplay::ReleaseContext(context);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    host::InstallSdlServices();
    MacTools::InstallAlertService();
    host::SetAlertTitle(MacResources::GetProductName());
    SetWinMainProc(&BareWinMain);
    CCustomGameEngine* engine = GetMacGameEngine();
    engine->Run(argc, argv);
    const int status = engine->ExitStatus();
    host::ShutdownSdlServices();
    return status;
}
