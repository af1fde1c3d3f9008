// Clue-file loader and category draw.
#include "game/profile/Category.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/FileSys.h"
#include "engine/Utils.h"
#include "game/core/GameLog.h"
#include "game/core/Random.h"
#include "game/profile/Players.h"
#include "platform/Win32.h"

namespace
{

// Element names of a clue file's tiles, null-terminated; the last three select no action here.
const char* TypesStr[] = {"QUESTION", "HINT",      "ANSWER",    "MISLEAD",
                          "CATEGORY", "DCATEGORY", "FCATEGORY", nullptr};

// Positions in TypesStr (1-based, as CheckStringValue returns them).
enum
{
    // These values must keep the order of TypesStr: moving a name there without its constant here
    // would file texts under the wrong field in Category::Load.
    TYPE_QUESTION = 1,
    TYPE_HINT,
    TYPE_ANSWER,
    TYPE_MISLEAD
};

// Label prefixes of the three phases.
const char* const kPrefixes[PUZZLE_PHASES] = {"CATEGORY", "DCATEGORY", "FCATEGORY"};

} // namespace

// The pointers must start null because strcopy replaces, and so frees, whatever text the pointer
// held before.
Question::Question() : question(nullptr), answer(nullptr), misleads{}, hint(nullptr) {}

Question::~Question()
{
    Clear();
}

void Question::Clear()
{
    strcopy(question, nullptr);
    strcopy(answer, nullptr);
    for (char*& m : misleads)
        strcopy(m, nullptr);
    strcopy(hint, nullptr);
}

Tile::Tile() : value(nullptr) {}

Tile::~Tile()
{
    strcopy(value, nullptr);
}

void Tile::Clear()
{
    strcopy(value, nullptr);
    for (Question& q : questions)
        q.Clear();
}

Category::Category() : name(nullptr) {}

// Only the name is released here; the tiles free their own texts in their destructors, which run
// after this body.
Category::~Category()
{
    strcopy(name, nullptr);
}

void Category::Clear()
{
    strcopy(name, nullptr);
    for (Tile& t : tiles)
        t.Clear();
}

void Category::ReplaceChar(char* /*text*/) {}

// Only question slot 0 is checked, since the others are never played. A value has to start with
// its digits: "200" passes, while "$200" gives 0 from atoi and makes the category fail. A tile
// absent from the file has a null value and fails the same way.
bool Category::IsWhole() const
{
    auto given = [](const char* s) { return s && *s; };
    if (!given(name)) return false;
    for (const Tile& t : tiles)
    {
        const Question& q = t.questions[0];
        if (!given(t.value) || std::atoi(t.value) <= 0) return false;
        if (!given(q.question) || !given(q.hint) || !given(q.answer)) return false;
        for (const char* m : q.misleads)
            if (!given(m)) return false;
    }
    return true;
}

// True means only that the file parsed and holds a CATEGORY inside a BOARD. Missing names, tiles
// or clues stay null and still count as loaded, so a caller that needs a playable category asks
// IsWhole afterwards.
bool Category::Load(const char* label)
{
    TiXmlDocument doc;
    const unsigned long id = FILESYS.GetFileId(label);
    const char* reason = nullptr;
    TiXmlElement* cat = nullptr;
    if (!id || !FILESYS.LoadXML(static_cast<int>(id), &doc))
    {
        reason = FILESYS.GetError();
    }
    else
    {
        TiXmlElement* board = doc.FirstChildElement("BOARD");
        cat = board ? board->FirstChildElement("CATEGORY") : nullptr;
        if (!cat) reason = "no BOARD element holding a CATEGORY";
    }
    if (reason)
    {
        char text[1200];
        std::snprintf(text, sizeof text, "Could not load %s file in category:Err %s\n",
                      label ? label : "(null)", reason);
        GameLog(text);
        return false;
    }

    // A file replaces the whole category: texts the file does not give must not survive from the
    // category that was loaded into this record before.
    Clear();

    TiXmlElement* nameElem = cat->FirstChildElement("CATEGORYNAME");
    strcopy(name, nameElem ? nameElem->GetText() : nullptr);
    // The upper-casing works in place on the record's own copy, not on the text inside the XML
    // document.
    if (name) strupr(name);

    int t = 0;
    for (TiXmlElement* tile = cat->FirstChildElement("TILE"); tile && t < CATEGORY_TILES;
         tile = tile->NextSiblingElement("TILE"), ++t)
    {
        Tile& dst = tiles[t];
        strcopy(dst.value, tile->Attribute("aValue"));
        int q = -1; // current question slot; none before the first QUESTION
        int k = 0;  // next mislead of the slot
        for (TiXmlElement* e = tile->FirstChildElement(); e; e = e->NextSiblingElement())
        {
            const unsigned type = CheckStringValue(e->Value(), TypesStr);
            if (type == TYPE_QUESTION)
            {
                // Leaving the element loop, rather than skipping this one element, keeps the hint
                // and answers that follow a sixth QUESTION from overwriting those of slot 4.
                if (q + 1 >= TILE_QUESTIONS) break; // more slots than a tile holds: ignore the rest
                ++q;
                k = 0;
                strcopy(dst.questions[q].question, e->GetText());
                continue;
            }
            if (q < 0) continue; // elements before the first QUESTION
            Question& slot = dst.questions[q];
            switch (type)
            {
            case TYPE_HINT:
                strcopy(slot.hint, e->GetText());
                break;
            case TYPE_ANSWER:
                strcopy(slot.answer, e->GetText());
                break;
            case TYPE_MISLEAD:
                // Misleads fill the slot in file order and a fourth one is dropped, whereas a
                // repeated HINT or ANSWER replaces the earlier text.
                if (k < QUESTION_MISLEADS) strcopy(slot.misleads[k++], e->GetText());
                break;
            default:
                break;
            }
        }
    }
    return true;
}

// Each phase numbers its labels from 0, so id 365 becomes "DCATEGORY5" and returns 1, and id 725
// becomes "FCATEGORY5" and returns 2. The 0 returned for a bad id is also the phase of ids 0 to
// 359.
int Puzzle::GetCategNameByID(char* buffer, int id)
{
    if (id < 0 || id >= CATEGORY_IDS) return 0;
    int phase = 0;
    int number = id;
    if (id >= 720)
    {
        phase = 2;
        number = id - 720;
    }
    else if (id >= 360)
    {
        phase = 1;
        number = id - 360;
    }
    std::snprintf(buffer, 16, "%s%d", kPrefixes[phase], number);
    return phase;
}

// Bit positions and drawn numbers count from 0 within the phase, not by the global id: bit 5 of
// phase 1 stands for "DCATEGORY5". Each phase therefore needs its own bit array.
bool Puzzle::GetNewPuzzle(tBit* bits, int phase)
{
    if (!bits || phase < 0 || phase >= PUZZLE_PHASES) return false;
    const int n = (phase == 2) ? 1 : PHASE_CATEGORIES;
    const int pool = (phase == 2) ? 60 : 360;

    int free_ids[360];
    int free_count = 0;
    for (int i = 0; i < pool; ++i)
    {
        if (!GetBitArray(bits, i)) free_ids[free_count++] = i;
    }

    bool result = true;
    // Too few unused categories for a full draw restarts the pool at once: with 4 left of 360 and
    // 6 needed, all bits are cleared and those 4 get no preference.
    if (free_count < n)
    {
        for (int i = 0; i < pool; ++i)
            ResetBitArray(bits, i);
        free_count = 0;
        for (int i = 0; i < pool; ++i)
            free_ids[free_count++] = i;
        result = false;
    }

    // Ids of this draw whose file did not load whole: never drawn again in it, never marked.
    bool damaged[360] = {};
    int chosen[PHASE_CATEGORIES];
    int count = 0;
    while (count < n)
    {
        // Drawn and damaged ids stay in free_ids and are merely rejected after the random pick, so
        // this recount is what stops the loop from picking forever once none is usable.
        int left = 0;
        for (int i = 0; i < free_count; ++i)
            if (!GetBitArray(bits, free_ids[i]) && !damaged[free_ids[i]]) ++left;
        if (left == 0)
        {
            // Every free category is drawn or damaged: the pool starts afresh around the ones drawn.
            for (int i = 0; i < pool; ++i)
                ResetBitArray(bits, i);
            // The drawn ids are marked again so that the fresh pool cannot repeat a category
            // within this game. With 5 drawn and 2 damaged out of 360, 353 candidates remain.
            for (int i = 0; i < count; ++i)
                SetBitArray(bits, chosen[i]);
            free_count = 0;
            for (int i = 0; i < pool; ++i)
                if (!GetBitArray(bits, i) && !damaged[i]) free_ids[free_count++] = i;
            result = false;
            if (free_count == 0)
            {
                GameLogf("No whole clue file is left for round %d: %d of %d categories drawn", phase + 1,
                         count, n);
                break;
            }
        }
        const int r = free_ids[GameRand() % free_count];
        if (GetBitArray(bits, r) || damaged[r]) continue;
        char label[32];
        std::snprintf(label, sizeof label, "%s%d", kPrefixes[phase], r);
        // A rejected file may leave partial texts in this slot, but count has not moved, so the
        // next successful load or the final clearing loop replaces them.
        Category& slot = phases[phase].categories[count];
        if (!slot.Load(label))
        {
            damaged[r] = true;
            GameLogf("Category %s skipped: its clue file could not be loaded; drawing another", label);
            continue;
        }
        if (!slot.IsWhole())
        {
            damaged[r] = true;
            GameLogf("Category %s skipped: its clue file does not hold a whole category; drawing another",
                     label);
            continue;
        }
        // The bit is set only after both checks, so a damaged file does not use up its category.
        SetBitArray(bits, r);
        chosen[count++] = r;
    }
    // Slots left without a category (every clue file damaged) show nothing of an earlier game.
    for (int i = count; i < n; ++i)
        phases[phase].categories[i].Clear();
    return result;
}

bool Puzzle::Load(tQuandrixPlayer* player)
{
    if (!player)
    {
        GameLog("Player NULL! Could not load puzzle!");
        return false;
    }
    // The result of each draw is ignored because a restarted pool still supplies categories; the
    // draws also update the profile's own bits.
    for (int phase = 0; phase < PUZZLE_PHASES; ++phase)
        GetNewPuzzle(player->GetPuzzle(phase), phase);
    return true;
}
