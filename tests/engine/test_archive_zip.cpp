// Data archive reader: members served by id, both end signatures, the "DM.A" mark on release and
// its safety rules, and archives that are broken or foreign.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Archive.h"
#include "res_fixtures.h"

using namespace resfix;

namespace
{

// An archive written to a temporary file with a path table over it.
struct ZipTest : ::testing::Test
{
    TempDir dir;
    std::vector<std::string> names; // slot paths (slot 0 unused)
    std::vector<char*> table;

    // Path table for the given slot paths (slot 0 null).
    char** Table(const std::vector<std::string>& paths)
    {
        names = paths;
        table.assign(paths.size() + 1, nullptr);
        for (size_t i = 0; i < paths.size(); ++i)
            table[i + 1] = names[i].data();
        return table.data();
    }
    std::string Path() { return dir / "a.dma"; }
    std::unique_ptr<zip> Open(const std::string& bytes, const std::vector<std::string>& paths)
    {
        WriteFile(Path(), bytes);
        return std::make_unique<zip>(Path().c_str(), Table(paths), (unsigned)paths.size() + 1);
    }
    std::string Read(zip& z, int id, unsigned long n = 1000)
    {
        std::string buf(n, '\0');
        unsigned long got = z.fread(id, buf.data(), n);
        buf.resize(got);
        return buf;
    }
    std::string Sig()
    {
        std::string b = ReadFile(Path());
        return b.size() >= 22 ? b.substr(b.size() - 22, 4) : "";
    }
};

const std::string kStd("PK\x05\x06", 4);

TEST_F(ZipTest, ServesStoredMembersByIdCaseInsensitively)
{
    auto z = Open(MakeZip({{"data/Sound.ogg", "ogg bytes"}, {"data/b.txt", "bee"}}),
                  {"data/sound.ogg", "data/b.txt", "data/c.txt"});
    ASSERT_TRUE(z->IsOpen()) << z->GetError();
    EXPECT_EQ(z->fopen(1), 1);
    EXPECT_EQ(Read(*z, 1), "ogg bytes");
    EXPECT_EQ(z->fopen(2), 2);
    EXPECT_EQ(Read(*z, 2), "bee");
    EXPECT_EQ(z->fopen(3), 0); // not in the archive
    EXPECT_EQ(z->fopen(0), 0);
    EXPECT_EQ(z->fopen(99), 0); // beyond the table
    EXPECT_EQ(z->fopen(-1), 0);
}

TEST_F(ZipTest, MembersThatCannotBeServedAreNotTaken)
{
    ZipMember deflated("d/deflated", "xxxx");
    deflated.method = 8;
    ZipMember encrypted("d/encrypted", "xxxx");
    encrypted.flags = 1;
    ZipMember nocrc("d/empty", "xxxx");
    nocrc.zero_crc = true;
    ZipMember sizes("d/sizes", "xxxx");
    sizes.usize_delta = 5;
    ZipMember prefix("d/tex/a", "short name");
    auto z = Open(MakeZip({deflated, encrypted, nocrc, sizes, prefix}),
                  {"d/deflated", "d/encrypted", "d/empty", "d/sizes", "d/tex/a.png", "d/tex/a"});
    ASSERT_TRUE(z->IsOpen());
    for (int id = 1; id <= 5; ++id)
        EXPECT_EQ(z->fopen(id), 0) << id;
    EXPECT_EQ(z->fopen(6), 6); // only the exact name
}

TEST_F(ZipTest, DataOffsetComesFromTheLocalHeader)
{
    ZipMember m("x/file", "exact bytes");
    m.local_extra = std::string(28, 'L');
    m.central_extra = std::string(24, 'C');
    auto z = Open(MakeZip({m}), {"x/file"});
    ASSERT_EQ(z->fopen(1), 1);
    EXPECT_EQ(Read(*z, 1), "exact bytes");
}

TEST_F(ZipTest, SeekAndReadStayWithinTheMember)
{
    auto z = Open(MakeZip({{"m", "0123456789"}, {"n", "after"}}), {"m"});
    ASSERT_EQ(z->fopen(1), 1);
    EXPECT_EQ(z->fseek(1, 10, 0), 0); // exactly at the end
    EXPECT_EQ(Read(*z, 1), "");
    EXPECT_EQ(z->fseek(1, 11, 0), -1);
    EXPECT_EQ(z->fseek(1, -1, 0), -1);
    EXPECT_EQ(z->fseek(1, 0, 7), -1);
    EXPECT_EQ(z->fseek(1, -3, 2), 0);
    EXPECT_EQ(Read(*z, 1, 100), "789"); // 100 asked, 3 left
    unsigned long pos = 0;
    EXPECT_EQ(z->fseek(1, 2, 0, pos), 0);
    EXPECT_EQ(z->fseek(1, 3, 1, pos), 0);
    EXPECT_EQ(pos, 5u);
    char b[3];
    EXPECT_EQ(z->fread(1, b, 3, pos), 3u);
    EXPECT_EQ(std::string(b, 3), "567");
    EXPECT_EQ(z->Size(1), 10u);
}

TEST_F(ZipTest, StandardArchiveIsMarkedOnRelease)
{
    auto z = Open(MakeZip({{"m", "data"}}), {"m"});
    ASSERT_TRUE(z->IsOpen());
    EXPECT_EQ(Sig(), kStd);
    z.reset();
    EXPECT_EQ(Sig(), "DM.A");
    // A marked archive is read the same way and left alone.
    WriteFile(dir / "copy", ReadFile(Path()));
    z = std::make_unique<zip>(Path().c_str(), Table({"m"}), 2);
    ASSERT_TRUE(z->IsOpen());
    EXPECT_EQ(z->Signature(), (unsigned)ZIP_DMA_SIGNATURE);
    EXPECT_EQ(z->fopen(1), 1);
    EXPECT_EQ(Read(*z, 1), "data");
    z.reset();
    EXPECT_EQ(ReadFile(Path()), ReadFile(dir / "copy"));
}

TEST_F(ZipTest, MarkIsNotWrittenThroughLinksOrOverAReplacedFile)
{
    // A symlinked archive keeps its target unchanged.
    WriteFile(dir / "real.dma", MakeZip({{"m", "data"}}));
    ASSERT_EQ(symlink((dir / "real.dma").c_str(), (dir / "link.dma").c_str()), 0);
    {
        zip z((dir / "link.dma").c_str(), Table({"m"}), 2);
        ASSERT_TRUE(z.IsOpen());
    }
    std::string b = ReadFile(dir / "real.dma");
    EXPECT_EQ(b.substr(b.size() - 22, 4), kStd);
    // The path now names another file: it is not touched.
    auto z = Open(MakeZip({{"m", "data"}}), {"m"});
    ASSERT_TRUE(z->IsOpen());
    std::string other = MakeZip({{"m", "data"}});
    WriteFile(dir / "other", other);
    ASSERT_EQ(rename((dir / "other").c_str(), Path().c_str()), 0);
    z.reset();
    EXPECT_EQ(ReadFile(Path()), other);
    // The same file grown in place (same inode, another size): its last bytes are not touched.
    z = Open(MakeZip({{"m", "data"}}), {"m"});
    ASSERT_TRUE(z->IsOpen());
    std::string grown = ReadFile(Path()) + std::string(30, 'g');
    {
        FILE* f = fopen(Path().c_str(), "ab");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fwrite(grown.data() + grown.size() - 30, 1, 30, f), 30u);
        fclose(f);
    }
    z.reset();
    EXPECT_EQ(ReadFile(Path()), grown);
    // Write-back switched off.
    zip::write_back = false;
    z = Open(MakeZip({{"m", "data"}}), {"m"});
    z.reset();
    zip::write_back = true;
    EXPECT_EQ(Sig(), kStd);
}

TEST_F(ZipTest, BrokenArchivesLeaveTheReaderClosed)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    ZipOptions comment;
    comment.comment = "a comment";
    ZipOptions far;
    far.dir_offset_delta = 1000;
    ZipOptions big;
    big.dir_size_delta = 1 << 20;
    std::vector<Case> cases = {
        {"empty file", ""},
        {"shorter than an end record", "PK\x05\x06"},
        {"no end signature", std::string(64, 'x')},
        {"trailing comment", MakeZip({{"m", "data"}}, comment)},
        {"directory beyond the file", MakeZip({{"m", "data"}}, far)},
        {"directory larger than the file", MakeZip({{"m", "data"}}, big)},
    };
    for (const Case& c : cases)
    {
        auto z = Open(c.bytes, {"m"});
        EXPECT_FALSE(z->IsOpen()) << c.what;
        EXPECT_EQ(std::string(z->GetError()), "File <" + Path() + "> is an unrecognized zip.") << c.what;
        EXPECT_EQ(z->fopen(1), 0) << c.what;
    }
    zip missing((dir / "nothing.dma").c_str(), Table({"m"}), 2);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(std::string(missing.GetError()), "File <" + (dir / "nothing.dma") + "> not found.");
    zip folder(dir.path().c_str(), Table({"m"}), 2);
    EXPECT_FALSE(folder.IsOpen());
}

TEST_F(ZipTest, BadRecordsAreSkippedSafely)
{
    // More records claimed than present: the walk stops at the end of the directory.
    ZipOptions more;
    more.record_count_delta = 5;
    auto z = Open(MakeZip({{"a", "AAA"}, {"b", "BBB"}}, more), {"a", "b"});
    ASSERT_TRUE(z->IsOpen());
    EXPECT_EQ(Read(*z, z->fopen(2)), "BBB");
    // A local header offset that points nowhere useful is not served.
    ZipMember off("c", "CCC");
    off.local_offset_delta = 100000;
    ZipMember shifted("d", "DDD");
    shifted.local_offset_delta = 1;
    z = Open(MakeZip({off, shifted, {"e", "EEE"}}), {"c", "d", "e"});
    ASSERT_TRUE(z->IsOpen());
    EXPECT_EQ(z->fopen(1), 0);
    EXPECT_EQ(z->fopen(2), 0);
    EXPECT_EQ(Read(*z, z->fopen(3)), "EEE");
    // Sizes that run past the file.
    ZipMember huge("f", "FFF");
    std::string bytes = MakeZip({huge});
    // Patch both size fields of the central record to a large value.
    size_t cen = bytes.find(std::string("PK\x01\x02", 4));
    for (int k : {20, 24})
        bytes.replace(cen + k, 4, std::string("\xff\xff\x00\x00", 4));
    z = Open(bytes, {"f"});
    EXPECT_EQ(z->fopen(1), 0);
    // A record with a bad signature ends the walk: members before it are served, none after it.
    bytes = MakeZip({{"g", "GGG"}, {"h", "HHH"}, {"i", "III"}});
    size_t first = bytes.find(std::string("PK\x01\x02", 4));
    size_t second = bytes.find(std::string("PK\x01\x02", 4), first + 4);
    ASSERT_NE(second, std::string::npos);
    bytes[second + 3] = 9;
    z = Open(bytes, {"g", "h", "i"});
    ASSERT_TRUE(z->IsOpen());
    EXPECT_EQ(Read(*z, z->fopen(1)), "GGG");
    EXPECT_EQ(z->fopen(2), 0);
    EXPECT_EQ(z->fopen(3), 0);
}

TEST_F(ZipTest, ReadsFromSeveralThreadsEachGetTheirOwnBytes)
{
    // A sound stream reads its member on the mixer's thread while the main thread loads others: the
    // shared stream must never hand one reader the other's bytes.
    std::vector<std::string> data;
    std::vector<ZipMember> members;
    for (int k = 0; k < 4; ++k)
    {
        std::string d(20000, '\0');
        for (size_t i = 0; i < d.size(); ++i)
            d[i] = (char)(k * 61 + i * 7);
        data.push_back(d);
        members.push_back({"m" + std::to_string(k), d});
    }
    auto z = Open(MakeZip(members), {"m0", "m1", "m2", "m3"});
    ASSERT_TRUE(z->IsOpen());
    std::vector<int> bad(4, 0);
    std::vector<std::thread> readers;
    for (int k = 0; k < 4; ++k)
        readers.emplace_back(
            [&, k]
            {
                for (int round = 0; round < 20; ++round)
                {
                    unsigned long pos = 0;
                    std::string got;
                    char buf[333];
                    while (unsigned long n = z->fread(k + 1, buf, sizeof buf, pos))
                        got.append(buf, n);
                    bad[k] += got != data[k];
                }
            });
    for (std::thread& t : readers)
        t.join();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(bad[k], 0) << "member " << k;
}

} // namespace
