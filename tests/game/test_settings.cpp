// Settings: the 40-byte file, short files, unusable values, the backup and the game's load and save.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/Video.h"
#include "game/save/File.h"
#include "game/profile/Game.h"
#include "game/save/SaveFile.h"
#include "save_test_util.h"

using namespace savetest;

namespace
{
// Indexed by setting number, which is also the order of the floats in the file: 800 at index 3 is
// the width, 600 at index 4 the height.
const float kDefaults[10] = {0.5f, 0.5f, 1.0f, 800.0f, 600.0f, 32.0f, 60.0f, 1.0f, 0.5f, 0.0f};

// A settings file of the ten values.
std::vector<uint8_t> SettingsBytes(const float (&v)[10])
{
    Bytes b;
    for (float f : v)
        b.F32(f);
    return b.b;
}

// Loads a settings file from path into s; the load result.
bool LoadFrom(tSettings& s, const std::string& path)
{
    // Mode 1 opens for reading; the save test below uses 2 for writing. The open is not checked
    // here, because a missing file shows up as a false result from LoadSettings.
    cFile f(path.c_str(), 1);
    return s.LoadSettings(&f);
}
} // namespace

TEST(Settings, FileOfFortyBytesGivesItsValues)
{
    ScratchDir dir;
    // Each value differs from its default, so a setting that was skipped and left at its default
    // would fail the comparison.
    const float v[10] = {0.25f, 0.75f, 0.0f, 1024.0f, 768.0f, 16.0f, 75.0f, 0.0f, 0.3f, 0.9f};
    WriteFile(dir / "s", SettingsBytes(v));
    tSettings s;
    ASSERT_TRUE(LoadFrom(s, dir / "s"));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(s.Get(i), v[i]) << i;
}

TEST(Settings, ShortOrMissingFileGivesDefaultsButKeepsSetting9)
{
    ScratchDir dir;
    const float v[10] = {0.25f, 0.75f, 0.0f, 1024.0f, 768.0f, 16.0f, 75.0f, 0.0f, 0.3f, 0.9f};
    std::vector<uint8_t> full = SettingsBytes(v);
    // 39 bytes is one short of ten 4-byte floats, and 0 is an empty file. With 39 bytes the first
    // nine floats are whole, yet none of them may be used.
    for (size_t size : {39u, 0u})
    {
        WriteFile(dir / "s", std::vector<uint8_t>(full.begin(), full.begin() + size));
        tSettings s;
        // 0.7 is neither the file's 0.9 nor the default 0.0, so the last check can tell a kept
        // value from one read or reset.
        s.Set(9, 0.7f);
        EXPECT_FALSE(LoadFrom(s, dir / "s")) << size;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(s.Get(i), kDefaults[i]) << size << " " << i;
        EXPECT_EQ(s.Get(9), 0.7f) << size;
    }
    tSettings missing;
    EXPECT_FALSE(LoadFrom(missing, dir / "absent"));
    EXPECT_EQ(missing.Get(3), 800.0f);
    EXPECT_EQ(missing.Get(9), 0.0f);
}

TEST(Settings, UnusableValuesTakeTheirDefaultsAlone)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Covers NaN, both infinities, negatives, a zero height and finite values that are too large.
    // Setting 3 appears twice, to test both ends of its range.
    struct Case
    {
        int index;
        float value;
    } cases[] = {{0, nan},  {1, inf},   {2, 3e9f}, {3, -640.0f}, {3, 1e12f}, {4, 0.0f},
                 {5, -inf}, {6, -1.0f}, {7, nan},  {8, inf},     {9, nan}};
    for (const Case& c : cases)
    {
        // Rebuilt for each case, so an earlier bad value never carries over into the next one.
        float v[10] = {0.25f, 0.75f, 0.0f, 1024.0f, 768.0f, 16.0f, 75.0f, 0.0f, 0.3f, 0.9f};
        float expect[10];
        std::copy(v, v + 10, expect);
        v[c.index] = c.value;
        // For {4, 0.0f} the file holds height 0 and 600 is expected, while the width beside it
        // must still load as 1024.
        expect[c.index] = kDefaults[c.index];
        std::vector<uint8_t> bytes = SettingsBytes(v);
        tMemorySource in(bytes.data(), bytes.size());
        tSettings s;
        // Unlike a short file, a full-length file with a bad value still counts as loaded.
        ASSERT_TRUE(s.LoadSettings(in));
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(s.Get(i), expect[i]) << "case " << c.index << " value " << c.value << " setting " << i;
    }
}

TEST(Settings, SaveWritesTheTenFloatsLittleEndian)
{
    ScratchDir dir;
    tSettings s;
    s.SetDefaults();
    s.Set(3, 1280.0f);
    cFile f((dir / "s").c_str(), 2);
    ASSERT_TRUE(s.SaveSettings(&f));
    // Closed before the file is read back by its path, since f stays in scope until the test ends.
    f.Close();
    std::vector<uint8_t> bytes = ReadFile(dir / "s");
    const float v[10] = {0.5f, 0.5f, 1.0f, 1280.0f, 600.0f, 32.0f, 60.0f, 1.0f, 0.5f, 0.0f};
    EXPECT_EQ(bytes, SettingsBytes(v));
    cFile reading((dir / "s").c_str(), 1);
    EXPECT_FALSE(s.SaveSettings(&reading)); // not open for writing
}

TEST(Settings, GameLoadsSettingsFromTheSaveFolderOrItsBackup)
{
    ScratchDir dir;
    const float v[10] = {0.1f, 0.2f, 0.0f, 1024.0f, 768.0f, 32.0f, 60.0f, 1.0f, 0.5f, 0.0f};
    const float w[10] = {0.3f, 0.4f, 0.0f, 1280.0f, 1024.0f, 32.0f, 60.0f, 0.0f, 0.5f, 0.0f};
    auto game = std::make_unique<cGame>();
    game->SetSavePath(dir.Prefix().c_str());

    WriteFile(dir / "Quandrix.set", SettingsBytes(v));
    // No Quandrix.gam exists in the folder, and the settings must load without it.
    game->Load();
    EXPECT_EQ(game->settings.Get(SETTING_WIDTH), 1024.0f);
    EXPECT_EQ(game->settings.Get(SETTING_HEIGHT), 768.0f);

    // A main file cut short falls back to a whole backup.
    std::vector<uint8_t> cut = SettingsBytes(v);
    // The width, 1024, is still whole in the first 39 bytes, so reading 1280 afterwards proves the
    // values came from the backup.
    cut.resize(39);
    WriteFile(dir / "Quandrix.set", cut);
    WriteFile(dir / "Quandrix.set.bak", SettingsBytes(w));
    game->Load();
    EXPECT_EQ(game->settings.Get(SETTING_WIDTH), 1280.0f);
    EXPECT_EQ(game->settings.Get(SETTING_VSYNC), 0.0f);
}

TEST(Settings, GameSaveKeepsTheOldFileAsBackup)
{
    ScratchDir dir;
    auto game = std::make_unique<cGame>();
    game->SetSavePath(dir.Prefix().c_str());
    game->settings.SetDefaults();
    ASSERT_TRUE(game->Save());
    std::vector<uint8_t> first = ReadFile(dir / "Quandrix.set");
    ASSERT_EQ(first.size(), 40u);
    // Makes the second save differ from the first: the backup must still hold width 800 while the
    // main file holds 1600.
    game->settings.Set(SETTING_WIDTH, 1600.0f);
    ASSERT_TRUE(game->Save());
    EXPECT_EQ(ReadFile(dir / "Quandrix.set.bak"), first);
    // A second game object has only the files to go by, so its width cannot come from the first
    // one's memory.
    auto again = std::make_unique<cGame>();
    again->SetSavePath(dir.Prefix().c_str());
    again->Load();
    EXPECT_EQ(again->settings.Get(SETTING_WIDTH), 1600.0f);
    // Only the two files and their backups are left: no temporary files.
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"Quandrix.gam", "Quandrix.gam.bak", "Quandrix.set",
                                                    "Quandrix.set.bak"}));
}

// Each pass adds the frame's time, but never more than the reference frame time.
TEST(Settings, LoopAddsAtMostTheReferenceFrameTime)
{
    // VIDEO is shared with other tests, so both times are put back at the end. The checks between
    // are EXPECT, which carry on after a failure and so always reach the restore.
    const float ref = VIDEO.ref_frame_time, last = VIDEO.frame_time;
    auto game = std::make_unique<cGame>();
    VIDEO.ref_frame_time = 1.0f / 35.0f;
    VIDEO.frame_time = 0.01f;
    game->Loop();
    EXPECT_FLOAT_EQ(game->play_time, 0.01f);
    VIDEO.frame_time = 0.5f; // a long frame (a stall) counts as one reference frame
    game->Loop();
    // 0.01 is under 1/35 (about 0.0286) and was added whole; the 0.5 frame is cut to 1/35, giving
    // about 0.0386 rather than 0.51.
    EXPECT_FLOAT_EQ(game->play_time, 0.01f + 1.0f / 35.0f);
    EXPECT_TRUE(game->Start()); // Start begins the count again
    EXPECT_EQ(game->play_time, 0.0f);
    VIDEO.ref_frame_time = ref;
    VIDEO.frame_time = last;
}
