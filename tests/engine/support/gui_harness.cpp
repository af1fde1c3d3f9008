// Headless frame stepper for GUI tests.
#include "gui_harness.h"

#include "engine/FileSys.h"
#include "engine/GuiLog.h"
#include "engine/Input.h"
#include "engine/Res.h"
#include "engine/Txt.h"
#include "engine/Video.h"
#include "platform/MacDisplay.h"

#include <GL/gl.h>
#include <png.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace guitest
{

namespace
{

// ---- little-endian writers ----

void Put32(std::string& o, uint32_t v)
{
    // Shifting out the lowest byte first fixes the file order whatever the host's own order:
    // 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        o.push_back((char)((v >> (8 * i)) & 0xff));
}
void Put16(std::string& o, uint16_t v)
{
    o.push_back((char)(v & 0xff));
    o.push_back((char)(v >> 8));
}
void PutF(std::string& o, float f)
{
    uint32_t v;
    // Copies the bit pattern, not the value: 1.0f is 0x3f800000 and goes out as 00 00 80 3f. A
    // pointer cast instead would break the aliasing rules.
    std::memcpy(&v, &f, 4);
    Put32(o, v);
}

// ---- the recording trigger table ----

// One registered recording trigger.
struct Slot
{
    bool used = false;                          // the slot holds a trigger
    std::string name;                           // its name
    bool result = true;                         // what it returns
    std::function<bool(void*, const char*)> fn; // extra behaviour (may be empty)
};

// Each slot needs a function of its own, made at compile time, so the room can't grow at run time.
// Once all are taken, SlotFor returns -1 and a new name is ignored.
constexpr int kSlots = 512;            // room of the table
Slot g_slots[kSlots];                  // the table
// Points into the living harness. The constructor sets it and the destructor clears it, so only
// one harness may exist at a time.
std::vector<Fired>* g_fired = nullptr; // where calls are recorded
unsigned* g_frames = nullptr;          // the harness's frame counter
std::vector<std::string> g_log;        // messages the engine logged

// The name of a sender that is a known control or environment.
std::string SenderName(void* s)
{
    // The sender is only compared with known pointers and never followed, so any address may come
    // in. Unknown and unnamed senders both give "". Each table ends at its first null entry.
    if (!s) return "";
    for (unsigned i = 0; GUI.controls[i]; ++i)
        if (GUI.controls[i] == s) return GUI.controls[i]->name ? GUI.controls[i]->name : "";
    for (unsigned i = 0; GUI.screens[i]; ++i)
        if (GUI.screens[i] == s) return GUI.screens[i]->name ? GUI.screens[i]->name : "";
    for (unsigned i = 0; GUI.windows[i]; ++i)
        if (GUI.windows[i] == s) return GUI.windows[i]->name ? GUI.windows[i]->name : "";
    for (unsigned i = 0; GUI.groups[i]; ++i)
        if (GUI.groups[i] == s) return GUI.groups[i]->name ? GUI.groups[i]->name : "";
    return "";
}

// The trigger function of slot I.
template <int I> bool SlotFn(void* sender, const char* param)
{
    Slot& s = g_slots[I];
    if (g_fired)
    {
        Fired f;
        f.name = s.name;
        // Kept apart from the text because a null parameter and an empty one both store "".
        f.has_param = param != nullptr;
        f.param = param ? param : "";
        f.sender = sender;
        f.sender_name = SenderName(sender);
        // Frame raises the counter before it draws, so calls during the first frame carry 1 and
        // calls during Load carry 0.
        f.frame = g_frames ? *g_frames : 0;
        // Recorded before the extra behaviour runs, so a function that looks at the calls finds
        // its own, and triggers it fires in turn are listed after it.
        g_fired->push_back(f);
    }
    if (s.fn) return s.fn(sender, param);
    return s.result;
}

template <int... I>
constexpr std::array<gui_trigger_fn, sizeof...(I)> MakeFns(std::integer_sequence<int, I...>)
{
    // Expands to &SlotFn<0>, &SlotFn<1> and so on up to &SlotFn<511>, so index i here and in
    // g_slots mean the same trigger.
    return {&SlotFn<I>...};
}
const std::array<gui_trigger_fn, kSlots> g_fns = MakeFns(std::make_integer_sequence<int, kSlots>{});

// Registers a slot (or finds the name's slot).
int SlotFor(const std::string& name)
{
    // The search by name comes first so that a name keeps its slot and is handed to GUI.AddTrigger
    // only once; later calls just change what the slot does.
    for (int i = 0; i < kSlots; ++i)
        if (g_slots[i].used && g_slots[i].name == name) return i;
    for (int i = 0; i < kSlots; ++i)
        if (!g_slots[i].used)
        {
            g_slots[i].used = true;
            g_slots[i].name = name;
            g_slots[i].result = true;
            g_slots[i].fn = nullptr;
            GUI.AddTrigger(name.c_str(), g_fns[i]);
            return i;
        }
    return -1;
}

// Collects what the engine logs.
void LogSink(const char* m)
{
    g_log.push_back(m ? m : "");
}

// libpng writes into a string.
void PngWrite(png_structp p, png_bytep data, png_size_t n)
{
    // The pointer is the output string that MakeRgbaPng gave to png_set_write_fn.
    auto* out = (std::string*)png_get_io_ptr(p);
    out->append((const char*)data, n);
}
// A string has nothing to flush, but the function must exist: given null, libpng falls back on its
// stdio flush, which would take the string for a FILE.
void PngFlush(png_structp) {}

// The characters of the default font (printable ASCII except those XML attributes need escaped).
std::string FontChars()
{
    std::string s;
    // Leaves 91 of the 95 printable characters. StartModules puts them unescaped into an attribute
    // in double quotes, where the four left out would break the XML.
    for (int c = 32; c < 127; ++c)
        if (c != '"' && c != '&' && c != '<' && c != '>') s.push_back((char)c);
    return s;
}

} // namespace

std::vector<AnimSpec> StdAnims(unsigned open_frames, unsigned close_frames, unsigned once_frames)
{
    // Covers the animation names of the different control kinds, so one list serves them all.
    // "idle", "hover", "inactive" and the two "select" ones are fixed at a single frame; the rest
    // take their length from the arguments.
    return {{"idle", 1},
            {"open", open_frames},
            {"close", close_frames},
            {"hover_start", once_frames},
            {"hover", 1},
            {"hover_end", once_frames},
            {"inactive", 1},
            {"select", 1},
            {"select_hover", 1},
            {"check", once_frames},
            {"check_hover", once_frames}};
}

PartSpec Part(const std::string& name, float x0, float y0, float x1, float y1, unsigned open_frames,
              unsigned close_frames)
{
    PartSpec p;
    p.name = name;
    p.x0 = x0;
    p.y0 = y0;
    p.x1 = x1;
    p.y1 = y1;
    // The length of the one-shot animations can't be passed through Part and stays at the default
    // of StdAnims; to change it, edit p.anims afterwards.
    p.anims = StdAnims(open_frames, close_frames);
    return p;
}

std::string ModelArchive(const std::vector<PartSpec>& parts)
{
    // Layout: the part records one after another, then a directory of names and offsets, and in
    // the last four bytes the directory's own offset. A reader therefore starts from the end.
    std::string out;
    std::vector<uint32_t> offsets;
    for (const PartSpec& p : parts)
    {
        // Taken before the part's first byte is written, so it marks the record's start. An
        // animation takes 244 bytes, so a part with an area and the 11 standard ones takes 24 + 4
        // + 11 * 244 = 2712, which is the offset of the second part.
        offsets.push_back((uint32_t)out.size());
        // The six floats, lower corner then upper, are there only with an area. The '#' in the
        // directory says so, and the two must agree or the rest of the record is read from the
        // wrong place.
        if (p.has_area)
        {
            PutF(out, p.x0);
            PutF(out, p.y0);
            PutF(out, 0.0f);
            PutF(out, p.x1);
            PutF(out, p.y1);
            PutF(out, 0.0f);
        }
        Put32(out, (uint32_t)p.anims.size());
        for (const AnimSpec& a : p.anims)
        {
            char name[64] = {};
            // Cuts long names to 63 characters and keeps a closing zero; the cleared array pads
            // the field to its fixed 64 bytes.
            std::snprintf(name, sizeof name, "%s", a.name.c_str());
            out.append(name, 64);
            // An animation given 0 frames is written with 1.
            Put32(out, a.frames ? a.frames : 1);
            // One mesh: a quad over the area (or its own rectangle), counter-clockwise seen from +z.
            float qx0 = p.own_mesh ? p.mx0 : p.x0, qy0 = p.own_mesh ? p.my0 : p.y0;
            float qx1 = p.own_mesh ? p.mx1 : p.x1, qy1 = p.own_mesh ? p.my1 : p.y1;
            Put32(out, 1);
            // The corners go top left, bottom left, bottom right, top right. Triangles 0 1 2 and 0
            // 2 3 both turn counter-clockwise in that order, so reordering corners means
            // reordering the indices as well.
            Put32(out, 4);
            PutF(out, qx0);
            PutF(out, qy1);
            PutF(out, 0);
            PutF(out, qx0);
            PutF(out, qy0);
            PutF(out, 0);
            PutF(out, qx1);
            PutF(out, qy0);
            PutF(out, 0);
            PutF(out, qx1);
            PutF(out, qy1);
            PutF(out, 0);
            Put32(out, 2);
            Put16(out, 0);
            Put16(out, 1);
            Put16(out, 2);
            Put16(out, 0);
            Put16(out, 2);
            Put16(out, 3);
            // The animation's own rectangle, set for example by AnimQuadrant, wins over the
            // part's.
            float tu0 = a.own_uv ? a.u0 : p.u0, tv0 = a.own_uv ? a.v0 : p.v0;
            float tu1 = a.own_uv ? a.u1 : p.u1, tv1 = a.own_uv ? a.v1 : p.v1;
            // Same corner order as the vertices, with v0 at the top because the first row of a PNG
            // is its top row.
            Put32(out, 4);
            PutF(out, tu0);
            PutF(out, tv0);
            PutF(out, tu0);
            PutF(out, tv1);
            PutF(out, tu1);
            PutF(out, tv1);
            PutF(out, tu1);
            PutF(out, tv0);
            // Texture coordinates have their own index list. It repeats the vertex one so that
            // every corner meets its own coordinate.
            Put32(out, 2);
            Put16(out, 0);
            Put16(out, 1);
            Put16(out, 2);
            Put16(out, 0);
            Put16(out, 2);
            Put16(out, 3);
            // Each of the three tracks holds one key whatever the frame count, so a four-frame
            // "open" lasts longer but nothing moves in it.
            Put32(out, 1); // translations
            PutF(out, 0);
            PutF(out, 0);
            PutF(out, 0);
            Put32(out, 1); // rotations
            PutF(out, 0);
            PutF(out, 0);
            PutF(out, 0);
            PutF(out, 0);
            Put32(out, 1); // scales
            PutF(out, 1);
            PutF(out, 1);
            PutF(out, 1);
        }
    }
    // Noted before the directory is added, for the closing four bytes. Two full standard parts
    // give 2 * 2712 = 5424.
    uint32_t dir = (uint32_t)out.size();
    Put32(out, (uint32_t)parts.size());
    for (size_t i = 0; i < parts.size(); ++i)
    {
        char name[64] = {};
        // The limit of 63 keeps the text and its closing zero within bytes 0 to 62, so byte 63 is
        // free for the mark even with a long name.
        std::snprintf(name, 63, "%s", parts[i].name.c_str());
        if (parts[i].has_area) name[63] = '#';
        out.append(name, 64);
        Put32(out, offsets[i]);
    }
    Put32(out, dir);
    return out;
}

std::string MakeRgbaPng(unsigned w, unsigned h, const std::function<uint32_t(unsigned, unsigned)>& fn)
{
    std::string out;
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    // libpng reports an error by jumping back here. What was encoded so far is dropped and the
    // caller gets "".
    if (setjmp(png_jmpbuf(p)))
    {
        png_destroy_write_struct(&p, &info);
        return std::string();
    }
    // Has to come before png_write_info, which already sends the first bytes through PngWrite.
    png_set_write_fn(p, &out, PngWrite, PngFlush);
    png_set_IHDR(p, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(p, info);
    std::vector<unsigned char> row(w * 4);
    for (unsigned y = 0; y < h; ++y)
    {
        for (unsigned x = 0; x < w; ++x)
        {
            uint32_t c = fn(x, y);
            // Splits 0xRRGGBBAA into the byte order of the file: 0x2f6fd0ff becomes 2f 6f d0 ff.
            row[x * 4 + 0] = (unsigned char)(c >> 24);
            row[x * 4 + 1] = (unsigned char)(c >> 16);
            row[x * 4 + 2] = (unsigned char)(c >> 8);
            row[x * 4 + 3] = (unsigned char)c;
        }
        png_write_row(p, row.data());
    }
    png_write_end(p, nullptr);
    png_destroy_write_struct(&p, &info);
    return out;
}

bool WritePngFile(const std::string& path, const std::vector<uint8_t>& rgba, unsigned w, unsigned h)
{
    // The cast comes first so that the product is computed in size_t and can't wrap in 32 bits. A
    // buffer larger than needed is accepted and its tail ignored.
    if (rgba.size() < (size_t)w * h * 4) return false;
    std::string png =
        MakeRgbaPng(w, h,
                    [&](unsigned x, unsigned y)
                    {
                        const uint8_t* p = &rgba[((size_t)y * w + x) * 4];
                        return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3];
                    });
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(png.data(), (std::streamsize)png.size());
    // Writing zero bytes succeeds too, so a failed encoding has to be checked separately from the
    // stream.
    return (bool)f && !png.empty();
}

bool ReadPngFile(const std::string& path, std::vector<uint8_t>& rgba, unsigned& w, unsigned& h)
{
    png_image img;
    std::memset(&img, 0, sizeof img);
    // libpng's simplified reader refuses a structure that isn't cleared and stamped with this
    // version.
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return false;
    // Must be set before PNG_IMAGE_SIZE, which counts the bytes from it. libpng converts other
    // colour types, so the caller gets four bytes per pixel for any PNG.
    img.format = PNG_FORMAT_RGBA;
    rgba.assign(PNG_IMAGE_SIZE(img), 0);
    // The row stride of 0 means tightly packed rows, top row first. If this fails, rgba has
    // already been resized, while w and h still hold their old values.
    if (!png_image_finish_read(&img, nullptr, rgba.data(), 0, nullptr))
    {
        png_image_free(&img);
        return false;
    }
    w = img.width;
    h = img.height;
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Harness
// ---------------------------------------------------------------------------------------------------

Harness::Harness() : frame_time_(1.0f / 35.0f), frames_(0)
{
    // The engine modules are global and may hold state from an earlier test. They are released in
    // the reverse of the order in which Load starts them, users before what they use.
    GUI.Release();
    TXT.Release();
    RES.Release();
    FILESYS.Release();
    for (Slot& s : g_slots)
        s = Slot();
    // These point at members, so the harness must stay at the same address for as long as it
    // lives.
    g_fired = &fired_;
    g_frames = &frames_;
    g_log.clear();
    SetEngineLogSink(LogSink);
    SetEngineLogFile(nullptr); // collected, not printed
    INPUT.Reset();
    VIDEO.width = 1024;
    VIDEO.height = 768;
    // A fixed step of 1/35 second makes animations and timers advance by frames run, not by the
    // clock, so a test takes the same course on a slow machine.
    VIDEO.frame_time = frame_time_;
    VIDEO.ref_frame_time = 1.0f / 35.0f;
    VIDEO.mouse_pos = vertex(0, 0, 0);
    VIDEO.active = true;
    // A writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/qx_gui_XXXXXX";
    char* d = mkdtemp(tmpl);
    // The closing slash matters: file names are appended directly, here and in callers of Dir.
    dir_ = std::string(d ? d : "/tmp") + "/";
    texts_ = "<text name=\"hello\" value=\"Hello world\"/>\n";
}

Harness::~Harness()
{
    GUI.Release();
    TXT.Release();
    RES.Release();
    FILESYS.Release();
    INPUT.Reset();
    for (Slot& s : g_slots)
        s = Slot();
    // Cleared so that a trigger called after this point doesn't write into a destroyed list.
    g_fired = nullptr;
    g_frames = nullptr;
    SetEngineLogSink(nullptr);
    ResetEngineLog();
    // With an error code, remove_all doesn't report a file system failure by throwing, which
    // inside a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void Harness::AddFile(const std::string& label, const std::string& file_name, const std::string& bytes)
{
    std::ofstream f(dir_ + file_name, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), (std::streamsize)bytes.size());
    // Adding a label again replaces its file but keeps its place in the list. The list is turned
    // into the startup text in StartModules, so a file added after that isn't known to the engine
    // until the next load.
    for (auto& e : files_)
        if (e.first == label)
        {
            e.second = file_name;
            return;
        }
    files_.emplace_back(label, file_name);
}

void Harness::AddModel(const std::string& label, const std::vector<PartSpec>& parts)
{
    AddFile(label, label + ".dma", ModelArchive(parts));
}

void Harness::AddStdModel(const std::string& label, float w, float h, unsigned open_frames,
                          unsigned close_frames)
{
    // Carries the part names of the different control kinds, so one model can serve any of them.
    // For w = 0.4 and h = 0.1 the body spans -0.2 to 0.2 and -0.05 to 0.05, and the cursor 0.9 of
    // that width. Only the body takes the caller's frame counts.
    float x = w / 2, y = h / 2;
    std::vector<PartSpec> parts = {
        Part("body", -x, -y, x, y, open_frames, close_frames),
        Part("highlight", -x, -y, x, y),
        Part("extra", -x, -y, x, y),
        Part("cursor", -x * 0.9f, -y * 0.8f, x * 0.9f, y * 0.8f),
        Part("point", -0.02f, -y, 0.02f, y),
        Part("left", -0.05f, -y, 0.05f, y),
        Part("right", -0.05f, -y, 0.05f, y),
        Part("up", -x, -0.05f, x, 0.05f),
        Part("down", -x, -0.05f, x, 0.05f),
        Part("mark", -x / 2, -y / 2, x / 2, y / 2),
        Part("list", -x, -0.5f, x, 0.5f),
        Part("selection", -x, -0.5f, x, 0.5f),
        Part("select", -x, -0.05f, x, 0.05f),
        Part("name_bar", -x, -0.05f, x, 0.05f),
        Part("element_1", -x, -y, x, y),
        Part("element_2", -x, -y, x, y),
        Part("element_3", -x, -y, x, y),
    };
    AddModel(label, parts);
}

void Harness::AddTexture(const std::string& label, unsigned w, unsigned h, uint32_t rgba)
{
    AddFile(label, label + ".png", MakeRgbaPng(w, h, [rgba](unsigned, unsigned) { return rgba; }));
}

void Harness::SetTexts(const std::string& text_elements)
{
    // Replaces all earlier texts, it doesn't add to them, and takes effect at the next
    // StartModules.
    texts_ = text_elements;
}

void Harness::Trigger(const std::string& name, bool result)
{
    int i = SlotFor(name);
    // A function set by TriggerFn stays in place and still decides the return value; the result
    // counts only while the slot has none.
    if (i >= 0) g_slots[i].result = result;
}

void Harness::Triggers(const std::vector<std::string>& names)
{
    for (const std::string& n : names)
        Trigger(n, true);
}

void Harness::TriggerFn(const std::string& name, std::function<bool(void*, const char*)> fn)
{
    int i = SlotFor(name);
    // Passing an empty function brings the slot back to its plain result.
    if (i >= 0) g_slots[i].fn = std::move(fn);
}

void Harness::SetResult(const std::string& name, bool result)
{
    Trigger(name, result);
}

std::vector<std::string> Harness::CallNames() const
{
    std::vector<std::string> v;
    for (const Fired& f : fired_)
        v.push_back(f.name);
    return v;
}

std::vector<std::string> Harness::CallLog() const
{
    std::vector<std::string> v;
    for (const Fired& f : fired_)
    {
        // Reads like "save(1)@ok" for name, parameter and sender. A null parameter gives "save"
        // and an empty one "save()"; an unnamed or unknown sender leaves out the "@" part.
        std::string s = f.name;
        if (f.has_param) s += "(" + f.param + ")";
        if (!f.sender_name.empty()) s += "@" + f.sender_name;
        v.push_back(s);
    }
    return v;
}

int Harness::Count(const std::string& name) const
{
    int n = 0;
    for (const Fired& f : fired_)
        if (f.name == name) ++n;
    return n;
}

const std::vector<std::string>& Harness::Log() const
{
    return g_log;
}

bool Harness::Logged(const std::string& part) const
{
    for (const std::string& m : g_log)
        if (m.find(part) != std::string::npos) return true;
    return false;
}

bool Harness::StartModules()
{
    // The default font: one 8 x 16 cell per character, a filled box with a 1-pixel margin.
    std::string chars = FontChars();
    unsigned n = (unsigned)chars.size();
    // 91 characters make a strip 728 pixels wide. Cells follow the order of the chars attribute
    // below, so both must be built from the same string.
    AddFile("font_f", "font_f.png",
            MakeRgbaPng(n * 8, 16,
                        [](unsigned x, unsigned y)
                        {
                            unsigned cx = x % 8;
                            // The box covers columns 1 to 6 and rows 3 to 13 of its cell; the rest
                            // is fully transparent.
                            return (cx >= 1 && cx <= 6 && y >= 3 && y <= 13) ? 0xffffffffu : 0x00000000u;
                        }));
    std::string widths;
    for (unsigned i = 0; i < n; ++i)
        widths += (i ? ",8" : "8");
    std::string table = "<font name=\"f\" size=\"0.1\" texture=\"font_f\" chars=\"" + chars +
                        "\" chars_width=\"" + widths + "\" chars_dist=\"0\"/>\n" + texts_;
    // Registered here, before the loop below, or the startup text wouldn't list it.
    AddFile("TEXT", "text.xml", table);

    std::string startup = "<startup res_path=\"" + dir_ + "\">\n  <group>\n";
    // Labels and names go in unescaped, so they must not hold characters that XML reserves.
    for (const auto& f : files_)
        startup += "    <file label=\"" + f.first + "\" path=\"" + f.second + "\"/>\n";
    startup += "  </group>\n</startup>\n";
    // The files come first, then the text table that is read through them; each failure stops the
    // start and leaves its reason in error_.
    if (!FILESYS.InitFromText(startup.c_str(), "Quandrix.xml"))
    {
        error_ = FILESYS.error;
        return false;
    }
    RES.Init();
    if (!TXT.Load())
    {
        error_ = TXT.error;
        return false;
    }
    return true;
}

bool Harness::Load(const std::string& gui_xml, gui_factory_fn factory)
{
    error_.clear();
    // The description has to be in the file list before StartModules turns that list into the
    // startup text.
    AddFile("GUI", "gui.xml", gui_xml);
    if (!StartModules()) return false;
    if (!GUI.Load(factory))
    {
        error_ = GUI.error;
        return false;
    }
    return true;
}

bool Harness::LoadFile(const std::string& path, gui_factory_fn factory)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
    {
        error_ = "cannot read " + path;
        return false;
    }
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function and not a string.
    std::string xml((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return Load(xml, factory);
}

void Harness::MoveMouse(float x, float y)
{
    // The position goes out twice, in virtual units to VIDEO and in pixels to INPUT, and both must
    // agree.
    VIDEO.mouse_pos = vertex(x, y, 0);
    int px = (int)std::lround((x / VIDEO.virtual_size.x + 0.5f) * (float)VIDEO.width);
    // The sign flips because virtual y grows upwards and pixel rows grow downwards. The point (0,
    // 0) becomes pixel (512, 384) in the 1024 x 768 window, and the virtual right edge becomes
    // 1024, one past the last column.
    int py = (int)std::lround((0.5f - y / VIDEO.virtual_size.y) * (float)VIDEO.height);
    INPUT.SendEvent(INPUT_MOUSE_X, px);
    INPUT.SendEvent(INPUT_MOUSE_Y, py);
}

void Harness::Press(int code)
{
    // Only sends the event; no frame runs until the caller steps one.
    INPUT.SendEvent(code, KEY_PRESSED);
}
void Harness::Release(int code)
{
    INPUT.SendEvent(code, KEY_RELEASED);
}
void Harness::Type(int character)
{
    INPUT.SendEvent(INPUT_CHAR, character);
}
void Harness::Wheel(int delta)
{
    INPUT.SendEvent(INPUT_MOUSE_WHEEL, delta);
}

void Harness::Key(int code, int character)
{
    Press(code);
    if (character) Type(character);
    // Press and release each get a frame, so the GUI sees the key held for one whole frame. A
    // character of 0 sends the key alone.
    Frame();
    Release(code);
    Frame();
}

void Harness::TypeText(const std::string& s)
{
    for (char c : s)
        Key(30, (unsigned char)c);
}

void Harness::Click(float x, float y)
{
    MoveMouse(x, y);
    // This frame lets the GUI notice the mouse over its target before the button goes down; press
    // and release then get one frame each.
    Frame();
    Press(INPUT_MOUSE_BUTTON1);
    Frame();
    Release(INPUT_MOUSE_BUTTON1);
    Frame();
}

vertex Harness::Centre(const std::string& path)
{
    control* c = Get(path);
    // A wrong path or a control without a body gives the middle of the screen, so Hover and
    // ClickControl then act there without any error.
    if (!c || !c->body) return vertex(0, 0, 0);
    return c->body->world.Mid();
}

void Harness::Hover(const std::string& path)
{
    vertex c = Centre(path);
    MoveMouse(c.x, c.y);
    Frame();
}

void Harness::ClickControl(const std::string& path)
{
    vertex c = Centre(path);
    Click(c.x, c.y);
}

void Harness::Frame(int n)
{
    for (int i = 0; i < n; ++i)
    {
        // Set anew for every frame, so a changed VIDEO.frame_time can't carry over into the next
        // step.
        VIDEO.frame_time = frame_time_;
        ++frames_;
        VIDEO.DrawFrame();
    }
}

std::vector<uint8_t> Harness::CaptureFrame(unsigned w, unsigned h)
{
    VIDEO.frame_time = frame_time_;
    ++frames_;
    // The frame is run by hand here, in place of VIDEO.DrawFrame, because the picture has to be
    // read from the back buffer before the swap, after which its contents are undefined.
    VIDEO.SyncAnimationClock();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GUI.Run();
    GUI.Draw();
    glFinish();
    std::vector<uint8_t> bottom_up((size_t)w * h * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, (GLsizei)w, (GLsizei)h, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    if (VIDEO.context) MacDisplay::SwapContext(VIDEO.context);
    // The key state and the frame count close the frame, since DrawFrame isn't there to do it;
    // without them the next frame would start from stale input.
    INPUT.ChangeKeyState();
    VIDEO.frame_count++;
    std::vector<uint8_t> out(bottom_up.size());
    for (unsigned y = 0; y < h; ++y)
        std::memcpy(&out[(size_t)y * w * 4], &bottom_up[(size_t)(h - 1 - y) * w * 4], (size_t)w * 4);
    return out;
}

bool Harness::RunUntil(const std::function<bool()>& pred, int max)
{
    for (int i = 0; i < max; ++i)
    {
        // Tested before each frame and once more after the last: with max = 3 there are up to
        // three frames and four tests. A condition that already holds costs no frame, and max = 0
        // only tests.
        if (pred()) return true;
        Frame();
    }
    return pred();
}

bool Harness::Settle(int max)
{
    return RunUntil([] { return GUI.changes.empty(); }, max);
}

control* Harness::Get(const std::string& path) const
{
    return GUI.FindControl(path.c_str());
}

unsigned Harness::State(const std::string& path) const
{
    control* c = Get(path);
    // A missing control gives all bits set, not 0, which could be a real state. A test of a single
    // bit would therefore pass for a wrong path; compare with ~0u first.
    return c ? c->state : ~0u;
}

unsigned Harness::Flags(const std::string& path) const
{
    control* c = Get(path);
    return c ? c->GetFlags() : ~0u;
}

std::string Harness::Top() const
{
    return GUI.top && GUI.top->name ? GUI.top->name : "";
}

std::string Harness::Screen() const
{
    return GUI.current && GUI.current->name ? GUI.current->name : "";
}

std::vector<std::string> Harness::Windows() const
{
    std::vector<std::string> v;
    // Starts above the current screen, so the screen itself isn't listed, and goes from the lowest
    // window to the topmost.
    for (window* w = GUI.current ? GUI.current->above : nullptr; w; w = w->above)
        v.push_back(w->name ? w->name : "");
    return v;
}

std::string Harness::Active() const
{
    return GUI.active && GUI.active->name ? GUI.active->name : "";
}

namespace
{
std::vector<std::string> Lines(text* t)
{
    std::vector<std::string> v;
    // A control without a text object gives no lines, while a null line within a text still counts
    // as "".
    if (!t) return v;
    for (uint32_t i = 0; i < t->lines.count; ++i)
    {
        const char* l = t->lines[(int)i];
        v.push_back(l ? l : "");
    }
    return v;
}
} // namespace

std::vector<std::string> Harness::Text(const std::string& path) const
{
    control* c = Get(path);
    // A wrong path needs no check of its own: every cast of null fails and the empty list is
    // returned, as for a control kind without text.
    if (auto* t = dynamic_cast<ctrl_text*>(c)) return Lines(t->text_value);
    if (auto* l = dynamic_cast<ctrl_list*>(c)) return Lines(l->text_value);
    if (auto* k = dynamic_cast<ctrl_link*>(c)) return Lines(k->text_value);
    if (auto* b = dynamic_cast<ctrl_combo*>(c)) return Lines(b->text_value);
    // Always one entry, even while the field is empty, so an empty edit gives {""} and not {}.
    if (auto* e = dynamic_cast<ctrl_edit*>(c)) return {std::string(e->buffer)};
    return {};
}

float Harness::Remaining(const std::string& path) const
{
    auto* t = dynamic_cast<ctrl_timer*>(Get(path));
    // NAN makes ordinary comparisons false, equality with itself included, so a check against a
    // missing timer fails; test for it with std::isnan.
    return t ? t->remaining : NAN;
}

std::vector<std::string> Harness::DrawOrder() const
{
    std::vector<std::string> v;
    for (const gui_draw_entry& e : GUI.draw_list)
        v.push_back(e.ctrl->name ? e.ctrl->name : "");
    return v;
}

} // namespace guitest
