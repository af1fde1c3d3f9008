// The studio's frame: the real game screen (the set, the board filled with its category names, three
// podiums and three animated avatars) drawn from the game's own data in a real window (under Xvfb),
// against a bare clear-and-swap frame of the same size in the same run, at 1024 x 768 and 640 x 480.
// Each run prints its frame time as a ratio to the bare frame ("x_bare"; the goal is at most 3 at
// 1024 x 768 on the software renderer) and the studio's frame time in milliseconds.
//
// The scene is the one the studio's layout test draws, compiled in from the game tests' support.
#include "../tests/game/support/studio_scene.cpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace
{

// The build's data folder: <build>/Quandrix/Data beside <build>/bench.
std::string DataDir()
{
    char exe[4096] = {};
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string dir = n > 0 ? std::string(exe, (size_t)n) : std::string();
    dir = dir.substr(0, dir.rfind('/')); // <build>/bench
    return dir.substr(0, dir.rfind('/')) + "/Quandrix/Data";
}

studio::Scene& TheScene()
{
    static studio::Scene scene;
    return scene;
}

// One bare frame: clear, swap, wait for the GL.
void BareFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    MacDisplay::SwapContext(VIDEO.context);
    glFinish();
}

// Seconds per frame of fn over n frames.
template <class F> double Mean(int n, F fn)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; i++)
        fn();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n;
}

void BM_StudioFrame(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const unsigned w = (unsigned)state.range(0), h = (unsigned)state.range(1);
    studio::Scene& scene = TheScene();
    if (!scene.Open(w, h, DataDir()))
    {
        state.SkipWithError(scene.why().c_str());
        return;
    }
    for (int i = 0; i < 20; i++)
        scene.Frame();
    const double bare = Mean(60, BareFrame);
    double total = 0;
    int frames = 0;
    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();
        scene.Frame();
        glFinish();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames++;
    }
    const double studio = frames ? total / frames : 0;
    state.counters["studio_ms"] = studio * 1000.0;
    state.counters["bare_ms"] = bare * 1000.0;
    state.counters["x_bare"] = bare > 0 ? studio / bare : 0;
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
    scene.Close();
}
BENCHMARK(BM_StudioFrame)->Args({1024, 768})->Args({640, 480})->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
