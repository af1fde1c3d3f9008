// Writing 8-bit RGB/RGBA PNG files (shared by the font baker and the texture helper).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pngout
{

// Writes w x h pixels of channels (3 or 4) bytes each, rows top first, atomically (temp + rename).
bool Write(const std::string& path, unsigned w, unsigned h, int channels, const std::vector<uint8_t>& pixels,
           std::string& err);
// Reads any PNG as 8-bit RGBA (palette, grey, 16-bit and interlaced are converted).
bool ReadRGBA(const std::string& path, unsigned& w, unsigned& h, std::vector<uint8_t>& pixels,
              std::string& err);
// True when v is a power of two (1 included).
inline bool IsPow2(unsigned v)
{
    return v && !(v & (v - 1));
}
// Smallest power of two not below v.
inline unsigned Pow2(unsigned v)
{
    unsigned p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

} // namespace pngout
