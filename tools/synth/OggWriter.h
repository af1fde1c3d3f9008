// Writes float PCM to an Ogg Vorbis file with libvorbisenc.
#pragma once

#include <string>
#include <vector>

// Encodes `channels`-channel interleaved samples (-1..1) at `rate` with VBR quality q (-0.1..1).
// False, with a reason in *why, when the encoder or the file fails.
bool WriteOggVorbis(const std::string& path, const std::vector<float>& interleaved, int channels, int rate,
                    float quality, std::string* why);
