// PNG writing: the picture reads back as written, top row first whichever way the rows were handed
// over, and unusable input writes nothing.
#include "engine/PngFile.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The process id keeps test programs running at the same time from writing the same file, and the
// name separates the files within one run.
std::string TempPath(const char* name)
{
    return std::string(::testing::TempDir()) + "/qx_png_" + std::to_string(::getpid()) + "_" + name;
}

// The file as RGBA rows, top first; empty when it cannot be read.
std::vector<uint8_t> ReadRgba(const std::string& path, unsigned& w, unsigned& h)
{
    // libpng's simplified reader needs the structure zeroed and its version set before the first
    // call; otherwise it refuses the read.
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return {};
    // The format must be chosen between the two read calls, because PNG_IMAGE_SIZE depends on it:
    // 3 x 2 pixels at 4 bytes give 24. An RGB file gets alpha 255 here.
    img.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> out(PNG_IMAGE_SIZE(img));
    // A row stride of 0 means packed rows, top first. The sizes are set only after success, so a
    // caller that starts them at 0 sees 0 after a failed read.
    if (!png_image_finish_read(&img, nullptr, out.data(), 0, nullptr)) return {};
    w = img.width;
    h = img.height;
    return out;
}

TEST(PngFile, RowsReadBackTopFirstInEitherOrder)
{
    // Two rows of three pixels: the top row red, green, blue; the bottom row grey shades.
    const std::vector<uint8_t> top_first = {255, 0,  0,  0,  255, 0,  0,  0,  255,
                                            10,  10, 10, 20, 20,  20, 30, 30, 30};
    // One row is 3 pixels of 3 bytes, so splitting at byte 9 and swapping the halves gives the
    // same picture bottom row first.
    std::vector<uint8_t> bottom_first(top_first.begin() + 9, top_first.end());
    bottom_first.insert(bottom_first.end(), top_first.begin(), top_first.begin() + 9);
    const struct
    {
        const char* name;
        const std::vector<uint8_t>& pixels;
        bool bottom_up;
    } cases[] = {{"top_first", top_first, false}, {"bottom_first", bottom_first, true}};
    for (const auto& c : cases)
    {
        const std::string path = TempPath(c.name);
        ASSERT_TRUE(WritePng(path.c_str(), 3, 2, 3, c.pixels.data(), c.bottom_up)) << c.name;
        unsigned w = 0, h = 0;
        const std::vector<uint8_t> rgba = ReadRgba(path, w, h);
        // These two size checks stop the test before the loop indexes the vector, which is empty
        // after a failed read.
        ASSERT_EQ(w, 3u) << c.name;
        ASSERT_EQ(h, 2u) << c.name;
        for (unsigned i = 0; i < 6; ++i)
        {
            // The strides differ because the file is written as RGB and read as RGBA: pixel 4
            // starts at byte 16 of one and byte 12 of the other.
            for (unsigned k = 0; k < 3; ++k)
                EXPECT_EQ(rgba[i * 4 + k], top_first[i * 3 + k]) << c.name << " pixel " << i;
            EXPECT_EQ(rgba[i * 4 + 3], 255) << c.name << " pixel " << i;
        }
        ::unlink(path.c_str());
    }
}

TEST(PngFile, RgbaKeepsItsAlpha)
{
    const uint8_t pixel[4] = {1, 2, 3, 128};
    const std::string path = TempPath("alpha");
    ASSERT_TRUE(WritePng(path.c_str(), 1, 1, 4, pixel));
    unsigned w = 0, h = 0;
    const std::vector<uint8_t> rgba = ReadRgba(path, w, h);
    ASSERT_EQ(rgba.size(), 4u);
    EXPECT_EQ(rgba[3], 128);
    ::unlink(path.c_str());
}

TEST(PngFile, UnusableInputWritesNothing)
{
    const uint8_t pixel[4] = {};
    const std::string path = TempPath("refused");
    EXPECT_FALSE(WritePng(path.c_str(), 0, 1, 4, pixel));
    EXPECT_FALSE(WritePng(path.c_str(), 1, 0, 4, pixel));
    EXPECT_FALSE(WritePng(path.c_str(), 1, 1, 2, pixel));
    EXPECT_FALSE(WritePng(path.c_str(), 1, 1, 4, nullptr));
    // All four refusals share this path, so one check afterwards shows that none of them left a
    // file behind.
    EXPECT_NE(::access(path.c_str(), F_OK), 0);
    EXPECT_FALSE(WritePng("/nonexistent-folder/x.png", 1, 1, 4, pixel));
}
} // namespace
