// Archive reads against plain reads of the same bytes, over an archive packed by the data build's own
// packer: one large member in 64 KiB reads, and every member of a data-like set read whole. Each
// ratio benchmark reports archive throughput over plain throughput as the counter "ratio" (goal: at
// least 0.9).
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Archive.h"
#include "engine/FileSys.h"

namespace
{

using Clock = std::chrono::steady_clock;

// Loose files, the same files packed into an archive, and the file system serving them from it.
struct Fixture
{
    std::string dir;                      // scratch folder
    std::vector<std::string> names;       // member names (the paths the start-up table gives)
    std::vector<std::string> loose;       // the loose copy of each member
    std::vector<unsigned long> ids;       // file ids
    std::vector<size_t> sizes;            // member sizes
    std::vector<unsigned long long> offs; // where each member's data starts in the archive
    std::string archive;                  // the archive's path
    size_t largest = 0;                   // bytes of the largest member
    bool ok = false;                      // set up

    Fixture()
    {
        char t[] = "/tmp/qx_bench_archive_XXXXXX";
        if (!mkdtemp(t)) return;
        dir = t;
        mkdir((dir + "/m").c_str(), 0755);
        // An 8 MiB member, then 400 files of 200 bytes to 256 KiB, like the game's data.
        std::vector<size_t> want = {8u << 20};
        unsigned seed = 12345;
        for (int i = 0; i < 400; ++i)
        {
            seed = seed * 1103515245u + 12345u;
            const int shift = 8 + (int)(seed >> 16) % 11; // 256 B .. 256 KiB
            want.push_back((size_t)1 << shift | (seed & 0xFFu));
        }
        std::string args;
        for (size_t i = 0; i < want.size(); ++i)
        {
            const std::string name = dir + "/m/file_" + std::to_string(i) + (i % 3 ? ".png" : ".xml");
            std::string bytes(want[i], '\0');
            for (size_t k = 0; k < bytes.size(); ++k)
                bytes[k] = (char)((k * 2654435761u + i) >> 13);
            FILE* f = fopen(name.c_str(), "wb");
            if (!f) return;
            fwrite(bytes.data(), 1, bytes.size(), f);
            fclose(f);
            names.push_back(name);
            sizes.push_back(bytes.size());
            largest = std::max(largest, bytes.size());
            args += " '" + name + "=" + name + "'";
        }
        archive = dir + "/data.dma";
        const std::string cmd = std::string(QX_TOOLS_DIR) + "/qx_packer pack --out '" + archive + "'" + args;
        if (std::system(cmd.c_str()) != 0) return;
        // The loose files move away: the file system finds every member in the archive only.
        if (rename((dir + "/m").c_str(), (dir + "/loose").c_str()) != 0) return;
        std::string xml = "<s dat_path=\"" + archive + "\"><group>";
        for (const std::string& n : names)
            xml += "<file label=\"" + n + "\" path=\"" + n + "\"/>";
        zip::write_back = false;
        if (!FILESYS.InitFromText((xml + "</group></s>").c_str(), "bench.xml")) return;
        for (const std::string& n : names)
        {
            loose.push_back(dir + "/loose" + n.substr(dir.size() + 2));
            ids.push_back(FILESYS.GetFileId(n.c_str()));
        }
        ok = FILESYS.archive && FILESYS.archive->IsOpen();
        // Where the packer put each member, from the central directory, for the plain reads of
        // the archive file itself.
        std::string z;
        if (FILE* f = fopen(archive.c_str(), "rb"))
        {
            fseek(f, 0, SEEK_END);
            z.resize((size_t)ftell(f));
            fseek(f, 0, SEEK_SET);
            ok = ok && fread(z.data(), 1, z.size(), f) == z.size();
            fclose(f);
        }
        auto le16 = [&](size_t at)
        { return (unsigned)(unsigned char)z[at] | (unsigned)(unsigned char)z[at + 1] << 8; };
        auto le32 = [&](size_t at) { return le16(at) | le16(at + 2) << 16; };
        size_t at = le32(z.size() - 22 + 16);
        for (size_t i = 0; ok && i < names.size(); ++i)
        {
            const size_t local = le32(at + 42);
            offs.push_back(local + 30 + le16(local + 26) + le16(local + 28));
            at += 46 + le16(at + 28) + le16(at + 30) + le16(at + 32);
        }
    }
};

Fixture& Fx()
{
    static Fixture* f = new Fixture;
    return *f;
}

// The large member through the file system in 64 KiB reads, then the same bytes from its loose file
// with fopen and fread.
void BM_LargeMemberArchiveOverFreadRatio(benchmark::State& state)
{
    Fixture& f = Fx();
    if (!f.ok)
    {
        state.SkipWithError("fixture not built");
        return;
    }
    std::vector<char> buf(64 << 10);
    Clock::duration arch{}, plain{};
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        FileHandle* h = FILESYS.Open(f.ids[0]);
        size_t a = 0;
        while (unsigned long n = FILESYS.Read(buf.data(), buf.size(), h))
            a += n;
        FILESYS.Close(h);
        auto t1 = Clock::now();
        FILE* fp = fopen(f.loose[0].c_str(), "rb");
        size_t b = 0;
        while (size_t n = fread(buf.data(), 1, buf.size(), fp))
            b += n;
        fclose(fp);
        auto t2 = Clock::now();
        if (a != f.sizes[0] || b != f.sizes[0]) state.SkipWithError("short read");
        arch += t1 - t0;
        plain += t2 - t1;
    }
    const double at = std::chrono::duration<double>(arch).count();
    state.counters["ratio"] = at > 0 ? std::chrono::duration<double>(plain).count() / at : 0.0;
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)f.sizes[0] * 2);
}

// Every member read whole through the file system, then the same bytes read with fseeko and fread
// out of the archive file (one stream, opened once).
void BM_EveryMemberArchiveOverFreadRatio(benchmark::State& state)
{
    Fixture& f = Fx();
    if (!f.ok)
    {
        state.SkipWithError("fixture not built");
        return;
    }
    std::vector<char> buf(f.largest);
    FILE* fp = fopen(f.archive.c_str(), "rb");
    Clock::duration arch{}, plain{};
    size_t bytes = 0;
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        for (size_t i = 0; i < f.ids.size(); ++i)
        {
            long len = 0;
            if (!FILESYS.Load((int)f.ids[i], buf.data(), &len, (long)buf.size()) || (size_t)len != f.sizes[i])
                state.SkipWithError("archive read failed");
        }
        auto t1 = Clock::now();
        for (size_t i = 0; i < f.ids.size(); ++i)
        {
            if (fseeko(fp, (off_t)f.offs[i], SEEK_SET) != 0 ||
                fread(buf.data(), 1, f.sizes[i], fp) != f.sizes[i])
                state.SkipWithError("plain read failed");
        }
        auto t2 = Clock::now();
        arch += t1 - t0;
        plain += t2 - t1;
        for (size_t s : f.sizes)
            bytes += s;
    }
    fclose(fp);
    const double at = std::chrono::duration<double>(arch).count();
    state.counters["ratio"] = at > 0 ? std::chrono::duration<double>(plain).count() / at : 0.0;
    state.SetBytesProcessed((int64_t)bytes * 2);
}

// The archive reader alone (no look for the file on disk first): every member read whole with
// positioned reads, against fseeko and fread of the same bytes out of the archive file.
void BM_EveryMemberReaderOverFreadRatio(benchmark::State& state)
{
    Fixture& f = Fx();
    if (!f.ok)
    {
        state.SkipWithError("fixture not built");
        return;
    }
    std::vector<char> buf(f.largest);
    FILE* fp = fopen(f.archive.c_str(), "rb");
    Clock::duration arch{}, plain{};
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        for (size_t i = 0; i < f.ids.size(); ++i)
        {
            unsigned long pos = 0;
            const int id = FILESYS.archive->fopen((int)f.ids[i]);
            if (FILESYS.archive->fread(id, buf.data(), f.sizes[i], pos) != f.sizes[i])
                state.SkipWithError("archive read failed");
        }
        auto t1 = Clock::now();
        for (size_t i = 0; i < f.ids.size(); ++i)
        {
            if (fseeko(fp, (off_t)f.offs[i], SEEK_SET) != 0 ||
                fread(buf.data(), 1, f.sizes[i], fp) != f.sizes[i])
                state.SkipWithError("plain read failed");
        }
        auto t2 = Clock::now();
        arch += t1 - t0;
        plain += t2 - t1;
    }
    fclose(fp);
    const double at = std::chrono::duration<double>(arch).count();
    state.counters["ratio"] = at > 0 ? std::chrono::duration<double>(plain).count() / at : 0.0;
}

// The same members through the file system against opening and reading each loose file.
void BM_EveryMemberArchiveOverLooseFilesRatio(benchmark::State& state)
{
    Fixture& f = Fx();
    if (!f.ok)
    {
        state.SkipWithError("fixture not built");
        return;
    }
    std::vector<char> buf(f.largest);
    Clock::duration arch{}, plain{};
    for (auto _ : state)
    {
        auto t0 = Clock::now();
        for (size_t i = 0; i < f.ids.size(); ++i)
        {
            long len = 0;
            FILESYS.Load((int)f.ids[i], buf.data(), &len, (long)buf.size());
        }
        auto t1 = Clock::now();
        for (size_t i = 0; i < f.ids.size(); ++i)
        {
            FILE* fp = fopen(f.loose[i].c_str(), "rb");
            if (!fp || fread(buf.data(), 1, f.sizes[i], fp) != f.sizes[i])
                state.SkipWithError("loose read failed");
            if (fp) fclose(fp);
        }
        auto t2 = Clock::now();
        arch += t1 - t0;
        plain += t2 - t1;
    }
    const double at = std::chrono::duration<double>(arch).count();
    state.counters["ratio"] = at > 0 ? std::chrono::duration<double>(plain).count() / at : 0.0;
}

BENCHMARK(BM_LargeMemberArchiveOverFreadRatio)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EveryMemberArchiveOverFreadRatio)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EveryMemberReaderOverFreadRatio)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EveryMemberArchiveOverLooseFilesRatio)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
