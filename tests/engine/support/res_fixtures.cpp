// Fixtures for the resource tests.
#include "res_fixtures.h"

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace resfix
{

TempDir::TempDir()
{
    char tmpl[] = "/tmp/qx_res_XXXXXX";
    char* d = mkdtemp(tmpl);
    dir = std::string(d ? d : "/tmp") + "/";
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    f.write(bytes.data(), (std::streamsize)bytes.size());
    return (bool)f;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string StartupXml(const std::string& res_path, const std::vector<StartGroup>& groups,
                       const std::string& dat)
{
    std::string s = "<startup";
    if (!res_path.empty()) s += " res_path=\"" + res_path + "\"";
    if (!dat.empty()) s += " dat_path=\"" + dat + "\"";
    s += ">\n";
    for (const StartGroup& g : groups)
    {
        s += "  <group";
        if (!g.path.empty()) s += " path=\"" + g.path + "\"";
        s += ">\n";
        for (const StartFile& f : g.files)
        {
            s += "    <file";
            if (!f.label.empty()) s += " label=\"" + f.label + "\"";
            s += " path=\"" + f.path + "\"/>\n";
        }
        s += "  </group>\n";
    }
    return s + "</startup>\n";
}

void Put16(std::string& o, uint16_t v)
{
    o += (char)(v & 0xFF);
    o += (char)(v >> 8);
}
void Put32(std::string& o, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        o += (char)((v >> (8 * i)) & 0xFF);
}
void PutF(std::string& o, float f)
{
    uint32_t u;
    memcpy(&u, &f, 4);
    Put32(o, u);
}

std::string MakeZip(const std::vector<ZipMember>& members, const ZipOptions& o)
{
    std::string out, dir;
    for (const ZipMember& m : members)
    {
        uint32_t crc = m.zero_crc ? 0 : (uint32_t)crc32(0, (const Bytef*)m.data.data(), (uInt)m.data.size());
        uint32_t size = (uint32_t)m.data.size();
        uint32_t local = (uint32_t)out.size();
        Put32(out, 0x04034B50u);
        Put16(out, 20);
        Put16(out, m.flags);
        Put16(out, m.method);
        Put16(out, 0);
        Put16(out, 0x21);
        Put32(out, crc);
        Put32(out, size);
        Put32(out, size + m.usize_delta);
        Put16(out, (uint16_t)m.name.size());
        Put16(out, (uint16_t)m.local_extra.size());
        out += m.name + m.local_extra + m.data;
        Put32(dir, 0x02014B50u);
        Put16(dir, 20);
        Put16(dir, 20);
        Put16(dir, m.flags);
        Put16(dir, m.method);
        Put16(dir, 0);
        Put16(dir, 0x21);
        Put32(dir, crc);
        Put32(dir, size);
        Put32(dir, size + m.usize_delta);
        Put16(dir, (uint16_t)m.name.size());
        Put16(dir, (uint16_t)m.central_extra.size());
        Put16(dir, 0);
        Put16(dir, 0);
        Put16(dir, 0);
        Put32(dir, 0);
        Put32(dir, local + m.local_offset_delta);
        dir += m.name + m.central_extra;
    }
    uint32_t off = (uint32_t)out.size();
    out += dir;
    if (o.dma)
        out += "DM.A";
    else
        Put32(out, 0x06054B50u);
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, (uint16_t)(members.size() + o.record_count_delta));
    Put16(out, (uint16_t)(members.size() + o.record_count_delta));
    Put32(out, (uint32_t)dir.size() + o.dir_size_delta);
    Put32(out, off + o.dir_offset_delta);
    Put16(out, (uint16_t)o.comment.size());
    return out + o.comment;
}

namespace
{
void PngWrite(png_structp p, png_bytep d, size_t n)
{
    ((std::string*)png_get_io_ptr(p))->append((const char*)d, n);
}
void PngFlush(png_structp) {}
} // namespace

std::string MakePng(unsigned w, unsigned h, int ct, int depth, bool interlace)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return "";
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, w, h, depth, ct, interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color pal[256];
    if (ct == PNG_COLOR_TYPE_PALETTE)
    {
        for (int i = 0; i < 256; ++i)
            pal[i] = {(png_byte)i, (png_byte)(255 - i), 0};
        png_set_PLTE(png, info, pal, 1 << (depth < 8 ? depth : 8));
    }
    png_write_info(png, info);
    int ch = ct == 0 ? 1 : ct == 2 ? 3 : ct == 3 ? 1 : ct == 4 ? 2 : 4;
    int bytes = depth == 16 ? 2 : 1;
    std::vector<unsigned char> img((size_t)h * w * ch * bytes + 16);
    for (unsigned y = 0; y < h; ++y)
        for (unsigned x = 0; x < w; ++x)
        {
            unsigned v[4] = {x & 255, y & 255, (x + y) & 255, (255 - x) & 255};
            if (ct == 0 || ct == 4) v[1] = 255 - v[0];
            for (int c = 0; c < ch; ++c)
            {
                size_t at = (((size_t)y * w + x) * ch + c) * bytes;
                if (depth == 16)
                {
                    img[at] = (unsigned char)v[c];
                    img[at + 1] = 0;
                }
                else if (depth == 8)
                {
                    img[at] = (unsigned char)v[c];
                }
                else
                {
                    img[at] = 0;
                }
            }
        }
    int passes = png_set_interlace_handling(png);
    for (int p = 0; p < passes; ++p)
        for (unsigned y = 0; y < h; ++y)
            png_write_row(png, img.data() + (size_t)y * w * ch * bytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string EncodePng(unsigned w, unsigned h, int channels, const std::vector<uint8_t>& pixels)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return "";
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, w, h, 8, channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (unsigned y = 0; y < h; ++y)
        png_write_row(png, pixels.data() + (size_t)y * w * channels);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string MakeJpeg(unsigned w, unsigned h, int components)
{
    jpeg_compress_struct c;
    jpeg_error_mgr e;
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buf, &size);
    c.image_width = w;
    c.image_height = h;
    c.input_components = components;
    c.in_color_space = components == 3 ? JCS_RGB : components == 4 ? JCS_CMYK : JCS_GRAYSCALE;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row((size_t)w * components);
    for (unsigned x = 0; x < w; ++x)
        for (int k = 0; k < components; ++k)
            row[x * components + k] = (unsigned char)(k == 0 ? 200 : k == 1 ? 100 : 50);
    while (c.next_scanline < h)
    {
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    std::string out((const char*)buf, size);
    jpeg_destroy_compress(&c);
    free(buf);
    return out;
}

} // namespace resfix
