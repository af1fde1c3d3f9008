// Helpers of the end-to-end tests: the real program started from its tree with its own user folders,
// real clicks and keys on its window, and the pixels of its screenshots. The X display lock, window
// look-up, the close request, xdotool and screenshots come from the shared test support (XKit.h).
#pragma once

#include <string>
#include <vector>

#include "ChildProgram.h"
#include "XKit.h"

namespace e2e
{

// A fresh folder under the system's temporary folder.
std::string TempFolder();
// Removes a folder and everything in it.
void RemoveFolder(const std::string& path);
// The bytes of a file ("" when it cannot be read).
std::string ReadFile(const std::string& path);
// Whether a path exists.
bool Exists(const std::string& path);

// The real program, started with XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_STATE_HOME under a user folder (and
// the dummy sound driver unless one is set), with the extra "NAME=value" entries (the scripted draws and
// a fixed today, say); Window and Wait wait 60 s unless told otherwise.
class Program : public ChildProgram
{
  public:
    Program(const std::string& path, const std::string& user_folder,
            const std::vector<std::string>& extra = {});
};

// Clicks the left button at a window pixel.
void Click(unsigned long window, int x, int y);
// Presses and releases a key (an X key name).
void Key(unsigned long window, const std::string& key);
// Number of pixels of a PNG's rectangle whose colour lies within the given RGB bounds.
int CountPixels(const std::string& png, int x, int y, int w, int h, int rmin, int rmax, int gmin, int gmax,
                int bmin, int bmax);
// The mean brightness (0-255) of a PNG's rectangle.
double MeanBrightness(const std::string& png, int x, int y, int w, int h);

} // namespace e2e
