// Short movies made at test time with the FFmpeg libraries: an optional picture track, then any
// number of sound tracks, in any container and codec the libraries write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sndtest
{

// One sound track to write: the encoder's name, its rate and channels, and 16-bit frames.
struct MovieTrack
{
    std::string codec;        // encoder name, e.g. "flac", "aac", "libvorbis", "pcm_s16le"
    int rate = 44100;         // sample rate
    int channels = 2;         // channel count
    std::vector<int16_t> pcm; // interleaved frames
};

// A movie: its container (a muxer name such as "matroska", "mp4", "ogg", "wav"), whether a picture
// track comes first, and its sound tracks in order.
struct MovieSpec
{
    std::string container = "matroska"; // muxer name
    bool picture = true;                // a small moving picture as the first track
    std::vector<MovieTrack> tracks;     // sound tracks
};

// Writes the movie to path; false with the libraries' reason.
bool MakeMovie(const std::string& path, const MovieSpec& spec, std::string* why);

// A sine of hz at amplitude amp (0..1) in every channel, `frames` frames long.
std::vector<int16_t> Sine(double hz, int frames, int channels, int rate, double amp = 0.5);

} // namespace sndtest
