// Writing and reading PNG files with libpng for the data tools.
#include "PngOut.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace pngout
{

bool Write(const std::string& path, unsigned w, unsigned h, int channels, const std::vector<uint8_t>& pixels,
           std::string& err)
{
    // The row loop reads straight out of pixels, so the buffer must match the size exactly: 4 x 4
    // RGBA needs 64 bytes. The size_t cast keeps the product from wrapping at 32 bits.
    if ((channels != 3 && channels != 4) || pixels.size() != (size_t)w * h * channels || !w || !h)
    {
        err = "bad image size";
        return false;
    }
    std::string tmp = path + ".tmp";
    FILE* f = fopen(tmp.c_str(), "wb");
    if (!f)
    {
        err = "cannot write " + tmp;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, so this branch handles both a failed
    // creation and any failure in the png_ calls below. It closes and removes the temporary file,
    // leaving path untouched.
    if (!info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        fclose(f);
        remove(tmp.c_str());
        err = "cannot encode " + path;
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (unsigned r = 0; r < h; ++r)
        png_write_row(png, (png_const_bytep)pixels.data() + (size_t)r * w * channels);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may reach the disk only in fclose, so its result decides whether the rename
    // happens at all. Until then path keeps its former content.
    if (fclose(f) != 0 || rename(tmp.c_str(), path.c_str()) != 0)
    {
        remove(tmp.c_str());
        err = "cannot write " + path;
        return false;
    }
    return true;
}

bool ReadRGBA(const std::string& path, unsigned& w, unsigned& h, std::vector<uint8_t>& pixels,
              std::string& err)
{
    png_image img = {};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str()))
    {
        err = path + ": " + img.message;
        return false;
    }
    // The format has to be set before PNG_IMAGE_SIZE, which computes the byte count from it: 16 x
    // 8 pixels at 4 bytes give 512.
    img.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr))
    {
        err = path + ": " + img.message;
        png_image_free(&img);
        return false;
    }
    // The size is handed out only on success; after a failed read w and h keep the caller's
    // values, though pixels may already be resized.
    w = img.width;
    h = img.height;
    return true;
}

} // namespace pngout
