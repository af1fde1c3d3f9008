// Shared helpers of the sound tests: temporary folders with a start-up file, generated Ogg
// Vorbis files, the manual output device, a Goertzel filter and an open-descriptor count.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "sound/PcmOut.h"

namespace sndtest
{

// A temporary folder removed at destruction.
struct TempDir
{
    TempDir();
    ~TempDir();
    // path + "/" + name.
    std::string file(const std::string& name) const { return path + "/" + name; }
    std::string path; // the folder
};

// Writes a sine of hz (amplitude amp) of `frames` frames to an Ogg Vorbis file.
bool WriteTone(const std::string& path, double hz, long frames, int channels, int rate, float amp = 0.5f);
// Writes arbitrary float samples (interleaved) to an Ogg Vorbis file.
bool WriteOgg(const std::string& path, const std::vector<float>& interleaved, int channels, int rate);
// Writes bytes to a file.
bool WriteBytes(const std::string& path, const std::string& bytes);
// Reads a whole file.
std::string ReadBytes(const std::string& path);

// Initialises the file system from a start-up text whose files are (label, absolute path).
bool InitFiles(const std::vector<std::pair<std::string, std::string>>& files);

// Routes the mixer to a manual device and makes sure the next voice request builds a new mixer.
void UseManualDevice();
// The manual device the current mixer plays on (null before the mixer exists).
pcm_out::ManualDevice* Device();
// Pumps `frames` frames through the mixer; returns them interleaved when capture is set.
std::vector<float> Pump(int frames);
// Ends the mixer (stops the device, joins the worker, frees the voices) and removes the seam.
void EndMixer();

// Goertzel power of frequency hz in channel `ch` of interleaved stereo, normalised to 0..~1.
double Goertzel(const std::vector<float>& stereo, size_t first_frame, size_t frames, int ch, double hz,
                int rate = 44100);
// Largest absolute sample in a range of interleaved stereo frames.
float PeakOf(const std::vector<float>& stereo, size_t first_frame, size_t frames);
// Open file descriptors of this process.
int CountOpenFds();

} // namespace sndtest
