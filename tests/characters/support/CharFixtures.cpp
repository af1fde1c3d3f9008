// Byte writers for character element files.
#include "CharFixtures.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace chtest
{

// The other writers end here, and numbers are copied as they lie in memory, so the byte order is
// the host's.
Bytes& Bytes::raw(const void* p, size_t n)
{
    const unsigned char* c = static_cast<const unsigned char*>(p);
    b.insert(b.end(), c, c + n);
    return *this;
}

Bytes& Bytes::header(const std::string& tag, const std::string& name)
{
    // A long tag is cut and a short one padded, so the name length is at byte 16: "Skin1.00" gets
    // eight spaces.
    std::string t = tag.substr(0, 16);
    t.resize(16, ' ');
    str(t);
    u16(static_cast<uint16_t>(name.size()));
    return str(name);
}

Bytes Skeleton(const std::string& name, uint16_t bones)
{
    Bytes b;
    b.header("Skeleton1.00", name).u16(bones);
    for (uint16_t i = 0; i < bones; ++i)
        b.f32(float(i)).f32(0).f32(0).f32(0).f32(0).f32(0).f32(1).u16(0).u16(0);
    return b;
}

Bytes Animation(const std::string& name, float duration, uint16_t tracks, uint16_t frames,
                const std::vector<uint16_t>& bones)
{
    Bytes b;
    b.header("SkAnimation1.00", name).f32(duration).u8(1).u16(tracks).u16(frames);
    // A non-empty bones list needs at least one entry per track, since it is indexed without a
    // check.
    for (uint16_t t = 0; t < tracks; ++t)
        b.u16(bones.empty() ? t : bones[t]);
    for (uint16_t t = 0; t < tracks; ++t)
        for (uint16_t k = 0; k < frames; ++k)
            b.f32(0).f32(0).f32(0).f32(1).f32(float(t)).f32(float(k)).f32(0);
    return b;
}

Bytes Skin(const std::string& name, uint32_t vertices, uint16_t bones, const std::string& texture)
{
    Bytes b;
    // Rounds down to whole triangles: 7 vertices give 6 indices, and the seventh vertex is written
    // but not indexed.
    const uint32_t idx = vertices / 3 * 3;
    b.header("Skin1.00", name).u8(5).u32(vertices).u32(idx);
    for (uint32_t v = 0; v < vertices; ++v)
        b.f32(float(v)).f32(1).f32(2);
    for (uint32_t v = 0; v < vertices; ++v)
        b.f32(0).f32(0).f32(1);
    for (uint32_t v = 0; v < vertices; ++v)
        b.f32(0.25f).f32(-0.5f);
    for (uint32_t i = 0; i < idx; ++i)
        b.u32(i);
    b.u16(static_cast<uint16_t>(texture.size())).str(texture);
    for (uint32_t v = 0; v < vertices; ++v)
        b.u16(1);
    // The test for zero bones avoids a modulo by zero; such a skin links to bone 0.
    for (uint32_t v = 0; v < vertices; ++v)
        b.u16(static_cast<uint16_t>(bones ? v % bones : 0)).f32(1.0f);
    return b;
}

bool WriteFile(const std::string& path, const Bytes& b)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = b.b.empty() || std::fwrite(b.b.data(), 1, b.b.size(), f) == b.b.size();
    // fclose comes first so that the file is closed even after a short write, and its result
    // catches a failed flush.
    return std::fclose(f) == 0 && ok;
}

std::string TempDir(const std::string& tag)
{
    std::string t = (std::filesystem::temp_directory_path() / ("qxchar_" + tag + "_XXXXXX")).string();
    // mkdtemp replaces the X characters in place, so it needs a writable, terminated copy. On
    // failure the caller gets an empty string.
    std::vector<char> buf(t.begin(), t.end());
    buf.push_back('\0');
    const char* d = mkdtemp(buf.data());
    return d ? std::string(d) : std::string();
}

int LoadBytes(cCharSys& sys, const Bytes& b)
{
    // An empty buffer returns 0 without reaching the registry; -12 means that the memory stream
    // could not be opened.
    if (b.b.empty()) return 0;
    FILE* f = fmemopen(const_cast<unsigned char*>(b.b.data()), b.b.size(), "rb");
    if (!f) return -12;
    const int rc = sys.LoadDataFromStream(f, b.b.size());
    std::fclose(f);
    return rc;
}

} // namespace chtest
