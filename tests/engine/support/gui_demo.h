// The demo GUI description's art and fonts: generated textures and model archives for every
// standard control, and fonts baked with the font tool.
#pragma once

#include "gui_harness.h"

#include <string>

namespace guitest
{

// Adds the demo's textures and model archives to a harness.
void AddDemoArt(Harness& h);
// Bakes the demo's fonts with the font tool in tools_dir and adds them with the demo's texts
// (texts_xml: the text elements); false (with why) when the tool is missing or fails.
bool AddDemoFonts(Harness& h, const std::string& tools_dir, const std::string& texts_xml, std::string& why);
// Reads a whole file ("" when it cannot be read).
std::string ReadWholeFile(const std::string& path);
// Puts the demo's controls into their shown values (edit text, slider, check, radio, list, combo).
void SetDemoValues();

} // namespace guitest
