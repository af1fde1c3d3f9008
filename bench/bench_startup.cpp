// Start-up: from exec to the first swapped frame of the game, against a bare program that starts the
// same way, creates the same window and GL context and swaps once (bench/bare_window.cpp). Needs a
// display (run under Xvfb). Each run has a fresh home folder, so the game starts as on a first start,
// except in the returning player's ratio.
// The ratio benchmark reports the game's median over the bare program's as the counter "ratio"
// (goal: at most 1.25).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{

long long NowNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// A fresh home folder.
std::string NewHome()
{
    char t[] = "/tmp/qx_bench_startup_XXXXXX";
    return mkdtemp(t) ? t : "";
}

// Removes a home folder.
bool RemoveHome(const std::string& home)
{
    const std::string rm = "rm -rf '" + home + "'";
    return !home.empty() && std::system(rm.c_str()) == 0;
}

// Runs a program of the tree with that home (a fresh one when empty, removed afterwards);
// nanoseconds from just before exec to its first frame, or -1 when it wrote no stamp.
long long TimeToFirstFrame(const std::string& program, std::string home = "")
{
    const bool fresh = home.empty();
    if (fresh) home = NewHome();
    if (home.empty()) return -1;
    const std::string stamp = home + "/stamp";
    std::remove(stamp.c_str());
    const long long t0 = NowNs();
    pid_t pid = fork();
    if (pid == 0)
    {
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
        setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("QX_FIRST_FRAME_STAMP", stamp.c_str(), 1);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
        execl(program.c_str(), program.c_str(), (char*)nullptr);
        _exit(127);
    }
    int status = 0;
    if (pid > 0) waitpid(pid, &status, 0);
    long long t1 = -1;
    if (FILE* f = fopen(stamp.c_str(), "r"))
    {
        if (fscanf(f, "%lld", &t1) != 1) t1 = -1;
        fclose(f);
    }
    if (fresh && !RemoveHome(home)) t1 = -1;
    return t1 < 0 ? -1 : t1 - t0;
}

double Median(std::vector<long long> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : (double)v[v.size() / 2];
}

const std::string kGame = std::string(QX_TREE_DIR) + "/bin/quandrix";
const std::string kBare = std::string(QX_TREE_DIR) + "/bin/qx_bare_window";

void Run(benchmark::State& state, const std::string& program)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    std::vector<long long> runs;
    for (auto _ : state)
    {
        long long ns = TimeToFirstFrame(program);
        if (ns < 0)
        {
            state.SkipWithError("the program drew no first frame");
            return;
        }
        state.SetIterationTime((double)ns / 1e9);
        runs.push_back(ns);
    }
    state.counters["median_ms"] = Median(runs) / 1e6;
}

void BM_GameExecToFirstFrame(benchmark::State& state)
{
    Run(state, kGame);
}
void BM_BareWindowExecToFirstFrame(benchmark::State& state)
{
    Run(state, kBare);
}

// Game and bare program in turn, so both see the same machine load.
void BM_GameOverBareStartupRatio(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    std::vector<long long> game, bare;
    for (auto _ : state)
    {
        long long b = TimeToFirstFrame(kBare);
        long long g = TimeToFirstFrame(kGame);
        if (b < 0 || g < 0)
        {
            state.SkipWithError("a program drew no first frame");
            return;
        }
        bare.push_back(b);
        game.push_back(g);
        state.SetIterationTime((double)(b + g) / 1e9);
    }
    const double mb = Median(bare), mg = Median(game);
    state.counters["game_ms"] = mg / 1e6;
    state.counters["bare_ms"] = mb / 1e6;
    state.counters["ratio"] = mb > 0 ? mg / mb : 0.0;
}

// A returning player: the saves of an earlier run are there (the first run, not timed, makes them).
void BM_GameSecondStartOverBareRatio(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const std::string home = NewHome();
    if (TimeToFirstFrame(kGame, home) < 0)
    {
        state.SkipWithError("the game drew no first frame");
        RemoveHome(home);
        return;
    }
    std::vector<long long> game, bare;
    for (auto _ : state)
    {
        long long b = TimeToFirstFrame(kBare);
        long long g = TimeToFirstFrame(kGame, home);
        if (b < 0 || g < 0)
        {
            state.SkipWithError("a program drew no first frame");
            break;
        }
        bare.push_back(b);
        game.push_back(g);
        state.SetIterationTime((double)(b + g) / 1e9);
    }
    RemoveHome(home);
    const double mb = Median(bare), mg = Median(game);
    state.counters["game_ms"] = mg / 1e6;
    state.counters["bare_ms"] = mb / 1e6;
    state.counters["ratio"] = mb > 0 ? mg / mb : 0.0;
}

BENCHMARK(BM_BareWindowExecToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameExecToFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameOverBareStartupRatio)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSecondStartOverBareRatio)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
