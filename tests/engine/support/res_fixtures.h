// Fixtures for the file system, archive, texture, model and text tests: temporary folders, start-up
// files, hand-made zip archives, PNG and JPEG images.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace resfix
{

// A temporary folder removed with everything in it when the object goes.
class TempDir
{
  public:
    TempDir();
    ~TempDir();
    // The folder, ending in "/".
    const std::string& path() const { return dir; }
    // dir + name.
    std::string operator/(const std::string& name) const { return dir + name; }

  private:
    std::string dir;
};

// Writes bytes to path (creating folders on the way); false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);
// The file's bytes, empty when it cannot be read.
std::string ReadFile(const std::string& path);

// One file of a start-up file: label and path within its group.
struct StartFile
{
    std::string label; // label attribute (empty: none)
    std::string path;  // path attribute
};
// One group of a start-up file.
struct StartGroup
{
    std::string path;             // group path
    std::vector<StartFile> files; // its files
};
// Start-up file text; dat is the "dat_path" (empty: none).
std::string StartupXml(const std::string& res_path, const std::vector<StartGroup>& groups,
                       const std::string& dat = "");

// One member of a hand-made zip archive, with knobs for broken and foreign layouts.
struct ZipMember
{
    // A plain stored member.
    ZipMember(std::string n = "", std::string d = "") : name(std::move(n)), data(std::move(d)) {}
    std::string name;               // member name
    std::string data;               // stored bytes
    uint16_t method = 0;            // compression method written (0 stored)
    uint16_t flags = 0;             // general purpose flags (bit 0 = encrypted)
    bool zero_crc = false;          // write a CRC of 0
    int32_t usize_delta = 0;        // uncompressed size written = real size + delta
    std::string local_extra;        // extra field in the local header only
    std::string central_extra;      // extra field in the central record only
    int32_t local_offset_delta = 0; // local header offset written = real + delta
};
// Options of the whole archive.
struct ZipOptions
{
    bool dma = false;               // end signature "DM.A"
    std::string comment;            // archive comment (makes it unrecognisable)
    int32_t dir_offset_delta = 0;   // central directory offset written = real + delta
    int32_t dir_size_delta = 0;     // central directory size written = real + delta
    int32_t record_count_delta = 0; // total records written = real + delta
};
// The archive bytes.
std::string MakeZip(const std::vector<ZipMember>& members, const ZipOptions& o = {});

// PNG of w x h with colour type (0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA) and bit depth;
// pixel (x, y) gets channel values from fn-like rule: r = x, g = y, b = x + y, a = 255 - x.
std::string MakePng(unsigned w, unsigned h, int color_type, int bit_depth = 8, bool interlace = false);
// 8-bit PNG of w x h from the given pixels (channels 3 or 4, rows top first).
std::string EncodePng(unsigned w, unsigned h, int channels, const std::vector<uint8_t>& pixels);
// JPEG of w x h with 1 (grey), 3 (RGB) or 4 (CMYK) components (flat colour 200, 100, 50, ...).
std::string MakeJpeg(unsigned w, unsigned h, int components);

// Little-endian writers for hand-made binary files.
void Put16(std::string& o, uint16_t v);
void Put32(std::string& o, uint32_t v);
void PutF(std::string& o, float f);

} // namespace resfix
