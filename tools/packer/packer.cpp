// qx_packer: packs the data files named by the start-up file into a data archive (stored members,
// their data aligned by a padding extra field), and lists archives (both end signatures).
#include <sys/stat.h>
#include <tinyxml.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// One member to pack: its name in the archive and the file it comes from.
struct Member
{
    std::string name; // full start-up path
    std::string file; // where the bytes are read from
};

// Member data starts on a multiple of this many bytes of the archive.
constexpr unsigned kAlign = 64;
// Header id of the padding extra field (the id zip aligners use; every reader skips unknown ids).
constexpr unsigned kPadFieldId = 0xD935;

// The extra field that moves a member's data, which would start at offset `at` without it, onto the
// next multiple of kAlign: id, length, the alignment (16 bits) and zeros. Empty when already aligned.
std::vector<uint8_t> PaddingField(uint64_t at)
{
    unsigned pad = (unsigned)((kAlign - at % kAlign) % kAlign);
    if (pad == 0) return {};
    while (pad < 6)
        pad += kAlign;
    std::vector<uint8_t> f;
    f.push_back((uint8_t)kPadFieldId);
    f.push_back((uint8_t)(kPadFieldId >> 8));
    f.push_back((uint8_t)(pad - 4));
    f.push_back((uint8_t)((pad - 4) >> 8));
    f.push_back((uint8_t)kAlign);
    f.push_back((uint8_t)(kAlign >> 8));
    f.resize(pad, 0);
    return f;
}

// Little-endian writers and readers.
void Put16(std::vector<uint8_t>& o, unsigned v)
{
    o.push_back((uint8_t)v);
    o.push_back((uint8_t)(v >> 8));
}
void Put32(std::vector<uint8_t>& o, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        o.push_back((uint8_t)(v >> (8 * i)));
}
uint32_t Get32(const uint8_t* p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24;
}
unsigned Get16(const uint8_t* p)
{
    return p[0] | p[1] << 8;
}

// A regular file's bytes; false when it is not one or cannot be read.
bool Slurp(const std::string& path, std::string& out)
{
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    out = s.str();
    return true;
}

// Members named by the start-up file: res_path + group path + file path, files under root.
bool FromStartup(const std::string& startup, const std::string& root, std::vector<Member>& out,
                 bool skip_missing)
{
    std::string text;
    if (!Slurp(startup, text))
    {
        fprintf(stderr, "qx_packer: cannot read %s\n", startup.c_str());
        return false;
    }
    // NULs after the text: the parser steps over whole UTF-8 sequences, even one cut off at the end.
    text.append(16, '\0');
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UNKNOWN);
    if (doc.Error())
    {
        fprintf(stderr, "%s(%d,%d): %s\n", startup.c_str(), doc.ErrorRow(), doc.ErrorCol(), doc.ErrorDesc());
        return false;
    }
    TiXmlElement* r = doc.FirstChildElement();
    if (!r) return false;
    const char* res = r->Attribute("res_path");
    for (TiXmlElement* g = r->FirstChildElement("group"); g; g = g->NextSiblingElement("group"))
    {
        const char* gp = g->Attribute("path");
        for (TiXmlElement* f = g->FirstChildElement("file"); f; f = f->NextSiblingElement("file"))
        {
            std::string name = std::string(res ? res : "") + (gp ? gp : "") +
                               (f->Attribute("path") ? f->Attribute("path") : "");
            std::string file = root.empty() || name[0] == '/' ? name : root + "/" + name;
            struct stat st;
            if (stat(file.c_str(), &st) != 0)
            {
                if (skip_missing) continue;
                fprintf(stderr, "qx_packer: %s: no such file\n", file.c_str());
                return false;
            }
            out.push_back({name, file});
        }
    }
    return true;
}

// Writes the archive; refuses empty files, duplicate names and anything the reader cannot serve.
bool Pack(const std::vector<Member>& members, const std::string& out_path, bool mark)
{
    std::vector<uint8_t> o, dir;
    std::set<std::string> seen;
    std::map<std::string, std::string> by_lower;
    for (const Member& m : members)
    {
        std::string data;
        if (!Slurp(m.file, data))
        {
            fprintf(stderr, "qx_packer: %s: not a readable regular file\n", m.file.c_str());
            return false;
        }
        if (data.empty())
        {
            fprintf(stderr, "qx_packer: %s: empty files cannot be served from an archive\n", m.file.c_str());
            return false;
        }
        std::string lower = m.name;
        for (char& c : lower)
            c = (char)tolower((unsigned char)c);
        auto known = by_lower.find(lower);
        if (known != by_lower.end() && known->second != m.name)
        {
            // The reader matches names case-insensitively: both would serve the same files.
            fprintf(stderr, "qx_packer: <%s> and <%s> differ only in letter case\n", known->second.c_str(),
                    m.name.c_str());
            return false;
        }
        by_lower.emplace(lower, m.name);
        if (!seen.insert(lower).second) continue; // the same path twice is one member
        if (m.name.empty() || m.name.size() > 65535 || m.name.back() == '/')
        {
            fprintf(stderr, "qx_packer: bad member name <%s>\n", m.name.c_str());
            return false;
        }
        uint32_t crc = (uint32_t)crc32(0L, (const Bytef*)data.data(), (uInt)data.size());
        if (crc == 0)
        {
            fprintf(stderr, "qx_packer: %s: CRC-32 is 0; the reader would not serve it\n", m.file.c_str());
            return false;
        }
        // The same extra field in the local header and the central record: readers that take the
        // data offset from either find the same place.
        const std::vector<uint8_t> extra = PaddingField(o.size() + 30 + m.name.size());
        if (o.size() + data.size() + m.name.size() + extra.size() + 30 > 0xFFFFFF00u)
        {
            fprintf(stderr, "qx_packer: archive would exceed 4 GiB\n");
            return false;
        }
        uint32_t local = (uint32_t)o.size();
        const unsigned time = 0, date = (1 << 5) | 1; // 1980-01-01: reproducible archives
        Put32(o, 0x04034B50u);
        Put16(o, 20);
        Put16(o, 0);
        Put16(o, 0);
        Put16(o, time);
        Put16(o, date);
        Put32(o, crc);
        Put32(o, (uint32_t)data.size());
        Put32(o, (uint32_t)data.size());
        Put16(o, (unsigned)m.name.size());
        Put16(o, (unsigned)extra.size());
        o.insert(o.end(), m.name.begin(), m.name.end());
        o.insert(o.end(), extra.begin(), extra.end());
        o.insert(o.end(), data.begin(), data.end());
        Put32(dir, 0x02014B50u);
        Put16(dir, 20);
        Put16(dir, 20);
        Put16(dir, 0);
        Put16(dir, 0);
        Put16(dir, time);
        Put16(dir, date);
        Put32(dir, crc);
        Put32(dir, (uint32_t)data.size());
        Put32(dir, (uint32_t)data.size());
        Put16(dir, (unsigned)m.name.size());
        Put16(dir, (unsigned)extra.size());
        Put16(dir, 0);
        Put16(dir, 0);
        Put16(dir, 0);
        Put32(dir, 0);
        Put32(dir, local);
        dir.insert(dir.end(), m.name.begin(), m.name.end());
        dir.insert(dir.end(), extra.begin(), extra.end());
    }
    if (seen.size() > 65535)
    {
        fprintf(stderr, "qx_packer: more than 65535 members\n");
        return false;
    }
    uint32_t dir_off = (uint32_t)o.size();
    o.insert(o.end(), dir.begin(), dir.end());
    if (mark)
        o.insert(o.end(), {'D', 'M', '.', 'A'});
    else
        Put32(o, 0x06054B50u);
    Put16(o, 0);
    Put16(o, 0);
    Put16(o, (unsigned)seen.size());
    Put16(o, (unsigned)seen.size());
    Put32(o, (uint32_t)dir.size());
    Put32(o, dir_off);
    Put16(o, 0);
    std::string tmp = out_path + ".tmp";
    FILE* f = fopen(tmp.c_str(), "wb");
    if (!f)
    {
        fprintf(stderr, "qx_packer: cannot write %s\n", tmp.c_str());
        return false;
    }
    bool ok = fwrite(o.data(), 1, o.size(), f) == o.size();
    ok = fclose(f) == 0 && ok;
    if (!ok || rename(tmp.c_str(), out_path.c_str()) != 0)
    {
        remove(tmp.c_str());
        fprintf(stderr, "qx_packer: cannot write %s\n", out_path.c_str());
        return false;
    }
    return true;
}

// Prints the members of an archive (standard or marked).
int List(const std::string& path)
{
    std::string d;
    if (!Slurp(path, d) || d.size() < 22)
    {
        fprintf(stderr, "qx_packer: %s: not an archive\n", path.c_str());
        return 1;
    }
    const uint8_t* b = (const uint8_t*)d.data();
    const uint8_t* end = b + d.size() - 22;
    uint32_t sig = Get32(end);
    if (sig != 0x06054B50u && memcmp(end, "DM.A", 4) != 0)
    {
        fprintf(stderr, "qx_packer: %s: no end record in the last 22 bytes\n", path.c_str());
        return 1;
    }
    unsigned n = Get16(end + 10);
    uint32_t size = Get32(end + 12), off = Get32(end + 16);
    if ((uint64_t)off + size > d.size() - 22)
    {
        fprintf(stderr, "qx_packer: %s: directory outside the file\n", path.c_str());
        return 1;
    }
    printf("%s: %s, %u members\n", path.c_str(), sig == 0x06054B50u ? "standard" : "marked DM.A", n);
    size_t at = off;
    for (unsigned i = 0; i < n; ++i)
    {
        if (at + 46 > off + size || Get32(b + at) != 0x02014B50u)
        {
            fprintf(stderr, "qx_packer: bad central record %u\n", i);
            return 1;
        }
        unsigned method = Get16(b + at + 10), nl = Get16(b + at + 28), ml = Get16(b + at + 30),
                 kl = Get16(b + at + 32);
        uint32_t crc = Get32(b + at + 16), cs = Get32(b + at + 20), us = Get32(b + at + 24);
        if (at + 46 + nl + ml + kl > off + size)
        {
            fprintf(stderr, "qx_packer: bad central record %u\n", i);
            return 1;
        }
        std::string name((const char*)b + at + 46, nl);
        bool served = method == 0 && cs == us && crc != 0;
        printf("%10u  %08x  %s%s\n", us, crc, name.c_str(), served ? "" : "  (not served)");
        at += 46 + nl + ml + kl;
    }
    return 0;
}

// Prints the usage; exit status 2.
int Usage()
{
    fprintf(stderr, "usage: qx_packer pack --startup <Quandrix.xml> [--root <dir>] --out <archive> "
                    "[--standard] [--skip-missing]\n"
                    "       qx_packer pack --out <archive> [--standard] <name>=<file>...\n"
                    "       qx_packer list <archive>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return Usage();
    std::string cmd = argv[1];
    if (cmd == "list") return argc == 3 ? List(argv[2]) : Usage();
    if (cmd != "pack") return Usage();
    std::string startup, root, out;
    bool mark = true, skip = false;
    std::vector<Member> members;
    for (int i = 2; i < argc; ++i)
    {
        std::string a = argv[i];
        if (a == "--startup" && i + 1 < argc)
            startup = argv[++i];
        else if (a == "--root" && i + 1 < argc)
            root = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--standard")
            mark = false;
        else if (a == "--skip-missing")
            skip = true;
        else if (a.find('=') != std::string::npos && a[0] != '-')
        {
            size_t e = a.find('=');
            members.push_back({a.substr(0, e), a.substr(e + 1)});
        }
        else
            return Usage();
    }
    if (out.empty()) return Usage();
    if (!startup.empty() && !FromStartup(startup, root, members, skip)) return 1;
    if (members.empty())
    {
        fprintf(stderr, "qx_packer: nothing to pack\n");
        return 1;
    }
    return Pack(members, out, mark) ? 0 : 1;
}
