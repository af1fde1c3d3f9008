// chargen_view: draws avatars from a character folder the way the avatar control does (orthographic
// virtual screen, 180-degree turn, parts in drawing order, alpha test) and saves a PNG contact sheet.
//
//   chargen_view <chars-dir> <out.png> looks            every look: both sexes, hair, beards, glasses
//   chargen_view <chars-dir> <out.png> anim <name> [sex] key poses of one animation
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharSys.h"

namespace
{

struct Tex
{
    GLuint id = 0;
};

// Uploaded textures by full path, so looks that share an image load it once. The ids belong to the
// GL context current at upload.
std::map<std::string, GLuint> g_tex;

// Returns 0 when the file cannot be opened or decoded. glGenTextures does not hand out 0, so
// DrawCharacter can take it as no texture. Failures are not cached, and a missing file is tried
// again at the next draw.
GLuint LoadPng(const std::string& path)
{
    auto it = g_tex.find(path);
    if (it != g_tex.end()) return it->second;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    // libpng reports errors by jumping back here with a nonzero value, so this has to be set
    // before the first call that reads the file.
    if (setjmp(png_jmpbuf(p)))
    {
        png_destroy_read_struct(&p, &info, nullptr);
        std::fclose(f);
        return 0;
    }
    png_init_io(p, f);
    png_read_info(p, info);
    png_set_expand(p);
    png_set_strip_16(p);
    if (png_get_color_type(p, info) == PNG_COLOR_TYPE_RGB) png_set_add_alpha(p, 0xFF, PNG_FILLER_AFTER);
    // Applies the conversions requested above to info, so it must follow them and precede the
    // reading of pixels.
    png_read_update_info(p, info);
    const int w = png_get_image_width(p, info), h = png_get_image_height(p, info);
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
    std::vector<png_bytep> rows(h);
    for (int y = 0; y < h; ++y)
        rows[y] = px.data() + static_cast<size_t>(y) * w * 4;
    png_read_image(p, rows.data());
    png_destroy_read_struct(&p, &info, nullptr);
    std::fclose(f);
    GLuint id;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // No mipmaps are uploaded, and the default minifying filter needs them; without this the
    // texture would be incomplete and not applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    g_tex[path] = id;
    return id;
}

// Reads the frame from the current GL context. With a double-buffered visual the default source is
// the back buffer, so the picture is complete without a buffer swap.
bool SavePng(const std::string& path, int w, int h)
{
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    png_init_io(p, f);
    png_set_IHDR(p, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(p, info);
    // OpenGL delivers the bottom row first while PNG starts at the top, so rows go out in reverse:
    // of 900 rows, row 899 is written first.
    for (int y = h - 1; y >= 0; --y)
        png_write_row(p, px.data() + static_cast<size_t>(y) * w * 3);
    png_write_end(p, info);
    png_destroy_write_struct(&p, &info);
    std::fclose(f);
    return true;
}

// One look: sex, styles (0-based; -1 none) and texture numbers per part.
struct Look
{
    int sex = 0;
    // Indexed by part: hair, head, hands, torso, face hair, glasses. SkinOf ignores the style of
    // head, hands and torso.
    int skin[6] = {0, 0, 0, 0, -1, -1};
    int tex[6] = {0, 0, 0, 0, 0, 0};
};

std::string g_dir;

// Male hair style 1 becomes hi_m_hair2, as skin names count from 1. A negative style gives null
// for hair, face hair and glasses, and DrawCharacter skips an empty slot.
cSkin* SkinOf(int sex, int part, int style)
{
    static const char* const words[6] = {"hair",       "body_head", "body_hands",
                                         "body_torso", "facehair",  "glasses"};
    std::string n = std::string(sex ? "hi_f_" : "hi_m_") + words[part];
    if (part == 0 || part == 4 || part == 5)
    {
        if (style < 0) return nullptr;
        n += std::to_string(style + 1);
    }
    return static_cast<cSkin*>(g_char_sys.GetSkElem(E_SK_SKIN, n.c_str()));
}

// The part words differ from those of the skin names, face_hair against facehair for instance, so
// the tables are not interchangeable. Male torso number 9 gives tex_male_torso_10.png.
GLuint TexOf(int sex, int part, int number)
{
    static const char* const words[6] = {"hair", "head", "hands", "torso", "face_hair", "glasses"};
    return LoadPng(g_dir + "/textures/tex_" + (sex ? "female_" : "male_") + words[part] + "_" +
                   std::to_string(number + 1) + ".png");
}

// Draws one dressed character like the avatar control: turned to face the viewer, parts in order.
void DrawCharacter(cSkCharacter& c, const Look& look)
{
    // Hair, face hair and glasses come after head, hands and torso, so their partly transparent
    // texels blend over what is already drawn. Drawn earlier, they would fill the depth buffer and
    // keep the surfaces behind them out.
    static const int order[6] = {1, 2, 3, 0, 4, 5};
    glPushMatrix();
    glRotatef(180, 0, 1, 0);
    for (int k = 0; k < 6; ++k)
    {
        const int part = order[k];
        cSkin* s = c.m_parts[part].skin;
        if (!s) continue;
        const GLuint t = TexOf(look.sex, part, look.tex[part]);
        if (t)
        {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, t);
        }
        else
        {
            // Without this the previous part's image would still be applied to this one.
            glDisable(GL_TEXTURE_2D);
        }
        glEnableClientState(GL_VERTEX_ARRAY);
        // The skinned vertices are stored in the cSkin, not in the character, so looks sharing a
        // skin share this buffer. Each look must be drawn before the next one is animated.
        glVertexPointer(3, GL_FLOAT, 0, s->m_out_pos.data());
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, s->m_out_norm.data());
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, s->m_uvs.data());
        glDrawElements(GL_TRIANGLES, s->m_indices_no, GL_UNSIGNED_INT, s->m_indices.data());
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glPopMatrix();
}

// Sets all six slots, nulls included, because main reuses one cSkCharacter for every cell; a slot
// left alone would keep the beard or glasses of the look before.
void Dress(cSkCharacter& c, const Look& look)
{
    c.SetSkeleton(static_cast<cSkeleton*>(g_char_sys.GetSkElem(E_SK_SKELETON, 0u)));
    for (int p = 0; p < 6; ++p)
        c.m_parts[p].skin = SkinOf(look.sex, p, look.skin[p]);
}

// Sets up a cell of the sheet: the virtual screen's orthographic view in that viewport.
void Cell(int col, int row, int cols, int rows, int W, int H, double zoom, double cy)
{
    // Rows count from the top but GL viewports from the bottom: with two rows on a sheet 900 high,
    // row 0 starts at 900 - 450 = 450 and row 1 at 0.
    const int cw = W / cols, chh = H / rows;
    glViewport(col * cw, H - (row + 1) * chh, cw, chh);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Zoom fixes the height shown and the width follows the cell's shape, so figures are not
    // stretched. Zoom 1.7 around cy 0.45 shows roughly -0.14 to 1.04.
    const double a = double(cw) / chh;
    glOrtho(-a / zoom, a / zoom, -1 / zoom + cy, 1 / zoom + cy, -100, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The projection keeps eye z from 0 to 100, so this puts the figure in the middle; left at 0,
    // everything with negative z would be clipped.
    glTranslatef(0, 0, 50);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return std::fprintf(stderr, "usage: chargen_view <dir> <out.png> looks | anim <name> [sex]\n"), 2;
    g_dir = argv[1];
    const std::string out = argv[2], mode = argv[3];
    if (g_char_sys.LoadDataFromDir(g_dir.c_str()) != 0)
        std::fprintf(stderr, "chargen_view: load reported an error\n");
    const int W = 1600, H = 900;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return std::fprintf(stderr, "chargen_view: no X display\n"), 1;
    int attr[] = {GLX_RGBA, GLX_DEPTH_SIZE, 24, GLX_DOUBLEBUFFER, None};
    XVisualInfo* vi = glXChooseVisual(dpy, DefaultScreen(dpy), attr);
    if (!vi) return std::fprintf(stderr, "chargen_view: no visual\n"), 1;
    XSetWindowAttributes swa{};
    std::unique_ptr<XVisualInfo, int (*)(void*)> vi_owner(vi, XFree);
    // A window whose visual may differ from its parent's needs a colormap made for that visual, or
    // creating it fails with BadMatch.
    swa.colormap = XCreateColormap(dpy, RootWindow(dpy, vi->screen), vi->visual, AllocNone);
    Window win = XCreateWindow(dpy, RootWindow(dpy, vi->screen), 0, 0, W, H, 0, vi->depth, InputOutput,
                               vi->visual, CWColormap, &swa);
    XMapWindow(dpy, win);
    GLXContext ctx = glXCreateContext(dpy, vi, nullptr, True);
    glXMakeCurrent(dpy, win, ctx);
    XSync(dpy, False);

    glClearColor(0.33f, 0.42f, 0.60f, 1);
    // One clear serves the whole sheet: the cells do not overlap, so they can share the depth
    // buffer.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Setting NOCULL to anything, even an empty value, draws back faces too.
    if (!std::getenv("NOCULL")) glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Fully transparent texels are dropped before the depth write, so they cannot hide what is
    // drawn behind them later.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_NOTEQUAL, 0);
    glColor4f(1, 1, 1, 1);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();

    cSkCharacter c;
    cSkAnimation* idle = static_cast<cSkAnimation*>(g_char_sys.GetSkElem(E_SK_ANIMATION, "avatar_idle_01"));
    if (mode == "looks")
    {
        std::vector<Look> looks;
        for (int sex = 0; sex < 2; ++sex)
            for (int i = 0; i < 6; ++i)
            {
                // The index mixes styles and textures. The woman with i = 4 gets hair style 0,
                // hair texture (4 + 1) % 4 = 1, head and hands texture (4 + 2) % 4 = 2, torso (4 +
                // 5) % 10 = 9 and glasses style 1.
                Look l;
                l.sex = sex;
                l.skin[0] = i % 4;
                l.tex[0] = (i + sex) % 4;
                l.tex[1] = l.tex[2] = (i + 2 * sex) % 4;
                l.tex[3] = (i + 5 * sex) % 10;
                // Men 3 to 5 get beard styles 0 to 2; everyone else gets none.
                l.skin[4] = sex == 0 && i >= 3 ? (i - 3) : -1;
                l.tex[4] = l.tex[0];
                l.skin[5] = (i % 3 == 1) ? (i / 3) % 2 : -1;
                looks.push_back(l);
            }
        for (size_t i = 0; i < looks.size(); ++i)
        {
            Cell(static_cast<int>(i % 6), static_cast<int>(i / 6), 6, 2, W, H, 1.7, 0.45);
            Dress(c, looks[i]);
            c.PlayAnimation(idle, E_PLAY_LOOP, 0, -1);
            c.ProcessAnimation(0.5f);
            DrawCharacter(c, looks[i]);
        }
    }
    else if (mode == "closeup")
    {
        for (int i = 0; i < 8; ++i)
        {
            Look l;
            l.sex = i / 4;
            l.skin[0] = i % 4;
            l.tex[0] = i % 4;
            l.tex[1] = l.tex[2] = i % 4;
            l.tex[3] = i;
            l.skin[4] = l.sex == 0 && i % 4 < 3 ? i % 4 : -1;
            l.skin[5] = i % 2 ? 0 : -1;
            // Men fill the upper row and women the lower. Zoom 4.2 around 0.82 shows heights of
            // roughly 0.58 to 1.06.
            Cell(i % 4, i / 4, 4, 2, W, H, 4.2, 0.82);
            Dress(c, l);
            c.PlayAnimation(idle, E_PLAY_LOOP, 0, -1);
            c.ProcessAnimation(0.0f);
            DrawCharacter(c, l);
        }
    }
    else if (mode == "bind")
    {
        // The meshes as stored: no animation, the bind pose.
        for (int i = 0; i < 2; ++i)
        {
            Look l;
            l.sex = i;
            Cell(i, 0, 2, 1, W, H, 1.5, 0.45);
            Dress(c, l);
            DrawCharacter(c, l);
        }
    }
    else if (mode == "all")
    {
        // Every animation of the game at 40 % of its length, in id order.
        static const char* const names[15] = {"avatar_idle_01",
                                              "avatar_idle_02",
                                              "avatar_idle_03",
                                              "tembrio",
                                              "butterchurn",
                                              "raiseroof",
                                              "wave",
                                              "handslap",
                                              "sob",
                                              "annoyed",
                                              "headslap",
                                              "clap",
                                              "board2wheel",
                                              "idle_random_handonhand",
                                              "idle_random_movehand"};
        for (int i = 0; i < 15; ++i)
        {
            cSkAnimation* a = static_cast<cSkAnimation*>(g_char_sys.GetSkElem(E_SK_ANIMATION, names[i]));
            // The cell comes from i, so a missing animation leaves its own cell empty and the
            // others keep their places; number 9 is in column 1 of the second row.
            if (!a) continue;
            Look l;
            l.sex = i % 2;
            l.tex[3] = i % 10;
            l.skin[5] = i % 3 == 0 ? 0 : -1;
            Cell(i % 8, i / 8, 8, 2, W, H, 1.6, 0.42);
            Dress(c, l);
            c.PlayAnimation(a, E_PLAY_ONCE, 0, -1);
            c.ProcessAnimation(static_cast<float>(a->m_duration * 0.4));
            DrawCharacter(c, l);
        }
    }
    else if (mode == "anim" && argc >= 5)
    {
        cSkAnimation* a = static_cast<cSkAnimation*>(g_char_sys.GetSkElem(E_SK_ANIMATION, argv[4]));
        if (!a) return std::fprintf(stderr, "chargen_view: no animation %s\n", argv[4]), 1;
        Look l;
        // atoi turns text that is not a number into 0, the man; a nonzero number selects the
        // woman.
        l.sex = argc >= 6 ? std::atoi(argv[5]) : 0;
        l.tex[3] = 3;
        const int n = 8;
        for (int i = 0; i < n; ++i)
        {
            Cell(i % 4, i / 4, 4, 2, W, H, 1.5, 0.4);
            Dress(c, l);
            c.PlayAnimation(a, E_PLAY_ONCE, 0, -1);
            // Dividing by n - 1 includes both ends: an animation of 2.1 seconds is shown at 0,
            // 0.3, 0.6 and so on up to 2.1.
            c.ProcessAnimation(static_cast<float>(a->m_duration * i / (n - 1)));
            DrawCharacter(c, l);
        }
    }
    glFinish();
    const bool ok = SavePng(out, W, H);
    // The context is released before it is destroyed, and the display closes last because the
    // calls before it still need it.
    glXMakeCurrent(dpy, None, nullptr);
    glXDestroyContext(dpy, ctx);
    XDestroyWindow(dpy, win);
    XCloseDisplay(dpy);
    g_char_sys.Clear();
    return ok ? 0 : 1;
}
