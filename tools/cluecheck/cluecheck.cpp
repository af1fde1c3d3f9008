// cluecheck: checks the clue bank (one XML file per category) against the clue-file format and the
// bank's content rules, optionally checks the start-up file's label table, and prints a summary.
//
//   cluecheck CLUE_DIR [STARTUP_FILE [--if-built]]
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
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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

// What the bank-wide checks need from one file.
struct FileInfo
{
    std::string path;
    std::string name;
    std::string topic;
    std::vector<std::string> questions;
    std::vector<std::string> answers; // the answer of each question, in the same order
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
    doc.Parse(bytes.c_str(), nullptr, TIXML_ENCODING_LEGACY);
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
    if (!doc.LoadFile(startup.string().c_str()))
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
    // --if-built: a missing start-up file is not a breach; the run is skipped (exit status 77).
    bool ifBuilt = false;
    if (argc > 1 && std::strcmp(argv[argc - 1], "--if-built") == 0)
    {
        ifBuilt = true;
        --argc;
    }
    if (argc < 2 || argc > 3)
    {
        std::fprintf(stderr, "usage: %s CLUE_DIR [STARTUP_FILE [--if-built]]\n", argv[0]);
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
