// Pictures the tests keep for a human to look at.
#include "Screenshots.h"

#include <png.h>
#include <sys/stat.h>

#include <cstdio>

std::string ScreenshotFolder()
{
    const std::string path = std::string(QX_BINARY_DIR) + "/screenshots";
    ::mkdir(path.c_str(), 0755);
    return path;
}

bool SavePng(const std::string& path, int width, int height, const uint8_t* rgba)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba + size_t(y) * size_t(width) * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, unsigned width, unsigned height)
{
    if (rgba.size() < size_t(width) * height * 4) return false;
    return SavePng(path, int(width), int(height), rgba.data());
}
