// The game's sound data: every name the game plays is defined, every definition's file label
// is listed for the start-up file, and every built sound plays through the mixer and ends
// (or loops) as its definition expects.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "SoundTestEnv.h"
#include "engine/FileSys.h"
#include "sound/Audio.h"
#include "Unbuilt.h"

using namespace sndtest;

namespace
{

const std::string kSrc = std::string(QX_SOURCE_DIR) + "/data/audio/";

// name -> (kind, label) from the definitions file.
std::map<std::string, std::pair<std::string, std::string>> ReadDefinitions()
{
    std::map<std::string, std::pair<std::string, std::string>> defs;
    TiXmlDocument doc;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // If loading fails there is no root, the loop is skipped and the map comes back empty.
    EXPECT_TRUE(doc.LoadFile((kSrc + "sounds.xml").c_str())) << doc.ErrorDesc();
    for (TiXmlElement* e = doc.RootElement() ? doc.RootElement()->FirstChildElement() : nullptr; e;
         e = e->NextSiblingElement())
    {
        const char* n = e->Attribute("name");
        const char* f = e->Attribute("source_file");
        EXPECT_TRUE(n && f) << e->Value();
        if (n && f)
        {
            // Checked before the assignment, which would silently replace the earlier definition.
            EXPECT_EQ(defs.count(n), 0u) << "defined twice: " << n;
            defs[n] = {e->Value(), f};
        }
    }
    return defs;
}

// label -> path from the start-up file fragment.
std::map<std::string, std::string> ReadLabels()
{
    std::map<std::string, std::string> labels;
    TiXmlDocument doc;
    EXPECT_TRUE(doc.LoadFile((kSrc + "startup_labels.xml").c_str())) << doc.ErrorDesc();
    // Only the first group is read, and a missing one gives an empty map.
    TiXmlElement* group = doc.FirstChildElement("group");
    for (TiXmlElement* f = group ? group->FirstChildElement("file") : nullptr; f;
         f = f->NextSiblingElement("file"))
        labels[f->Attribute("label")] = f->Attribute("path");
    return labels;
}

TEST(SoundData, EveryNameTheGamePlaysIsDefined)
{
    auto defs = ReadDefinitions();
    std::vector<std::string> names = {
        "SND_BOARDFILL",         "SND_CAT_REVEAL",       "SND_TIMES_UP",
        "GAME_CLUE_SEL",         "UI_MENU_INR_BUT_SEL",  "UI_MENU_SLD_UP",
        "UI_MENU_SLD_DOWN",      "UI_MENU_TRPHY_WON_ON", "UI_MENU_TRPHY_UNWON_ON",
        "UI_MENU_DATE_UNPLD_ON", "UI_MENU_DATE_PLD_ON",  "UI_MENU_DATE_UNPLD_SEL",
        "P_AUD_DIS_1",           "P_AUD_DIS_GREAT_1"};
    for (int i = 1; i <= 12; ++i)
        names.push_back("P_AUD_CLAP_" + std::to_string(i));
    for (int i = 1; i <= 8; ++i)
        names.push_back("P_AUD_CLAP_GREAT_" + std::to_string(i));
    for (int i = 1; i <= 8; ++i)
        names.push_back("P_AUD_EXC_" + std::to_string(i));
    for (const auto& n : names)
    {
        // ASSERT stops before defs[n], which would add an empty entry for an unknown name.
        ASSERT_EQ(defs.count(n), 1u) << n;
        EXPECT_EQ(defs[n].first, "sound") << n; // effects are decoded once and kept
    }
    for (const auto& [name, d] : defs)
    {
        // True only when the name starts with "MUSIC_", as rfind with position 0 looks nowhere
        // else. Music has to be a stream, in contrast to the effects above.
        if (name.rfind("MUSIC_", 0) == 0)
        {
            EXPECT_EQ(d.first, "stream") << name;
        }
    }
}

TEST(SoundData, EverySoundTheGuiPlaysIsDefined)
{
    // The GUI description names sounds as trigger parameters: "PlaySound(X)", "PlayMusic(X)",
    // "OnOpenIntroQuandrix(X)" and "HoverStartSound(X)". A name missing here would play nothing.
    auto defs = ReadDefinitions();
    std::string gui = ReadBytes(std::string(QX_DATA_DIR) + "/data/gui/gui.xml");
    if (gui.empty()) GTEST_SKIP() << "no GUI description";
    // Group 1 is the trigger and group 2 everything up to the next closing bracket, so
    // "PlaySound(UI_MENU_SLD_UP)" gives PlaySound and UI_MENU_SLD_UP.
    const std::regex call("(PlaySound|PlayMusic|OnOpenIntroQuandrix|HoverStartSound)\\(([^)]*)\\)");
    int found = 0;
    for (auto it = std::sregex_iterator(gui.begin(), gui.end(), call); it != std::sregex_iterator(); ++it)
    {
        const std::string trigger = (*it)[1], name = (*it)[2];
        EXPECT_EQ(defs.count(name), 1u) << trigger << "(" << name << ")";
        // The count is tested again because defs[name] would insert a missing name, and a later
        // trigger with the same name would then pass as defined.
        if (defs.count(name) && (trigger == "PlayMusic" || trigger == "OnOpenIntroQuandrix"))
        {
            EXPECT_EQ(defs[name].first, "stream") << name;
        }
        ++found;
    }
    // Without this the test would pass with nothing checked if the pattern stopped matching the
    // GUI file.
    EXPECT_GT(found, 0);
}

TEST(SoundData, EveryLabelIsListedForTheStartupFileAndBuilt)
{
    auto defs = ReadDefinitions();
    auto labels = ReadLabels();
    ASSERT_EQ(labels.count("AUDIO"), 1u);
    EXPECT_EQ(labels["AUDIO"], "data/audio/sounds.xml");
    // A set, because several names may share one label and it must count once.
    std::set<std::string> used;
    for (const auto& [name, d] : defs)
    {
        EXPECT_EQ(labels.count(d.second), 1u) << name << " -> " << d.second;
        used.insert(d.second);
    }
    // Comparing sizes is enough, since the loop has already checked that each used label is
    // listed; a larger list must hold a label that no definition uses.
    EXPECT_EQ(used.size() + 1, labels.size()); // no unused label besides AUDIO
    // The checks above read only the source folder, so they run even when the data is not built.
    if (!std::filesystem::exists(std::string(QX_DATA_DIR) + "/data/audio/sounds.xml"))
        QX_SKIP_UNBUILT("the data folder is not built");
    for (const auto& [label, path] : labels)
        EXPECT_TRUE(std::filesystem::exists(std::string(QX_DATA_DIR) + "/" + path)) << path;
}

TEST(SoundData, EverySoundPlaysAndEndsAsItShould)
{
    const std::string data = QX_DATA_DIR;
    if (!std::filesystem::exists(data + "/data/audio/board_fill.ogg"))
        QX_SKIP_UNBUILT("the data folder is not built");
    auto labels = ReadLabels();
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& [label, path] : labels)
        files.push_back({label, data + "/" + path});
    ASSERT_TRUE(InitFiles(files));
    UseManualDevice();
    ASSERT_TRUE(AUDIO.Init(nullptr)) << AUDIO.GetError();
    // Matches the 735 frames pumped per step below, which are 1/60 s at 44100 Hz, so engine time
    // and audio time advance together.
    AUDIO.SetFixedFrameTime(1.0f / 60.0f);
    // The only sounds played in loop mode; any other must end by itself within the limit.
    const std::set<std::string> loops = {"MUSIC_MENU", "MUSIC_WRAPUP"};
    for (const source_sound& d : AUDIO.GetDefinitions())
    {
        std::string name = d.name;
        bool loop = loops.count(name) > 0;
        sound* s = AUDIO.PlaySoundA(name.c_str(), 1.0f, loop ? 1 : 0);
        ASSERT_NE(s, nullptr) << name;
        ASSERT_NE(s->voice, nullptr) << name;
        float peak = 0.0f;
        int frames = 0;
        const int limit = 60 * 45; // 45 s at 60 frames a second
        // Relies on the live list holding just this sound, so each pass of the outer loop must
        // leave the list empty.
        while (!AUDIO.GetLiveSounds().empty() && frames < limit)
        {
            auto out = Pump(735);
            peak = std::max(peak, PeakOf(out, 0, 735));
            AUDIO.RefreshBuffers();
            ++frames;
        }
        // Counted in pumped frames and not by the clock, so the lengths checked below do not
        // depend on how fast the test runs.
        double seconds = frames / 60.0;
        if (loop)
        {
            EXPECT_EQ(frames, limit) << name << " should loop";
            // A looping sound never leaves the live list by itself. Terminate and one more refresh
            // remove it; otherwise the next sound's loop would run to the limit as well.
            s->Terminate();
            AUDIO.RefreshBuffers();
        }
        else
        {
            EXPECT_LT(frames, limit) << name << " never ended";
        }
        // The peak is taken from the left channel over the whole run, so a quiet start or fade
        // does not matter.
        EXPECT_GT(peak, 0.1f) << name << " is (nearly) silent";
        if (name == "SND_BOARDFILL")
        {
            // About as long as the board's fill: 30 cells 0.1 s apart.
            EXPECT_GT(seconds, 3.0) << name;
            EXPECT_LT(seconds, 4.0) << name;
        }
        if (name == "MUSIC_THINK")
        {
            EXPECT_GT(seconds, 29.0);
            EXPECT_LT(seconds, 32.0);
        }
        if (name.rfind("UI_", 0) == 0)
        {
            EXPECT_LT(seconds, 4.0) << name;
        }
    }
    AUDIO.Release();
    EndMixer();
    FILESYS.Release();
}

} // namespace
