// qx_fontbake: bakes a bitmap font for the text table: one row of glyphs in an RGBA PNG and the
// matching <font> element (chars, chars_width, chars_dist, size, texture).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PngOut.h"

namespace
{

// A straight-alpha colour in 0..1.
struct Colour
{
    // The defaults make opaque white, which is the glyph colour when --color is not given.
    float r = 1, g = 1, b = 1, a = 1;
};

// Parses RRGGBB or RRGGBBAA (an optional leading '#').
bool ParseColour(std::string s, Colour& c)
{
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha starts at 255, so a six-digit colour comes out opaque; FF800080 becomes about 1, 0.5,
    // 0 and alpha 0.5.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i)
    {
        char* end;
        std::string part = s.substr(i * 2, 2);
        v[i] = (unsigned)strtoul(part.c_str(), &end, 16);
        // strtoul stops at the first character it cannot use as a hex digit, so the leftover G of
        // a pair such as 1G rejects the whole colour.
        if (*end) return false;
    }
    c = {v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
    return true;
}

// The DejaVu faces by short name.
std::string FacePath(const std::string& f)
{
    const std::string dir = "/usr/share/fonts/truetype/dejavu/";
    struct
    {
        const char* key;
        const char* file;
    } faces[] = {
        {"sans", "DejaVuSans.ttf"},
        {"sans-bold", "DejaVuSans-Bold.ttf"},
        {"condensed", "DejaVuSansCondensed.ttf"},
        {"condensed-bold", "DejaVuSansCondensed-Bold.ttf"},
        {"serif", "DejaVuSerif.ttf"},
        {"serif-bold", "DejaVuSerif-Bold.ttf"},
        {"serif-condensed", "DejaVuSerifCondensed.ttf"},
        {"serif-condensed-bold", "DejaVuSerifCondensed-Bold.ttf"},
        {"mono", "DejaVuSansMono.ttf"},
        {"mono-bold", "DejaVuSansMono-Bold.ttf"},
    };
    for (auto& e : faces)
        if (f == e.key) return dir + e.file;
    // A string that matches no key is returned unchanged. That is how a .ttf path gets through,
    // and it means a misspelt short name shows up later as a face that cannot be opened.
    return f;
}

// One glyph's coverage (0..1) in its cell.
struct Cell
{
    // The byte is ISO-8859-1, whose values equal the Unicode code points, so main passes it to
    // FreeType without a conversion table.
    unsigned char code;      // byte code
    int width;               // cell width in pixels
    // Rows run from top to bottom, and pixel (x, y) is at y * width + x.
    std::vector<float> fill; // coverage, width x H
};

// XML attribute text: markup characters and bytes of 128 and above as references.
std::string Escape(const std::string& s)
{
    // The loop variable has to be unsigned: with a signed char the test against 128 could not
    // succeed. Byte 233 is written as &#233;, which keeps the attribute free of bytes above 127
    // whatever encoding the XML is read in.
    std::string o;
    for (unsigned char c : s)
    {
        if (c == '&')
            o += "&amp;";
        else if (c == '"')
            o += "&quot;";
        else if (c == '<')
            o += "&lt;";
        else if (c == '>')
            o += "&gt;";
        else if (c >= 128)
            o += "&#" + std::to_string(c) + ";";
        else
            o += (char)c;
    }
    return o;
}

// Widths with repeats written as -n.
std::string Widths(const std::vector<int>& w)
{
    std::string o;
    for (size_t i = 0; i < w.size();)
    {
        // j runs to the end of the stretch of equal widths. The number after the minus counts the
        // further repeats, not the whole run: 10, 10, 10, 7 becomes 10,-2,7.
        size_t j = i + 1;
        while (j < w.size() && w[j] == w[i])
            ++j;
        if (!o.empty()) o += ",";
        o += std::to_string(w[i]);
        if (j - i > 1) o += ",-" + std::to_string(j - i - 1);
        i = j;
    }
    return o;
}

// Prints the usage; exit status 2.
int Usage()
{
    fprintf(stderr,
            "usage: qx_fontbake --name NAME --texture LABEL --png OUT.png --xml OUT.xml [options]\n"
            "  --face F          sans, sans-bold, condensed, condensed-bold, serif, serif-bold,\n"
            "                    serif-condensed[-bold], mono[-bold], or a .ttf path (default sans)\n"
            "  --height H        glyph (image) height in pixels (default 32)\n"
            "  --size S          line height in virtual units (default H/384)\n"
            "  --color C         glyph colour RRGGBB[AA] (default FFFFFF)\n"
            "  --outline N       outline of N pixels, --outline-color C (default 000000)\n"
            "  --shadow DX,DY    drop shadow offset in pixels (y down), --shadow-color C (default 00000080)\n"
            "  --margin M        transparent margin in each cell (default 1)\n"
            "  --tracking T      extra pixels between glyphs (default 0)\n"
            "  --chars SET       latin1 (32-126, 160-255; default), letters (32-126, the accented\n"
            "                    letters 192-255, inverted marks, guillemets, degree), ascii (32-126),\n"
            "                    or the characters\n"
            "                    themselves as ISO-8859-1 bytes\n");
    // Status 2 marks a wrong command line; failures during the work return 1.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string name, texture, png_path, xml_path, face = "sans", chars_set = "latin1";
    int H = 32, outline = 0, margin = 1, tracking = 0, sdx = 0, sdy = 0;
    // A negative size means not given, and the default is worked out once the height is known.
    float size = -1;
    bool shadow = false;
    Colour fill, oc{0, 0, 0, 1}, sc{0, 0, 0, 0.5f};
    for (int i = 1; i < argc; ++i)
    {
        std::string a = argv[i];
        // Steps past the value it hands out. An option at the end of the line gets an empty
        // string, which the colour and shadow options reject and atoi turns into 0.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--name")
            name = next();
        else if (a == "--texture")
            texture = next();
        else if (a == "--png")
            png_path = next();
        else if (a == "--xml")
            xml_path = next();
        else if (a == "--face")
            face = next();
        else if (a == "--height")
            H = atoi(next().c_str());
        else if (a == "--size")
            size = (float)atof(next().c_str());
        else if (a == "--outline")
            outline = atoi(next().c_str());
        else if (a == "--margin")
            margin = atoi(next().c_str());
        else if (a == "--tracking")
            tracking = atoi(next().c_str());
        else if (a == "--chars")
            chars_set = next();
        else if (a == "--color" || a == "--colour")
        {
            if (!ParseColour(next(), fill)) return Usage();
        }
        else if (a == "--outline-color")
        {
            if (!ParseColour(next(), oc)) return Usage();
        }
        else if (a == "--shadow-color")
        {
            if (!ParseColour(next(), sc)) return Usage();
            // A shadow colour alone switches the shadow on, at offset 0,0 unless --shadow moves
            // it.
            shadow = true;
        }
        else if (a == "--shadow")
        {
            if (sscanf(next().c_str(), "%d,%d", &sdx, &sdy) != 2) return Usage();
            shadow = true;
        }
        else
            return Usage();
    }
    if (name.empty() || texture.empty() || png_path.empty() || xml_path.empty()) return Usage();
    if (H < 4 || H > 512 || outline < 0 || outline > 16 || margin < 0 || margin > 16)
    {
        fprintf(stderr, "qx_fontbake: height 4..512, outline and margin 0..16\n");
        return 1;
    }
    if (!shadow) sdx = sdy = 0;
    // The default height of 32 gives 32 / 384, written to the XML as 0.0833333.
    if (size < 0) size = (float)H / 384.0f;

    // The order of the bytes here decides the order of the cells in the strip and of the chars
    // attribute. The sets hold 95 codes for ascii, 164 for letters and 191 for latin1.
    std::string codes;
    if (chars_set == "latin1" || chars_set == "ascii" || chars_set == "letters")
    {
        for (int c = 32; c <= 126; ++c)
            codes += (char)c;
        if (chars_set == "latin1")
            for (int c = 160; c <= 255; ++c)
                codes += (char)c;
        if (chars_set == "letters")
            for (int c : {161, 171, 176, 187, 191})
                codes += (char)c;
        if (chars_set == "letters")
            for (int c = 192; c <= 255; ++c)
                codes += (char)c;
    }
    else
    {
        codes = chars_set;
    }
    if (codes.find(' ') == std::string::npos) codes = " " + codes; // space always included
    // Repeated characters still count towards this limit, because they are dropped only while the
    // cells are made.
    if (codes.size() > 255)
    {
        fprintf(stderr, "qx_fontbake: at most 255 characters\n");
        return 1;
    }

    FT_Library lib;
    FT_Face ft;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, FacePath(face).c_str(), 0, &ft))
    {
        fprintf(stderr, "qx_fontbake: cannot open face %s\n", FacePath(face).c_str());
        return 1;
    }
    // Clear space on each side of the glyph: the margin plus room for the outline to grow into.
    const int pad = margin + outline;
    // The shadow moves one way only, so its offset is subtracted once. Height 32 with margin 1,
    // outline 2 and shadow 2,2 leaves 32 - 6 - 2 = 24 rows.
    const int inner = H - 2 * pad - std::abs(sdy);
    if (inner < 2)
    {
        fprintf(stderr, "qx_fontbake: height too small for margin, outline and shadow\n");
        return 1;
    }
    // Pixel size whose ascender-to-descender span fits the inner height.
    int px = inner;
    // The font's metrics do not scale exactly with the pixel size, so the size is corrected a few
    // times. If 30 pixels give a span of 35 for an inner height of 30, the next try is floor(30 *
    // 30 / 35) = 25.
    for (int it = 0; it < 4; ++it)
    {
        FT_Set_Pixel_Sizes(ft, 0, (FT_UInt)px);
        double span = (ft->size->metrics.ascender - ft->size->metrics.descender) / 64.0;
        if (span <= 0) break;
        int np = (int)std::floor(px * inner / span);
        if (np == px || np < 1) break;
        px = np;
    }
    // The last pass of the loop may change px without applying it, so the size is set again before
    // the metrics are read.
    FT_Set_Pixel_Sizes(ft, 0, (FT_UInt)px);
    // FreeType gives these in 1/64 pixel. The descender is normally negative, hence asc - desc for
    // the full span.
    double asc = ft->size->metrics.ascender / 64.0, desc = ft->size->metrics.descender / 64.0;
    // Rows from the top of the image to the baseline: padding, room for a shadow that goes up,
    // half of the spare height, then the ascender. Padding 1, inner height 30, ascender 24 and
    // descender -6 give row 25.
    int baseline = pad + (sdy < 0 ? -sdy : 0) + (int)std::lround((inner - (asc - desc)) / 2 + asc);

    std::vector<Cell> cells;
    // Characters that really got a cell, in cell order. It becomes the chars attribute, so it must
    // grow together with cells or the widths would belong to the wrong characters.
    std::string used;
    for (unsigned char c : codes)
    {
        if (used.find((char)c) != std::string::npos) continue;
        // Index 0 means the face lacks the character; loading it anyway would bake the face's
        // placeholder glyph.
        if (!FT_Get_Char_Index(ft, c))
        {
            fprintf(stderr, "qx_fontbake: face has no glyph for %u; left out\n", c);
            continue;
        }
        if (FT_Load_Char(ft, c, FT_LOAD_RENDER)) continue;
        // The slot is reused by the next load, so the bitmap is copied into the cell within this
        // pass.
        FT_GlyphSlot g = ft->glyph;
        int adv = (int)std::lround(g->advance.x / 64.0);
        int left = g->bitmap_left, bw = (int)g->bitmap.width, bh = (int)g->bitmap.rows;
        // The cell spans both the advance and the ink, which may reach left of the pen or beyond
        // the advance. With left -1, bitmap width 10 and advance 8, the span runs from -1 to 9, so
        // 10 pixels before padding.
        int xmin = std::min(0, left), xmax = std::max(adv, left + bw);
        Cell cell;
        cell.code = c;
        cell.width = (xmax - xmin) + 2 * pad + std::abs(sdx);
        cell.fill.assign((size_t)cell.width * H, 0.f);
        // Column of the pen position. Subtracting a negative xmin moves it right, so the leftmost
        // ink still starts after the padding and the room for a shadow to the left.
        int ox = pad + (sdx < 0 ? -sdx : 0) - xmin;
        for (int y = 0; y < bh; ++y)
            for (int x = 0; x < bw; ++x)
            {
                int cx = ox + left + x, cy = baseline - g->bitmap_top + y;
                // Ink outside the ascender-to-descender span can miss the image, and those pixels
                // are dropped instead of being written outside the cell.
                if (cx < 0 || cy < 0 || cx >= cell.width || cy >= H) continue;
                // With a negative pitch the rows are taken as stored bottom first, so the row is
                // counted from the end.
                unsigned char v = g->bitmap.pitch >= 0
                                      ? g->bitmap.buffer[y * g->bitmap.pitch + x]
                                      : g->bitmap.buffer[(bh - 1 - y) * -g->bitmap.pitch + x];
                cell.fill[(size_t)cy * cell.width + cx] = v / 255.f;
            }
        cells.push_back(std::move(cell));
        used += (char)c;
    }
    // The cells own their coverage, so FreeType is no longer needed from here on.
    FT_Done_Face(ft);
    FT_Done_FreeType(lib);

    long total = 0;
    for (const Cell& c : cells)
        total += c.width;
    unsigned W = pngout::Pow2((unsigned)total);
    if (W > 4096)
    {
        fprintf(stderr,
                "qx_fontbake: the strip would be %ld pixels wide (padded %u); keep it within 4096 "
                "with a smaller --height or fewer --chars\n",
                total, W);
        return 1;
    }
    // Compose shadow, outline and fill over a transparent strip; RGB stays the glyph colour where
    // nothing covers it.
    std::vector<uint8_t> img((size_t)W * H * 4);
    for (size_t i = 0; i < (size_t)W * H; ++i)
    {
        img[i * 4 + 0] = (uint8_t)std::lround(fill.r * 255);
        img[i * 4 + 1] = (uint8_t)std::lround(fill.g * 255);
        img[i * 4 + 2] = (uint8_t)std::lround(fill.b * 255);
        img[i * 4 + 3] = 0;
    }
    std::vector<int> widths;
    int x0 = 0;
    for (const Cell& c : cells)
    {
        // Without an outline this stays a plain copy of the fill, so the shadow can take its shape
        // from ol in both cases.
        std::vector<float> ol(c.fill);
        if (outline > 0)
        {
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < c.width; ++x)
                {
                    float m = 0;
                    for (int dy = -outline; dy <= outline; ++dy)
                        for (int dx = -outline; dx <= outline; ++dx)
                        {
                            // The extra outline term rounds the disc outwards. For 1 pixel the
                            // limit is 2, so the diagonal neighbours count; for 2 pixels the limit
                            // is 6, which takes in (2, 1) but not (2, 2).
                            if (dx * dx + dy * dy > outline * outline + outline) continue;
                            int sx = x + dx, sy = y + dy;
                            if (sx < 0 || sy < 0 || sx >= c.width || sy >= H) continue;
                            m = std::max(m, c.fill[(size_t)sy * c.width + sx]);
                        }
                    ol[(size_t)y * c.width + x] = m;
                }
        }
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < c.width; ++x)
            {
                float r = 0, g = 0, b = 0, a = 0; // premultiplied while composing
                // Paints a colour on top of what is there, so the calls must run from back to
                // front: shadow, outline, fill. White at coverage 0.5 over an opaque black outline
                // gives 0.5 grey with alpha 1.
                auto over = [&](const Colour& col, float cov)
                {
                    float ca = col.a * cov;
                    r = col.r * ca + r * (1 - ca);
                    g = col.g * ca + g * (1 - ca);
                    b = col.b * ca + b * (1 - ca);
                    a = ca + a * (1 - ca);
                };
                if (shadow)
                {
                    // Looks back by the offset: a positive offset shows the shape further right
                    // and down.
                    int sx = x - sdx, sy = y - sdy;
                    if (sx >= 0 && sy >= 0 && sx < c.width && sy < H) over(sc, ol[(size_t)sy * c.width + sx]);
                }
                if (outline > 0) over(oc, ol[(size_t)y * c.width + x]);
                over(fill, c.fill[(size_t)y * c.width + x]);
                // The cell's margin stays clear, so filtering never bleeds into the neighbour.
                if (margin > 0 && (x < margin || x >= c.width - margin)) a = 0;
                // Leaves the prepared colour with alpha 0 and keeps the divisions below away from
                // zero.
                if (a <= 0) continue;
                uint8_t* p = &img[((size_t)y * W + x0 + x) * 4];
                // Divides the alpha out again, since the PNG holds straight alpha. The cap stops a
                // rounding excess above 1 from wrapping round in the 8-bit value.
                p[0] = (uint8_t)std::lround(std::min(1.f, r / a) * 255);
                p[1] = (uint8_t)std::lround(std::min(1.f, g / a) * 255);
                p[2] = (uint8_t)std::lround(std::min(1.f, b / a) * 255);
                p[3] = (uint8_t)std::lround(std::min(1.f, a) * 255);
            }
        widths.push_back(c.width);
        x0 += c.width;
    }
    std::string err;
    if (!pngout::Write(png_path, W, (unsigned)H, 4, img, err))
    {
        fprintf(stderr, "qx_fontbake: %s\n", err.c_str());
        return 1;
    }
    // Takes back the padding that each cell gained, so glyphs keep their natural spacing. Padding
    // 3 and a shadow 2 to the right give -8, and a tracking of 1 makes it -7.
    int dist = -(2 * pad + std::abs(sdx)) + tracking;
    char sz[32];
    snprintf(sz, sizeof sz, "%g", size);
    std::string xml = "<font name=\"" + Escape(name) + "\" size=\"" + sz + "\" texture=\"" + Escape(texture) +
                      "\" chars=\"" + Escape(used) + "\" chars_width=\"" + Widths(widths) +
                      "\" chars_dist=\"" + std::to_string(dist) + "\"/>\n";
    // The text goes to a temporary name and is renamed only after a complete write and close, so a
    // failed write does not cut short an existing XML.
    std::string tmp = xml_path + ".tmp";
    FILE* f = fopen(tmp.c_str(), "wb");
    if (!f || fwrite(xml.data(), 1, xml.size(), f) != xml.size() || fclose(f) != 0 ||
        rename(tmp.c_str(), xml_path.c_str()) != 0)
    {
        fprintf(stderr, "qx_fontbake: cannot write %s\n", xml_path.c_str());
        return 1;
    }
    return 0;
}
