// qx_texkit: generated textures (gradients, rounded panels, glows, shapes, labels) drawn with Cairo,
// and conversion of any PNG to the 8-bit RGB/RGBA form the engine takes.
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PngOut.h"

namespace
{

// A colour in 0..1 with straight alpha.
struct Colour
{
    double r = 0, g = 0, b = 0, a = 1;
};

// Parses RRGGBB or RRGGBBAA (an optional leading '#').
bool ParseColour(std::string s, Colour& c)
{
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour. FF8000 becomes 255, 128, 0, 255,
    // which is about 1, 0.5, 0, 1 after the division.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i)
    {
        char* end;
        std::string part = s.substr(i * 2, 2);
        v[i] = (unsigned)strtoul(part.c_str(), &end, 16);
        // strtoul stops at the first character that is not a hex digit, so anything left over in
        // the pair rejects the whole colour. c is still unchanged at this point.
        if (*end) return false;
    }
    c = {v[0] / 255.0, v[1] / 255.0, v[2] / 255.0, v[3] / 255.0};
    return true;
}

// The drawing state of one recipe.
struct Canvas
{
    int w = 0, h = 0;      // size in pixels
    bool rgb = false;      // write RGB without alpha
    bool any_size = false; // allow sides that are not powers of two
    // Both pointers stay null until a size command succeeds, and main tests cr to see whether
    // there is anything to write. The canvas has no destructor: the size command replaces the
    // pair, and main releases the last one.
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

// A rectangle path with corners of radius r.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // The radius is held to half the shorter side so that opposite corners cannot overlap. A 100 x
    // 20 box with radius 30 gets radius 10, which makes its short ends half circles.
    r = std::min(r, std::min(w, h) / 2);
    if (r <= 0)
    {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    // Without a new sub-path, cairo_arc would first draw a line from the current point to the
    // first corner. The four arcs run clockwise from the top right, and cairo adds the straight
    // sides between them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Sets a flat source colour.
void Source(cairo_t* cr, const Colour& c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// Runs one recipe line; err gets the reason on failure.
bool Command(Canvas& cv, const std::string& line, std::string& err)
{
    // The line is split at whitespace, the first word picks the branch, and each branch checks its
    // word count before it reads arguments by position. A branch that fails sets err and clears
    // ok, so the drawing branches all leave through the cairo_restore at the end.
    std::istringstream in(line);
    std::vector<std::string> w;
    std::string t;
    while (in >> t)
        w.push_back(t);
    // Blank lines and comments count as success. A '#' is a comment mark only at the start of the
    // first word, so it can still lead a colour further on.
    if (w.empty() || w[0][0] == '#') return true;
    const std::string& c = w[0];
    // A missing word or one that is not a number reads as 0 instead of failing, so required
    // arguments are enforced only by the word counts in the branches.
    auto num = [&](size_t i) { return i < w.size() ? atof(w[i].c_str()) : 0.0; };
    auto col = [&](size_t i, Colour& out)
    {
        if (i >= w.size() || !ParseColour(w[i], out))
        {
            err = c + ": colour expected as RRGGBB or RRGGBBAA";
            return false;
        }
        return true;
    };
    if (c == "size")
    {
        if (w.size() != 3)
        {
            err = "size W H";
            return false;
        }
        cv.w = atoi(w[1].c_str());
        cv.h = atoi(w[2].c_str());
        // atoi gives 0 for text that is not a number, so that is refused here too. The upper limit
        // keeps a canvas at 4096 x 4096 x 4 bytes, or 64 MiB.
        if (cv.w < 1 || cv.h < 1 || cv.w > 4096 || cv.h > 4096)
        {
            err = "size: sides 1..4096";
            return false;
        }
        if (!cv.any_size && (!pngout::IsPow2((unsigned)cv.w) || !pngout::IsPow2((unsigned)cv.h)))
        {
            err = "size: sides must be powers of two (or give --any-size)";
            return false;
        }
        // A second size command is allowed and starts over: the old context and surface are
        // released and whatever was drawn on them is lost. The new surface starts fully
        // transparent.
        if (cv.cr) cairo_destroy(cv.cr);
        if (cv.surface) cairo_surface_destroy(cv.surface);
        cv.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cv.w, cv.h);
        cv.cr = cairo_create(cv.surface);
        cairo_set_antialias(cv.cr, CAIRO_ANTIALIAS_BEST);
        return true;
    }
    if (c == "format")
    {
        if (w.size() != 2 || (w[1] != "rgb" && w[1] != "rgba"))
        {
            err = "format rgb|rgba";
            return false;
        }
        // This only sets a flag that is read when the pixels are exported, so it may come before
        // size, does not affect drawing, and the last one given wins.
        cv.rgb = w[1] == "rgb";
        return true;
    }
    // Everything below draws through cr, so this check must stay after size and format, the two
    // commands that work without a canvas.
    if (!cv.cr)
    {
        err = "the first command must be size";
        return false;
    }
    cairo_t* cr = cv.cr;
    Colour a, b;
    // Each command works on a saved state, so its operator, line width, cap, scale and source do
    // not carry over to the next line. Leaving between here and the restore would unbalance the
    // pair.
    cairo_save(cr);
    bool ok = true;
    if (c == "clear")
    {
        Colour k{0, 0, 0, 0};
        if (w.size() > 1 && !col(1, k))
            ok = false;
        else
        {
            // The SOURCE operator replaces pixels, alpha included. With the default blending, a
            // transparent clear would change nothing.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            Source(cr, k);
            cairo_paint(cr);
        }
    }
    else if (c == "fill")
    {
        if ((ok = col(1, a)))
        {
            Source(cr, a);
            cairo_paint(cr);
        }
    }
    else if (c == "gradient")
    {
        // gradient v|h C0 C1 [x y w h] [r]
        if (w.size() < 4 || (w[1] != "v" && w[1] != "h"))
        {
            err = "gradient v|h C0 C1 [x y w h [radius]]";
            ok = false;
        }
        else if ((ok = col(2, a) && col(3, b)))
        {
            double x = 0, y = 0, ww = cv.w, hh = cv.h, r = 0;
            // The rectangle counts only when all four numbers are there; with fewer, the gradient
            // covers the whole canvas.
            if (w.size() >= 8)
            {
                x = num(4);
                y = num(5);
                ww = num(6);
                hh = num(7);
            }
            if (w.size() >= 9) r = num(8);
            // The colour line spans the rectangle and not the canvas: with y 10 and height 20, C0
            // sits at 10 and C1 at 30.
            cairo_pattern_t* p = w[1] == "v" ? cairo_pattern_create_linear(0, y, 0, y + hh)
                                             : cairo_pattern_create_linear(x, 0, x + ww, 0);
            cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
            cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
            RoundedRect(cr, x, y, ww, hh, r);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
    }
    else if (c == "panel" || c == "rect")
    {
        // panel x y w h r FILL [stroke C width]; rect x y w h FILL
        size_t ci = c == "panel" ? 6 : 5;
        // ci is the position of the fill colour, one later for panel because of its radius. The
        // stroke words are then found relative to it: for panel, the keyword at 7, the colour at 8
        // and the width at 9.
        if (w.size() < ci + 1)
        {
            err = c == "panel" ? "panel x y w h radius FILL [stroke C width]" : "rect x y w h FILL";
            ok = false;
        }
        else if ((ok = col(ci, a)))
        {
            double r = c == "panel" ? num(5) : 0;
            RoundedRect(cr, num(1), num(2), num(3), num(4), r);
            Source(cr, a);
            // The path is kept after the fill so that the stroke can follow the same outline. The
            // stroke is centred on it, so half its width lies outside the panel.
            cairo_fill_preserve(cr);
            if (w.size() >= ci + 4 && w[ci + 1] == "stroke" && (ok = col(ci + 2, b)))
            {
                Source(cr, b);
                cairo_set_line_width(cr, num(ci + 3));
                cairo_stroke(cr);
            }
            // cairo_restore does not drop the path, so without this an outline that was not
            // stroked would be drawn again with the next shape.
            cairo_new_path(cr);
        }
    }
    else if (c == "shadow")
    {
        // shadow x y w h r spread C: a soft rounded shape fading out over spread pixels
        if (w.size() < 8)
        {
            err = "shadow x y w h r spread C";
            ok = false;
        }
        else if ((ok = col(7, a)))
        {
            int spread = std::max(1, (int)num(6));
            // Nested shapes are painted from the largest to the smallest, so pixels near the
            // middle are covered by more layers and end up denser. The radius grows along with the
            // box, which keeps the corners concentric.
            for (int i = spread; i >= 0; --i)
            {
                // f rises from the outermost layer to 1 at the innermost. With spread 3 and an
                // opaque colour, the outer layer has f 0.25 and alpha 0.25 * 0.25 / 4 * 2 = 0.03,
                // and the inner one has alpha 0.5.
                double f = 1.0 - (double)i / (spread + 1);
                RoundedRect(cr, num(1) - i, num(2) - i, num(3) + 2 * i, num(4) + 2 * i, num(5) + i);
                cairo_set_source_rgba(cr, a.r, a.g, a.b, a.a * f * f / (spread + 1) * 2);
                cairo_fill(cr);
            }
        }
    }
    else if (c == "circle")
    {
        if (w.size() < 5)
        {
            err = "circle cx cy r FILL";
            ok = false;
        }
        else if ((ok = col(4, a)))
        {
            cairo_arc(cr, num(1), num(2), num(3), 0, 2 * M_PI);
            Source(cr, a);
            cairo_fill(cr);
        }
    }
    else if (c == "glow" || c == "radial")
    {
        // glow cx cy r C (fades to transparent); radial cx cy r C0 C1
        if (w.size() < 5)
        {
            err = c + " cx cy r C0 [C1]";
            ok = false;
        }
        else if ((ok = col(4, a)))
        {
            // For glow the outer stop is the same colour with alpha 0, so only the opacity falls
            // off. For radial, the second colour replaces it and is required.
            b = a;
            b.a = 0;
            if (c == "radial") ok = col(5, b);
            if (ok)
            {
                cairo_pattern_t* p = cairo_pattern_create_radial(num(1), num(2), 0, num(1), num(2), num(3));
                cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, a.a);
                cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, b.a);
                cairo_arc(cr, num(1), num(2), num(3), 0, 2 * M_PI);
                cairo_set_source(cr, p);
                cairo_fill(cr);
                cairo_pattern_destroy(p);
            }
        }
    }
    else if (c == "line")
    {
        if (w.size() < 7)
        {
            err = "line x0 y0 x1 y1 width C";
            ok = false;
        }
        else if ((ok = col(6, a)))
        {
            cairo_move_to(cr, num(1), num(2));
            cairo_line_to(cr, num(3), num(4));
            cairo_set_line_width(cr, num(5));
            // Round caps reach half the width beyond both end points.
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            Source(cr, a);
            cairo_stroke(cr);
        }
    }
    else if (c == "border")
    {
        // border width radius C: a stroke along the edge of the canvas
        if (w.size() < 4)
        {
            err = "border width radius C";
            ok = false;
        }
        else if ((ok = col(3, a)))
        {
            double lw = num(1);
            // A stroke straddles its path, so the path is inset by half the width. With width 4 on
            // a 64 pixel canvas it runs from 2 to 62 and the stroke covers 0 to 4 and 60 to 64.
            RoundedRect(cr, lw / 2, lw / 2, cv.w - lw, cv.h - lw, num(2));
            Source(cr, a);
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
        }
    }
    else if (c == "text")
    {
        // text x y size C [bold] words... (x, y: the baseline's left end; x = "center" centres)
        if (w.size() < 6)
        {
            err = "text x|center y size C [bold] TEXT";
            ok = false;
        }
        else if ((ok = col(4, a)))
        {
            size_t k = 5;
            bool bold = w[k] == "bold";
            if (bold) ++k;
            std::string s;
            // The words are joined again with single spaces, so runs of spaces in the recipe
            // shrink to one.
            for (; k < w.size(); ++k)
                s += (s.empty() ? "" : " ") + w[k];
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                   bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, num(3));
            cairo_text_extents_t ext;
            cairo_text_extents(cr, s.c_str(), &ext);
            // Centring goes by the advance width, not the inked box: text 100 wide on a 256 canvas
            // starts at 78. Only x is centred; y is still the baseline.
            double x = w[1] == "center" ? (cv.w - ext.x_advance) / 2 : num(1);
            cairo_move_to(cr, x, num(2));
            Source(cr, a);
            cairo_show_text(cr, s.c_str());
        }
    }
    else if (c == "image")
    {
        // image file.png x y [w h]
        unsigned iw, ih;
        std::vector<uint8_t> px;
        if (w.size() < 4)
        {
            err = "image FILE x y [w h]";
            ok = false;
        }
        else if (!(ok = pngout::ReadRGBA(w[1], iw, ih, px, err)))
        {
        }
        else
        {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, (int)iw, (int)ih);
            unsigned char* d = cairo_image_surface_get_data(s);
            int stride = cairo_image_surface_get_stride(s);
            for (unsigned y = 0; y < ih; ++y)
                for (unsigned x = 0; x < iw; ++x)
                {
                    const uint8_t* p = &px[((size_t)y * iw + x) * 4];
                    uint32_t al = p[3];
                    // Cairo's ARGB32 holds colour multiplied by alpha in a native-endian 32-bit
                    // word, while the PNG data is straight. A red of 200 at alpha 128 is stored as
                    // 200 * 128 / 255 = 100.
                    uint32_t v =
                        al << 24 | (p[0] * al / 255) << 16 | (p[1] * al / 255) << 8 | (p[2] * al / 255);
                    *(uint32_t*)(d + y * stride + x * 4) = v;
                }
            // Cairo must be told that the pixels were changed behind its back before the surface
            // is used as a source.
            cairo_surface_mark_dirty(s);
            double dw = w.size() >= 6 ? num(4) : iw, dh = w.size() >= 6 ? num(5) : ih;
            // The move comes before the scaling so that x and y stay in canvas pixels. A 64 pixel
            // wide image drawn at width 32 is scaled by 0.5, and its source origin lands on x, y.
            cairo_translate(cr, num(2), num(3));
            cairo_scale(cr, dw / iw, dh / ih);
            cairo_set_source_surface(cr, s, 0, 0);
            cairo_paint(cr);
            cairo_surface_destroy(s);
        }
    }
    else
    {
        err = "unknown command <" + c + ">";
        ok = false;
    }
    cairo_restore(cr);
    return ok;
}

// Straight-alpha RGBA (or RGB) pixels of the canvas.
std::vector<uint8_t> Pixels(Canvas& cv)
{
    // Pending drawing must be finished before the pixel memory is read directly.
    cairo_surface_flush(cv.surface);
    const unsigned char* d = cairo_image_surface_get_data(cv.surface);
    int stride = cairo_image_surface_get_stride(cv.surface);
    int ch = cv.rgb ? 3 : 4;
    std::vector<uint8_t> out((size_t)cv.w * cv.h * ch);
    for (int y = 0; y < cv.h; ++y)
        for (int x = 0; x < cv.w; ++x)
        {
            uint32_t v = *(const uint32_t*)(d + y * stride + x * 4);
            unsigned a = v >> 24, r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
            // Cairo's premultiplied colour is divided by alpha again, with a / 2 added for
            // rounding: a stored 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128. Alpha 0 is
            // skipped to avoid dividing by zero, and 255 needs no change.
            if (a && a < 255)
            {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            uint8_t* p = &out[((size_t)y * cv.w + x) * ch];
            p[0] = (uint8_t)r;
            p[1] = (uint8_t)g;
            p[2] = (uint8_t)b;
            // In RGB output alpha is dropped without blending onto a background, so a half
            // transparent red pixel is written as full red.
            if (ch == 4) p[3] = (uint8_t)a;
        }
    return out;
}

// Prints the usage; exit status 2.
int Usage()
{
    fprintf(stderr,
            "usage: qx_texkit make [--any-size] OUT.png RECIPE     (a file of commands, one a line)\n"
            "       qx_texkit make [--any-size] OUT.png -e \"CMD; CMD; ...\"\n"
            "       qx_texkit convert IN.png OUT.png [--rgb]          (any PNG to 8-bit RGBA/RGB)\n"
            "commands: size W H | format rgb|rgba | clear [C] | fill C | gradient v|h C0 C1 [x y w h [r]]\n"
            "          panel x y w h r C [stroke C width] | rect x y w h C | circle cx cy r C\n"
            "          glow cx cy r C | radial cx cy r C0 C1 | line x0 y0 x1 y1 width C\n"
            "          border width r C | shadow x y w h r spread C\n"
            "          text x|center y size C [bold] TEXT | image FILE x y [w h]\n"
            "colours: RRGGBB or RRGGBBAA; pixels, origin at the top left\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return Usage();
    std::string cmd = argv[1];
    std::string err;
    if (cmd == "convert")
    {
        if (argc < 4) return Usage();
        // The option is recognised only right after the output name.
        bool rgb = argc > 4 && std::string(argv[4]) == "--rgb";
        unsigned w, h;
        std::vector<uint8_t> px;
        if (!pngout::ReadRGBA(argv[2], w, h, px, err))
        {
            fprintf(stderr, "qx_texkit: %s\n", err.c_str());
            return 1;
        }
        if (rgb)
        {
            std::vector<uint8_t> o((size_t)w * h * 3);
            // Four bytes are read and three written per pixel, so pixel 1 moves from bytes 4..6 to
            // bytes 3..5 and its alpha at 7 is left out.
            for (size_t i = 0; i < (size_t)w * h; ++i)
                for (int k = 0; k < 3; ++k)
                    o[i * 3 + k] = px[i * 4 + k];
            px.swap(o);
        }
        if (!pngout::Write(argv[3], w, h, rgb ? 3 : 4, px, err))
        {
            fprintf(stderr, "qx_texkit: %s\n", err.c_str());
            return 1;
        }
        return 0;
    }
    if (cmd != "make") return Usage();
    Canvas cv;
    int a = 2;
    if (a < argc && std::string(argv[a]) == "--any-size")
    {
        cv.any_size = true;
        ++a;
    }
    // From here a is the index of the output name, whether or not the option came before it, and a
    // + 1 is the recipe file or -e.
    if (a + 1 >= argc) return Usage();
    std::string out = argv[a];
    std::string recipe;
    if (std::string(argv[a + 1]) == "-e")
    {
        if (a + 2 >= argc) return Usage();
        recipe = argv[a + 2];
        // Semicolons become line breaks so that both forms go through the same loop below. Text
        // given with -e therefore cannot contain a semicolon.
        for (char& c : recipe)
            if (c == ';') c = '\n';
    }
    else
    {
        std::ifstream f(argv[a + 1]);
        if (!f)
        {
            fprintf(stderr, "qx_texkit: cannot read %s\n", argv[a + 1]);
            return 1;
        }
        std::ostringstream s;
        s << f.rdbuf();
        recipe = s.str();
    }
    std::istringstream lines(recipe);
    std::string line;
    int row = 0;
    while (std::getline(lines, line))
    {
        // Blank and comment lines are counted too, so the number matches the line in the recipe
        // file; with -e it is the position of the command.
        ++row;
        // The first failing line ends the run before anything is written, so an existing output
        // file stays as it was.
        if (!Command(cv, line, err))
        {
            fprintf(stderr, "qx_texkit: line %d: %s\n", row, err.c_str());
            return 1;
        }
    }
    // This catches a recipe without any drawing, such as an empty one or one with only comments
    // and format lines; Pixels needs a surface.
    if (!cv.cr)
    {
        fprintf(stderr, "qx_texkit: no size given\n");
        return 1;
    }
    std::vector<uint8_t> px = Pixels(cv);
    // The result is kept while the cleanup runs and is reported afterwards, so a failed write
    // releases the same resources as a good one.
    bool ok = pngout::Write(out, (unsigned)cv.w, (unsigned)cv.h, cv.rgb ? 3 : 4, px, err);
    cairo_destroy(cv.cr);
    cairo_surface_destroy(cv.surface);
    // Cairo's and fontconfig's caches are dropped, so leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    // This order matters: the canvas goes first, then Cairo's caches, which may still hold
    // fontconfig objects, and fontconfig last.
    FcFini();
    if (!ok)
    {
        fprintf(stderr, "qx_texkit: %s\n", err.c_str());
        return 1;
    }
    return 0;
}
