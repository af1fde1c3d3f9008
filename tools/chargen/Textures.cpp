// The avatars' textures, painted with Cairo and saved as power-of-two PNGs with shading baked in.
#include "Textures.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace chargen
{

namespace
{

// Lists the textures of both sexes and paints them as PNG files. AllTextures builds the entries,
// and PaintTexture takes one entry and picks a painter by its part number. The painters share one
// sequence: create a Cairo image surface, lay down a base, draw details over it, drop the context,
// save and free the surface. All but the glasses also run Shade after the last drawing call, since
// it multiplies the finished pixels by a light factor. Nothing is kept between calls; colours come
// from constant tables indexed by the entry's number.
struct RGB
{
    double r, g, b;
};

// Unpacks 0xRRGGBB into channels in 0..1, so 0xE2AD85 gives a red of 226/255, about 0.886.
RGB Hex(unsigned v)
{
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

// Darkens for k below 1 and brightens above it. Channels are capped at 1 one by one, so a strong
// brightening can shift the hue; there is no lower cap, so k must not be negative.
RGB Scale(RGB c, double k)
{
    return {std::min(1.0, c.r * k), std::min(1.0, c.g * k), std::min(1.0, c.b * k)};
}

RGB Lerp(RGB a, RGB b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void Set(cairo_t* cr, RGB c, double a = 1.0)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

// Indexed by tone 0..3. Head and hands read the same entry, so equal numbers match in colour.
// HeadTexture treats tones 2 and 3 as the dark ones, so reordering the table would change brows
// and cheeks too.
const unsigned kSkin[4] = {0xF6D2B8, 0xE2AD85, 0xB07750, 0x6E4630};
// Indexed by colour 0..3 for both scalp and facial hair. HairTexture gives entry 0 special
// handling because it is nearly black.
const unsigned kHair[4] = {0x2A1C14, 0x6E4428, 0xE0B868, 0xB04A2A};

// Multiplies every pixel by shade(u, t), u and t in [0, 1] from the top left.
void Shade(cairo_surface_t* s, const std::function<double(double, double)>& shade)
{
    // Cairo must finish pending drawing before its pixels are touched directly, and must be told
    // afterwards through mark_dirty. The callers pass RGB24 surfaces; with premultiplied ARGB32 a
    // factor above 1 could push a colour above its alpha.
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Samples at the pixel's centre, so u and t stay strictly inside 0..1.
            const double k = shade((x + 0.5) / w, (y + 0.5) / h);
            // Rows are stride bytes apart, so the row offset is added in bytes before the cast and
            // x is then added in whole pixels.
            uint32_t* p = reinterpret_cast<uint32_t*>(d + y * stride) + x;
            const uint32_t v = *p;
            auto ch = [&](int sh)
            {
                // Scales one 8-bit channel in place. The clamp matters because Light can exceed 1,
                // and an overflowing channel would spill into its neighbour's bits.
                const double c = ((v >> sh) & 255) * k;
                return static_cast<uint32_t>(std::clamp(c, 0.0, 255.0)) << sh;
            };
            *p = (v & 0xFF000000u) | ch(16) | ch(8) | ch(0);
        }
    cairo_surface_mark_dirty(s);
}

// Light falling on a surface whose outward normal is n: soft frontal key light plus ambient.
double Light(double nx, double ny, double nz)
{
    // Direction towards the light: in front (-z), above and slightly to the figure's left (-x). It
    // is normalised through ll, so d is the cosine of the angle when the normal has unit length.
    const double lx = -0.25, ly = 0.55, lz = -1.0;
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const double d = (nx * lx + ny * ly + nz * lz) / ll;
    // A normal facing straight ahead (0, 0, -1) gives d = 1/1.168 = 0.856 and a factor of about
    // 1.01, which leaves the painted colour almost unchanged. Surfaces turned away stop at the
    // ambient 0.60, and upward normals gain up to 0.06.
    return 0.60 + 0.48 * std::max(0.0, d) + 0.06 * std::max(0.0, ny);
}

// Normal of head coordinates (u, t), matching the mesh's sphere.
double HeadLight(double u, double t)
{
    // Longitude runs backwards so that growing u moves towards -x: u = 0.5, t = 0.5 is the face's
    // middle with normal (0, 0, -1), and u = 0.75 gives (-1, 0, 0). Latitude runs from the crown
    // at t = 0 to the underside at t = 1.
    const double phi = -(u - 0.5) * 2 * M_PI, th = t * M_PI;
    return Light(std::sin(th) * std::sin(phi), std::cos(th), -std::sin(th) * std::cos(phi));
}

// Light across a tube whose around-coordinate a runs 0..1 with the front at 0.5.
double TubeLight(double a, double tilt = 0.0)
{
    // The front, a = 0.5, gives normal (0, tilt, -1), while a = 0 and a = 1 both give the back, so
    // the shading meets at the seam. The tilt is added without renormalising and should stay
    // small.
    const double ang = (a - 0.5) * 2 * M_PI;
    return Light(-std::sin(ang), tilt, -std::cos(ang));
}

// Reports a failed write on stderr and returns false, leaving the caller to decide whether to go
// on. The surface stays owned by the caller.
bool Save(cairo_surface_t* s, const std::string& path)
{
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    if (!ok) std::fprintf(stderr, "chargen: cannot write %s\n", path.c_str());
    return ok;
}

// Draws in head angle space: x degrees from the face's middle (viewer's right positive), y from the crown.
void HeadSpace(cairo_t* cr, int w, int h)
{
    // The origin moves to the top middle before scaling, so x runs -180..180 and y runs 0..180. On
    // the 512 by 256 head sheet one degree is 1.42 pixels both ways, and line widths set
    // afterwards are in degrees as well.
    cairo_translate(cr, w * 0.5, 0);
    cairo_scale(cr, w / 360.0, h / 180.0);
}

// Adds the outline to the current path without painting it. The scale is undone before returning,
// so a later stroke has an even width; the path survives because cairo_restore does not touch it.
// Callers start with an empty path, as cairo_arc would draw a line from a leftover current point.
void Ellipse(cairo_t* cr, double x, double y, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Face sheet: skin, eyes, brows, smile and cheeks, shaded like the head.
bool HeadTexture(int sex, int tone, const std::string& path)
{
    const int W = 512, H = 256;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(s);
    const RGB skin = Hex(kSkin[tone]);
    Set(cr, skin);
    cairo_paint(cr);
    cairo_save(cr);
    HeadSpace(cr, W, H);
    // Angular sizes are stretched across by the sphere mapping; features are drawn with that in mind.
    const double ex = 19, ey = 92;
    const RGB white = Hex(0xFFFFFF), iris = sex ? Hex(0x3B6FA8) : Hex(0x4A3424);
    // Paints one side of the face per pass, with sd = -1 on the viewer's left and +1 on the right.
    // Within a pass the order is back to front: white, rim, iris, pupil, highlight.
    for (int sd = -1; sd <= 1; sd += 2)
    {
        const double x = sd * ex;
        Set(cr, white);
        Ellipse(cr, x, ey, 9.5, 11.5);
        cairo_fill(cr);
        Set(cr, Scale(skin, 0.55));
        cairo_set_line_width(cr, 0.9);
        Ellipse(cr, x, ey, 9.5, 11.5);
        cairo_stroke(cr);
        Set(cr, iris);
        // The sd factor moves iris and pupil 0.8 degrees towards the nose on both sides, from 19
        // to 18.2.
        Ellipse(cr, x + sd * -0.8, ey + 1.5, 6.6, 8.0);
        cairo_fill(cr);
        Set(cr, Hex(0x111111));
        Ellipse(cr, x + sd * -0.8, ey + 1.8, 3.6, 4.4);
        cairo_fill(cr);
        Set(cr, white);
        // The -2.2 is not multiplied by sd, so both eyes carry the glint on the same side, as from
        // a single light.
        Ellipse(cr, x + sd * -0.8 - 2.2, ey - 2.0, 1.8, 2.2);
        cairo_fill(cr);
        // Brows.
        Set(cr, Scale(Hex(0x3A2A20), tone >= 2 ? 0.6 : 1.0));
        cairo_set_line_width(cr, sex ? 1.8 : 2.8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, x - 9, ey - 15);
        cairo_curve_to(cr, x - 4, ey - 20, x + 4, ey - 20, x + 9, ey - 15.5);
        cairo_stroke(cr);
        if (sex)
        {
            // Lashes.
            Set(cr, Hex(0x1A1210));
            cairo_set_line_width(cr, 1.1);
            for (int k = 0; k < 3; ++k)
            {
                // Fans three lashes out at the outer corner. Multiplying by sd mirrors them: for k
                // = 0 a lash starts 3.3 degrees outward of the eye's middle and ends at 5.85.
                const double a = (-0.9 + 0.9 * k) * sd;
                cairo_move_to(cr, x + sd * 6 + a * 3, ey - 9);
                cairo_line_to(cr, x + sd * 9 + a * 3.5, ey - 14);
                cairo_stroke(cr);
            }
        }
        // Cheeks.
        cairo_pattern_t* g = cairo_pattern_create_radial(sd * 30, 111, 0, sd * 30, 111, 9);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.95, 0.45, 0.45, tone >= 2 ? 0.25 : 0.42);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.95, 0.45, 0.45, 0);
        cairo_save(cr);
        cairo_translate(cr, 0, 0);
        cairo_set_source(cr, g);
        Ellipse(cr, sd * 30, 111, 9, 9);
        cairo_fill(cr);
        cairo_restore(cr);
        // Drops this function's reference. The context holds its own for as long as the pattern is
        // its source.
        cairo_pattern_destroy(g);
    }
    // Smile: an open, friendly mouth.
    const double my = 117;
    cairo_move_to(cr, -13, my);
    // The first curve is the lower lip and the second returns along the upper one. With y growing
    // downwards they reach 123.75 and 119.25 at the middle, which leaves an open crescent.
    cairo_curve_to(cr, -7, my + 9, 7, my + 9, 13, my);
    cairo_curve_to(cr, 6, my + 3, -6, my + 3, -13, my);
    Set(cr, sex ? Hex(0xB8404A) : Hex(0x8A3030));
    cairo_fill_preserve(cr);
    Set(cr, Scale(skin, 0.45));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // Teeth hint.
    cairo_move_to(cr, -9, my + 1.6);
    // Stays inside the crescent: at the middle the teeth span about 120.1 to 121.35.
    cairo_curve_to(cr, -4, my + 3.6, 4, my + 3.6, 9, my + 1.6);
    cairo_line_to(cr, 9, my + 2.4);
    cairo_curve_to(cr, 4, my + 5.0, -4, my + 5.0, -9, my + 2.4);
    Set(cr, white);
    cairo_fill(cr);
    cairo_restore(cr);
    // The bottom rows feed ears, nose and neck: plain skin, lit evenly.
    cairo_surface_flush(s);
    Shade(s,
          [](double u, double t)
          {
              // These rows are not part of the sphere's shading. With 256 rows, 225 to 243 get
              // 0.97 and 244 to 255 get the darker 0.82, so meshes that sample them must keep to
              // one strip for an even tone.
              if (t >= 0.88) return t >= 0.955 ? 0.82 : 0.97;
              return HeadLight(u, t);
          });
    cairo_destroy(cr);
    const bool ok = Save(s, path);
    cairo_surface_destroy(s);
    return ok;
}

bool HandsTexture(int tone, const std::string& path)
{
    const int W = 64, H = 64;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(s);
    Set(cr, Hex(kSkin[tone]));
    cairo_paint(cr);
    Shade(s,
          [](double u, double t)
          {
              const double phi = (u - 0.5) * 2 * M_PI, th = t * M_PI;
              // Squeezes the light range slightly, lifting the darkest factor from 0.60 to 0.62.
              return Light(std::sin(th) * std::sin(phi), std::cos(th), -std::sin(th) * std::cos(phi)) * 0.95 +
                     0.05;
          });
    cairo_destroy(cr);
    const bool ok = Save(s, path);
    cairo_surface_destroy(s);
    return ok;
}

// Hair sheet: base colour with strands and a sheen, lit like the head.
bool HairTexture(int colour, bool facial, const std::string& path)
{
    const int W = 256, H = 128;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(s);
    const RGB base = Hex(kHair[colour]);
    Set(cr, base);
    cairo_paint(cr);
    // A fixed seed per colour and kind makes the strands come out the same on every run. Adding,
    // removing or reordering rnd calls changes the whole pattern.
    unsigned seed = 1234u + colour * 77u + (facial ? 5u : 0u);
    auto rnd = [&]()
    {
        // A linear congruential step that relies on unsigned wrap-around. The low 8 bits, the
        // least random ones, are skipped and the next 16 give a value from 0 to 1 inclusive.
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) & 0xFFFF) / 65535.0;
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 420; ++i)
    {
        const double x = rnd() * W, y = rnd() * H, l = facial ? 3 + rnd() * 3 : 10 + rnd() * 22;
        const double k = 0.72 + rnd() * 0.6;
        Set(cr, Scale(base, k), 0.55);
        // Scaling a nearly black base hardly shows: red 42 times 1.32 is only 55. Light strands of
        // colour 0 therefore blend halfway to a paler brown, which gives red 66.
        if (colour == 0 && k > 1.0) Set(cr, Lerp(base, Hex(0x5A4A44), 0.5), 0.45);
        cairo_set_line_width(cr, facial ? 1.2 : 1.6);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 2, y + l * 0.3, x - 2, y + l * 0.6, x + (rnd() - 0.5) * 4, y + l);
        cairo_stroke(cr);
    }
    Shade(s,
          [&](double u, double t)
          {
              double k = HeadLight(u, t);
              // A soft sheen band across the crown.
              k += 0.18 * std::exp(-std::pow((t - 0.2) / 0.05, 2)) *
                   std::max(0.0, std::cos((u - 0.45) * 2 * M_PI));
              return colour == 0 ? k * 1.05 + 0.05 : k;
          });
    cairo_destroy(cr);
    const bool ok = Save(s, path);
    cairo_surface_destroy(s);
    return ok;
}

// Glasses sheet: round frames on the left half, square on the right, clear elsewhere; the bottom band
// is solid frame for the arms.
bool GlassesTexture(const std::string& path)
{
    const int W = 256, H = 128;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(s);
    // SOURCE replaces pixels, alpha included; painting a transparent colour with OVER would change
    // nothing. OVER is restored so that the frames blend normally.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    const RGB frame = Hex(0x2B2B3A);
    // Patch coordinates: a across 0..1 (head u 0.36..0.64), b down 0..1 (head t 0.46..0.58) into 0..0.75 of
    // H.
    const double pxdeg = 128.0 / 100.8, pydeg = (0.75 * H) / 21.6;
    for (int half = 0; half < 2; ++half)
    {
        cairo_save(cr);
        // Puts the origin in the middle of this half, x = 64 or 192, and at head t = 0.51, which
        // is pixel row 40. That is 91.8 degrees from the crown, close to the eyes' 92.
        cairo_translate(cr, half * 128 + 64, (0.75 * H) * ((0.51 - 0.46) / 0.12));
        cairo_scale(cr, pxdeg, pydeg);
        for (int sd = -1; sd <= 1; sd += 2)
        {
            // The same 19 degrees as the eyes in HeadTexture; the two must move together.
            const double x = sd * 19;
            cairo_new_path(cr);
            if (half == 0)
                Ellipse(cr, x, 0.5, 12.5, 12.5);
            else
            {
                cairo_rectangle(cr, x - 13, -10.5, 26, 22);
            }
            // A faint tint at 0.16 alpha keeps the lenses see-through. The path is preserved so
            // that the same outline can be stroked as the frame.
            cairo_set_source_rgba(cr, 0.85, 0.92, 1.0, 0.16);
            cairo_fill_preserve(cr);
            Set(cr, frame);
            // The pen is stretched by the uneven scale: about 3.3 pixels wide on upright edges and
            // 11.6 on level ones. It is even in degrees, so it evens out on the head.
            cairo_set_line_width(cr, 2.6);
            cairo_stroke(cr);
        }
        // Bridge and hinges.
        Set(cr, frame);
        cairo_set_line_width(cr, 2.4);
        cairo_move_to(cr, -6.5, -2);
        cairo_curve_to(cr, -3, -5, 3, -5, 6.5, -2);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 3.4);
        cairo_move_to(cr, -31, -1);
        // Ends at 50 degrees, just inside the patch's edge at 50.4, so the frame reaches the sides
        // where the arms continue.
        cairo_line_to(cr, -50, -1);
        cairo_move_to(cr, 31, -1);
        cairo_line_to(cr, 50, -1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    Set(cr, frame);
    // Starts at 0.8 of the height, below the lens patch that ends at 0.75, so clear pixels
    // separate the two.
    cairo_rectangle(cr, 0, 0.8 * H, W, 0.2 * H);
    cairo_fill(cr);
    cairo_destroy(cr);
    const bool ok = Save(s, path);
    cairo_surface_destroy(s);
    return ok;
}

// One outfit: shirt, pattern, trousers, shoes and details.
struct Outfit
{
    // Colours as 0xRRGGBB. The accent paints the pattern and usually the collar.
    unsigned shirt, accent, trousers, shoes;
    int pattern; // 0 plain, 1 stripes, 2 checks, 3 dots, 4 two-tone, 5 v-neck sweater
    // Ignored when pattern is 5, because TorsoTexture tests for the v-neck first.
    bool collar;
};

// Indexed by the texture number, 0..9. The torso count in AllTextures must match the number of
// rows here.
const Outfit kOutfits[10] = {
    {0x3D7BD9, 0xFFFFFF, 0x2E3B55, 0x3A2A20, 0, true},  {0xD94A3D, 0xFFFFFF, 0x34343C, 0x222222, 1, false},
    {0x3DAA6A, 0x1E5C38, 0x4A3A2C, 0x5A3A22, 2, true},  {0xF2B233, 0xFFFFFF, 0x2F4A7A, 0xF0F0F0, 3, false},
    {0x8A4FC2, 0xF0E060, 0x262630, 0x111111, 4, false}, {0x2BB3C4, 0xFFFFFF, 0x3C4E64, 0x773322, 5, true},
    {0xEE7AA8, 0xFFFFFF, 0x5A6E9E, 0xFFFFFF, 1, false}, {0x4C4C58, 0xE84C3C, 0x1E1E24, 0xBB2222, 4, true},
    {0xF7F3EA, 0x3D7BD9, 0x6A5A48, 0x3A2A20, 2, true},  {0xE86A2C, 0x2C3E50, 0x2C3E50, 0x2C3E50, 3, false},
};

// Splits the sheet by height: trunk to 0.42, sleeves to 0.58, legs to 0.88, shoes below. Later
// layers cover earlier ones, so the shirt and its details are painted before trousers, belt and
// shoes. The same limits are repeated in the Shade call and must change together.
bool TorsoTexture(int sex, int n, const std::string& path)
{
    const Outfit& o = kOutfits[n];
    const int W = 256, H = 256;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_t* cr = cairo_create(s);
    const RGB shirt = Hex(o.shirt), accent = Hex(o.accent), trousers = Hex(o.trousers);
    // Shirt: trunk band and sleeves.
    Set(cr, shirt);
    cairo_rectangle(cr, 0, 0, W, 0.58 * H);
    cairo_fill(cr);
    auto pattern = [&](double y0, double y1, double x0, double x1)
    {
        cairo_save(cr);
        // The clip holds the pattern inside its band, since the loops below draw across the full
        // width and may run past y1.
        cairo_rectangle(cr, x0 * W, y0 * H, (x1 - x0) * W, (y1 - y0) * H);
        cairo_clip(cr);
        Set(cr, accent, 0.85);
        switch (o.pattern)
        {
        case 1:
            for (double y = y0 * H; y < y1 * H; y += 12)
            {
                cairo_rectangle(cr, 0, y, W, 5);
                cairo_fill(cr);
            }
            break;
        case 2:
            // A weaker accent than the other patterns, because the crossing bars overlap: two
            // layers at 0.35 cover about 0.58 where they meet. The 16-pixel step divides the
            // 256-pixel width, so the bars meet at the seam.
            Set(cr, accent, 0.35);
            for (double x = 0; x < W; x += 16)
            {
                cairo_rectangle(cr, x, 0, 6, H);
                cairo_fill(cr);
            }
            for (double y = y0 * H; y < y1 * H; y += 16)
            {
                cairo_rectangle(cr, 0, y, W, 6);
                cairo_fill(cr);
            }
            break;
        case 3:
            for (double y = y0 * H + 5; y < y1 * H; y += 13)
                for (double x = (static_cast<int>(y / 13) % 2) * 7.0; x < W; x += 14)
                {
                    Ellipse(cr, x, y, 2.6, 2.6);
                    cairo_fill(cr);
                }
            break;
        case 4:
            // On the trunk this bar covers about rows 48 to 66, ending just above the belt of
            // either sex.
            cairo_rectangle(cr, 0, y0 * H + (y1 - y0) * H * 0.45, W, (y1 - y0) * H * 0.16);
            cairo_fill(cr);
            break;
        default:
            break;
        }
        cairo_restore(cr);
    };
    // Trunk and sleeves are separate calls, so each band starts its pattern at its own top edge.
    pattern(0.0, 0.42, 0.0, 1.0);
    pattern(0.42, 0.58, 0.0, 1.0);
    // Neckline at the top centre of the trunk band, and the front details.
    const double cx = 0.5 * W;
    if (o.pattern == 5)
    {
        Set(cr, Hex(0xFFFFFF));
        // The fill closes the triangle by itself. The darker trim that follows is left open at the
        // top, so no line crosses the neck.
        cairo_move_to(cr, cx - 18, 0);
        cairo_line_to(cr, cx, 36);
        cairo_line_to(cr, cx + 18, 0);
        cairo_fill(cr);
        Set(cr, Scale(shirt, 0.7));
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, cx - 20, 0);
        cairo_line_to(cr, cx, 40);
        cairo_line_to(cr, cx + 20, 0);
        cairo_stroke(cr);
    }
    else if (o.collar)
    {
        // Checked shirts get a white collar in place of the accent.
        Set(cr, o.pattern == 2 ? Hex(0xFFFFFF) : accent);
        cairo_move_to(cr, cx - 24, 0);
        cairo_line_to(cr, cx - 3, 20);
        cairo_line_to(cr, cx - 12, 2);
        cairo_close_path(cr);
        cairo_move_to(cr, cx + 24, 0);
        cairo_line_to(cr, cx + 3, 20);
        cairo_line_to(cr, cx + 12, 2);
        cairo_close_path(cr);
        cairo_fill(cr);
        Set(cr, Scale(shirt, 0.6));
        for (int b = 0; b < 4; ++b)
        {
            // Buttons sit at rows 28, 46, 64 and 82. The trousers painted later cover the last
            // one.
            Ellipse(cr, cx, 28 + b * 18, 2.4, 2.4);
            cairo_fill(cr);
        }
    }
    else
    {
        Set(cr, Scale(shirt, 0.72));
        cairo_set_line_width(cr, 5);
        cairo_move_to(cr, cx - 22, 0);
        cairo_curve_to(cr, cx - 12, 16, cx + 12, 16, cx + 22, 0);
        cairo_stroke(cr);
    }
    // Cuffs at the wrist end of each sleeve.
    Set(cr, Scale(shirt, 0.75));
    cairo_rectangle(cr, 0, 0.565 * H, W, 0.015 * H);
    cairo_fill(cr);
    // Trousers: the lower part of the trunk band (hips) and the legs.
    const double belt = sex ? 0.275 : 0.285;
    Set(cr, trousers);
    cairo_rectangle(cr, 0, belt * H, W, (0.42 - belt) * H);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0.58 * H, W, 0.30 * H);
    cairo_fill(cr);
    Set(cr, Scale(trousers, 0.55));
    cairo_rectangle(cr, 0, belt * H - 4, W, 7);
    cairo_fill(cr);
    Set(cr, Hex(0xC9A227));
    cairo_rectangle(cr, cx - 6, belt * H - 4, 12, 7);
    cairo_fill(cr);
    // A crease down the front of each leg.
    Set(cr, Scale(trousers, 0.8));
    cairo_set_line_width(cr, 1.5);
    for (int leg = 0; leg < 2; ++leg)
    {
        // Each leg takes half the width, so its front lies at a quarter and three quarters: x = 64
        // and 192.
        const double x = (leg * 0.5 + 0.25) * W;
        cairo_move_to(cr, x, 0.58 * H);
        cairo_line_to(cr, x, 0.88 * H);
        cairo_stroke(cr);
    }
    // Shoes with a lighter sole.
    Set(cr, Hex(o.shoes));
    cairo_rectangle(cr, 0, 0.88 * H, W, 0.12 * H);
    cairo_fill(cr);
    Set(cr, Lerp(Hex(o.shoes), Hex(0xFFFFFF), 0.5));
    cairo_rectangle(cr, 0, 0.975 * H, W, 0.025 * H);
    cairo_fill(cr);
    Shade(s,
          [](double u, double t)
          {
              // The trunk is one tube over the full width. The small upward tilt makes it slightly
              // brighter than the limbs.
              if (t < 0.42) return TubeLight(u, 0.1);
              // Sleeves and legs lie in pairs side by side, so u is doubled and wrapped: u = 0.25
              // and u = 0.75 both become 0.5, the front of a limb.
              if (t < 0.88) return TubeLight(std::fmod(u * 2, 1.0));
              // Shoes are lit as rounded shapes. v stretches the bottom band to 0..1, so t = 0.94
              // becomes 0.5, the shape's widest ring.
              const double a = std::fmod(u * 2, 1.0), v = (t - 0.88) / 0.12;
              const double phi = (a - 0.5) * 2 * M_PI, th = v * M_PI;
              return Light(std::sin(th) * std::sin(phi), std::cos(th), -std::sin(th) * std::cos(phi));
          });
    cairo_destroy(cr);
    const bool ok = Save(s, path);
    cairo_surface_destroy(s);
    return ok;
}

} // namespace

// Lower-case file name of a texture label.
static std::string FileOf(const std::string& label)
{
    std::string f = label;
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : f)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return f + ".png";
}

// Lists the male set first, then the female one, by part and number: 27 entries and 23, as the
// female set has no facial hair. The order is fixed, so repeated calls give the same list.
std::vector<TextureFile> AllTextures()
{
    std::vector<TextureFile> out;
    static const char* const part[6] = {"HAIR_", "HEAD_", "HANDS_", "TORSO_", "FACE_HAIR_", "GLASSES_"};
    // How many variants each part has, in the order of part. They must not exceed kHair, kSkin and
    // kOutfits, which the painters index without a check.
    static const int count[6] = {4, 4, 4, 10, 4, 1};
    for (int sex = 0; sex < 2; ++sex)
        for (int p = 0; p < 6; ++p)
        {
            if (sex == 1 && p == 4) continue;
            for (int n = 0; n < count[p]; ++n)
            {
                TextureFile t;
                t.sex = sex;
                t.part = p;
                t.number = n;
                // Labels count from 1 while number counts from 0: sex 0, part 0, number 0 becomes
                // TEX_MALE_HAIR_1 and the file tex_male_hair_1.png.
                t.label = std::string("TEX_") + (sex ? "FEMALE_" : "MALE_") + part[p] + std::to_string(n + 1);
                t.file = FileOf(t.label);
                out.push_back(t);
            }
        }
    return out;
}

// Expects an entry as built by AllTextures, since number goes straight into the colour tables. The
// cases follow the order of part there, and any other part paints the glasses. Sex affects just
// head and torso, so the other parts look the same for both. Returns false if the PNG could not be
// written.
bool PaintTexture(const TextureFile& t, const std::string& path)
{
    switch (t.part)
    {
    case 0:
        return HairTexture(t.number, false, path);
    case 1:
        return HeadTexture(t.sex, t.number, path);
    case 2:
        return HandsTexture(t.number, path);
    case 3:
        return TorsoTexture(t.sex, t.number, path);
    case 4:
        return HairTexture(t.number, true, path);
    default:
        return GlassesTexture(path);
    }
}

} // namespace chargen
