// datacheck DATA_FOLDER [--slots FILE]: checks a built data folder the way the game relies on it.
//   - every label of the start-up file resolves to a file (on disk or in the data archive);
//   - the GUI description loads with the game's control factory, binds the 90 element records, and
//     its environments match the records by position: kind, name and control count; the control
//     class of every named slot (the game's slot list, GuiSlotTable; --slots FILE reads a table of
//     lines "RECORD SLOTS TAGS [auto=false]" instead, SLOTS n, a-b or @NAME); timers the game starts
//     itself carry auto="false"; the controls the game finds by name exist; the menu screen has no
//     start window;
//   - every trigger name of the description is registered; every text key, font and sound it names
//     exists, and so does every sound the game's code plays; every model and texture it names is a
//     label of the start-up file;
//   - the text table holds every key the game looks up and the fonts it names;
//   - every clue file loads; "GAME" has ten entries per table, each naming a computer player of
//     "Quandrix.ai"; "TROPHY" has 36 entries with a value and text keys that exist; "Quandrix.ai"
//     passes its reader with no record refused.
// Exit status 0 when sound, 1 with the problems listed on stderr.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/XmlText.h"

#include "engine/FileSys.h"
#include "engine/GUI.h"
#include "engine/GuiCheck.h"
#include "engine/GuiLog.h"
#include "game/profile/AIPlayers.h"
#include "game/profile/Category.h"
#include "game/profile/Game.h"
#include "game/app/GameStartup.h"
#include "game/ui/GuiElements.h"
#include "game/ui/GuiSlots.h"
#include "game/profile/HighScores.h"
#include "game/ui/screens/menu/MenuTriggers.h"
#include "game/app/RegisterTriggers.h"
#include "game/profile/Players.h"
#include "game/profile/Trophies.h"
#include "sound/Audio.h"

namespace
{
std::vector<std::string> g_problems; // what is wrong
std::vector<std::string> g_notes;    // what is incomplete but allowed

void Problem(const std::string& s)
{
    g_problems.push_back(s);
}
void Note(const std::string& s)
{
    g_notes.push_back(s);
}

// Text keys the game's code looks up in the text table.
const char* const kCodeTextKeys[] = {"START_FIRST_ROUND",
                                     "START_SECOND_ROUND",
                                     "START_CLUE_OF_THE_DAY_ROUND",
                                     "START_FINAL_ROUND",
                                     "ONE_ZARUZ_UDIDIZA",
                                     "TWO_ZARUZ_UDIDIZA",
                                     "MSG_CATEGORY_TITLE",
                                     "MORE_THAN",
                                     "LESS_THAN",
                                     "YOU_HAVE_LABEL",
                                     "FR_CORRECT_ANSWER",
                                     "FR_SP_CORRECT",
                                     "FR_SP_NO_ANSWER",
                                     "FR_SP_INCORRECT",
                                     "FR_WAGER_OF",
                                     "FR_GRAND_TOTAL",
                                     "FR_LOOSER_HUMAN",
                                     "FR_CONGRAT_WON",
                                     "FR_TIE",
                                     "FR_GP_NO_ANSWER",
                                     "FR_GP_CORRECT",
                                     "FR_GP_INCORRECT",
                                     "MSG_NOT_ENOUGH_MONEY_SINGLE_PLAYER",
                                     "MSG_NOT_ENOUGH_MONEY_MULTIPLAYER",
                                     "WARPUP_TOTAL_WININGS",
                                     "WARPUP_CAREER_TOTAL",
                                     "WARPUP_ACCURACY",
                                     "WARPUP_TIME_PLAYED",
                                     "MSG_TIME_RUN_OUT_SINGLEPLAYER",
                                     "SORRY_LABEL",
                                     "MSG_TIME_RUN_OUT_MULTIPLAYER",
                                     "MSG_WRONG_ANSWER",
                                     "WIN_MESSAGE",
                                     "CONGRATULATIONS",
                                     "BAD_MESSAGE",
                                     "BAD_NO_ONE_GUESS",
                                     "ANSWERD_LABEL",
                                     "CORRECT_LABEL",
                                     "WRONG_LABEL",
                                     "MSG_PLAYER_SELECTION",
                                     "QUESTION_MESSAGE_BAR",
                                     "ZARUZUDIDIZA_MESSAGE_BAR",
                                     "ANSWER_MESSAGE_BAR",
                                     "NEXT_ROUND_BAR",
                                     "NO_ENTER_NAME",
                                     "EXISTING_NAME",
                                     "ERR_CREATE_TWO_PLAYERS",
                                     "ERR_CREATE_ONE_PLAYER"};
// Fonts the game's code looks up by name.
const char* const kCodeFonts[] = {"IMPACT_BLUE_12", "IMPACT_RED_12", "IMPACT_WH_12_DK_BLUE", "IMPACT_OR_12",
                                  "IMPACT_13_37_WHITE"};
// Sounds the game's code plays by name.
const char* const kCodeSounds[] = {
    "SND_BOARDFILL",       "SND_CAT_REVEAL",         "SND_TIMES_UP",         "GAME_CLUE_SEL",
    "UI_MENU_INR_BUT_SEL", "UI_MENU_SLD_UP",         "UI_MENU_SLD_DOWN",     "UI_MENU_DATE_UNPLD_ON",
    "UI_MENU_DATE_PLD_ON", "UI_MENU_DATE_UNPLD_SEL", "UI_MENU_TRPHY_WON_ON", "UI_MENU_TRPHY_UNWON_ON",
    "P_AUD_DIS_1",         "P_AUD_DIS_GREAT_1"};
// The audience's numbered sounds: name prefix and how many.
const struct
{
    const char* prefix;
    int count;
} kAudienceSounds[] = {{"P_AUD_CLAP_", 12}, {"P_AUD_CLAP_GREAT_", 8}, {"P_AUD_EXC_", 8}};
// Triggers whose parameter is a sound name.
const char* const kSoundTriggers[] = {"PlaySound(", "PlayMusic(", "OnOpenIntroQuandrix("};
// Attributes of control elements that name a text key, and those that name a font.
const char* const kTextAttributes[] = {"text"};
const char* const kFontAttributes[] = {"font", "sel_font"};
// Attributes of control elements that name a file label of the start-up file.
const char* const kLabelAttributes[] = {"model", "texture"};

// One control element of the description.
struct tControlElement
{
    std::string tag;                          // element tag
    std::string name;                         // "name"
    std::map<std::string, std::string> attrs; // every attribute
};

// One environment element.
struct tEnvElement
{
    std::string kind; // "group", "screen" or "window"
    std::string name; // "name"
    std::map<std::string, std::string> attrs;
    std::vector<tControlElement> controls; // in document order
};

// One entry of the slot table.
struct tSlotRule
{
    std::string record;            // record name
    int first = 0, last = 0;       // slot range (unused for a named control)
    std::string named;             // control name for @NAME rules
    std::vector<std::string> tags; // accepted tags ("any": every tag)
    bool auto_false = false;       // a timer the game starts itself
};

std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : s)
    {
        if (c == sep)
        {
            out.push_back(cur);
            cur.clear();
        }
        else
            cur += c;
    }
    out.push_back(cur);
    return out;
}

// The game's own slot list: what its code expects in each named slot.
std::vector<tSlotRule> CompiledSlotTable()
{
    std::vector<tSlotRule> rules;
    for (unsigned i = 0; i < GuiSlotTableSize; ++i)
    {
        const tGuiSlotEntry& e = GuiSlotTable[i];
        tSlotRule r;
        r.record = e.record;
        if (e.first < 0)
            r.named = e.name;
        else
        {
            r.first = e.first;
            r.last = e.first + (int)e.count - 1;
        }
        r.tags = Split(e.tags, '|');
        r.auto_false = (e.flags & QX_SLOT_NOT_AUTO) != 0;
        rules.push_back(r);
    }
    return rules;
}

// A slot table read from a file: "RECORD SLOTS TAGS [auto=false]" a line, '#' starting a comment.
std::vector<tSlotRule> ReadSlotTable(const std::string& path)
{
    std::vector<tSlotRule> rules;
    std::ifstream in(path);
    if (!in)
    {
        Problem("cannot read the slot table " + path);
        return rules;
    }
    std::string line;
    while (std::getline(in, line))
    {
        line = line.substr(0, line.find('#'));
        std::istringstream ls(line);
        std::string rec, spec, tags, extra;
        if (!(ls >> rec >> spec >> tags)) continue;
        tSlotRule r;
        r.record = rec;
        if (spec[0] == '@')
            r.named = spec.substr(1);
        else
        {
            std::vector<std::string> ab = Split(spec, '-');
            r.first = std::atoi(ab[0].c_str());
            r.last = ab.size() > 1 ? std::atoi(ab[1].c_str()) : r.first;
        }
        r.tags = Split(tags, '|');
        while (ls >> extra)
            if (extra == "auto=false") r.auto_false = true;
        rules.push_back(r);
    }
    return rules;
}

// Reads the description's environments in document order.
std::vector<tEnvElement> ReadEnvironments(TiXmlElement* root)
{
    std::vector<tEnvElement> envs;
    for (TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        tEnvElement env;
        env.kind = e->Value();
        env.name = e->Attribute("name") ? e->Attribute("name") : "";
        for (TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next())
            env.attrs[a->Name()] = a->Value();
        for (TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
        {
            tControlElement ce;
            ce.tag = c->Value();
            ce.name = c->Attribute("name") ? c->Attribute("name") : "";
            for (TiXmlAttribute* a = c->FirstAttribute(); a; a = a->Next())
                ce.attrs[a->Name()] = a->Value();
            env.controls.push_back(ce);
        }
        envs.push_back(env);
    }
    return envs;
}

// Checks one control against the tags a slot accepts.
void CheckClass(const std::string& where, const tControlElement& c, const tSlotRule& rule)
{
    if (rule.tags.size() == 1 && rule.tags[0] == "any") return;
    for (const std::string& t : rule.tags)
        if (c.tag == t)
        {
            if (rule.auto_false && (!c.attrs.count("auto") || c.attrs.at("auto") != "false"))
                Problem(where + ": a timer the game starts itself needs auto=\"false\"");
            return;
        }
    std::string want;
    for (const std::string& t : rule.tags)
        want += (want.empty() ? "" : "|") + t;
    Problem(where + ": <" + c.tag + "> where the game expects <" + want + ">");
}

// The GUI description against the records, the slot table and the trigger table.
void CheckGui(const std::string& xml, const std::vector<tSlotRule>& rules, const std::set<std::string>& texts,
              const std::set<std::string>& fonts)
{
    for (const std::string& p : CheckGuiDescription(xml.c_str(), NewControl, GUI.triggers))
        Problem("GUI: " + p);
    TiXmlDocument doc;
    ParseXmlText(doc, xml.data(), xml.size(), TIXML_ENCODING_UNKNOWN);
    TiXmlElement* root = doc.RootElement();
    if (doc.Error() || !root)
    {
        Problem("GUI: the description does not parse");
        return;
    }
    std::vector<tEnvElement> envs = ReadEnvironments(root);
    // By position, per kind.
    std::map<std::string, std::vector<const tEnvElement*>> byKind;
    for (const tEnvElement& e : envs)
        byKind[e.kind].push_back(&e);
    static const char* const kKinds[] = {"group", "screen", "window"};
    std::map<std::string, const tEnvElement*> byRecord;
    unsigned position[3] = {0, 0, 0};
    for (const tGuiElementRecord& r : GuiElementRecords)
    {
        const std::string kind = kKinds[r.kind];
        const unsigned k = position[r.kind]++;
        const std::vector<const tEnvElement*>& list = byKind[kind];
        if (k >= list.size())
        {
            Problem("GUI: record " + std::string(r.name) + " has no " + kind + " (the description has only " +
                    std::to_string(list.size()) + ")");
            continue;
        }
        const tEnvElement& e = *list[k];
        byRecord[r.name] = &e;
        if (e.name != r.name)
            Problem("GUI: " + kind + " " + std::to_string(k + 1) + " is <" + e.name +
                    ">, the record in its place is " + r.name);
        if (e.controls.size() < r.count)
            Problem("GUI: " + e.name + " has " + std::to_string(e.controls.size()) + " controls, " +
                    std::to_string(r.count) + " needed");
    }
    for (const char* kind : kKinds)
    {
        unsigned expected = !std::strcmp(kind, "group")    ? GUI_ELEMENT_GROUPS
                            : !std::strcmp(kind, "screen") ? GUI_ELEMENT_SCREENS
                                                           : GUI_ELEMENT_WINDOWS;
        if (byKind[kind].size() > expected)
            Note("GUI: " + std::to_string(byKind[kind].size() - expected) + " " + kind +
                 "s beyond the records (not bound)");
    }
    // Slot classes and named controls.
    for (const tSlotRule& rule : rules)
    {
        auto it = byRecord.find(rule.record);
        if (it == byRecord.end())
        {
            if (!FindGuiElementRecord(rule.record.c_str())) Problem("slot table: no record " + rule.record);
            continue;
        }
        const tEnvElement& e = *it->second;
        if (!rule.named.empty())
        {
            const tControlElement* found = nullptr;
            for (const tControlElement& c : e.controls)
                if (c.name == rule.named)
                {
                    found = &c;
                    break;
                }
            if (!found)
                Problem("GUI: " + e.name + " has no control named " + rule.named);
            else
                CheckClass("GUI: " + e.name + " \"" + rule.named + "\"", *found, rule);
            continue;
        }
        for (int s = rule.first; s <= rule.last; ++s)
            if ((size_t)s < e.controls.size())
                CheckClass("GUI: " + e.name + " slot " + std::to_string(s), e.controls[(size_t)s], rule);
    }
    // The name edits: the edit of the name slot, found by its name too, at most 63 characters.
    static const struct
    {
        const char* window;    // the name window
        unsigned slot;         // its name edit's slot
        const char* edit_name; // the edit's control name
    } kNameEdits[] = {
        {"ENTER_YOUR_NAME", slot::ENTER_YOUR_NAME::NAME_EDIT, slot::ENTER_YOUR_NAME::EDIT_PLAYER_NAME},
        {"NEW_PLAYER", slot::NEW_PLAYER::NAME_EDIT, slot::NEW_PLAYER::EDIT_PLAYER_NAME}};
    for (const auto& edit : kNameEdits)
    {
        const char* w = edit.window;
        auto it = byRecord.find(w);
        if (it == byRecord.end() || it->second->controls.size() <= edit.slot) continue;
        const tControlElement& c = it->second->controls[edit.slot];
        if (c.name != edit.edit_name)
            Problem(std::string("GUI: ") + w + " slot " + std::to_string(edit.slot) + " must be " +
                    edit.edit_name);
        if (!c.attrs.count("max_len") || std::atoi(c.attrs.at("max_len").c_str()) < 1 ||
            std::atoi(c.attrs.at("max_len").c_str()) > 63)
            Problem(std::string("GUI: ") + w + " " + edit.edit_name + " needs max_len 1 to 63");
    }
    // The menu screen opens its window itself.
    if (byRecord.count("MENU") && byRecord["MENU"]->attrs.count("start_window"))
        Problem("GUI: MENU must have no start_window");
    // The start screen exists.
    const char* start = root->Attribute("start_screen");
    bool start_found = false;
    for (const tEnvElement& e : envs)
        if (e.kind == "screen" && start && e.name == start) start_found = true;
    if (!start_found) Problem("GUI: the start_screen names no screen");
    // Radio classes: every control whose name starts with a radio button's class is a radio button.
    for (const tEnvElement& e : envs)
        for (const tControlElement& c : e.controls)
        {
            if (c.tag != "radiobut" || !c.attrs.count("class")) continue;
            const std::string& cls = c.attrs.at("class");
            for (const tControlElement& o : e.controls)
                if (o.name.rfind(cls, 0) == 0 && o.tag != "radiobut")
                    Problem("GUI: " + e.name + " \"" + o.name + "\" shares the radio class " + cls +
                            " without being a radio button");
        }
    // Text keys and fonts.
    for (const tEnvElement& e : envs)
        for (const tControlElement& c : e.controls)
        {
            for (const char* a : kTextAttributes)
                if (c.attrs.count(a) && !texts.count(c.attrs.at(a)))
                    Problem("GUI: " + e.name + " \"" + c.name + "\" names the text <" + c.attrs.at(a) +
                            ">, which the text table lacks");
            for (const char* a : kFontAttributes)
                if (c.attrs.count(a) && !fonts.count(c.attrs.at(a)))
                    Problem("GUI: " + e.name + " \"" + c.name + "\" names the font <" + c.attrs.at(a) +
                            ">, which the text table lacks");
            // A model or texture that no label names draws nothing, without a message.
            for (const char* a : kLabelAttributes)
                if (c.attrs.count(a) && !FILESYS.GetFileId(c.attrs.at(a).c_str()))
                    Problem("GUI: " + e.name + " \"" + c.name + "\" names the " + a + " <" + c.attrs.at(a) +
                            ">, which the start-up file lacks");
        }
    // The game binds the records to the loaded description (no fonts are loaded here, so the
    // controls' complaints about them are not shown).
    SetEngineLogFile(nullptr);
    const bool loaded = GUI.LoadFromText(xml.c_str(), NewControl);
    ResetEngineLog();
    if (!loaded)
        Problem(std::string("GUI: the description does not load: ") + GUI.error);
    else if (!InitGuiElements(GUI))
        Problem(std::string("GUI: ") + GuiElementsError());
}

// Every sound the code plays and every sound the description's triggers name is defined in "AUDIO"
// (an unknown name plays nothing, without a message).
void CheckSounds(const std::string& xml)
{
    if (!AUDIO.Init(nullptr))
    {
        Problem(std::string("AUDIO: ") + AUDIO.GetError());
        return;
    }
    std::set<std::string> names(std::begin(kCodeSounds), std::end(kCodeSounds));
    for (const auto& a : kAudienceSounds)
        for (int i = 1; i <= a.count; ++i)
            names.insert(a.prefix + std::to_string(i));
    for (const std::string& n : names)
        if (!AUDIO.FindSourceSound(n.c_str()))
            Problem("AUDIO: the game plays " + n + ", which the sound definitions lack");
    std::set<std::string> named;
    for (const char* call : kSoundTriggers)
        for (size_t at = xml.find(call); at != std::string::npos; at = xml.find(call, at + 1))
        {
            // A name written right after the trigger's own name (not a longer trigger name ending in it).
            if (at > 0 && (std::isalnum((unsigned char)xml[at - 1]) || xml[at - 1] == '_')) continue;
            const size_t start = at + std::strlen(call);
            const size_t end = xml.find(')', start);
            if (end != std::string::npos) named.insert(xml.substr(start, end - start));
        }
    for (const std::string& n : named)
        if (!AUDIO.FindSourceSound(n.c_str()))
            Problem("GUI: a trigger plays <" + n + ">, which the sound definitions lack");
    AUDIO.Release();
}

// Reads the text table's text and font names.
void ReadTextTable(std::set<std::string>& texts, std::set<std::string>& fonts)
{
    TiXmlDocument doc;
    unsigned long id = FILESYS.GetFileId("TEXT");
    if (!id || !FILESYS.LoadXML((int)id, &doc))
    {
        Problem(std::string("TEXT: ") + FILESYS.GetError());
        return;
    }
    for (TiXmlElement* e = doc.FirstChildElement(); e; e = e->NextSiblingElement())
    {
        const char* n = e->Attribute("name");
        if (!n) continue;
        if (!std::strcmp(e->Value(), "text"))
            texts.insert(n);
        else if (!std::strcmp(e->Value(), "font"))
        {
            fonts.insert(n);
            const char* tex = e->Attribute("texture");
            if (!tex || !FILESYS.GetFileId(tex))
                Problem(std::string("TEXT: the font ") + n + " has no texture in the start-up file");
        }
    }
    for (const char* k : kCodeTextKeys)
        if (!texts.count(k)) Problem(std::string("TEXT: the key ") + k + " is missing");
    for (const char* f : kCodeFonts)
        if (!fonts.count(f)) Problem(std::string("TEXT: the font ") + f + " is missing");
}

// Every label of the start-up file resolves to a file.
void CheckLabels()
{
    std::set<std::string> seen;
    for (unsigned long id = 1; id < FILESYS.GetCount(); ++id)
    {
        const char* label = FILESYS.GetLabel(id);
        const char* path = FILESYS.GetPath(id);
        FileHandle* h = FILESYS.Open(id);
        const bool found = h && (h->file || h->id);
        if (h) FILESYS.Close(h);
        if (!found)
            Problem(std::string("start-up file: ") + (label ? label : "(no label)") + " -> " +
                    (path ? path : "") + " is neither on disk nor in the archive");
        if (label && !seen.insert(label).second)
            Problem(std::string("start-up file: the label ") + label + " is given twice");
    }
    if (FILESYS.GetArchiveError()) Problem(std::string("data archive: ") + FILESYS.GetArchiveError());
}

// Number of clue files that loaded.
int g_clues_loaded = 0;

// Every clue file loads.
void CheckClues()
{
    static const struct
    {
        const char* prefix;
        int count;
    } kPools[] = {{"CATEGORY", 360}, {"DCATEGORY", 360}, {"FCATEGORY", 60}};
    for (const auto& pool : kPools)
        for (int i = 0; i < pool.count; ++i)
        {
            char label[32];
            std::snprintf(label, sizeof label, "%s%d", pool.prefix, i);
            if (!FILESYS.GetFileId(label))
            {
                Problem(std::string("clues: no label ") + label);
                continue;
            }
            Category c;
            if (!c.Load(label) || !c.name)
                Problem(std::string("clues: ") + label + " does not load");
            else
                ++g_clues_loaded;
        }
}

// "Quandrix.ai", "GAME" and "TROPHY".
void CheckRecordsData(const std::set<std::string>& texts)
{
    tPlayersInfo players;
    tLoadNotes notes;
    const int n = LoadAIPlayers("Quandrix.ai", players, &notes);
    if (n < 6) Problem("Quandrix.ai: " + std::to_string(n) + " computer players, at least 6 needed");
    if (notes.Count()) Problem("Quandrix.ai: the reader refused or cleaned something: " + notes.Summary());

    TiXmlDocument game;
    unsigned long id = FILESYS.GetFileId("GAME");
    if (!id || !FILESYS.LoadXML((int)id, &game))
        Problem(std::string("GAME: ") + FILESYS.GetError());
    else
    {
        tAIHighScore scores;
        if (!scores.Load(&game, &players)) Problem("GAME: the file has no tables");
        for (int t = 0; t < HIGHSCORE_TABLES; ++t)
        {
            int filled = 0;
            for (int i = 0; i < HIGHSCORE_ENTRIES; ++i)
                if (scores.table[t][i].player_index >= 0 && scores.table[t][i].player_index < n) ++filled;
            if (filled != HIGHSCORE_ENTRIES)
                Problem("GAME: table " + std::to_string(t) + " has " + std::to_string(filled) +
                        " entries naming a computer player, 10 needed");
        }
    }

    TiXmlDocument trophies;
    id = FILESYS.GetFileId("TROPHY");
    if (!id || !FILESYS.LoadXML((int)id, &trophies))
    {
        Problem(std::string("TROPHY: ") + FILESYS.GetError());
        return;
    }
    tGroupTrophie table;
    table.LoadDocument(&trophies);
    if (table.GetCount() != 36)
        Problem("TROPHY: " + std::to_string(table.GetCount()) + " trophies, 36 needed");
    TiXmlElement* group = trophies.FirstChildElement("trophy_group");
    int i = 0;
    for (TiXmlElement* t = group ? group->FirstChildElement("trophy") : nullptr; t;
         t = t->NextSiblingElement("trophy"), ++i)
    {
        const std::string where = "TROPHY: trophy " + std::to_string(i);
        if (!t->Attribute("value")) Problem(where + " has no value");
        for (const char* a : {"name", "text"})
        {
            const char* key = t->Attribute(a);
            if (!key)
                Problem(where + " has no " + a + " key");
            else if (!texts.count(key))
                Problem(where + ": the text table lacks " + key);
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: datacheck DATA_FOLDER [--slots FILE]\n");
        return 2;
    }
    // The game's slot list, unless a table file is given.
    std::string slots;
    for (int i = 2; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "--slots")) slots = argv[i + 1];
    if (::chdir(argv[1]) != 0)
    {
        std::fprintf(stderr, "datacheck: cannot enter %s\n", argv[1]);
        return 1;
    }
    if (!FILESYS.Init("Quandrix.xml"))
    {
        std::fprintf(stderr, "datacheck: %s\n", FILESYS.GetError());
        return 1;
    }
    CheckLabels();
    std::set<std::string> texts, fonts;
    ReadTextTable(texts, fonts);
    RegisterAllTriggers();
    unsigned long gui_id = FILESYS.GetFileId("GUI");
    char* xml = gui_id ? FILESYS.Load((int)gui_id) : nullptr;
    if (!xml)
        Problem(std::string("GUI: ") + FILESYS.GetError());
    else
    {
        const std::vector<tSlotRule> rules = slots.empty() ? CompiledSlotTable() : ReadSlotTable(slots);
        std::fprintf(stderr, "datacheck: slot table %s (%zu entries)\n",
                     slots.empty() ? "of the game's slot list" : slots.c_str(), rules.size());
        CheckGui(xml, rules, texts, fonts);
        CheckSounds(xml);
        delete[] xml;
    }
    CheckClues();
    CheckRecordsData(texts);
    const unsigned long FILESYS_COUNT_AT_END = FILESYS.GetCount() - 1;
    GUI.Release();
    FILESYS.Release();
    for (const std::string& n : g_notes)
        std::fprintf(stderr, "note: %s\n", n.c_str());
    for (const std::string& p : g_problems)
        std::fprintf(stderr, "problem: %s\n", p.c_str());
    std::fprintf(stderr, "datacheck: %lu start-up labels, %d clue files loaded; %zu problems, %zu notes\n",
                 FILESYS_COUNT_AT_END, g_clues_loaded, g_problems.size(), g_notes.size());
    return g_problems.empty() ? 0 : 1;
}
