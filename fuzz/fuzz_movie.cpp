// Fuzz target: the movie reader over arbitrary bytes held in memory; a track it gives must be playable.
#include <cstdint>
#include <cstdlib>

#include "sound/MovieSound.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MovieSoundTrack track;
    std::string why;
    if (ReadMovieSoundTrackFromMemory(data, size, &track, &why))
    {
        if (track.bits != 16 || (track.channels != 1 && track.channels != 2)) std::abort();
        if (track.pcm.size() % static_cast<size_t>(track.channels) != 0) std::abort();
        const uint32_t rate = track.rate_fixed >> 16;
        if (rate == 0 || rate > 65535 || (track.rate_fixed & 0xFFFFu) != 0) std::abort();
    }
    else if (why.empty())
    {
        std::abort(); // a refusal always says why
    }
    return 0;
}
