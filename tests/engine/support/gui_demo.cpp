// The demo GUI description's art and fonts.
#include "gui_demo.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace guitest
{

namespace
{

// Texture rectangle of quadrant q (0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right), inset
// by one texel so linear filtering stays inside it.
void Quadrant(int q, float& u0, float& v0, float& u1, float& v1)
{
    // One texel of the 64-texel atlas. For q = 3, u0 = 0.5 + 1/64 = 0.515625 and u1 = u0 + 0.5 -
    // 2/64 = 0.984375, one texel short of the atlas edge. A different atlas size in Atlas needs a
    // different inset here.
    const float t = 1.0f / 64.0f;
    u0 = (q % 2) * 0.5f + t;
    v0 = (q / 2) * 0.5f + t;
    u1 = u0 + 0.5f - 2 * t;
    v1 = v0 + 0.5f - 2 * t;
}

// A part with a centred area of w x h, standard animations, drawn from quadrant q.
PartSpec Quad(const std::string& name, float w, float h, int q)
{
    // The area is centred on the origin because the half sizes go in with both signs; the two 4s
    // are the frame counts of "open" and "close".
    PartSpec p = Part(name, -w / 2, -h / 2, w / 2, h / 2, 4, 4);
    Quadrant(q, p.u0, p.v0, p.u1, p.v1);
    return p;
}

// Gives the named animations of a part their own quadrant.
void AnimQuadrant(PartSpec& p, std::initializer_list<const char*> anims, int q)
{
    // A name the part doesn't have is passed over without notice. Animations left out here keep
    // own_uv unset, and ModelArchive then falls back on the part's own rectangle.
    for (AnimSpec& a : p.anims)
        for (const char* n : anims)
            if (a.name == n)
            {
                a.own_uv = true;
                Quadrant(q, a.u0, a.v0, a.u1, a.v1);
            }
}

// A 64 x 64 atlas of four framed colour panels with a soft vertical shade.
std::string Atlas(uint32_t c0, uint32_t c1, uint32_t c2, uint32_t c3)
{
    // Colours are 0xRRGGBBAA, in the quadrant order that Quadrant uses, so argument c2 is what a
    // part with q = 2 shows.
    const uint32_t cs[4] = {c0, c1, c2, c3};
    return MakeRgbaPng(64, 64,
                       [&](unsigned x, unsigned y)
                       {
                           unsigned q = (x / 32) + 2 * (y / 32);
                           unsigned lx = x % 32, ly = y % 32;
                           uint32_t c = cs[q];
                           // Runs from 1.15 at the top of a panel to 0.85 at its bottom, so each
                           // panel is lighter above.
                           float shade = 1.15f - 0.3f * (float)ly / 31.0f;
                           // The frame is two texels wide (0, 1 and 30, 31). Quadrant cuts off one
                           // of them, so one dark texel is still left at the edge of a drawn part.
                           bool frame = lx < 2 || ly < 2 || lx > 29 || ly > 29;
                           if (frame) shade = 0.45f;
                           auto ch = [&](int s)
                           {
                               // Shades above 1 can leave the byte range: 0xff * 1.15 is about
                               // 293, which the clamp below holds at 255 so that it can't spill
                               // into the neighbouring channel.
                               float v = (float)((c >> s) & 0xff) * shade;
                               return (uint32_t)(v > 255 ? 255 : v);
                           };
                           // Alpha is taken over unshaded, so a translucent panel such as
                           // 0xffc040c0 is equally translucent in its frame and its middle.
                           return (ch(24) << 24) | (ch(16) << 16) | (ch(8) << 8) | (c & 0xff);
                       });
}

} // namespace

void AddDemoArt(Harness& h)
{
    h.AddFile("tex_back", "tex_back.png",
              MakeRgbaPng(64, 64,
                          [](unsigned, unsigned y)
                          {
                              // With 64 rows, blue goes from 60 to 123 and green from 20 to 51, so
                              // both fit their byte without masking.
                              uint32_t b = 60 + y, g = 20 + y / 2;
                              return (10u << 24) | (g << 16) | (b << 8) | 0xffu;
                          }));
    h.AddFile("tex_button", "tex_button.png", Atlas(0x2f6fd0ff, 0xffc040c0, 0x80ff80ff, 0xd0d0d0ff));
    h.AddFile("tex_edit", "tex_edit.png", Atlas(0x202838ff, 0xffffffff, 0xffe060ff, 0x606060ff));
    h.AddFile("tex_slider", "tex_slider.png", Atlas(0x505a70ff, 0xffd060ff, 0xf0f0f0ff, 0x4090e0ff));
    h.AddFile("tex_check", "tex_check.png", Atlas(0xe8e8e8ff, 0x60c060ff, 0x208020ff, 0x808080ff));
    h.AddFile("tex_radio", "tex_radio.png", Atlas(0xc0c8d8ff, 0xffd060a0, 0xe04040ff, 0x808080ff));
    h.AddFile("tex_combo", "tex_combo.png", Atlas(0x3a4660ff, 0x5080e0c0, 0xf0f0f0ff, 0x283040f0));
    h.AddFile("tex_list", "tex_list.png", Atlas(0x283040ff, 0x5080e0a0, 0xd09030c0, 0x303a50ff));
    h.AddFile("tex_lights", "tex_lights.png", Atlas(0x404040ff, 0xff4040ff, 0x40ff40ff, 0x4080ffff));

    // The backdrop has no bounding area, so it never takes the mouse from the controls after it.
    PartSpec back = Part("body", -1.3333f, -1.0f, 1.3333f, 1.0f, 6, 6);
    // ModelArchive then writes neither the six bounds floats nor the '#' mark for this part.
    back.has_area = false;
    h.AddModel("backdrop", {back});

    PartSpec button = Quad("body", 0.42f, 0.12f, 0);
    h.AddModel("button", {button, Quad("highlight", 0.46f, 0.16f, 1)});

    // The area is nearly as wide as the edit body (0.46 of 0.5), but what is drawn is the separate
    // thin bar set below, 0.008 wide and 0.06 high. Without own_mesh the drawn quad would fill the
    // whole area.
    PartSpec cursor = Part("cursor", -0.23f, 0.0f, 0.23f, 0.02f);
    cursor.own_mesh = true;
    cursor.mx0 = 0.005f;
    cursor.mx1 = 0.013f;
    cursor.my0 = -0.03f;
    cursor.my1 = 0.03f;
    Quadrant(2, cursor.u0, cursor.v0, cursor.u1, cursor.v1);
    h.AddModel("edit", {Quad("body", 0.5f, 0.1f, 0), cursor});

    h.AddModel("slider", {Quad("body", 0.5f, 0.04f, 0), Quad("point", 0.03f, 0.09f, 2),
                          Quad("left", 0.06f, 0.07f, 3), Quad("right", 0.06f, 0.07f, 3)});
    h.AddModel("scroll", {Quad("body", 0.05f, 0.42f, 0), Quad("point", 0.07f, 0.05f, 2),
                          Quad("up", 0.07f, 0.06f, 3), Quad("down", 0.07f, 0.06f, 3)});

    PartSpec check = Quad("body", 0.08f, 0.08f, 0);
    // Must come before AddModel, which writes the archive from the part as it is at that moment.
    AnimQuadrant(check, {"check", "check_hover"}, 1);
    h.AddModel("check", {check, Quad("mark", 0.05f, 0.05f, 2)});

    PartSpec radio = Quad("body", 0.08f, 0.08f, 0);
    AnimQuadrant(radio, {"select", "select_hover"}, 2);
    h.AddModel("radio", {radio, Quad("highlight", 0.1f, 0.1f, 1)});

    h.AddModel("combo",
               {Quad("body", 0.5f, 0.09f, 0), Quad("list", 0.5f, 1.0f, 3), Quad("selection", 0.5f, 1.0f, 1)});
    h.AddModel("list", {Quad("body", 0.7f, 1.0f, 0), Quad("name_bar", 0.7f, 0.05f, 3),
                        Quad("highlight", 0.7f, 0.05f, 1), Quad("select", 0.7f, 0.05f, 2),
                        Quad("cursor", 0.01f, 1.0f, 2)});

    std::vector<PartSpec> lights = {Quad("body", 0.5f, 0.12f, 0)};
    for (int i = 0; i < 3; ++i)
    {
        // The offsets are -0.15, 0 and 0.15, so the first element spans -0.19 to -0.11 and all
        // three lie inside the body's -0.25 to 0.25. Names count from 1, and element i + 1 takes
        // quadrant i + 1, leaving quadrant 0 to the body.
        PartSpec e = Part("element_" + std::to_string(i + 1), -0.04f + (i - 1) * 0.15f, -0.04f,
                          0.04f + (i - 1) * 0.15f, 0.04f, 4, 4);
        Quadrant(i + 1, e.u0, e.v0, e.u1, e.v1);
        lights.push_back(e);
    }
    h.AddModel("lights", lights);
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    // An empty file gives the same "" as an unreadable one, so callers can't tell the two apart
    // from the result.
    s << f.rdbuf();
    return s.str();
}

bool AddDemoFonts(Harness& h, const std::string& tools_dir, const std::string& texts_xml, std::string& why)
{
    std::string tool = tools_dir + "/qx_fontbake";
    // Opening the tool first gives a missing build its own message, apart from a tool that runs
    // and fails.
    std::ifstream probe(tool);
    if (!probe)
    {
        why = "the font tool " + tool + " is not built";
        return false;
    }
    struct FontJob
    {
        const char* name;
        const char* args;
    };
    const FontJob jobs[] = {{"big", "--height 32 --size 0.075 --outline 1"},
                            {"small", "--height 24 --size 0.05"}};
    std::string fonts;
    for (const FontJob& j : jobs)
    {
        std::string png = h.Dir() + "font_" + j.name + ".png", xml = h.Dir() + "font_" + j.name + ".xml";
        // Only standard output is dropped, so the tool's error messages still reach the console.
        std::string cmd = "'" + tool + "' --name " + j.name + " --texture font_" + j.name + " --png '" + png +
                          "' --xml '" + xml + "' --chars ascii " + j.args + " > /dev/null";
        if (std::system(cmd.c_str()) != 0)
        {
            why = "the font tool failed: " + cmd;
            return false;
        }
        // The tool has already written this file in the harness folder; the call is needed to
        // register its label. AddFile truncates the same path, which works because the bytes are
        // read completely before it is entered.
        h.AddFile(std::string("font_") + j.name, std::string("font_") + j.name + ".png", ReadWholeFile(png));
        fonts += ReadWholeFile(xml) + "\n";
    }
    // This replaces the harness's texts, the default "hello" included, and counts only if done
    // before Load, which writes the text table. After a failure above, the old texts stay.
    h.SetTexts(fonts + texts_xml);
    return true;
}

void SetDemoValues()
{
    // Needs a loaded GUI. The dynamic_cast gives null for a missing control as well as for one of
    // another type, so a description with only some of these controls works too.
    if (auto* e = dynamic_cast<ctrl_edit*>(GUI.FindControl("Demo.Name"))) e->SetValue("%s", "Player one");
    if (auto* s = dynamic_cast<ctrl_slider*>(GUI.FindControl("Demo.Volume"))) s->SetValue(0.6f);
    if (auto* c = dynamic_cast<ctrl_check*>(GUI.FindControl("Demo.Sound"))) c->SetValue(true);
    if (auto* r = dynamic_cast<ctrl_radiobut*>(GUI.FindControl("Demo.Seat2"))) r->Select(true);
    if (auto* l = dynamic_cast<ctrl_list*>(GUI.FindControl("Demo.Names"))) l->selection = 2;
    if (auto* b = dynamic_cast<ctrl_combo*>(GUI.FindControl("Demo.Mode")))
    {
        b->selection = 1;
        // The selection was written directly to the field, so this call has to follow it to work
        // with the new value.
        b->ApplyPosToObjects();
    }
    if (auto* s = dynamic_cast<ctrl_scroll*>(GUI.FindControl("Demo.Bar"))) s->SetValue(0.3f);
}

} // namespace guitest
