// aigen: the computer-player file "Quandrix.ai" from a readable source.
//
//   aigen <source.txt> <out.ai>       writes the file (and checks it by reading it back)
//   aigen --check <file.ai> [min]     checks a file: it loads, every record is kept, at least min
//   aigen --check-highscores <file.ai> <highscores.xml>
//                                     checks the default high scores: ten entries in each of the four
//                                     tables, each naming a computer player of the file
//
// Source: blocks started by a line "[player]", each with the lines
//   name = <text>                     (at most 63 characters)
//   sex = 0|1
//   skin = hair head hands torso facehair glasses        (style numbers, -1 none)
//   texture = hair head hands torso facehair glasses     (texture numbers, -1 none)
//   ai = risk greed guess answer bluff level difficulty  (floats)
// Blank lines and lines starting with '#' are ignored.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "engine/XmlText.h"
#include "game/profile/AIPlayers.h"
#include "game/profile/HighScores.h"
#include "game/core/GameLog.h"
#include "game/profile/Players.h"
#include "game/save/SaveFile.h"

namespace
{
// Text without leading and trailing blanks.
std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Reads exactly n numbers from text into out; false otherwise.
template <class T> bool Numbers(const std::string& text, size_t n, std::vector<T>& out)
{
    std::istringstream in(text);
    out.clear();
    T v;
    while (in >> v)
        out.push_back(v);
    return out.size() == n && in.eof();
}

// Parses the source into profiles; false with a message on the first error.
bool ParseSource(const char* path, std::vector<std::unique_ptr<tQuandrixPlayer>>& out)
{
    std::ifstream in(path);
    if (!in)
    {
        std::fprintf(stderr, "aigen: cannot open %s\n", path);
        return false;
    }
    std::string line;
    int row = 0;
    unsigned seen = 0; // bits: name, sex, skin, texture, ai of the current block
    auto finish = [&]()
    {
        if (!out.empty() && seen != 31)
        {
            std::fprintf(stderr, "aigen: %s: player %zu lacks name, sex, skin, texture or ai\n", path,
                         out.size());
            return false;
        }
        return true;
    };
    while (std::getline(in, line))
    {
        ++row;
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        if (t == "[player]")
        {
            if (!finish()) return false;
            out.push_back(std::make_unique<tQuandrixPlayer>(PLAYER_LIST_COMPUTER));
            out.back()->SetSkeleton(0);
            seen = 0;
            continue;
        }
        size_t eq = t.find('=');
        if (out.empty() || eq == std::string::npos)
        {
            std::fprintf(stderr, "aigen: %s:%d: expected [player] or key = value\n", path, row);
            return false;
        }
        std::string key = Trim(t.substr(0, eq)), value = Trim(t.substr(eq + 1));
        tQuandrixPlayer& p = *out.back();
        bool ok = true;
        if (key == "name")
        {
            ok = !value.empty() && value.size() <= PLAYER_NAME_MAX;
            p.SetName(value.c_str());
            seen |= 1;
        }
        else if (key == "sex")
        {
            ok = value == "0" || value == "1";
            p.SetSex(std::atoi(value.c_str()));
            seen |= 2;
        }
        else if (key == "skin" || key == "texture")
        {
            std::vector<int> v;
            ok = Numbers(value, BODY_PARTS, v);
            for (size_t i = 0; ok && i < v.size(); ++i)
                key == "skin" ? p.SetSkin(v[i], (unsigned)i) : p.SetTexture(v[i], (unsigned)i);
            seen |= key == "skin" ? 4 : 8;
        }
        else if (key == "ai")
        {
            std::vector<float> v;
            ok = Numbers(value, AI_PARAMETERS, v);
            for (size_t i = 0; ok && i < v.size(); ++i)
                p.ai->SetParameter((int)i, v[i]);
            ok = ok && p.ai->IsPlayable();
            seen |= 16;
        }
        else
            ok = false;
        if (!ok)
        {
            std::fprintf(stderr, "aigen: %s:%d: bad line: %s\n", path, row, t.c_str());
            return false;
        }
    }
    return finish();
}

// Checks a computer-player file with the game's reader; false with a message when it fails.
bool Check(const char* path, size_t min_count, size_t expect = SIZE_MAX)
{
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(path, bytes, AI_PLAYERS_MAX_BYTES) != READ_OK)
    {
        std::fprintf(stderr, "aigen: cannot read %s\n", path);
        return false;
    }
    std::vector<tQuandrixPlayer*> players;
    tLoadNotes notes;
    bool ok = ParseAIPlayers(bytes.data(), bytes.size(), players, &notes);
    size_t n = players.size();
    for (tQuandrixPlayer* p : players)
        delete p;
    if (!ok || notes.Count() != 0 || n < min_count || (expect != SIZE_MAX && n != expect))
    {
        std::fprintf(stderr, "aigen: %s fails the reader's checks (%zu players kept)\n%s\n", path, n,
                     notes.Summary().c_str());
        return false;
    }
    std::printf("aigen: %s holds %zu computer players\n", path, n);
    return true;
}
// Checks the default high scores against a computer-player file; false with a message when they fail.
bool CheckHighScores(const char* ai_path, const char* xml_path)
{
    tPlayersInfo players;
    tLoadNotes notes;
    int n = LoadAIPlayers(ai_path, players, &notes);
    std::ifstream in(xml_path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TiXmlDocument doc;
    if (in.is_open()) ParseXmlText(doc, text.data(), text.size(), TIXML_ENCODING_UNKNOWN);
    if (n <= 0 || !in.is_open() || doc.Error())
    {
        std::fprintf(stderr, "aigen: cannot load %s or %s\n", ai_path, xml_path);
        return false;
    }
    tAIHighScore scores;
    scores.Load(&doc, &players);
    bool ok = true;
    for (int t = 0; t < HIGHSCORE_TABLES; ++t)
    {
        int kept = 0;
        for (const tPlayerHighScore& e : scores.table[t])
            kept += e.player_list == PLAYER_LIST_COMPUTER && e.player_index >= 0 && e.player_index < n;
        TiXmlElement* root = doc.FirstChildElement();
        int elements = 0;
        const char* names[HIGHSCORE_TABLES] = {"hisingleplayer", "hiplaycomputer", "higroupplay",
                                               "hiclueoftheday"};
        TiXmlElement* group = root ? root->FirstChildElement(names[t]) : nullptr;
        for (TiXmlElement* h = group ? group->FirstChildElement("highscore") : nullptr; h;
             h = h->NextSiblingElement("highscore"))
            ++elements;
        if (kept != HIGHSCORE_ENTRIES || elements != HIGHSCORE_ENTRIES)
        {
            std::fprintf(stderr, "aigen: %s: table %s has %d entries, %d of them valid (ten needed)\n",
                         xml_path, names[t], elements, kept);
            ok = false;
        }
    }
    if (ok) std::printf("aigen: %s: four tables of ten default scores of %d computer players\n", xml_path, n);
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--check-highscores") == 0)
        return CheckHighScores(argv[2], argv[3]) ? 0 : 1;
    if (argc >= 3 && std::strcmp(argv[1], "--check") == 0)
        return Check(argv[2], argc >= 4 ? (size_t)std::atoi(argv[3]) : 1) ? 0 : 1;
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: aigen <source.txt> <out.ai> | aigen --check <file.ai> [min] |\n"
                             "       aigen --check-highscores <file.ai> <highscores.xml>\n");
        return 2;
    }
    std::vector<std::unique_ptr<tQuandrixPlayer>> players;
    if (!ParseSource(argv[1], players)) return 1;
    tMemorySink out;
    bool ok = PutI32(out, (int32_t)players.size());
    for (auto& p : players)
        ok = ok && p->SaveQuandrixPlayer(out);
    FILE* f = ok ? std::fopen(argv[2], "wb") : nullptr;
    ok = f && std::fwrite(out.bytes.data(), 1, out.bytes.size(), f) == out.bytes.size();
    ok = f && std::fclose(f) == 0 && ok;
    if (!ok)
    {
        std::fprintf(stderr, "aigen: cannot write %s\n", argv[2]);
        return 1;
    }
    return Check(argv[2], players.size(), players.size()) ? 0 : 1;
}
