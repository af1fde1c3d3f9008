// Resource benchmarks: archive reads against plain fread of the same bytes, loading a 20-part model
// archive, and printing 1,000 glyphs batched against glyph by glyph (needs a display).
#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/FileSys.h"
#include "engine/Res.h"
#include "engine/Txt.h"
#include "platform/host/Host.h"

namespace
{

// Appends the low 16 bits of v, low byte first, whatever the host's byte order: 0x1234 becomes 34
// 12. Higher bits are dropped, so lengths and counts passed here must stay under 65,536.
void P16(std::string& o, unsigned v)
{
    o += (char)(v & 255);
    o += (char)(v >> 8);
}
// Appends four bytes, low byte first: 0x04034B50 becomes 50 4B 03 04, which is the "PK" mark that
// opens a zip local header.
void P32(std::string& o, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        o += (char)((v >> (8 * i)) & 255);
}
// Stores the float's own bit pattern through P32, so 1.0f is written as 00 00 80 3F. The memcpy
// reads the bits without breaking the aliasing rules that a pointer cast would.
void PF(std::string& o, float f)
{
    uint32_t u;
    memcpy(&u, &f, 4);
    P32(o, u);
}

// A folder with an 8 MiB file on disk, the same bytes in an archive, and a 20-part model archive.
struct Fixture
{
    std::string dir, blob;
    Fixture()
    {
        // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
        // string literal.
        char t[] = "/tmp/qx_bench_res_XXXXXX";
        // The trailing slash stays in dir because every path below, and those Write builds, are
        // made by plain joining.
        dir = std::string(mkdtemp(t)) + "/";
        blob.resize(8 << 20);
        // A fixed pattern that varies from byte to byte, so each run reads the same data.
        for (size_t i = 0; i < blob.size(); ++i)
            blob[i] = (char)(i * 2654435761u >> 13);
        Write("disk.bin", blob);
        // The archive member is named by the full path that the start-up table gives for ARCH. No
        // arch folder is made on disk, so those bytes exist in the archive alone.
        std::string name = dir + "arch/member.bin";
        std::string z, d;
        uint32_t crc = (uint32_t)crc32(0, (const Bytef*)blob.data(), (uInt)blob.size());
        // Local header of a zip member: 30 fixed bytes, then the name, then the data. Method 0
        // means stored, so the compressed and plain sizes are equal and a read needs no inflating.
        // 0x21 is the lowest valid DOS date.
        P32(z, 0x04034B50);
        P16(z, 20);
        P16(z, 0);
        P16(z, 0);
        P16(z, 0);
        P16(z, 0x21);
        P32(z, crc);
        P32(z, (uint32_t)blob.size());
        P32(z, (uint32_t)blob.size());
        P16(z, (unsigned)name.size());
        P16(z, 0);
        z += name + blob;
        // Central directory entry for the same member: 46 fixed bytes and the name. Its CRC, sizes
        // and name length repeat those of the local header; the last field is the local header's
        // offset, 0 because this member comes first.
        P32(d, 0x02014B50);
        P16(d, 20);
        P16(d, 20);
        P16(d, 0);
        P16(d, 0);
        P16(d, 0);
        P16(d, 0x21);
        P32(d, crc);
        P32(d, (uint32_t)blob.size());
        P32(d, (uint32_t)blob.size());
        P16(d, (unsigned)name.size());
        P16(d, 0);
        P16(d, 0);
        P16(d, 0);
        P16(d, 0);
        P32(d, 0);
        P32(d, 0);
        d += name;
        // Taken before d is appended, since the end record must hold the offset where the central
        // directory begins.
        uint32_t off = (uint32_t)z.size();
        z += d;
        // The end record has the zip layout of 22 bytes, but "DM.A" stands where the usual
        // signature would. After it come two disk numbers, the entry count twice, the directory's
        // size and offset, and an empty comment.
        z += "DM.A";
        P16(z, 0);
        P16(z, 0);
        P16(z, 1);
        P16(z, 1);
        P32(z, (uint32_t)d.size());
        P32(z, off);
        P16(z, 0);
        Write("data.dma", z);
        Write("models.dma", Models());
        Write("font.png", Strip());
        std::string text = "<font name=\"F\" size=\"0.05\" texture=\"FONT_TEX\" chars=\"";
        std::string widths;
        // Covers the 95 printable ASCII characters. One pass builds both lists, so the nth width
        // belongs to the nth character; widths run from 8 to 16.
        for (int c = 32; c < 127; ++c)
        {
            // These three characters would end or break the XML attribute if written as they are,
            // so they go in as entities.
            text += c == '"'   ? std::string("&quot;")
                    : c == '&' ? "&amp;"
                    : c == '<' ? "&lt;"
                               : std::string(1, (char)c);
            if (!widths.empty()) widths += ',';
            widths += std::to_string(8 + c % 9);
        }
        Write("text.xml", text + "\" chars_width=\"" + widths + "\" chars_dist=\"-2\"/>");
        std::string xml = "<s dat_path=\"" + dir +
                          "data.dma\"><group>"
                          "<file label=\"DISK\" path=\"" +
                          dir +
                          "disk.bin\"/>"
                          "<file label=\"ARCH\" path=\"" +
                          name +
                          "\"/>"
                          "<file label=\"MODELS\" path=\"" +
                          dir +
                          "models.dma\"/>"
                          "<file label=\"FONT_TEX\" path=\"" +
                          dir +
                          "font.png\"/>"
                          "<file label=\"TEXT\" path=\"" +
                          dir + "text.xml\"/></group></s>";
        Write("Quandrix.xml", xml);
        // Runs after all the files are written, as the table names them by path. The labels it
        // registers are the ones the benchmarks look up later.
        FILESYS.Init((dir + "Quandrix.xml").c_str());
        RES.Init();
    }
    // Creates or overwrites a file in the scratch folder, so dir must be set first. Binary mode
    // keeps the bytes exact.
    void Write(const std::string& n, const std::string& b)
    {
        FILE* f = fopen((dir + n).c_str(), "wb");
        fwrite(b.data(), 1, b.size(), f);
        fclose(f);
    }
    // 20 parts, each a 64-triangle fan with a 10-frame open animation.
    static std::string Models()
    {
        std::string o;
        std::vector<uint32_t> offs;
        for (int p = 0; p < 20; ++p)
        {
            // Offsets count from the start of the archive. Both animations have the same size, so
            // a part takes 28 + 2 * 2424 = 4876 bytes and part 1 starts at 4876.
            offs.push_back((uint32_t)o.size());
            for (float f : {-1.f, -1.f, 0.f, 1.f, 1.f, 0.f})
                PF(o, f);
            P32(o, 2);
            for (const char* an : {"idle", "open"})
            {
                std::string nm(an);
                // Names fill a fixed 64 bytes; the zero padding keeps the fields after them at
                // constant distances.
                nm.resize(64, '\0');
                o += nm;
                P32(o, 10);
                P32(o, 1);
                P32(o, 65);
                // Vertex 0 is the fan's centre and 1 to 64 lie on a unit circle, 0.1 radian apart,
                // which takes the rim just past one full turn.
                for (int i = 0; i < 65; ++i)
                {
                    PF(o, i ? (float)std::cos(i * 0.1) : 0);
                    PF(o, i ? (float)std::sin(i * 0.1) : 0);
                    PF(o, 0);
                }
                P32(o, 64);
                for (int i = 0; i < 64; ++i)
                {
                    P16(o, 0);
                    P16(o, (unsigned)(1 + i));
                    // The modulo closes the fan: triangle 0 is 0, 1, 2, and triangle 63 is 0, 64,
                    // 1, not a vertex 65 that does not exist.
                    P16(o, (unsigned)(1 + (i + 1) % 64));
                }
                P32(o, 65);
                for (int i = 0; i < 65; ++i)
                {
                    PF(o, 0.5f);
                    PF(o, 0.5f);
                }
                P32(o, 64);
                // A second index list, equal to the first, for the 65 coordinate pairs above; both
                // lists must stay within 0 to 64.
                for (int i = 0; i < 64; ++i)
                {
                    P16(o, 0);
                    P16(o, (unsigned)(1 + i));
                    P16(o, (unsigned)(1 + (i + 1) % 64));
                }
                P32(o, 10);
                for (int i = 0; i < 30; ++i)
                    PF(o, 0);
                P32(o, 1);
                PF(o, 0);
                PF(o, 0);
                PF(o, 0);
                PF(o, 1);
                P32(o, 10);
                // Ten groups of three floats, rising from 0 to 29/30, where the earlier block of
                // thirty holds zeros.
                for (int i = 0; i < 30; ++i)
                    PF(o, i / 30.f);
            }
        }
        // The directory follows the parts: a count, then 68 bytes per part, made of 63 name bytes,
        // a '#' and the part's offset. The archive's last four bytes repeat where the directory
        // starts, so it can be found from the end.
        uint32_t dir = (uint32_t)o.size();
        P32(o, 20);
        for (int p = 0; p < 20; ++p)
        {
            std::string nm = "part_" + std::to_string(p);
            nm.resize(63, '\0');
            o += nm;
            o += '#';
            P32(o, offs[p]);
        }
        P32(o, dir);
        return o;
    }
    // A 1024 x 32 white strip.
    static std::string Strip()
    {
        std::string out;
        png_image img = {};
        img.version = PNG_IMAGE_VERSION;
        img.width = 1024;
        img.height = 32;
        img.format = PNG_FORMAT_RGBA;
        std::vector<uint8_t> px(1024 * 32 * 4, 255);
        png_alloc_size_t size = 0;
        // With no output buffer libpng just reports the size needed; the second call does the
        // writing, and the last resize trims to the bytes it produced.
        png_image_write_to_memory(&img, nullptr, &size, 0, px.data(), 0, nullptr);
        out.resize(size);
        png_image_write_to_memory(&img, out.data(), &size, 0, px.data(), 0, nullptr);
        out.resize(size);
        return out;
    }
};

// Built on the first call and kept for the whole process. Benchmarks call this before their timed
// loop, so the set-up is not measured. It is never deleted, so no destructor runs at exit.
Fixture& Fx()
{
    static Fixture* f = new Fixture;
    return *f;
}

// Whole file in 64 KiB reads through the file system (disk or archive member).
void ReadThrough(benchmark::State& state, const char* label)
{
    Fixture& f = Fx();
    std::vector<char> buf(64 << 10);
    // Looked up once outside the loop, which leaves opening, reading and closing as the timed
    // work. A read that returns 0 ends the file.
    unsigned long id = FILESYS.GetFileId(label);
    for (auto _ : state)
    {
        FileHandle* h = FILESYS.Open(id);
        size_t total = 0;
        while (unsigned long n = FILESYS.Read(buf.data(), buf.size(), h))
            total += n;
        FILESYS.Close(h);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)f.blob.size());
}

void BM_ArchiveRead(benchmark::State& s)
{
    ReadThrough(s, "ARCH");
}
void BM_DiskRead(benchmark::State& s)
{
    ReadThrough(s, "DISK");
}

// The same bytes with plain fread.
void BM_PlainFread(benchmark::State& state)
{
    Fixture& f = Fx();
    // The same buffer size as in ReadThrough, so both sides split the 8 MiB into 128 full blocks
    // when no read comes back short.
    std::vector<char> buf(64 << 10);
    for (auto _ : state)
    {
        FILE* fp = fopen((f.dir + "disk.bin").c_str(), "rb");
        size_t total = 0;
        while (size_t n = fread(buf.data(), 1, buf.size(), fp))
            total += n;
        fclose(fp);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)f.blob.size());
}

// Reads the archive member and the plain file in turn and reports archive throughput over fread
// throughput as the counter "ratio" (the goal is at least 0.9).
void BM_ArchiveOverFreadRatio(benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    Fixture& f = Fx();
    std::vector<char> buf(64 << 10);
    unsigned long id = FILESYS.GetFileId("ARCH");
    clock::duration arch{}, plain{};
    for (auto _ : state)
    {
        // Both reads share one iteration, so a change in machine load tends to touch both times.
        // t1 ends the first span and starts the second.
        auto t0 = clock::now();
        FileHandle* h = FILESYS.Open(id);
        size_t a = 0;
        while (unsigned long n = FILESYS.Read(buf.data(), buf.size(), h))
            a += n;
        FILESYS.Close(h);
        auto t1 = clock::now();
        FILE* fp = fopen((f.dir + "disk.bin").c_str(), "rb");
        size_t b = 0;
        while (size_t n = fread(buf.data(), 1, buf.size(), fp))
            b += n;
        fclose(fp);
        auto t2 = clock::now();
        benchmark::DoNotOptimize(a + b);
        arch += t1 - t0;
        plain += t2 - t1;
    }
    double at = std::chrono::duration<double>(arch).count();
    // Both sides read the same number of bytes, so plain time over archive time equals archive
    // throughput over plain throughput: 9 ms plain against 10 ms archive gives 0.9. The guard
    // avoids dividing by zero.
    state.counters["ratio"] = at > 0 ? std::chrono::duration<double>(plain).count() / at : 0.0;
}

// Loads all 20 parts of the model archive through the cache and frees them.
void BM_Load20PartModel(benchmark::State& state)
{
    // Called for its effect: it registers the MODELS label and initialises RES before the first
    // load.
    Fx();
    char name[32];
    for (auto _ : state)
    {
        resnode* parts[20];
        for (int p = 0; p < 20; ++p)
        {
            // Must match the names that Models writes in its directory, part_0 to part_19.
            snprintf(name, sizeof name, "part_%d", p);
            parts[p] = RES.Load("MODELS", RES_MODEL, name);
        }
        // Freed in a second loop, so all 20 parts are held at the same time.
        for (resnode* r : parts)
            RES.Free(r);
    }
}

// Start-up file of 2,000 files with an archive holding all of them: table and archive index.
void BM_FilesysInit2000(benchmark::State& state)
{
    Fixture& f = Fx();
    std::string xml = "<s res_path=\"data/\" dat_path=\"" + f.dir + "many.dma\"><group path=\"clues/\">";
    std::string z, d;
    uint32_t count = 0;
    for (int i = 0; i < 2000; ++i)
    {
        std::string num = std::to_string(i);
        std::string label = std::string("CATEGORY").append(num),
                    path = std::string("c").append(num).append(".xml");
        xml += "<file label=\"" + label + "\" path=\"" + path + "\"/>";
        // The member name joins res_path, the group's path and the file's path, as in
        // data/clues/c0.xml, so that the table's entries and the archive's members agree.
        std::string name = "data/clues/" + path, body = "<clues id=\"" + std::to_string(i) + "\"/>";
        uint32_t crc = (uint32_t)crc32(0, (const Bytef*)body.data(), (uInt)body.size());
        // Noted before the header is written, for the directory entry below. Member 0 takes 30 +
        // 17 + 15 bytes, so member 1 starts at 62.
        uint32_t local = (uint32_t)z.size();
        P32(z, 0x04034B50);
        P16(z, 20);
        P16(z, 0);
        P16(z, 0);
        P16(z, 0);
        P16(z, 0x21);
        P32(z, crc);
        P32(z, (uint32_t)body.size());
        P32(z, (uint32_t)body.size());
        P16(z, (unsigned)name.size());
        P16(z, 0);
        z += name + body;
        P32(d, 0x02014B50);
        P16(d, 20);
        P16(d, 20);
        P16(d, 0);
        P16(d, 0);
        P16(d, 0);
        P16(d, 0x21);
        P32(d, crc);
        P32(d, (uint32_t)body.size());
        P32(d, (uint32_t)body.size());
        P16(d, (unsigned)name.size());
        P16(d, 0);
        P16(d, 0);
        P16(d, 0);
        P16(d, 0);
        P32(d, 0);
        P32(d, local);
        d += name;
        ++count;
    }
    uint32_t off = (uint32_t)z.size();
    z += d + "DM.A";
    P16(z, 0);
    P16(z, 0);
    // The count field has 16 bits, so this layout holds at most 65,535 members; 2,000 fit.
    P16(z, count);
    P16(z, count);
    P32(z, (uint32_t)d.size());
    P32(z, off);
    P16(z, 0);
    f.Write("many.dma", z);
    f.Write("many.xml", xml + "</group></s>");
    // An object of its own instead of FILESYS, whose table the other benchmarks here look up.
    static filesys fs;
    for (auto _ : state)
    {
        fs.Init((f.dir + "many.xml").c_str());
        // Asks for the last label in the table, so the timed work includes one look-up after the
        // start-up file is loaded.
        benchmark::DoNotOptimize(fs.GetFileId("CATEGORY1999"));
    }
    fs.Release();
}

// 1,000 glyphs in 20 lines of 50, batched or glyph by glyph, under a real context.
void PrintGlyphs(benchmark::State& state, bool batch)
{
    // Static, so the batched and plain runs share one window and context, and a failed set-up is
    // remembered and not tried again.
    static bool tried = false, ok = false;
    if (!tried)
    {
        tried = true;
        // The fixture comes before TXT.Load because it writes the font description and its texture
        // and registers their labels.
        Fx();
        if (getenv("DISPLAY"))
        {
            host::InstallSdlServices();
            host::DisplayBackend* d = host::Get().display;
            // The steps stop at the first failure; the window is created before the context.
            ok = d && d->Init() == 0 && d->CreateWindow(640, 480, "bench") == 0 &&
                 d->CreateContext(host::PixelRequest{});
            if (ok) ok = TXT.Load();
        }
    }
    if (!ok)
    {
        state.SkipWithError("no display or GL context");
        return;
    }
    font* f = TXT.FindFont("F");
    std::string line;
    for (int i = 0; i < 50; ++i)
        line += (char)('A' + i % 26);
    // Set on every call, because TXT is shared and keeps the value from the run before.
    TXT.batch = batch;
    glEnable(GL_TEXTURE_2D);
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        // Lines step down by 0.09, from y = 0.9 to -0.81, and 20 lines of 50 letters make the
        // 1,000 items counted below.
        for (int l = 0; l < 20; ++l)
            TXT.PrintLine(line.c_str(), vertex(-1.2f, 0.9f - l * 0.09f, 1), f, 1, 1);
        // Waits for the GL to finish, so the time covers the drawing and not just the queuing of
        // commands.
        glFinish();
    }
    state.SetItemsProcessed((int64_t)state.iterations() * 1000);
}

void BM_Print1000GlyphsBatched(benchmark::State& s)
{
    PrintGlyphs(s, true);
}
void BM_Print1000GlyphsPlain(benchmark::State& s)
{
    PrintGlyphs(s, false);
}

} // namespace

// Benchmarks run in the order registered here, so unless a filter skips it, BM_PlainFread is the
// one that builds the fixture.
BENCHMARK(BM_PlainFread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiskRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveOverFreadRatio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load20PartModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FilesysInit2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Print1000GlyphsBatched)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Print1000GlyphsPlain)->Unit(benchmark::kMicrosecond);
