// The trophy table loader.
#include "game/profile/Trophies.h"

#include <tinyxml.h>

#include "engine/FileSys.h"
#include "engine/Txt.h"
#include "engine/Utils.h"
#include "game/core/GameLog.h"

namespace
{
// What the log says when the trophy file is missing or incomplete.
const char* const kTrophyError = "Could not load TEXT file in Trophy 2";
} // namespace

// Builds the trophy table from XML: Load finds and parses the file, then LoadDocument fills one
// entry per element in file order, so an element's position becomes its trophy id. Each entry owns
// its two label strings, freed here; text and name are not freed.
tTrophies::~tTrophies()
{
    delete[] tex_id;
    delete[] model_id;
}

bool tGroupTrophie::Load(const char* label)
{
    // LoadDocument releases too, but is not reached when the lookup or parse fails; without this
    // the old table would survive.
    Release();
    TiXmlDocument doc;
    unsigned long id = label ? FILESYS.GetFileId(label) : 0;
    if (!id || !FILESYS.LoadXML((int)id, &doc))
    {
        GameLog(kTrophyError);
        return false;
    }
    return LoadDocument(&doc);
}

bool tGroupTrophie::LoadDocument(TiXmlDocument* document)
{
    Release();
    TiXmlElement* group = document ? document->FirstChildElement("trophy_group") : nullptr;
    if (!group)
    {
        GameLog(kTrophyError);
        return false;
    }
    uint32_t n = 0;
    for (TiXmlElement* e = group->FirstChildElement("trophy"); e; e = e->NextSiblingElement("trophy"))
        ++n;
    trophies.New(n);
    uint32_t k = 0;
    for (TiXmlElement* e = group->FirstChildElement("trophy"); e; e = e->NextSiblingElement("trophy"), ++k)
    {
        tTrophies& t = trophies[k];
        const char* key = e->Attribute("text");
        t.text = key ? TXT.FindTextKey(key) : nullptr;
        key = e->Attribute("name");
        t.name = key ? TXT.FindTextKey(key) : nullptr;
        t.index = (int32_t)k;
        // A missing or non-numeric value leaves this 0, and the entry keeps its place, so later
        // ids do not shift.
        int v = 0;
        if (e->QueryIntAttribute("value", &v) != TIXML_SUCCESS)
            GameLogf("Trophy %u has no value; it is 0.", (unsigned)k);
        t.value = v;
        strcopy(t.tex_id, e->Attribute("tex_id"));
        strcopy(t.model_id, e->Attribute("model_id"));
    }
    // Checked after filling: with 35 entries, ids 0 to 34 resolve and GetTrophy(35) gives null.
    if (n < TROPHY_COUNT)
    {
        GameLog(kTrophyError);
        return false;
    }
    return true;
}
