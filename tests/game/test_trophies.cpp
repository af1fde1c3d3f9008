// Trophy definitions: loading, indexes, missing attributes, short and missing files, the shipped file
// and its text keys.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <fstream>
#include <map>
#include <string>

#include "engine/FileSys.h"
#include "engine/Txt.h"
#include "game/profile/Trophies.h"
#include "save_test_util.h"

using namespace savetest;

namespace
{
// A trophy file of n trophies; trophy k has value k * 10 and tex_id TEX_k, except a missing tex_id
// on trophy 3.
std::string TrophyXml(int n)
{
    std::string x = "<trophy_group>";
    for (int k = 0; k < n; ++k)
    {
        // For k = 2 this gives name TN2, text TT2, value 20 and tex_id TEX_2, so a test can work
        // out each expected attribute from the index alone.
        x += "<trophy name=\"TN" + std::to_string(k) + "\" text=\"TT" + std::to_string(k) + "\" value=\"" +
             std::to_string(k * 10) + "\"";
        if (k != 3) x += " tex_id=\"TEX_" + std::to_string(k) + "\"";
        x += " model_id=\"trophy\"/>";
    }
    return x + "</trophy_group>";
}

// The text table entries of the shipped trophies: key -> English text.
std::map<std::string, std::string> ShippedTexts()
{
    std::map<std::string, std::string> texts;
    std::ifstream in(std::string(QX_SOURCE_DIR) + "/data/game/trophy_texts.txt");
    std::string line;
    while (std::getline(in, line))
    {
        // Splits at the first " = ", so a text may itself hold that sequence. For "TN = First", eq
        // is 2 and the text starts at 2 + 3 = 5, just past the three separator characters.
        size_t eq = line.find(" = ");
        // Blank lines, # comments and lines without a separator are skipped; eq must not reach
        // substr as npos.
        if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
        texts[line.substr(0, eq)] = line.substr(eq + 3);
    }
    return texts;
}
} // namespace

// Loads from a parsed document, so the file system plays no part. The log must stay empty although
// trophy 3 lacks its tex_id: that attribute is optional, unlike value.
TEST(Trophies, ThirtySixTrophiesGetTheirIndexesInOrder)
{
    TiXmlDocument doc;
    doc.Parse(TrophyXml(36).c_str());
    tGroupTrophie table;
    CapturedLog log;
    ASSERT_TRUE(table.LoadDocument(&doc));
    EXPECT_EQ(log.Text(), "");
    ASSERT_EQ(table.GetCount(), 36);
    for (int k = 0; k < 36; ++k)
    {
        tTrophies* t = table.GetTrophy(k);
        // A fatal check, because the lines after it dereference t.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->index, k);
        EXPECT_EQ(t->value, k * 10);
        EXPECT_STREQ(t->model_id, "trophy");
    }
    // An absent attribute stays a null pointer rather than an empty string, and the gap does not
    // shift the attributes of trophy 4.
    EXPECT_EQ(table.GetTrophy(3)->tex_id, nullptr);
    EXPECT_STREQ(table.GetTrophy(4)->tex_id, "TEX_4");
    // Valid indexes run from 0 to 35; one past the end and a negative index both give null.
    EXPECT_EQ(table.GetTrophy(36), nullptr);
    EXPECT_EQ(table.GetTrophy(-1), nullptr);
}

// Each block has its own table and log, so counts and messages do not carry over from one case to
// the next.
TEST(Trophies, ShortOrMissingFilesAreLogged)
{
    // The same line is expected for too few trophies, a wrong root element, a missing file and an
    // unknown label.
    const std::string kLog = "Could not load TEXT file in Trophy 2\n";
    {
        TiXmlDocument doc;
        doc.Parse(TrophyXml(20).c_str());
        tGroupTrophie table;
        CapturedLog log;
        EXPECT_FALSE(table.LoadDocument(&doc));
        EXPECT_EQ(log.Text(), kLog);
        EXPECT_EQ(table.GetCount(), 20); // what is there is kept
        EXPECT_EQ(table.GetTrophy(20), nullptr);
    }
    {
        TiXmlDocument doc;
        doc.Parse("<other/>");
        tGroupTrophie table;
        CapturedLog log;
        EXPECT_FALSE(table.LoadDocument(&doc));
        EXPECT_EQ(log.Text(), kLog);
        EXPECT_EQ(table.GetCount(), 0);
    }
    {
        ScratchDir dir;
        // The label is known here but nothing is written at its path, so the first Load fails on
        // the file and the second on the label.
        std::string xml =
            "<s><group><file label=\"TROPHY\" path=\"" + (dir / "missing.xml") + "\"/></group></s>";
        ASSERT_TRUE(FILESYS.InitFromText(xml.c_str(), "test"));
        tGroupTrophie table;
        CapturedLog log;
        EXPECT_FALSE(table.Load("TROPHY"));
        EXPECT_FALSE(table.Load("NO_SUCH_LABEL"));
        // Each failed Load logs the message once, hence the line twice.
        EXPECT_EQ(log.Text(), kLog + kLog);
        EXPECT_EQ(table.GetCount(), 0);
        FILESYS.Release();
    }
    {
        TiXmlDocument doc;
        doc.Parse("<trophy_group><trophy name=\"A\" text=\"B\"/></trophy_group>");
        tGroupTrophie table;
        CapturedLog log;
        // The result is not checked, since this case is about the missing value. The log is
        // searched rather than compared whole because a group this short is logged as well.
        table.LoadDocument(&doc);
        ASSERT_EQ(table.GetCount(), 1);
        EXPECT_EQ(table.GetTrophy(0)->value, 0); // no value: 0, logged
        EXPECT_NE(log.Text().find("no value"), std::string::npos);
    }
}

// Walks the raw XML and the loaded table side by side: the XML shows which attributes are really
// written, the table what the loader made of them.
TEST(Trophies, ShippedFileHasThirtySixTrophiesWithTextKeys)
{
    std::string xml = std::string("<s><group><file label=\"TROPHY\" path=\"") + QX_SOURCE_DIR +
                      "/data/game/trophies.xml\"/></group></s>";
    ASSERT_TRUE(FILESYS.InitFromText(xml.c_str(), "test"));
    // The text table with the trophies' entries, as the text-table file will hold them.
    std::map<std::string, std::string> texts = ShippedTexts();
    std::string table; // texts are top-level elements of the text table
    for (auto& [key, value] : texts)
        table += "<text name=\"" + key + "\" value=\"" + value + "\"/>";
    TiXmlDocument text_doc;
    text_doc.Parse(table.c_str());
    TXT.LoadDocument(&text_doc);
    tGroupTrophie trophies;
    ASSERT_TRUE(trophies.Load("TROPHY"));
    ASSERT_EQ(trophies.GetCount(), TROPHY_COUNT);
    // A second, direct read of the file. The loader turns a missing value into 0, so the table
    // alone could not tell an absent attribute from a written 0.
    TiXmlDocument doc((std::string(QX_SOURCE_DIR) + "/data/game/trophies.xml").c_str());
    ASSERT_TRUE(doc.LoadFile());
    int k = 0;
    // k advances with each sibling, so element k is compared with GetTrophy(k), and SCOPED_TRACE
    // names that k in a failure.
    for (TiXmlElement* e = doc.FirstChildElement("trophy_group")->FirstChildElement("trophy"); e;
         e = e->NextSiblingElement("trophy"), ++k)
    {
        SCOPED_TRACE(k);
        int v;
        EXPECT_EQ(e->QueryIntAttribute("value", &v), TIXML_SUCCESS);
        ASSERT_NE(e->Attribute("name"), nullptr);
        ASSERT_NE(e->Attribute("text"), nullptr);
        EXPECT_EQ(texts.count(e->Attribute("name")), 1u);
        EXPECT_EQ(texts.count(e->Attribute("text")), 1u);
        tTrophies* t = trophies.GetTrophy(k);
        ASSERT_NE(t->name, nullptr);
        ASSERT_NE(t->text, nullptr);
        EXPECT_NE(t->tex_id, nullptr);
        EXPECT_GT(t->value, 0);
    }
    // 36 trophies with a name key and a text key each make 72 entries; a leftover entry that no
    // trophy uses would raise the count.
    EXPECT_EQ(texts.size(), 72u);
    // TXT and FILESYS are shared by all tests in the program, so what was loaded here is released
    // at the end.
    TXT.Release();
    FILESYS.Release();
}
