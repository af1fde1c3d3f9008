// The developer's shortcuts of the README's "Developer keys" are bound in the shipped GUI
// description: the function keys of the game screen and of the answer window, each to its cheat.
// Read from the built description, as the game reads it.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

namespace
{

struct DeveloperKey
{
    const char* window; // the screen or window that holds the key
    int code;           // the key's input code
    const char* trigger;
};

// F5 to F10 are the codes 63 to 68, F11 and F12 87 and 88.
const DeveloperKey kKeys[] = {
    {"GAME_SCREEN", 63, "CheatGoToNextRound"},
    {"GAME_SCREEN", 64, "CheatAddToScore"},
    {"GAME_SCREEN", 65, "CheatDecToScore"},
    {"GAME_SCREEN", 66, "CheatAddAllTrophies"},
    {"GAME_SCREEN", 67, "CheatCategRand"},
    {"GAME_SCREEN", 68, "CheatOpenZaruzUdidiza"},
    {"GAME_SCREEN", 87, "CheatMarkZaruzUdidizaClues"},
    {"GAME_SCREEN", 88, "HackPlayAnim"},
    {"ANSWER_POPUP", 63, "CheatAnswerChangeUp"},
    {"ANSWER_POPUP", 64, "CheatAnswerChangeDown"},
    {"ANSWER_POPUP", 65, "CheatAnswerChangeLeft"},
    {"ANSWER_POPUP", 66, "CheatAnswerChangeRight"},
};

TiXmlElement* Environment(TiXmlDocument& doc, const std::string& name)
{
    for (TiXmlElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        if (e->Attribute("name") && name == e->Attribute("name")) return e;
    return nullptr;
}

// The triggers the keys of the environment with this code run, joined by ";" (empty: no such key).
std::string KeyTriggers(TiXmlElement* env, int code)
{
    std::string out;
    for (TiXmlElement* c = env->FirstChildElement(); c; c = c->NextSiblingElement())
    {
        const char* value = c->Attribute("value");
        const char* on_press = c->Attribute("OnPress");
        if (c->ValueStr() != "key" || !value || !on_press || std::stoi(value) != code) continue;
        if (!out.empty()) out += ";";
        out += on_press;
    }
    return out;
}

} // namespace

TEST(DeveloperKeys, EachFunctionKeyRunsItsCheatAndNothingElse)
{
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile((std::string(QX_DATA_DIR) + "/data/gui/gui.xml").c_str())) << doc.ErrorDesc();
    for (const DeveloperKey& k : kKeys)
    {
        TiXmlElement* env = Environment(doc, k.window);
        ASSERT_NE(env, nullptr) << k.window;
        EXPECT_EQ(KeyTriggers(env, k.code), k.trigger) << k.window << " key " << k.code;
    }
}
