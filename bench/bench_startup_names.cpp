// The first start's category-name table: the 780 names of the built data folder read the quick way
// (Category::LoadName, a scan that stops at the name) against parsing every clue file whole
// (Category::Load, as the table was built before). The ratio benchmark reports the full parse's time
// over the quick read's as the counter "ratio" (how many times faster the quick read is).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>

#include "engine/FileSys.h"
#include "game/profile/Category.h"

namespace
{

using Clock = std::chrono::steady_clock;

// The data folder's file table, as the game opens it; false when the data is not built.
bool OpenData()
{
    static bool open = chdir(QX_DATA_DIR) == 0 && FILESYS.Init("Quandrix.xml");
    return open;
}

// Reads every category's name one way; the number of names read.
int ReadAll(bool quick)
{
    int read = 0;
    for (int id = 0; id < 780; ++id)
    {
        char label[32];
        Puzzle::GetCategNameByID(label, id);
        Category c;
        read += quick ? c.LoadName(label) : c.Load(label);
    }
    return read;
}

void Names(benchmark::State& state, bool quick)
{
    if (!OpenData())
    {
        state.SkipWithError("the data folder is not built");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadAll(quick));
    state.SetItemsProcessed((int64_t)state.iterations() * 780);
}

void BM_NameTableQuick(benchmark::State& state)
{
    Names(state, true);
}
void BM_NameTableFullParse(benchmark::State& state)
{
    Names(state, false);
}

// Both ways in turn, so both see the same machine load.
void BM_NameTableFullOverQuickRatio(benchmark::State& state)
{
    if (!OpenData())
    {
        state.SkipWithError("the data folder is not built");
        return;
    }
    double full = 0, quick = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(ReadAll(false));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(ReadAll(true));
        const auto t2 = Clock::now();
        full += std::chrono::duration<double>(t1 - t0).count();
        quick += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["full_ms"] = full * 1e3 / (double)state.iterations();
    state.counters["quick_ms"] = quick * 1e3 / (double)state.iterations();
    state.counters["ratio"] = quick > 0 ? full / quick : 0.0;
}

BENCHMARK(BM_NameTableQuick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameTableFullParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameTableFullOverQuickRatio)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
