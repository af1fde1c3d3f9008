// Reading .ani files into animated cursors and animating the selected one.
#include "platform/WinCursor.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/MacGameEngine.h"
#include "platform/Win32.h"
#include "platform/host/ColorCursor.h"
#include "platform/host/Host.h"

namespace
{

constexpr size_t kMaxFileSize = 1u << 20; // larger files are refused
constexpr size_t kIconSize = 766;         // one 16-colour 32x32 frame
// Each frame occupies 8 + 766 = 774 bytes, and the next one follows without a gap, so frame i
// starts i * 774 bytes after the "fram" tag.
constexpr size_t kIconStride = 774;       // "icon" tag + size + data

uint32_t gIconCounter = 0;   // names of frames
uint32_t gCursorCounter = 0; // handles of cursors

std::vector<std::unique_ptr<WinCursor>> sCursorList; // every loaded cursor, in load order
WinCursor* sCurrentCursor = nullptr;                 // the cursor being animated
// Zero means nothing is saved. While it is non-zero, SetWinCursor ignores selections and
// CursorTimerProc stops animating.
uint32_t sSavedWinCursor = 0;                        // remembered while the arrow is shown
uint32_t sCurrentHandle = 0xFFFFFFFFu;               // the selected handle
bool sShown = true;                                  // whether this module left the cursor shown
bool sTimerInstalled = false;                        // the animation timer runs
bool sSystemCursorShown = true;                      // UpdateOSCursor: the arrow is in force

// Builds the value byte by byte, low byte first, so neither the alignment of p nor the machine's
// byte order matters.
uint16_t U16(const unsigned char* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t U32(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
// Reads four bytes unconditionally, so callers check the remaining length first.
bool Tag(const unsigned char* p, const char* t)
{
    return std::memcmp(p, t, 4) == 0;
}

void ShowOsCursor(bool show)
{
    if (auto* c = host::Get().cursor) c->Show(show);
}
void ShowArrow()
{
    if (auto* c = host::Get().cursor) c->SetSystemCursor(0);
}

} // namespace

uint32_t TickCount()
{
    // Multiplying before dividing keeps fractions of a second: 50,000 microseconds give 3 ticks.
    // The 32-bit result wraps around, which Tick allows for.
    return uint32_t(Win32Microseconds() * 60 / 1000000);
}

// ---- WinIcon ----

WinIcon::WinIcon()
{
    char name[32];
    std::snprintf(name, sizeof name, "icon-%u", unsigned(++gIconCounter));
    mName = name;
}

// Every check comes before the frame is registered, and the members change only after Register
// succeeds, so a refused image leaves the object as it was.
bool WinIcon::Load(const unsigned char* data, size_t size)
{
    // The first 22 bytes are a 6-byte file header and one 16-byte directory entry.
    if (!data || size < 22) return false;
    const uint16_t type = U16(data + 2);
    if (U16(data) != 0 || (type != 1 && type != 2) || U16(data + 4) != 1) return false;
    if (data[6] != 32 || data[7] != 32 || data[8] != 0) return false;
    int hx = 0, hy = 0;
    // Only type 2 (cursor) keeps a hot spot in these fields; a type 1 icon uses 0, 0.
    if (type == 2)
    {
        hx = U16(data + 10);
        hy = U16(data + 12);
        // A hot spot outside the 32x32 image falls back to the corner.
        if (hx >= 32) hx = 0;
        if (hy >= 32) hy = 0;
    }
    const size_t image = U32(data + 18);
    // The offset is tested against size first, because the unsigned size - image would otherwise
    // wrap to a huge number.
    if (image > size || size - image < 40) return false;
    const unsigned char* bih = data + image;
    if (U32(bih) != 40) return false;
    const unsigned bits = U16(bih + 14);
    if (bits != 1 && bits != 4 && bits != 8) return false;
    const size_t paletteEntries = size_t(1) << bits;
    // Rows are padded to whole 4-byte units: 4 bytes at 1 bit per pixel, 16 at 4 bits and 32 at 8
    // bits.
    const size_t rowBytes = (32 * bits + 31) / 32 * 4;
    // Header, palette, colour rows, then 32 mask rows of 4 bytes. At 4 bits that is 40 + 64 + 512
    // + 128 = 744, which with the 22 bytes in front makes exactly kIconSize. An 8-bit image needs
    // 2216, so it can never fit in a frame read by ReadCursor.
    const size_t need = 40 + 4 * paletteEntries + 32 * rowBytes + 128;
    if (size - image < need) return false;
    const unsigned char* palette = bih + 40;
    const unsigned char* rows = palette + 4 * paletteEntries;
    const unsigned char* mask = rows + 32 * rowBytes;

    std::vector<uint32_t> pixels(1024);
    for (int fileRow = 0; fileRow < 32; ++fileRow)
    {
        const int y = 31 - fileRow; // rows are stored bottom first
        const unsigned char* row = rows + fileRow * rowBytes;
        const unsigned char* mrow = mask + fileRow * 4;
        for (int x = 0; x < 32; ++x)
        {
            unsigned index;
            // The leftmost pixel sits in the highest bits: at 1 bit, x = 9 is bit 6 of byte 1; at
            // 4 bits, even x takes the upper half of the byte.
            if (bits == 1)
                index = (row[x >> 3] >> (7 - (x & 7))) & 1;
            else if (bits == 4)
                index = (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
            else
                index = row[x];
            const unsigned char* c = palette + 4 * index; // blue, green, red, reserved
            const bool transparent = (mrow[x >> 3] >> (7 - (x & 7))) & 1;
            // Packs alpha, red, green, blue from the top byte down. A set mask bit gives 0,
            // dropping the palette colour as well.
            pixels[size_t(y) * 32 + size_t(x)] =
                transparent ? 0u : (0xFF000000u | (uint32_t(c[2]) << 16) | (uint32_t(c[1]) << 8) | c[0]);
        }
    }
    if (!host::ColorCursors().Register(mName, pixels.data(), hx, hy)) return false;
    mHotX = hx;
    mHotY = hy;
    mPixels = std::move(pixels);
    return true;
}

void WinIcon::Set() const
{
    host::ColorCursors().SetNamed(mName);
}

// ---- WinCursor ----

WinCursor::WinCursor() : mHandle(++gCursorCounter) {}

bool WinCursor::Load(const char* path)
{
    if (!path) return false;
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::vector<unsigned char> data;
    unsigned char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
    {
        // Tested before the block is appended, so the buffer never grows beyond the limit.
        if (data.size() + n > kMaxFileSize)
        {
            std::fclose(f);
            return false;
        }
        data.insert(data.end(), buf, buf + n);
    }
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError) return false;
    return ReadCursor(data.data(), data.size());
}

// Walks the chunks in one flat loop, with pos always at the next tag. On failure the frames,
// rates, sequence and both counts are emptied; on success every step has a rate and a valid frame
// number.
bool WinCursor::ReadCursor(const unsigned char* data, size_t len)
{
    mFrames.clear();
    mRates.clear();
    mSequence.clear();
    mFrameCount = mStepCount = 0;
    bool haveHeader = false;
    auto fail = [this]
    {
        mFrames.clear();
        mRates.clear();
        mSequence.clear();
        mFrameCount = mStepCount = 0;
        return false;
    };
    if (!data || len < 8 || len > kMaxFileSize || !Tag(data, "RIFF")) return fail();
    // The walk ends at the start plus the RIFF size, and never past the data.
    const size_t end = std::min<size_t>(U32(data + 4), len);
    size_t pos = 8;
    // Since end never exceeds len, pos < end also keeps the unsigned len - pos below from
    // wrapping.
    while (pos < end)
    {
        if (len - pos < 4) return fail();
        const unsigned char* p = data + pos;
        // These are type names inside a RIFF or LIST chunk and carry no size of their own, so only
        // the tag is skipped.
        if (Tag(p, "ACON") || Tag(p, "INFO"))
        {
            pos += 4;
            continue;
        }
        if (len - pos < 8) return fail();
        const size_t size = U32(p + 4);
        if (Tag(p, "LIST"))
        {
            // Only the LIST header is skipped; its contents are then read by this same loop.
            pos += 8;
        }
        else if (Tag(p, "IART") || Tag(p, "INAM"))
        {
            // Chunk data is padded to an even length: a size of 5 takes 6 bytes, so pos moves on
            // by 14.
            const size_t padded = size + (size & 1);
            if (padded > len - pos - 8) return fail();
            pos += 8 + padded;
        }
        else if (Tag(p, "anih"))
        {
            if (size != 36 || len - pos - 8 < 36) return fail();
            const unsigned char* h = p + 8;
            mHeaderSize = U32(h);
            mFrameCount = U32(h + 4);
            mStepCount = U32(h + 8);
            mWidth = U32(h + 12);
            mHeight = U32(h + 16);
            mBitCount = U32(h + 20);
            mPlanes = U32(h + 24);
            mDisplayRate = U32(h + 28);
            mFlags = U32(h + 32);
            if (mHeaderSize != 36 || (mFlags & 1) == 0) return fail();
            // Counts that cannot fit in the file are refused before anything is allocated.
            if (mFrameCount > len / kIconStride || mStepCount > len / 4) return fail();
            // Defaults for files without "rate" or "seq " chunks: one common rate, and frames in
            // order when there is one per step. Those chunks overwrite the values, so they take
            // effect only after the header.
            mRates.assign(mStepCount, mDisplayRate);
            mSequence.resize(mStepCount);
            for (uint32_t i = 0; i < mStepCount; ++i)
                mSequence[i] = mFrameCount == mStepCount ? i : 0;
            haveHeader = true;
            pos += 8 + 36;
        }
        else if (Tag(p, "rate") || Tag(p, "seq "))
        {
            if (size < size_t(4) * mStepCount || size > len - pos - 8) return fail();
            std::vector<uint32_t>& out = Tag(p, "rate") ? mRates : mSequence;
            out.resize(mStepCount);
            for (uint32_t i = 0; i < mStepCount; ++i)
                out[i] = U32(p + 8 + 4 * size_t(i));
            pos += 8 + size + (size & 1);
        }
        else if (Tag(p, "fram"))
        {
            if (!haveHeader) return fail();
            pos += 4;
            // This one check covers all the frame reads in the loop below.
            if (size_t(mFrameCount) * kIconStride > len - pos) return fail();
            mFrames.clear();
            mFrames.reserve(mFrameCount);
            for (uint32_t i = 0; i < mFrameCount; ++i)
            {
                const unsigned char* c = data + pos + size_t(i) * kIconStride;
                if (!Tag(c, "icon") || U32(c + 4) != kIconSize) return fail();
                WinIcon icon;
                if (!icon.Load(c + 8, kIconSize)) return fail();
                mFrames.push_back(std::move(icon));
            }
            pos += size_t(mFrameCount) * kIconStride;
        }
        else
        {
            return fail();
        }
    }
    // Every step must show a frame that exists, and there must be a step to show.
    if (mFrameCount == 0 || mFrames.size() != mFrameCount || mStepCount == 0) return fail();
    // Set and Tick index mFrames through mSequence without a check and rely on this one.
    for (uint32_t s : mSequence)
        if (s >= mFrameCount) return fail();
    return true;
}

// Needs a cursor that loaded successfully, since mRates and mSequence must not be empty.
void WinCursor::Set()
{
    mStep = 0;
    mDueTick = TickCount() + mRates[0];
    mChanged = 1;
    mFrames[mSequence[0]].Set();
    sCurrentCursor = this;
}

void WinCursor::Tick()
{
    // A single-frame cursor gets one more Set when its first rate runs out; that clears mChanged,
    // and later ticks return here.
    if (mFrames.size() < 2 && !mChanged) return;
    const uint32_t now = TickCount();
    // The signed difference survives the counter's wrap: with now 0xFFFFFFFE and due 5 it is -7,
    // so not due yet.
    if (int32_t(now - mDueTick) < 0) return;
    mStep = mStep + 1 >= mStepCount ? 0 : mStep + 1;
    // Counted from now rather than from the old due time, so a late tick delays the animation
    // instead of rushing through missed steps.
    mDueTick = now + mRates[mStep];
    mFrames[mSequence[mStep]].Set();
    mChanged = 0;
}

// ---- the cursor list and selection ----

uint32_t LoadCursorFromFileA(const char* path)
{
    if (!path) return 0;
    char cleaned[MacFiles::PATH_SIZE];
    if (!MacFiles::CleanPathTo(path, cleaned, sizeof cleaned)) return 0;
    std::string key = cleaned;
    // The lower-cased path is the list key, so the same file in another letter case returns the
    // existing handle. The cast matters because tolower must not get a negative value.
    for (char& ch : key)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    if (key.find(".ani") == std::string::npos) return 0;
    for (const auto& c : sCursorList)
        if (c->GetName() == key) return c->GetHandle();
    auto cursor = std::make_unique<WinCursor>();
    cursor->SetName(key);
    // The file is opened under its own spelling: only the name is lower-cased.
    if (!cursor->Load(cleaned)) return 0;
    // Read before the move, which leaves cursor null.
    const uint32_t handle = cursor->GetHandle();
    sCursorList.push_back(std::move(cursor));
    return handle;
}

uint32_t SetWinCursor(uint32_t handle)
{
    if (handle == sCurrentHandle) return handle;
    // While the arrow is in force a new selection is dropped, not queued, and the caller gets its
    // own handle back.
    if (sSavedWinCursor != 0) return handle;
    const uint32_t previous = sCurrentHandle;
    sCurrentHandle = handle;
    if (handle != 0)
    {
        WinCursor* found = nullptr;
        for (const auto& c : sCursorList)
            if (c->GetHandle() == handle) found = c.get();
        if (found)
        {
            found->Set();
        }
        else
        {
            // Nothing animates over the arrow.
            sCurrentCursor = nullptr;
            ShowArrow();
        }
        if (!sShown)
        {
            ShowOsCursor(true);
            sShown = true;
        }
        if (!sTimerInstalled)
        {
            sTimerInstalled = true;
            CursorTimerProc(); // the timer fires at once, then every 1/60 s
        }
    }
    else if (sShown)
    {
        ShowOsCursor(false);
        sShown = false;
    }
    return previous;
}

void SwitchToMacCursor()
{
    if (sSavedWinCursor != 0) return;
    // SetWinCursor runs while the saved value is still 0, so it is not blocked. With cursor 3
    // selected it shows the arrow and returns 3, which is then saved.
    sSavedWinCursor = SetWinCursor(0xFFFFFFFFu);
}

void SwitchToWinCursor()
{
    const uint32_t saved = sSavedWinCursor;
    // Cleared before the call, or SetWinCursor would return early and the arrow would stay.
    sSavedWinCursor = 0;
    if (saved != 0) SetWinCursor(saved);
}

void CursorTimerProc()
{
    if (sCurrentCursor && sSavedWinCursor == 0) sCurrentCursor->Tick();
}

bool CursorTimerInstalled()
{
    return sTimerInstalled;
}

const WinCursor* CurrentWinCursor()
{
    return sCurrentCursor;
}

void ResetWinCursorsForTests()
{
    // This destroys the cursors, so sCurrentCursor must be reset with it. The handle counter runs
    // on, so old handles are not reused.
    sCursorList.clear();
    sCurrentCursor = nullptr;
    sSavedWinCursor = 0;
    sCurrentHandle = 0xFFFFFFFFu;
    sShown = true;
    sTimerInstalled = false;
    sSystemCursorShown = true;
}

// Acts only when the pointer crosses the window's edge; repeated calls on the same side change
// nothing.
void CMacGameEngine::UpdateOSCursor(Point where)
{
    auto* display = host::Get().display;
    if (!display || !display->HasWindow()) return;
    const MacRect r = display->WindowFrame();
    // Right and bottom are exclusive: with left 100 and right 740, 739 is inside and 740 is not.
    const bool inside = where.h >= r.left && where.h < r.right && where.v >= r.top && where.v < r.bottom;
    if (inside && sSystemCursorShown)
    {
        SwitchToWinCursor();
        sSystemCursorShown = false;
    }
    else if (!inside && !sSystemCursorShown)
    {
        SwitchToMacCursor();
        sSystemCursorShown = true;
    }
}
