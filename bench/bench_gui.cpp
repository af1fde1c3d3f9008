// GUI benchmarks: loading a description of 2,000 controls, and one frame of the demo description
// at 1024 x 768 in a real window (under Xvfb) against a bare clear-and-swap frame of the same run.
//
// The GUI test harness and the demo art are compiled in from the engine tests' support folder.
#include "../tests/engine/support/gui_demo.cpp"
#include "../tests/engine/support/gui_harness.cpp"

#include "engine/Video.h"
#include "platform/MacDisplay.h"
#include "platform/host/Host.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace
{

// A description of n controls spread over windows of 100 controls each.
std::string LargeDescription(int n)
{
    std::string x = "<gui start_screen=\"S\"><screen name=\"S\"/>";
    const char* kinds[] = {"static", "button", "text", "key", "check", "slider", "timer", "radiobut"};
    for (int w = 0; w * 100 < n; ++w)
    {
        x += "<window name=\"W" + std::to_string(w) + "\" pos=\"0,0," + std::to_string(w + 1) + "\">";
        for (int i = w * 100; i < n && i < (w + 1) * 100; ++i)
        {
            const char* k = kinds[i % 8];
            x += std::string("<") + k + " name=\"c" + std::to_string(i) + "\" pos=\"0." +
                 std::to_string(i % 9) +
                 ",0,1\" model=\"m\" texture=\"t\" font=\"f\" class=\"c\" OnPress=\"Pass()\"/>";
        }
        x += "</window>";
    }
    return x + "</gui>";
}

bool Pass(void*, const char*)
{
    return true;
}

void BM_LoadDescription2000(benchmark::State& state)
{
    guitest::Harness h;
    h.AddStdModel("m");
    h.AddTexture("t");
    if (!h.Load("<gui/>"))
    {
        state.SkipWithError("modules did not start");
        return;
    }
    std::string xml = LargeDescription(2000);
    for (auto _ : state)
    {
        GUI.AddTrigger("Pass", Pass);
        bool ok = GUI.LoadFromText(xml.c_str(), StandardControlFactory);
        benchmark::DoNotOptimize(ok);
        state.PauseTiming();
        if (!ok || GUI.NumControls() != 2000) state.SkipWithError(GUI.error);
        GUI.Release();
        state.ResumeTiming();
    }
    state.counters["controls"] = 2000;
}
BENCHMARK(BM_LoadDescription2000)->Unit(benchmark::kMillisecond);

// The demo in a real window, set up once for the frame benchmarks.
struct Demo
{
    bool ok = false;
    std::string why;
    std::unique_ptr<guitest::Harness> h;
    Demo()
    {
        if (!std::getenv("DISPLAY"))
        {
            why = "no display (run under xvfb-run)";
            return;
        }
        host::InstallSdlServices();
        if (MacDisplay::Initialize() != 0 || MacDisplay::SetupDisplay(1024, 768) != 0 ||
            MacDisplay::SetMode(false, 1024, 768, 32, 0) != 1 ||
            !VIDEO.CreateGlWindow(MacDisplay::GetMainWindow(), vertex(2.6666665f, 2.0f, 100.0f)))
        {
            why = "no window or GL context";
            return;
        }
        VIDEO.ResizeWindow(1024, 768);
        VIDEO.SetVSync(false);
        h = std::make_unique<guitest::Harness>();
        guitest::AddDemoArt(*h);
        char exe[4096] = {};
        ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        std::string dir = n > 0 ? std::string(exe, (size_t)n) : std::string();
        dir = dir.substr(0, dir.rfind('/')); // <build>/bench
        std::string tools = dir.substr(0, dir.rfind('/')) + "/bin";
        std::string src = __FILE__; // <source>/bench/bench_gui.cpp
        src = src.substr(0, src.rfind('/'));
        std::string data = src + "/../tests/engine/data/gui_demo/";
        std::string font_why;
        guitest::AddDemoFonts(*h, tools, guitest::ReadWholeFile(data + "texts.xml"), font_why);
        h->Triggers({"DemoStart", "DemoOpen", "Play", "Quit"});
        if (!h->Load(guitest::ReadWholeFile(data + "gui.xml")))
        {
            why = h->Error();
            return;
        }
        h->Settle();
        h->Frame(12);
        guitest::SetDemoValues();
        ok = true;
    }
};

Demo& TheDemo()
{
    static Demo d;
    return d;
}

// One bare frame: clear, swap, wait for the GL.
void BareFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    MacDisplay::SwapContext(VIDEO.context);
    glFinish();
}

// One demo frame: the whole frame sequence, then wait for the GL.
void DemoFrame(guitest::Harness& h)
{
    h.Frame();
    glFinish();
}

void BM_BareClearSwapFrame(benchmark::State& state)
{
    Demo& d = TheDemo();
    if (!d.ok)
    {
        state.SkipWithError(d.why.c_str());
        return;
    }
    for (auto _ : state)
        BareFrame();
}
BENCHMARK(BM_BareClearSwapFrame)->Unit(benchmark::kMicrosecond);

void BM_DemoFrame1024x768(benchmark::State& state)
{
    Demo& d = TheDemo();
    if (!d.ok)
    {
        state.SkipWithError(d.why.c_str());
        return;
    }
    // The bare frame of this same run, for the ratio.
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i)
        BareFrame();
    double bare = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 100;
    auto t1 = std::chrono::steady_clock::now();
    int64_t frames = 0;
    for (auto _ : state)
    {
        DemoFrame(*d.h);
        ++frames;
    }
    double demo =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count() / (double)frames;
    state.counters["bare_frame_us"] = bare * 1e6;
    state.counters["ratio_to_bare"] = bare > 0 ? demo / bare : 0;
}
BENCHMARK(BM_DemoFrame1024x768)->Unit(benchmark::kMicrosecond);

} // namespace
