// PNG writing through libpng's simplified interface.
#include "engine/PngFile.h"

#include <png.h>

#include <climits>
#include <cstring>

bool WritePng(const char* path, unsigned w, unsigned h, unsigned channels, const uint8_t* pixels,
              bool bottom_up)
{
    if (!path || !pixels || w == 0 || h == 0 || (channels != 3 && channels != 4)) return false;
    if (w > INT_MAX / channels) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = w;
    img.height = h;
    img.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // A negative stride starts at the last row in memory: the picture's top is the buffer's end.
    const int stride = (int)(w * channels);
    const bool ok =
        png_image_write_to_file(&img, path, 0, pixels, bottom_up ? -stride : stride, nullptr) != 0;
    png_image_free(&img);
    return ok;
}
