// Byte writers for character element files, and small ready-made elements, for the character tests.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "characters/CharSys.h"

namespace chtest
{

// Little-endian byte buffer with element writers.
struct Bytes
{
    std::vector<unsigned char> b;
    Bytes& raw(const void* p, size_t n);
    Bytes& u8(uint8_t v) { return raw(&v, 1); }
    Bytes& u16(uint16_t v) { return raw(&v, 2); }
    Bytes& u32(uint32_t v) { return raw(&v, 4); }
    Bytes& f32(float v) { return raw(&v, 4); }
    Bytes& str(const std::string& s) { return raw(s.data(), s.size()); }
    // Tag padded with spaces to 16 bytes, then the name.
    Bytes& header(const std::string& tag, const std::string& name);
    Bytes& append(const Bytes& o) { return raw(o.b.data(), o.b.size()); }
    size_t size() const { return b.size(); }
};

// A skeleton of n bones along x (bone i at (i, 0, 0)), identity rotations, no lists.
Bytes Skeleton(const std::string& name, uint16_t bones);
// An animation with tracks for bones 0..T-1 (or the given bones) and F frames; key k of track t is
// position (t, k, 0) with identity rotation.
Bytes Animation(const std::string& name, float duration, uint16_t tracks, uint16_t frames,
                const std::vector<uint16_t>& bones = {});
// A skin of one triangle per vertex triple, flags 5, every vertex linked to bone (v % bones).
Bytes Skin(const std::string& name, uint32_t vertices, uint16_t bones, const std::string& texture = "t.png");

// Writes bytes to a file; false on failure.
bool WriteFile(const std::string& path, const Bytes& b);
// A new empty folder under the system's temporary folder.
std::string TempDir(const std::string& tag);
// Loads bytes through the registry's stream reader (as a file would be).
int LoadBytes(cCharSys& sys, const Bytes& b);

} // namespace chtest
