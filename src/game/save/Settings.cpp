// The user settings and their file form.
#include "game/save/Settings.h"

#include <cmath>

#include "engine/Video.h"
#include "game/save/File.h"
#include "game/save/SaveFile.h"
#include "platform/MacDisplay.h"

namespace
{
// Defaults of settings 0 to 9.
const float kDefaults[SETTINGS_COUNT] = {0.5f, 0.5f, 1.0f, 800.0f, 600.0f, 32.0f, 60.0f, 1.0f, 0.5f, 0.0f};
} // namespace

tSettings::tSettings()
{
    values.New(SETTINGS_COUNT);
}

float tSettings::Default(int i)
{
    // An index outside the table gives 0.0 instead of reading past its end.
    return i >= 0 && i < SETTINGS_COUNT ? kDefaults[i] : 0.0f;
}

bool tSettings::IsUsable(int i, float v)
{
    // Must come before the switch: the default case accepts everything, so a NaN volume or slider
    // value would otherwise pass.
    if (!std::isfinite(v)) return false;
    switch (i)
    {
    case SETTING_FULLSCREEN: // truncated to an integer whose low byte is the flag
        // Both bounds are exclusive; 2147483648.0 is one more than the largest 32-bit integer.
        return v > -2147483648.0f && v < 2147483648.0f;
    case SETTING_WIDTH:
    case SETTING_HEIGHT:
        return v >= 1.0f && v <= 65536.0f;
    case SETTING_DEPTH:
        return v >= 1.0f && v <= 128.0f;
    case SETTING_REFRESH:
        return v >= 0.0f && v <= 100000.0f;
    default:
        return true;
    }
}

void tSettings::SetDefaults()
{
    for (int i = 0; i < SETTINGS_COUNT - 1; ++i)
        values[(uint32_t)i] = kDefaults[i];
}

bool tSettings::LoadSettings(cFile* file)
{
    if (!file || file->Mode() != 1)
    {
        SetDefaults();
        return false;
    }
    tFileSource in(file);
    return LoadSettings(in);
}

bool tSettings::LoadSettings(tSaveSource& in)
{
    // Values collect here first, so a short source never leaves a mix of old and new settings: if
    // the tenth read fails, the nine already read are dropped.
    float read[SETTINGS_COUNT];
    for (int i = 0; i < SETTINGS_COUNT; ++i)
    {
        if (!GetF32(in, read[i]))
        {
            SetDefaults();
            return false;
        }
    }
    // Each value is judged alone: a stored width of 0 becomes 800 while a height of 768 beside it
    // is kept. Setting 9 can be replaced here too, unlike in SetDefaults.
    for (int i = 0; i < SETTINGS_COUNT; ++i)
        values[(uint32_t)i] = IsUsable(i, read[i]) ? read[i] : kDefaults[i];
    return true;
}

bool tSettings::SaveSettings(cFile* file) const
{
    if (!file || file->Mode() != 2) return false;
    tFileSink out(file);
    return SaveSettings(out);
}

bool tSettings::SaveSettings(tSaveSink& out) const
{
    // Stops at the first failed write; the values before it have already gone to the sink.
    for (int i = 0; i < SETTINGS_COUNT; ++i)
        if (!PutF32(out, values[(uint32_t)i])) return false;
    return true;
}

bool tSettings::ApplyVideoSettings()
{
    // Only the low byte counts: 1.0 gives full screen, 256.0 has a low byte of 0 and gives
    // windowed.
    bool full = (uint8_t)ClampToInt32(Get(SETTING_FULLSCREEN)) != 0;
    if (!MacDisplay::SetMode(full, ClampToInt32(Get(SETTING_WIDTH)), ClampToInt32(Get(SETTING_HEIGHT)),
                             ClampToInt32(Get(SETTING_DEPTH)), ClampToInt32(Get(SETTING_REFRESH))))
        return false;
    int w = 0, h = 0;
    // Asked after the mode change, so the window follows the size the display reports, not the
    // stored width and height.
    MacDisplay::GetCurrentDimensions(w, h);
    VIDEO.ResizeWindow(w, h);
    return true;
}
