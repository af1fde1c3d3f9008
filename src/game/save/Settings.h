// The ten user settings, stored raw as the 40-byte settings file "Quandrix.set".
#pragma once

#include "engine/Types.h"

class cFile;
class tSaveSink;
class tSaveSource;

// Number of settings.
#define SETTINGS_COUNT 10
// Size of the settings file.
#define SETTINGS_FILE_SIZE 40

// Setting indexes.
enum eSetting
{
    SETTING_SOUND_VOLUME = 0,  // sound-effect volume, 0.0 to 1.0
    SETTING_MUSIC_VOLUME,      // music volume, 0.0 to 1.0
    SETTING_FULLSCREEN,        // 1.0 full screen, 0.0 windowed
    SETTING_WIDTH,             // width in pixels
    SETTING_HEIGHT,            // height in pixels
    SETTING_DEPTH,             // colour depth in bits per pixel
    SETTING_REFRESH,           // refresh rate in Hz
    SETTING_VSYNC,             // vertical sync: 0.0 off, else on
    SETTING_RESOLUTION_SLIDER, // resolution slider position, 0.0 to 1.0
    SETTING_REFRESH_SLIDER     // refresh-rate slider position, 0.0 to 1.0
};

// The user settings as floats by index.
class tSettings
{
  public:
    // Ten settings, all 0.0 (the game's record gets the defaults when the settings file is read).
    tSettings();

    // Setting i (0 to 9, not checked).
    float Get(int i) const { return values[(uint32_t)i]; }
    // Stores setting i (0 to 9, not checked).
    void Set(int i, float v) { values[(uint32_t)i] = v; }

    // Reads the ten values from a file open for reading. With fewer than 40 bytes the defaults go
    // into settings 0 to 8 (9 keeps its value) and the result is false. A value that is not finite, or
    // that cannot become the integer it is used as (a negative or huge size, say), takes its default.
    bool LoadSettings(cFile* file);
    // The same from any byte source.
    bool LoadSettings(tSaveSource& in);
    // Writes the ten values (40 bytes) to a file open for writing; true when all were written.
    bool SaveSettings(cFile* file) const;
    // The same into any byte sink.
    bool SaveSettings(tSaveSink& out) const;
    // Writes the defaults into settings 0 to 8.
    void SetDefaults();
    // Sets the display mode from settings 2 to 6 and resizes the video window to the real size;
    // false (nothing else changed) when the display refused the mode.
    bool ApplyVideoSettings();

    // The default of setting i (setting 9: 0.0).
    static float Default(int i);
    // True when v is an acceptable stored value of setting i.
    static bool IsUsable(int i, float v);

  private:
    array<float> values; // the ten settings
};
