// The table of the game's sounds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Dsp.h"

namespace synth
{

// One sound: its file name (without ".ogg"), channels in the file, peak level and recipe.
struct SoundRecipe
{
    std::string file;             // file name without extension
    int channels;                 // 1 or 2
    double peak_db;               // normalised peak in dBFS
    std::function<Stereo()> make; // renders it
    bool loop = false;            // a seamless loop: kept at its exact length
    double max_seconds = 0;       // cut (with a short fade) to at most this long; 0 no limit
};

// Every sound of the game.
const std::vector<SoundRecipe>& SoundTable();

} // namespace synth
