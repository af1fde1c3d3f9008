// The program's entry point: installs the SDL2 + POSIX host layer and runs the application object,
// which calls the game's WinMain once the display is ready.
#include <cstdio>
#include <exception>

#include "platform/MacGameEngine.h"
#include "platform/MacResources.h"
#include "platform/MacTools.h"
#include "platform/Win32.h"
#include "platform/host/Host.h"

// The game's entry point.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);

int main(int argc, char** argv)
{
    host::InstallSdlServices();
    MacTools::InstallAlertService();
    host::SetAlertTitle(MacResources::GetProductName());
    SetWinMainProc(&WinMain);
    MacTools::SetCursorID(4);
    int status = kExitOk;
    try
    {
        CCustomGameEngine* engine = GetMacGameEngine();
        engine->Run(argc, argv);
        status = engine->ExitStatus();
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "quandrix: uncaught exception: %s\n", e.what());
        status = kExitException;
    }
    catch (...)
    {
        std::fprintf(stderr, "quandrix: uncaught exception\n");
        status = kExitException;
    }
    host::ShutdownSdlServices();
    return status;
}
