// A minimal WinMain until the game's start-up lands: a 640x480 window whose frame is cleared on every
// pass through the platform layer, until the window is closed or a quit is requested.
#include <GL/gl.h>

#include "platform/MacDisplay.h"
#include "platform/MacGameEngine.h"
#include "platform/Win32.h"

int WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  MacDisplay::SetMode(false, 640, 480, 32, 0);
  bool aux = false;
  OpaqueContextRef* context = MacDisplay::CreateScreenContext(0, false, 0, 0, 0, aux);
  if (!context) {
    MessageBoxA(nullptr, "The OpenGL context of the game window could not be created.", "Error", 0);
    return 1;
  }
  while (!CMacGameEngine::ProcessAllEvents()) {
    if (MacGlobals::IsSystemLocked()) {
      WinSleep(10);  // in the background: idle
      continue;
    }
    glClearColor(0.0f, 0.0f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    MacDisplay::SwapContext(context);
  }
  MacDisplay::ReleaseContext(context);
  return 0;
}
