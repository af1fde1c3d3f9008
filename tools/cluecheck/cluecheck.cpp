// cluecheck: checks the clue bank (one XML file per category) against the clue-file format and the
// bank's content rules, optionally checks the start-up file's label table, and prints a summary.
//
//   cluecheck [--forms-as-notes POOL[,POOL]] CLUE_DIR [STARTUP_FILE [--if-built]]
//
// Exit status 0 when every file passes, 1 on any breach, 2 on a usage error, 77 when --if-built is
// given and the start-up file does not exist.
#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/XmlText.h"

#ifdef QX_CLUECHECK_GAME_LOADER
#include "engine/FileSys.h"
#include "game/profile/Category.h"
#endif

namespace fs = std::filesystem;

namespace
{

// One category pool: its label prefix, how many files it holds and the five tile values.
struct Pool
{
    const char* prefix;
    int count;
    int values[5];
};

// The three pools, in id order.
const Pool kPools[3] = {
    {"CATEGORY", 360, {200, 400, 600, 800, 1000}},
    {"DCATEGORY", 360, {400, 800, 1200, 1600, 2000}},
    {"FCATEGORY", 60, {400, 800, 1200, 1600, 2000}},
};

const size_t kMaxName = 30;      // category name, characters
const size_t kMaxQuestion = 200; // clue text
const size_t kMaxResponse = 30;  // answer and misleads (answer buttons)
const size_t kMaxHint = 30;      // lead-in of the response
const size_t kCellColumns = 14;  // characters per board-cell line, for the three-line check
const int kCellLines = 3;        // lines in a board cell

// Collects the breaches found, each prefixed with the file it was found in.
struct Report
{
    int errors = 0;
    // Records one breach.
    void Error(const std::string& where, const std::string& what)
    {
        ++errors;
        std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    }
};

// Upper-cases ASCII letters and folds runs of blanks, for comparisons that ignore case and spacing.
std::string Normalise(const std::string& s)
{
    std::string out;
    bool blank = false;
    for (unsigned char c : s)
    {
        if (std::isspace(c))
        {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out += ' ';
        blank = false;
        out += static_cast<char>(std::toupper(c));
    }
    return out;
}

// The category name as the board shows it: '#' dropped, '^' a line break.
std::string DisplayName(const std::string& name)
{
    std::string out;
    for (char c : name)
    {
        if (c == '#') continue;
        out += (c == '^') ? ' ' : c;
    }
    return Normalise(out);
}

// Number of board-cell lines the name needs when words are wrapped at kCellColumns; 99 when a single
// word does not fit a line.
int CellLines(const std::string& name)
{
    int lines = 0;
    std::string segment;
    std::vector<std::string> segments;
    for (char c : name)
    {
        if (c == '#') continue;
        if (c == '^')
        {
            segments.push_back(segment);
            segment.clear();
        }
        else
        {
            segment += c;
        }
    }
    segments.push_back(segment);
    for (const std::string& seg : segments)
    {
        std::istringstream words(seg);
        std::string word;
        size_t col = 0;
        int segLines = 0;
        while (words >> word)
        {
            if (word.size() > kCellColumns) return 99;
            if (col == 0)
            {
                ++segLines;
                col = word.size();
            }
            else if (col + 1 + word.size() <= kCellColumns)
            {
                col += 1 + word.size();
            }
            else
            {
                ++segLines;
                col = word.size();
            }
        }
        lines += std::max(segLines, 1);
    }
    return lines;
}

// Checks the raw bytes: ISO-8859-1 text only (no UTF-8 multibyte sequences, no C1 controls such as
// the curly quotes of Windows code pages, no control characters but tab, line feed and return).
void CheckBytes(const std::string& where, const std::string& bytes, Report& rep)
{
    int line = 1;
    for (size_t i = 0; i < bytes.size(); ++i)
    {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') ++line;
        std::string at = where + ":" + std::to_string(line);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
        {
            rep.Error(at, "control character " + std::to_string(c));
        }
        else if (c >= 0x80 && c <= 0x9F)
        {
            rep.Error(at, "byte " + std::to_string(c) + " is not ISO-8859-1 text (a Windows quote or dash?)");
        }
        else if (c >= 0xC2 && c <= 0xF4 && i + 1 < bytes.size() &&
                 static_cast<unsigned char>(bytes[i + 1]) >= 0x80 &&
                 static_cast<unsigned char>(bytes[i + 1]) <= 0xBF)
        {
            rep.Error(at, "UTF-8 multibyte sequence; clue files are ISO-8859-1");
            ++i;
        }
    }
    if (bytes.find("encoding=\"ISO-8859-1\"") == std::string::npos)
    {
        rep.Error(where, "the XML declaration must say encoding=\"ISO-8859-1\"");
    }
}

// The text of an element, or empty when it has none.
std::string TextOf(const TiXmlElement* e)
{
    const char* t = e->GetText();
    return t ? t : "";
}

// Lower-cases ASCII letters.
std::string Lower(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The words of a text: runs of letters, digits, apostrophes and Latin-1 letters.
std::vector<std::string> Words(const std::string& s)
{
    std::vector<std::string> out;
    std::string cur;
    for (char ch : s + " ")
    {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c >= 0xC0 || c == '\'')
        {
            cur += ch;
            continue;
        }
        while (!cur.empty() && cur.back() == '\'')
            cur.pop_back();
        while (!cur.empty() && cur.front() == '\'')
            cur.erase(0, 1);
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
    }
    return out;
}

// True for the spoken articles a response may begin with.
bool IsArticle(const std::string& word)
{
    const std::string w = Lower(word);
    return w == "a" || w == "an" || w == "the";
}

// A response reduced to what tells it apart: lower case, a leading article dropped, blanks and
// apostrophes dropped, a hyphen between letters dropped. Figures, signs and points are kept, so 72 and
// 7.2 or 1 and -1 stay apart. Two responses with the same core differ only by an article, case or a
// word's spacing.
std::string Core(const std::string& response)
{
    std::string text = Normalise(response);
    const std::vector<std::string> w = Words(text);
    if (w.size() > 1 && IsArticle(w[0]) && text.compare(0, w[0].size() + 1, w[0] + " ") == 0)
    {
        text.erase(0, w[0].size() + 1);
    }
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\'') continue;
        if (c == '-' && i > 0 && i + 1 < text.size() &&
            std::isalpha(static_cast<unsigned char>(text[i - 1])) &&
            std::isalpha(static_cast<unsigned char>(text[i + 1])))
        {
            continue;
        }
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

// Words too common to give a response away when they also stand in its clue.
bool IsCommonWord(const std::string& w)
{
    static const std::set<std::string> kCommon = {
        "the",   "and",   "of",    "for",   "with",  "from",   "that",  "this",  "these", "into",  "over",
        "under", "upon",  "their", "there", "which", "what",   "who",   "its",   "his",   "her",   "one",
        "two",   "three", "four",  "five",  "first", "second", "great", "new",   "old",   "north", "south",
        "east",  "west",  "saint", "king",  "queen", "river",  "lake",  "mount", "sea",   "ocean", "island",
        "city",  "state", "day",   "year",  "war",   "age",    "world", "man",   "game"};
    return w.size() < 4 || kCommon.count(w) != 0;
}

// The lead-in asks for more than one thing ("What are", "Who were").
bool PluralLeadIn(const std::string& hint)
{
    const std::vector<std::string> w = Words(Lower(hint));
    return w.size() >= 2 && (w[1] == "are" || w[1] == "were");
}

// The lead-in asks for a thing rather than a person ("What is", "What are").
bool ThingLeadIn(const std::string& hint)
{
    const std::vector<std::string> w = Words(Lower(hint));
    return !w.empty() && w[0] == "what";
}

// Words that take "a" although they begin with a vowel letter, or "an" although they begin with a
// consonant letter, as they are spoken. A "u" or "eu" spoken "you" (a utility room, a unicorn, a
// European) and a "one" spoken "won" take "a"; the longest prefix in the table decides, so that the
// "un-" of "unidentified" or the "o" of "onerous" still takes "an".
bool SpokenVowel(const std::string& word)
{
    const std::string w = Lower(word);
    if (w.empty()) return false;
    struct Sound
    {
        const char* prefix;
        bool vowel;
    };
    static const Sound kSounds[] = {
        {"hour", true}, {"honest", true}, {"honour", true},  {"honor", true},  {"heir", true},
        {"one", false}, {"once", false},  {"oner", true},    {"eu", false},    {"ewe", false},
        {"uni", false}, {"unid", true},   {"unim", true},    {"unin", true},   {"usa", false},
        {"use", false}, {"usu", false},   {"ute", false},    {"uti", false},   {"uto", false},
        {"ura", false}, {"ure", false},   {"uri", false},    {"uro", false},   {"uruguay", false},
        {"ufo", false}, {"ubi", false},   {"uku", false},    {"ukr", false},   {"uga", false},
        {"uvu", false}, {"utah", false},  {"unanim", false}, {"unary", false},
    };
    // Letters and figures read as their names: an "8", an "X-ray", an "MRI" scan, an "EU" summit.
    if (std::isdigit(static_cast<unsigned char>(w[0])))
        return w[0] == '8' || w.compare(0, 2, "11") == 0 || w.compare(0, 2, "18") == 0;
    if (word.size() > 1 && std::isupper(static_cast<unsigned char>(word[0])) &&
        (std::isupper(static_cast<unsigned char>(word[1])) || word[1] == '-'))
    {
        return std::strchr("aefhilmnorsx", w[0]) != nullptr;
    }
    const Sound* best = nullptr;
    for (const Sound& s : kSounds)
    {
        const std::size_t n = std::strlen(s.prefix);
        if (w.compare(0, n, s.prefix) == 0 && (best == nullptr || n > std::strlen(best->prefix))) best = &s;
    }
    if (best != nullptr) return best->vowel;
    // Latin-1 letters from 0xC0 on are accented vowels (as in "an eclair"), but for the few consonants
    // and signs among them.
    const unsigned char c = static_cast<unsigned char>(w[0]);
    if (c >= 0xC0 && c != 0xC7 && c != 0xD0 && c != 0xD1 && c != 0xD7 && c != 0xDD && c != 0xDE &&
        c != 0xDF && c != 0xE7 && c != 0xF0 && c != 0xF1 && c != 0xF7 && c != 0xFD && c != 0xFE && c != 0xFF)
    {
        return true;
    }
    return std::strchr("aeiou", w[0]) != nullptr;
}

// Checks how the four responses read after the lead-in: four different responses even when articles,
// case and spacing are set aside; "a" and "an" as spoken; no singular article after a plural
// lead-in; and none of the clue's own words giving the response away.
void CheckResponses(const std::string& at, const std::string& question, const std::string& hint,
                    const std::vector<std::string>& responses, Report& rep)
{
    for (size_t a = 0; a < responses.size(); ++a)
    {
        for (size_t b = a + 1; b < responses.size(); ++b)
        {
            if (Normalise(responses[a]) != Normalise(responses[b]) &&
                Core(responses[a]) == Core(responses[b]))
            {
                rep.Error(at, "'" + responses[a] + "' and '" + responses[b] +
                                  "' differ only by an article, case or spacing");
            }
        }
    }
    // A lead-in that ends in its own article ("What is a") is spoken straight into the response.
    const std::vector<std::string> hintWords = Words(hint);
    const std::string hintArticle =
        (!hintWords.empty() && IsArticle(hintWords.back())) ? Lower(hintWords.back()) : std::string();
    for (const std::string& r : responses)
    {
        const std::vector<std::string> w = Words(r);
        if (!hintArticle.empty() && !w.empty())
        {
            if (IsArticle(w[0]))
            {
                rep.Error(at, "'" + hint + " " + r + "' says the article twice");
            }
            else if (hintArticle == "a" && SpokenVowel(w[0]))
            {
                rep.Error(at, "'" + hint + " " + r + "' needs \"an\", as it is spoken");
            }
            else if (hintArticle == "an" && !SpokenVowel(w[0]))
            {
                rep.Error(at, "'" + hint + " " + r + "' needs \"a\", as it is spoken");
            }
        }
        if (w.size() < 2) continue;
        const std::string first = Lower(w[0]);
        // The article is spoken before the word that follows it in the text.
        const std::string next = w[1];
        if (first == "a" && SpokenVowel(next))
        {
            rep.Error(at, "'" + r + "' needs \"an\", not \"a\", as it is spoken");
        }
        else if (first == "an" && !SpokenVowel(next))
        {
            rep.Error(at, "'" + r + "' needs \"a\", not \"an\", as it is spoken");
        }
        if ((first == "a" || first == "an") && PluralLeadIn(hint))
        {
            rep.Error(at, "'" + r + "' is one thing, but the lead-in '" + hint + "' asks for more than one");
        }
    }
    if (responses.empty()) return;
    // The answer's own words that none of the misleads share: when all of them stand in the clue, the
    // clue gives the response away.
    std::set<std::string> misleadWords;
    for (size_t i = 1; i < responses.size(); ++i)
    {
        for (const std::string& w : Words(responses[i]))
            misleadWords.insert(Lower(w));
    }
    std::set<std::string> clueWords;
    for (const std::string& w : Words(question))
        clueWords.insert(Lower(w));
    const std::vector<std::string> answerWords = Words(responses[0]);
    std::vector<std::string> telling;
    bool allInClue = true;
    for (const std::string& aw : answerWords)
    {
        const std::string w = Lower(aw);
        if (IsCommonWord(w) || misleadWords.count(w)) continue;
        telling.push_back(aw);
        if (!clueWords.count(w)) allInClue = false;
    }
    if (!telling.empty() && allInClue)
    {
        std::string list;
        for (const std::string& w : telling)
            list += (list.empty() ? "'" : ", '") + w + "'";
        rep.Error(at, "the clue already holds " + list + ", what tells the answer '" + responses[0] +
                          "' apart from the misleads");
    }
    // A one-word answer built of two of the clue's words ("thunder" and "bird") gives itself away too.
    if (answerWords.size() == 1)
    {
        const std::string w = Lower(answerWords[0]);
        for (size_t cut = 3; cut + 3 <= w.size(); ++cut)
        {
            if (clueWords.count(w.substr(0, cut)) && clueWords.count(w.substr(cut)))
            {
                rep.Error(at, "the clue spells out the answer '" + responses[0] + "' as '" +
                                  w.substr(0, cut) + "' and '" + w.substr(cut) + "'");
                break;
            }
        }
    }
}

// Checks one text field: present, trimmed, within its length.
bool CheckText(const std::string& where, const char* field, const std::string& text, size_t max, Report& rep)
{
    if (text.empty())
    {
        rep.Error(where, std::string(field) + " is empty");
        return false;
    }
    if (std::isspace(static_cast<unsigned char>(text.front())) ||
        std::isspace(static_cast<unsigned char>(text.back())))
    {
        rep.Error(where, std::string(field) + " has leading or trailing blanks");
    }
    if (text.find('\n') != std::string::npos) rep.Error(where, std::string(field) + " spans lines");
    if (text.size() > max)
    {
        rep.Error(where, std::string(field) + " is " + std::to_string(text.size()) +
                             " characters long (at most " + std::to_string(max) + ")");
    }
    return true;
}

// The lead-in and the four responses of one tile (answer first), for the bank-wide form check.
struct TileResponses
{
    std::string where;
    std::string hint;
    std::vector<std::string> responses;
};

// What the bank-wide checks need from one file.
struct FileInfo
{
    std::string path;
    std::string name;
    std::string topic;
    std::vector<std::string> questions;
    std::vector<std::string> answers; // the answer of each question, in the same order
    std::vector<TileResponses> tiles; // the responses of each complete tile
};

// The topic tag: a comment "topic: NAME" before the root element.
std::string TopicOf(const TiXmlDocument& doc)
{
    for (const TiXmlNode* n = doc.FirstChild(); n; n = n->NextSibling())
    {
        if (n->Type() == TiXmlNode::TINYXML_ELEMENT) break;
        if (n->Type() != TiXmlNode::TINYXML_COMMENT) continue;
        std::string v = n->Value();
        size_t p = v.find("topic:");
        if (p == std::string::npos) continue;
        std::string t = v.substr(p + 6);
        t.erase(0, t.find_first_not_of(" \t"));
        t.erase(t.find_last_not_of(" \t") + 1);
        return t;
    }
    return "";
}

// Checks one clue file of the given pool; fills info for the bank-wide checks.
void CheckFile(const fs::path& file, const Pool& pool, Report& rep, FileInfo& info)
{
    const std::string where = file.filename().string();
    info.path = file.string();
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof())
    {
        rep.Error(where, "cannot be read");
        return;
    }
    CheckBytes(where, bytes, rep);

    TiXmlDocument doc;
    ParseXmlText(doc, bytes.data(), bytes.size(), TIXML_ENCODING_LEGACY);
    if (doc.Error())
    {
        rep.Error(where + ":" + std::to_string(doc.ErrorRow()),
                  std::string("XML error: ") + (doc.ErrorDesc() ? doc.ErrorDesc() : ""));
        return;
    }
    info.topic = TopicOf(doc);
    if (info.topic.empty())
    {
        rep.Error(where, "no <!-- topic: NAME --> comment before the root element");
    }
    else if (!std::regex_match(info.topic, std::regex("[a-z]+(-[a-z]+)*")))
    {
        rep.Error(where, "topic '" + info.topic + "' is not a lower-case tag such as film-tv");
    }

    const TiXmlElement* root = doc.RootElement();
    if (!root || std::strcmp(root->Value(), "BOARD") != 0)
    {
        rep.Error(where, "the root element must be BOARD");
        return;
    }
    const TiXmlElement* cat = root->FirstChildElement();
    if (!cat || std::strcmp(cat->Value(), "CATEGORY") != 0 || cat->NextSiblingElement())
    {
        rep.Error(where, "BOARD must hold exactly one element, CATEGORY");
        if (!cat || std::strcmp(cat->Value(), "CATEGORY") != 0) return;
    }

    int tiles = 0;
    bool named = false;
    for (const TiXmlElement* e = cat->FirstChildElement(); e; e = e->NextSiblingElement())
    {
        const std::string tag = e->Value();
        if (tag == "CATEGORYNAME")
        {
            if (named || tiles > 0) rep.Error(where, "CATEGORYNAME must come once, before the tiles");
            named = true;
            info.name = TextOf(e);
            if (CheckText(where, "CATEGORYNAME", info.name, kMaxName, rep))
            {
                if (std::any_of(info.name.begin(), info.name.end(),
                                [](char c) { return c >= 'a' && c <= 'z'; }))
                {
                    rep.Error(where, "the category name must be in capitals");
                }
                if (CellLines(info.name) > kCellLines)
                {
                    rep.Error(where, "the category name does not fit a board cell in three lines of " +
                                         std::to_string(kCellColumns));
                }
            }
            continue;
        }
        if (tag != "TILE")
        {
            rep.Error(where, "unexpected element " + tag + " in CATEGORY");
            continue;
        }
        const std::string at = where + " tile " + std::to_string(tiles + 1);
        if (tiles >= 5)
        {
            rep.Error(at, "more than five tiles");
            ++tiles;
            continue;
        }
        const char* value = e->Attribute("aValue");
        if (!value || std::to_string(pool.values[tiles]) != value)
        {
            rep.Error(at, std::string("aValue is ") + (value ? value : "missing") + ", must be " +
                              std::to_string(pool.values[tiles]));
        }
        std::vector<std::string> order;
        std::string question, hint, answer;
        std::vector<std::string> misleads;
        for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement())
        {
            const std::string ctag = c->Value();
            order.push_back(ctag);
            if (ctag == "QUESTION")
                question = TextOf(c);
            else if (ctag == "HINT")
                hint = TextOf(c);
            else if (ctag == "ANSWER")
                answer = TextOf(c);
            else if (ctag == "MISLEAD")
                misleads.push_back(TextOf(c));
            else
                rep.Error(at, "unexpected element " + ctag + " in TILE");
        }
        auto count = [&](const char* t) { return std::count(order.begin(), order.end(), t); };
        if (order.empty() || order.front() != "QUESTION")
        {
            rep.Error(at, "the first element of a TILE must be QUESTION");
        }
        if (count("QUESTION") != 1 || count("HINT") != 1 || count("ANSWER") != 1 || count("MISLEAD") != 3)
        {
            rep.Error(at, "a TILE holds one QUESTION, one HINT, one ANSWER and exactly three MISLEADs");
        }
        if (CheckText(at, "QUESTION", question, kMaxQuestion, rep))
        {
            if (question.back() == '.' &&
                !(question.size() >= 3 && question.substr(question.size() - 3) == "..."))
            {
                rep.Error(at, "the question must not end in a full stop (the game adds one)");
            }
            info.questions.push_back(question);
            info.answers.push_back(answer);
        }
        if (CheckText(at, "HINT", hint, kMaxHint, rep))
        {
            if (!std::isupper(static_cast<unsigned char>(hint.front())) || hint.back() == '?' ||
                hint.back() == '.')
            {
                rep.Error(at, "the hint is a lead-in such as 'What is': a capital first, no final mark");
            }
        }
        std::vector<std::string> responses;
        if (CheckText(at, "ANSWER", answer, kMaxResponse, rep)) responses.push_back(answer);
        for (const std::string& m : misleads)
        {
            if (CheckText(at, "MISLEAD", m, kMaxResponse, rep)) responses.push_back(m);
        }
        std::set<std::string> distinct;
        for (const std::string& r : responses)
            distinct.insert(Normalise(r));
        if (distinct.size() != responses.size())
        {
            rep.Error(at, "the answer and the misleads must be four different responses");
        }
        if (!answer.empty() && responses.size() == 4)
        {
            CheckResponses(at, question, hint, responses, rep);
            info.tiles.push_back({at, hint, responses});
        }
        ++tiles;
    }
    if (!named) rep.Error(where, "no CATEGORYNAME");
    if (tiles != 5) rep.Error(where, "has " + std::to_string(tiles) + " tiles, must have 5");
}

// Paths of the start-up file's label table, as the file system builds them: the first file with a
// label wins; paths are res_path + group path + file path, relative to the start-up file's folder.
std::map<std::string, std::string> ReadLabels(const fs::path& startup, Report& rep)
{
    std::map<std::string, std::string> labels;
    TiXmlDocument doc;
    std::ifstream in(startup, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || (!in && !in.eof()))
    {
        rep.Error(startup.string(), "cannot be read");
        return labels;
    }
    ParseXmlText(doc, text.data(), text.size(), TIXML_ENCODING_UNKNOWN);
    if (doc.Error())
    {
        rep.Error(startup.string(),
                  std::string("cannot be parsed: ") + (doc.ErrorDesc() ? doc.ErrorDesc() : ""));
        return labels;
    }
    const TiXmlElement* root = doc.RootElement();
    if (!root) return labels;
    const char* res = root->Attribute("res_path");
    for (const TiXmlElement* g = root->FirstChildElement("group"); g; g = g->NextSiblingElement("group"))
    {
        const char* gp = g->Attribute("path");
        for (const TiXmlElement* f = g->FirstChildElement("file"); f; f = f->NextSiblingElement("file"))
        {
            const char* label = f->Attribute("label");
            const char* fp = f->Attribute("path");
            if (!label) continue;
            std::string path = std::string(res ? res : "") + (gp ? gp : "") + (fp ? fp : "");
            std::replace(path.begin(), path.end(), '\\', '/');
            labels.emplace(label, path);
        }
    }
    return labels;
}

#ifdef QX_CLUECHECK_GAME_LOADER
// Points the game's file system at every clue file of the folder, each under its own label.
bool GameLoaderInit(const fs::path& dir, const std::vector<fs::path>& paths, Report& rep)
{
    std::string xml = "<Quandrix><group>";
    for (const fs::path& p : paths)
    {
        xml += "<file label=\"" + p.stem().string() + "\" path=\"" + p.string() + "\"/>";
    }
    xml += "</group></Quandrix>";
    if (!FILESYS.InitFromText(xml.c_str(), "cluecheck"))
    {
        rep.Error(dir.string(),
                  std::string("the game's file system refused the table: ") + FILESYS.GetError());
        return false;
    }
    return true;
}

// Loads a file through the game's own loader and checks that the game sees what this tool read.
void CheckWithGameLoader(const std::string& label, const FileInfo& info, Report& rep)
{
    Category c;
    const std::string where = label + " (game loader)";
    if (!c.Load(label.c_str()))
    {
        rep.Error(where, std::string("cannot be loaded: ") + FILESYS.GetError());
        return;
    }
    std::string upper = info.name;
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (!c.name || upper != c.name) rep.Error(where, "the name differs from the file's");
    for (int t = 0; t < CATEGORY_TILES; ++t)
    {
        const Question& q = c.tiles[t].questions[0];
        const bool complete = c.tiles[t].value && q.question && q.answer && q.hint && q.misleads[0] &&
                              q.misleads[1] && q.misleads[2];
        if (!complete)
        {
            rep.Error(where, "tile " + std::to_string(t + 1) + " is incomplete");
        }
        else if (t < static_cast<int>(info.questions.size()) && info.questions[t] != q.question)
        {
            rep.Error(where, "tile " + std::to_string(t + 1) + " holds another question");
        }
    }
}
#endif

} // namespace

int main(int argc, char** argv)
{
    // --forms-as-notes PREFIX[,PREFIX]: in the pools named (CATEGORY, DCATEGORY, FCATEGORY), a
    // response written as a name where the bank writes a common noun is a note, not a breach.
    std::set<std::string> formNotePools;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--forms-as-notes") != 0) continue;
        if (i + 1 >= argc)
        {
            std::fprintf(stderr, "%s: --forms-as-notes needs a list of pools\n", argv[0]);
            return 2;
        }
        std::istringstream list(argv[i + 1]);
        std::string pool;
        while (std::getline(list, pool, ','))
        {
            if (std::none_of(std::begin(kPools), std::end(kPools),
                             [&](const Pool& p) { return pool == p.prefix; }))
            {
                std::fprintf(stderr, "%s: unknown pool %s\n", argv[0], pool.c_str());
                return 2;
            }
            formNotePools.insert(pool);
        }
        for (int k = i; k + 2 < argc; ++k)
            argv[k] = argv[k + 2];
        argc -= 2;
        --i;
    }
    // --if-built: a missing start-up file is not a breach; the run is skipped (exit status 77).
    bool ifBuilt = false;
    if (argc > 1 && std::strcmp(argv[argc - 1], "--if-built") == 0)
    {
        ifBuilt = true;
        --argc;
    }
    if (argc < 2 || argc > 3)
    {
        std::fprintf(stderr,
                     "usage: %s [--forms-as-notes POOL[,POOL]] CLUE_DIR [STARTUP_FILE [--if-built]]\n",
                     argv[0]);
        return 2;
    }
    if (argc == 3 && ifBuilt && !fs::exists(argv[2]))
    {
        std::printf("%s has not been built; skipped\n", argv[2]);
        return 77;
    }
    const fs::path dir = argv[1];
    if (!fs::is_directory(dir))
    {
        std::fprintf(stderr, "%s: not a folder\n", argv[1]);
        return 2;
    }
    Report rep;
    std::map<std::string, FileInfo> files; // by label
    const std::regex pattern("(D|F)?CATEGORY(0|[1-9][0-9]*)\\.xml");
    int poolCount[3] = {0, 0, 0};
    std::map<std::string, int> topicCount[3];

    std::vector<fs::path> paths;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
    {
        if (e.is_regular_file() && e.path().extension() == ".xml") paths.push_back(e.path());
    }
    std::sort(paths.begin(), paths.end());
#ifdef QX_CLUECHECK_GAME_LOADER
    const bool loaderReady = GameLoaderInit(dir, paths, rep);
#endif
    for (const fs::path& p : paths)
    {
        const std::string fname = p.filename().string();
        std::smatch m;
        if (!std::regex_match(fname, m, pattern))
        {
            rep.Error(fname, "not a clue-file name ([D|F]CATEGORY<n>.xml)");
            continue;
        }
        const int pi = m[1].matched ? (m[1].str() == "D" ? 1 : 2) : 0;
        const int number = std::stoi(m[2].str());
        if (number >= kPools[pi].count)
        {
            rep.Error(fname, "number outside its pool (0 to " + std::to_string(kPools[pi].count - 1) + ")");
            continue;
        }
        FileInfo info;
        CheckFile(p, kPools[pi], rep, info);
#ifdef QX_CLUECHECK_GAME_LOADER
        if (loaderReady) CheckWithGameLoader(p.stem().string(), info, rep);
#endif
        ++poolCount[pi];
        ++topicCount[pi][info.topic.empty() ? "(none)" : info.topic];
        files.emplace(p.stem().string(), std::move(info));
    }

    // Bank-wide: distinct category names, no question twice.
    std::map<std::string, std::string> names;
    std::map<std::string, std::string> questions;
    for (const auto& [label, info] : files)
    {
        if (!info.name.empty())
        {
            auto [it, fresh] = names.emplace(DisplayName(info.name), label);
            if (!fresh) rep.Error(label, "category name '" + info.name + "' is also used by " + it->second);
        }
        for (const std::string& q : info.questions)
        {
            auto [it, fresh] = questions.emplace(Normalise(q), label);
            if (!fresh) rep.Error(label, "question repeated (also in " + it->second + "): " + q);
        }
    }

    // Bank-wide: a response after "What is" or "What are" that opens with a capitalised word and no
    // article, where the bank writes that word in lower case inside its texts and never with a capital,
    // is a common noun written as a name ("What is Hare"); spoken, it takes its article or lower case.
    int formNotes = 0;
    {
        std::set<std::string> lowerInside;
        std::set<std::string> capitalInside;
        auto learn = [&](const std::string& text, bool fromFirst)
        {
            const std::vector<std::string> w = Words(text);
            for (size_t i = fromFirst ? 0 : 1; i < w.size(); ++i)
            {
                const unsigned char c = static_cast<unsigned char>(w[i][0]);
                if (std::islower(c))
                    lowerInside.insert(w[i]);
                else if (std::isupper(c))
                    capitalInside.insert(Lower(w[i]));
            }
        };
        for (const auto& [label, info] : files)
        {
            for (const std::string& q : info.questions)
                learn(q, false);
            for (const TileResponses& t : info.tiles)
            {
                for (const std::string& r : t.responses)
                    learn(r, false);
            }
        }
        for (const auto& [label, info] : files)
        {
            for (const TileResponses& t : info.tiles)
            {
                if (!ThingLeadIn(t.hint)) continue;
                for (const std::string& r : t.responses)
                {
                    const std::vector<std::string> w = Words(r);
                    if (w.empty() || IsArticle(w[0])) continue;
                    if (!std::isupper(static_cast<unsigned char>(w[0][0]))) continue;
                    if (w[0].size() > 1 && std::isupper(static_cast<unsigned char>(w[0][1]))) continue;
                    const std::string lower = Lower(w[0]);
                    if (!lowerInside.count(lower) || capitalInside.count(lower)) continue;
                    const std::string pool = label.substr(0, label.find_first_of("0123456789"));
                    if (formNotePools.count(pool))
                    {
                        ++formNotes;
                        std::printf("note: %s: '%s' after '%s' may be a common noun written as a name\n",
                                    t.where.c_str(), r.c_str(), t.hint.c_str());
                        continue;
                    }
                    rep.Error(t.where, "'" + r + "' after '" + t.hint +
                                           "' reads as a name, but the bank writes '" + lower +
                                           "' in lower case: give it its article or lower case");
                }
            }
        }
    }

    // Notes, not breaches: two clues with the same answer whose questions share most of their words
    // probably ask the same fact; a player may meet both in one game.
    int similar = 0;
    {
        auto words = [](const std::string& q)
        {
            std::set<std::string> w;
            std::string cur;
            for (char c : q + " ")
            {
                if (std::isalnum(static_cast<unsigned char>(c)))
                {
                    cur += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                }
                else
                {
                    if (cur.size() >= 4 && cur != "this" && cur != "that" && cur != "with" && cur != "from" &&
                        cur != "these" && cur != "which" && cur != "known" && cur != "called")
                    {
                        w.insert(cur);
                    }
                    cur.clear();
                }
            }
            return w;
        };
        std::map<std::string, std::vector<std::pair<std::string, std::set<std::string>>>> byAnswer;
        for (const auto& [label, info] : files)
        {
            for (size_t i = 0; i < info.questions.size() && i < info.answers.size(); ++i)
            {
                byAnswer[Normalise(info.answers[i])].emplace_back(label, words(info.questions[i]));
            }
        }
        for (const auto& [answer, uses] : byAnswer)
        {
            for (size_t a = 0; a < uses.size(); ++a)
            {
                for (size_t b = a + 1; b < uses.size(); ++b)
                {
                    size_t common = 0;
                    for (const std::string& w : uses[a].second)
                        common += uses[b].second.count(w);
                    const size_t all = uses[a].second.size() + uses[b].second.size() - common;
                    if (all && common * 2 >= all)
                    {
                        ++similar;
                        std::printf("note: %s and %s may ask the same fact (answer %s)\n",
                                    uses[a].first.c_str(), uses[b].first.c_str(), answer.c_str());
                    }
                }
            }
        }
    }

    // The start-up file: every label present and resolving to its own clue file.
    if (argc == 3)
    {
        const fs::path startup = argv[2];
        std::map<std::string, std::string> labels = ReadLabels(startup, rep);
        const fs::path base = startup.parent_path();
        for (const Pool& pool : kPools)
        {
            for (int i = 0; i < pool.count; ++i)
            {
                const std::string label = pool.prefix + std::to_string(i);
                auto it = labels.find(label);
                if (it == labels.end())
                {
                    rep.Error(startup.filename().string(), "label " + label + " is missing");
                    continue;
                }
                const fs::path target = base / it->second;
                if (fs::path(it->second).filename() != label + ".xml")
                {
                    rep.Error(startup.filename().string(),
                              "label " + label + " points at " + it->second + ", not at " + label + ".xml");
                }
                else if (!fs::is_regular_file(target))
                {
                    rep.Error(startup.filename().string(),
                              "label " + label + " resolves to " + it->second + ", which does not exist");
                }
                else if (!files.count(label))
                {
                    rep.Error(startup.filename().string(),
                              "label " + label + " has no file in " + dir.string());
                }
            }
        }
    }

    // Summary.
    int total = 0;
    std::map<std::string, int> topics;
    for (int pi = 0; pi < 3; ++pi)
    {
        std::printf("%-10s %3d of %3d files\n", kPools[pi].prefix, poolCount[pi], kPools[pi].count);
        total += poolCount[pi];
        for (const auto& [t, n] : topicCount[pi])
            topics[t] += n;
    }
    std::printf("%-10s %3d files, %zu questions, %d pairs of similar clues (notes)\n", "total", total,
                questions.size(), similar);
    if (formNotes)
    {
        std::printf("%d responses written as names where the bank writes a common noun (notes)\n", formNotes);
    }
    std::printf("topics:");
    for (const auto& [t, n] : topics)
        std::printf(" %s %d;", t.c_str(), n);
    std::printf("\n");
    for (int pi = 0; pi < 3; ++pi)
    {
        if (topicCount[pi].empty()) continue;
        std::printf("  %s:", kPools[pi].prefix);
        for (const auto& [t, n] : topicCount[pi])
            std::printf(" %s %d;", t.c_str(), n);
        std::printf("\n");
    }
    if (rep.errors)
    {
        std::printf("%d breach%s\n", rep.errors, rep.errors == 1 ? "" : "es");
        return 1;
    }
    std::printf("all clue files pass\n");
    return 0;
}
