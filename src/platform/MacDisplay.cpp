// Display modes, the game window and the screen context over the host's display back end.
#include "platform/MacDisplay.h"

#include <climits>

#include "platform/MacDebug.h"
#include "platform/MacResources.h"

namespace
{

// Runs one game window and one GL context through the host's display back end, with window mode,
// swap count and current context kept in the variables below. Initialize must succeed first, then
// SetupDisplay creates the window that SetMode and CreateScreenContext require. SetMode either
// enters a mode picked by ChooseDisplayMode or sizes the window, then has it shown and painted
// black. SwapContext presents frames and counts them, and the parity of that count decides whether
// Sync swaps once more.
bool sInitialized = false;                  // Initialize ran
bool sInWindowMode = true;                  // false while full screen
bool sEverShown = false;                    // the window has been shown once
host::DisplayMode sSavedMode;               // desktop mode at Initialize
OpaqueContextRef* sScreenContext = nullptr; // the current screen context
uint32_t sSwapCount = 0;                    // swaps so far
int sWindowHandle = 0;                      // the stable window handle's target

host::DisplayBackend* Backend()
{
    return host::Get().display;
}

bool HaveWindow()
{
    return Backend() && Backend()->HasWindow();
}

// Moves the window so it is centred on the area available for windows (or the display bounds).
void CenterWindowOnDisplay()
{
    host::DisplayBackend* d = Backend();
    MacRect target{0, 0, 0, 0};
    if (sInWindowMode) target = d->UsableBounds();
    // Equal edges mean full screen or a back end without a usable area; both fall back to the
    // whole desktop.
    if (target.left == target.right)
    {
        const host::DisplayMode m = d->DesktopMode();
        target = MacRect{0, 0, int16_t(m.h), int16_t(m.w)};
    }
    const MacRect f = d->WindowFrame();
    const int ww = f.right - f.left, wh = f.bottom - f.top;
    // Half of the spare room goes before the window: an area from 100 to 1100 and a window 800
    // wide give 100 + (1000 - 800) / 2 = 200. A window larger than the area overhangs both sides.
    d->MoveWindow(target.left + ((target.right - target.left) - ww) / 2,
                  target.top + ((target.bottom - target.top) - wh) / 2);
}

// Paints black and shows the window when it is not shown yet.
void PaintAndShow()
{
    host::DisplayBackend* d = Backend();
    if (!d->IsWindowShown()) d->ShowWindow(true);
    sEverShown = true;
    d->ClearBlack();
    if (sScreenContext) d->MakeCurrent();
}

} // namespace

OpaqueContextRef::~OpaqueContextRef()
{
    // Still false when CreateScreenContext failed, so deleting that record leaves the back end
    // alone.
    if (!context) return;
    // Must come before DestroyContext, because Sync finishes pending drawing and may swap.
    Sync();
    if (Backend()) Backend()->DestroyContext();
    drawable = nullptr;
    context = false;
}

void OpaqueContextRef::Sync()
{
    host::DisplayBackend* d = Backend();
    if (!d || !context) return;
    d->Finish();
    // An odd count such as 7 causes one more swap and becomes 8; an even count stays.
    if ((sSwapCount & 1u) && swapOnSync)
    {
        d->Swap();
        ++sSwapCount;
    }
}

namespace MacDisplay
{

std::optional<host::DisplayMode> ChooseDisplayMode(const std::vector<host::DisplayMode>& modes, int width,
                                                   int height, int bitsPerPixel, int refreshHz)
{
    const host::DisplayMode* best = nullptr;
    // Better: exact rate when one is asked for, then the requested depth, then deeper, then faster.
    auto score = [&](const host::DisplayMode& m)
    {
        // The weights are spaced so that a lower criterion cannot outweigh a higher one for
        // ordinary modes. Asked for 32 bits at 75 Hz, a 16-bit mode at 75 Hz scores 2^40 + 16 *
        // 65536 + 75 and beats a 32-bit mode at 60 Hz with 2^32 + 32 * 65536 + 60.
        long s = 0;
        if (refreshHz != 0 && m.hz == refreshHz) s += 1L << 40;
        if (m.bpp == bitsPerPixel) s += 1L << 32;
        s += long(m.bpp) << 16;
        s += m.hz;
        return s;
    };
    for (const host::DisplayMode& m : modes)
    {
        if (m.w != width || m.h != height) continue;
        // The strict comparison keeps the earlier of two equal modes.
        if (!best || score(m) > score(*best)) best = &m;
    }
    if (!best) return std::nullopt;
    return *best;
}

OSStatus Initialize()
{
    host::DisplayBackend* d = Backend();
    if (!d) return paramErr;
    if (const OSStatus s = d->Init(); s != noErr) return s;
    sSavedMode = d->DesktopMode();
    sInitialized = true;
    sInWindowMode = true;
    return noErr;
}

OSStatus SetupDisplay(int width, int height)
{
    if (!sInitialized) return paramErr;
    // Window edges are handled as 16-bit values, which sets the upper limit.
    if (width < 1 || height < 1 || width > 32767 || height > 32767) return paramErr;
    const char* title = MacResources::GetProductFamily();
    if (const OSStatus s = Backend()->CreateWindow(width, height, title ? title : ""); s != noErr) return s;
    sInWindowMode = true;
    CenterWindowOnDisplay();
    return noErr;
}

// A refused full-screen request leaves the current mode flag alone and returns 0, even when the
// first-start window was put up, so 0 does not mean that nothing is visible.
int SetMode(bool fullscreen, int width, int height, int bitsPerPixel, int refreshHz)
{
    if (!sInitialized || !HaveWindow()) return 0;
    host::DisplayBackend* d = Backend();
    if (width < 1 || height < 1 || width > 32767 || height > 32767) return 0;
    if (fullscreen)
    {
        std::optional<host::DisplayMode> m =
            ChooseDisplayMode(d->Modes(), width, height, bitsPerPixel, refreshHz);
        if (!m || !d->EnterFullscreen(*m))
        {
            MacDebug::dprintf("Display: no %dx%d mode\n", width, height);
            if (!sEverShown)
            {
                // A first start asking for a mode this display lacks: show a window of that size instead.
                d->SetWindowSize(width, height);
                CenterWindowOnDisplay();
                PaintAndShow();
            }
            return 0;
        }
        sInWindowMode = false;
    }
    else
    {
        // Full screen is left and the flag set before centring, because CenterWindowOnDisplay asks
        // for the usable area only in window mode.
        if (!sInWindowMode) d->LeaveFullscreen();
        sInWindowMode = true;
        d->SetWindowSize(width, height);
        CenterWindowOnDisplay();
    }
    PaintAndShow();
    return 1;
}

// Tries ever weaker requests, and each retry on r keeps the cuts made before it. The incoming
// value of auxBuffers is ignored; it comes back false once that buffer had to be dropped.
OpaqueContextRef* CreateScreenContext(int depthBits, bool stencil, int fsaaSamples, int, int swapFlag,
                                      bool& auxBuffers)
{
    host::DisplayBackend* d = Backend();
    if (!d || !HaveWindow()) return nullptr;
    host::PixelRequest r;
    r.depth = depthBits == 0 ? 32 : depthBits;
    r.stencil = 0;
    if (stencil)
    {
        // Makes room for the stencil bits, and so the 16-bit depth retry below does not apply.
        if (r.depth == 32) r.depth = 24;
        r.stencil = 8;
    }
    r.samples = fsaaSamples;
    r.aux = auxBuffers = true;
    r.device = true;
    auto* ctx = new OpaqueContextRef;
    bool ok = d->CreateContext(r);
    if (!ok && r.depth == 32)
    {
        MacDebug::dprintf("%s\n", "Display: downgrade z-buffer");
        r.depth = 16;
        ok = d->CreateContext(r);
    }
    if (!ok && r.samples > 1)
    {
        MacDebug::dprintf("%s\n", "Display: turn off fsaa");
        r.samples = 0;
        ok = d->CreateContext(r);
    }
    if (!ok && auxBuffers)
    {
        MacDebug::dprintf("%s\n", "Display: disable aux-buffer");
        r.aux = auxBuffers = false;
        ok = d->CreateContext(r);
    }
    if (!ok)
    {
        MacDebug::dprintf("%s\n", "Display: no device");
        r.device = false;
        ok = d->CreateContext(r);
    }
    if (!ok)
    {
        MacDebug::dprintf("%s\n", "Display: all renderers");
        // Starts from the defaults of PixelRequest instead of r, so the caller's stencil and
        // sample wishes are not carried over.
        host::PixelRequest last;
        last.depth = 0;
        last.device = false;
        last.allRenderers = true;
        ok = d->CreateContext(last);
    }
    if (!ok)
    {
        delete ctx;
        return nullptr;
    }
    ctx->context = true;
    // INT_MIN has the bit pattern 0x80000000; other values, 0 included, turn vertical sync on.
    d->SetSwapInterval(swapFlag == INT_MIN ? 0 : 1);
    ctx->drawable = GetMainPort();
    ctx->swapOnSync = true;
    ctx->rendererID = 0;
    sScreenContext = ctx;
    d->MakeCurrent();
    return ctx;
}

void ReleaseContext(OpaqueContextRef*& context)
{
    if (!context) return;
    if (context == sScreenContext) sScreenContext = nullptr;
    delete context;
    context = nullptr;
}

bool SwapContext(OpaqueContextRef* context)
{
    if (!context || !context->context || !Backend()) return false;
    const bool ok = Backend()->Swap();
    // Counted even when the back end reports failure, so the parity follows attempts, not
    // successes.
    ++sSwapCount;
    return ok;
}

void SetSwapInterval(OpaqueContextRef* context, int interval)
{
    if (!context || !context->context || !Backend()) return;
    Backend()->SetSwapInterval(interval ? 1 : 0);
}

void SetCurrentContext(OpaqueContextRef* context)
{
    if (context && context->context && Backend()) Backend()->MakeCurrent();
}

void UpdateScreenContext() {}

void ReleaseDisplay()
{
    if (!sInitialized || !Backend()) return;
    if (sScreenContext) ReleaseContext(sScreenContext);
    if (!sInWindowMode && HaveWindow()) Backend()->LeaveFullscreen();
    sInWindowMode = true;
    Backend()->DestroyWindow();
}

bool IsFullscreen()
{
    // Full screen without a context gives false here while InWindowMode is false too, so the two
    // are not opposites.
    return !sInWindowMode && sScreenContext != nullptr;
}

bool InWindowMode()
{
    return sInitialized ? sInWindowMode : true;
}

void* GetMainWindow()
{
    return HaveWindow() ? &sWindowHandle : nullptr;
}

void* GetMainPort()
{
    return GetMainWindow();
}

void GlobalToLocal(Point& p)
{
    if (!HaveWindow()) return;
    const MacRect f = Backend()->WindowFrame();
    p.h = int16_t(p.h - f.left);
    p.v = int16_t(p.v - f.top);
}

bool PointInWindow(Point p)
{
    if (!HaveWindow()) return false;
    const MacRect f = Backend()->WindowFrame();
    // The right and bottom edges are outside: a window 640 wide holds h from 0 to 639.
    return p.h >= 0 && p.v >= 0 && p.h < f.right - f.left && p.v < f.bottom - f.top;
}

void GetCurrentDimensions(int& width, int& height)
{
    if (HaveWindow())
    {
        const MacRect f = Backend()->WindowFrame();
        width = f.right - f.left;
        height = f.bottom - f.top;
        return;
    }
    const host::DisplayMode m = Backend() ? Backend()->DesktopMode() : host::DisplayMode{};
    width = m.w;
    height = m.h;
}

OpaqueContextRef* GetScreenContext()
{
    return sScreenContext;
}

uint32_t GetSwapCount()
{
    return sSwapCount;
}

// Clears the variables without calling the back end, so an existing window or context outlives
// this call.
void ResetForTests()
{
    sInitialized = false;
    sInWindowMode = true;
    sEverShown = false;
    sSavedMode = {};
    sScreenContext = nullptr;
    sSwapCount = 0;
}

} // namespace MacDisplay
