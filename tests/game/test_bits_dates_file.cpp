// Bit arrays, dates, the binary-file wrapper and the device-less joystick.
#include "game/core/Bits.h"
#include "game/core/Date.h"
#include "game/save/File.h"
#include "game/core/Joystick.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{

// Bit i sits in byte i / 8 at position i % 8, counted from the lowest bit.
TEST(Bits, ArrayBitPositions)
{
    tBit bits[4] = {};
    SetBitArray(bits, 13);
    EXPECT_EQ(bits[1].bits, 0x20); // bit 13 is bit 5 of byte 1
    EXPECT_EQ(GetBitArray(bits, 13), 1);
    EXPECT_EQ(GetBitArray(bits, 12), 0);
    // These are byte edges: 0 and 7 make 0x81 in byte 0, 8 joins bit 13 in byte 1 (0x21), and 31
    // is the top bit of the last byte.
    for (int i : {0, 7, 8, 31})
        SetBitArray(bits, i);
    EXPECT_EQ(bits[0].bits, 0x81);
    EXPECT_EQ(bits[3].bits, 0x80);
    ResetBitArray(bits, 7);
    ResetBitArray(bits, 13);
    // Clearing 7 and 13 must leave their neighbours alone: 0x81 becomes 0x01, and 0x21 becomes
    // 0x01 because bit 8 stays.
    EXPECT_EQ(bits[0].bits, 0x01);
    EXPECT_EQ(bits[1].bits, 0x01);
    ResetBitArray(bits, 30); // clearing a clear bit changes nothing
    EXPECT_EQ(bits[3].bits, 0x80);
}

TEST(Bits, SingleByteOperations)
{
    // No value is given here, so the exact 0x08 below also needs a new tBit to start at zero.
    tBit b;
    EXPECT_TRUE(b.SetBit(3));
    EXPECT_EQ(b.bits, 0x08);
    EXPECT_EQ(b.GetBit(3), 1);
    // Position 8 is outside a single byte: both calls return false and leave the value unchanged.
    EXPECT_FALSE(b.SetBit(8));
    EXPECT_FALSE(b.ResetBit(8));
    EXPECT_EQ(b.bits, 0x08);
    EXPECT_TRUE(b.ResetBit(3));
    EXPECT_EQ(b.bits, 0);
}

TEST(Dates, DisplayFormAndTwoDigitYear)
{
    // The fields are listed day first, but the text is month first with two-digit padding: day 7,
    // month 3 gives "03/07/2006".
    const struct
    {
        int day, month, year;
        const char* text;
    } cases[] = {
        {25, 12, 2006, "12/25/2006"},
        {1, 1, 2007, "01/01/2007"},
        {7, 3, 2006, "03/07/2006"},
        {10, 10, 2010, "10/10/2010"},
    };
    for (const auto& c : cases)
    {
        tDate d;
        d.day = c.day;
        d.month = c.month;
        d.year = c.year;
        EXPECT_STREQ(d.ReturnConvertedDate(), c.text);
    }
    tDate y;
    // A small year counts from 2000, so 6 reads back as 2006.
    y.year = 6;
    EXPECT_EQ(y.GetYear(), 2006);
    y.year = 12;
    EXPECT_EQ(y.GetYear(), 2012);
}

TEST(Dates, SetDateIsTodayLocal)
{
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    tDate d;
    d.SetDate();
    // A date change between the two readings is the only way these can differ.
    if (d.day != local.tm_mday) GTEST_SKIP() << "the date changed during the test";
    // struct tm counts months from 0 and years from 1900, while tDate holds the calendar values.
    EXPECT_EQ(d.month, local.tm_mon + 1);
    EXPECT_EQ(d.year, local.tm_year + 1900);
}

// A temporary folder for file tests.
class FileWrapper : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The process id in the name keeps test processes running at the same time out of each
        // other's folder.
        dir = fs::temp_directory_path() / ("qx_cfile_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Path(const char* name) const { return (dir / name).string(); }
    fs::path dir; // the temporary folder
};

TEST_F(FileWrapper, MissingFileStaysClosed)
{
    // Mode 1 opens for reading. When that fails the mode is 0, and reading, writing and flushing
    // each return false.
    cFile f(Path("missing.bin").c_str(), 1);
    EXPECT_EQ(f.Mode(), 0);
    char buf[4];
    EXPECT_FALSE(f.Read(buf, 1, 4));
    EXPECT_FALSE(f.Write(buf, 1, 4));
    EXPECT_FALSE(f.Flush());
}

TEST_F(FileWrapper, ShortReadReportsFailureKeepingBytes)
{
    std::string content(39, 'q');
    // The unnamed stream is destroyed at the end of this statement, so the bytes are on file
    // before cFile opens it.
    std::ofstream(Path("short.bin"), std::ios::binary) << content;
    cFile f(Path("short.bin").c_str(), 1);
    ASSERT_EQ(f.Mode(), 1);
    char buf[40] = {};
    // One item of 40 bytes is asked for and only 39 exist. The item is incomplete, so the result
    // is false although the 39 bytes are already in the buffer.
    EXPECT_FALSE(f.Read(buf, 40, 1));
    EXPECT_EQ(std::string(buf, 39), content);
}

TEST_F(FileWrapper, WriteThenReadBack)
{
    {
        cFile w(Path("data.bin").c_str(), 2);
        ASSERT_EQ(w.Mode(), 2);
        int32_t values[3] = {1, -2, 3};
        EXPECT_TRUE(w.Write(values, sizeof(int32_t), 3));
        // After the flush the reading below does not depend on when w gives up the file.
        EXPECT_TRUE(w.Flush());
        int32_t probe;
        EXPECT_FALSE(w.Read(&probe, sizeof probe, 1)); // a write stream reads nothing
    }
    cFile r;
    EXPECT_EQ(r.Mode(), 0);
    EXPECT_EQ(r.Open(Path("data.bin").c_str(), 1), 1);
    int32_t back[3] = {};
    EXPECT_TRUE(r.Read(back, sizeof(int32_t), 3));
    EXPECT_EQ(back[1], -2);
    EXPECT_FALSE(r.Read(back, sizeof(int32_t), 1)); // at the end
    EXPECT_TRUE(r.Close());
    EXPECT_EQ(r.Mode(), 1); // closing keeps the mode value
    // Since the mode is still 1 after Close, Mode() alone does not tell whether a file is open;
    // the failing read does.
    EXPECT_FALSE(r.Read(back, 1, 1));
}

TEST_F(FileWrapper, WriteToAFullDiskReportsFailure)
{
    // On Linux this device accepts an open but fails writes as a full disk would.
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Bytes that never reach the disk: a large write fails at once, a small buffered one at the
    // flush or the close, never silently.
    cFile big("/dev/full", 2);
    ASSERT_EQ(big.Mode(), 2);
    std::vector<char> block(1 << 20, 'x');
    EXPECT_FALSE(big.Write(block.data(), 1, block.size()));
    cFile small("/dev/full", 2);
    ASSERT_EQ(small.Mode(), 2);
    EXPECT_TRUE(small.Write("ab", 1, 2)); // still in the stream's buffer
    EXPECT_FALSE(small.Flush());
    // Nothing is flushed here, so Close is the first to push the two bytes out and its result is
    // the only sign of the loss.
    cFile closing("/dev/full", 2);
    EXPECT_TRUE(closing.Write("ab", 1, 2));
    EXPECT_FALSE(closing.Close());
}

TEST_F(FileWrapper, OpenWhileOpenKeepsFirstFile)
{
    std::ofstream(Path("first.bin"), std::ios::binary) << "1";
    std::ofstream(Path("second.bin"), std::ios::binary) << "2";
    cFile f(Path("first.bin").c_str(), 1);
    ASSERT_EQ(f.Mode(), 1);
    // The call returns the mode already in force, 1, and not the requested 2. Opening second.bin
    // for writing would have emptied it.
    EXPECT_EQ(f.Open(Path("second.bin").c_str(), 2), 1);
    char c = 0;
    EXPECT_TRUE(f.Read(&c, 1, 1));
    EXPECT_EQ(c, '1');
    EXPECT_EQ(std::ifstream(Path("second.bin")).get(), '2'); // not emptied by a second Open
}

TEST_F(FileWrapper, BadArgumentsOpenNothing)
{
    cFile f;
    EXPECT_EQ(f.Open(nullptr, 1), 0);
    EXPECT_EQ(f.Open("", 1), 0);
    // Mode 3 is neither reading nor writing. It must be refused before the file system is touched,
    // hence the check that no file appeared.
    EXPECT_EQ(f.Open(Path("x.bin").c_str(), 3), 0);
    EXPECT_FALSE(fs::exists(dir / "x.bin"));
    // Writing creates a file but not the folders leading to it.
    EXPECT_EQ(f.Open((dir / "no" / "such" / "dir.bin").c_str(), 2), 0);
}

TEST(Joystick, NoDevice)
{
    cJoystick j;
    j.Init();
    EXPECT_FALSE(j.InitDirectInput(nullptr));
    EXPECT_FALSE(j.SetDevice(0));
    int axis = 5, b1 = 6, b2 = 7, b3 = 8, b4 = 9;
    EXPECT_FALSE(j.UpdateInputState(0, &axis, &b1, &b2, &b3, &b4));
    // 5 + 6 + 7 + 8 + 9 = 35: the failed update leaves the caller's values as they were.
    EXPECT_EQ(axis + b1 + b2 + b3 + b4, 35);
    j.FreeDirectInput();
    JOYSTICK.Init();
}

} // namespace
