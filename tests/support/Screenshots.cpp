// Pictures the tests keep for a human to look at.
#include "Screenshots.h"

#include <sys/stat.h>

#include "engine/PngFile.h"

// Makes the folder for the tests' pictures and writes RGBA pixels into PNG files, with both
// SavePng overloads ending in the same WritePng call.
std::string ScreenshotFolder()
{
    const std::string path = std::string(QX_BINARY_DIR) + "/screenshots";
    ::mkdir(path.c_str(), 0755);
    return path;
}

bool SavePng(const std::string& path, int width, int height, const uint8_t* rgba)
{
    return width > 0 && height > 0 && WritePng(path.c_str(), unsigned(width), unsigned(height), 4, rgba);
}

bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, unsigned width, unsigned height)
{
    // The cast makes the product size_t arithmetic from the start; a 2 x 2 picture needs 16 bytes.
    if (rgba.size() < size_t(width) * height * 4) return false;
    return SavePng(path, int(width), int(height), rgba.data());
}
