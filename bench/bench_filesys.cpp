// File-label look-up: every label of a full file table found by the file system's hash against the
// linear walk over the same table it replaced. The ratio benchmark reports the walk's time over the
// hash's as the counter "ratio" (how many times faster the hash is).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "engine/FileSys.h"

namespace
{

using Clock = std::chrono::steady_clock;

// A start-up table of `files` labels named like the game's.
struct Table
{
    std::vector<std::string> labels;
    explicit Table(int files)
    {
        std::string xml = "<s><group>";
        for (int i = 0; i < files; ++i)
        {
            const std::string l = (i % 4 == 0   ? "CATEGORY"
                                   : i % 4 == 1 ? "TEXTURE_"
                                   : i % 4 == 2 ? "SOUND_"
                                                : "GUI_MODEL_") +
                                  std::to_string(i);
            labels.push_back(l);
            xml += "<file label=\"" + l + "\" path=\"data/" + l + ".xml\"/>";
        }
        FILESYS.InitFromText((xml + "</group></s>").c_str(), "bench.xml");
    }
};

// The look-up the file system had: the first id in order whose label matches.
unsigned long LinearFileId(const char* l)
{
    for (unsigned long i = 1; i < FILESYS.GetCount(); ++i)
        if (FILESYS.label[i] && strcmp(FILESYS.label[i], l) == 0) return i;
    return 0;
}

void BM_GetFileIdEveryLabel(benchmark::State& state)
{
    Table t((int)state.range(0));
    for (auto _ : state)
    {
        unsigned long sum = 0;
        for (const std::string& l : t.labels)
            sum += FILESYS.GetFileId(l.c_str());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed((int64_t)state.iterations() * (int64_t)t.labels.size());
    FILESYS.Release();
}

void BM_LinearScanEveryLabel(benchmark::State& state)
{
    Table t((int)state.range(0));
    for (auto _ : state)
    {
        unsigned long sum = 0;
        for (const std::string& l : t.labels)
            sum += LinearFileId(l.c_str());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed((int64_t)state.iterations() * (int64_t)t.labels.size());
    FILESYS.Release();
}

void BM_LinearScanOverHashRatio(benchmark::State& state)
{
    Table t((int)state.range(0));
    Clock::duration hash{}, scan{};
    for (auto _ : state)
    {
        unsigned long a = 0, b = 0;
        auto t0 = Clock::now();
        for (const std::string& l : t.labels)
            a += FILESYS.GetFileId(l.c_str());
        auto t1 = Clock::now();
        for (const std::string& l : t.labels)
            b += LinearFileId(l.c_str());
        auto t2 = Clock::now();
        if (a != b) state.SkipWithError("the look-ups disagree");
        hash += t1 - t0;
        scan += t2 - t1;
    }
    const double h = std::chrono::duration<double>(hash).count();
    state.counters["ratio"] = h > 0 ? std::chrono::duration<double>(scan).count() / h : 0.0;
    FILESYS.Release();
}

// The game's table has about a thousand files; the table holds at most 9999.
BENCHMARK(BM_GetFileIdEveryLabel)->Arg(1000)->Arg(9999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinearScanEveryLabel)->Arg(1000)->Arg(9999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinearScanOverHashRatio)->Arg(1000)->Arg(9999)->Unit(benchmark::kMillisecond);

} // namespace
