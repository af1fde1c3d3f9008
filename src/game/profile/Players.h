// Player profiles: the avatar look (tPlayer), the quiz profile with career statistics, used categories,
// trophies and calendar (tQuandrixPlayer), the computer opponent's parameters (tQuandrixPlayerAI), and
// the two owning profile lists (tPlayersInfo). Also the profile records' file form.
#pragma once

#include <cstdint>

#include "engine/Types.h"
#include "game/core/Bits.h"
#include "game/core/Date.h"

class cFile;
class cSkCharacter;
class ctrl_animation;
class tSaveSink;
class tSaveSource;
class tLoadNotes;

// Body parts, used as indexes of the look arrays.
enum eBodyPart
{
    BODY_HAIR = 0,  // hair
    BODY_HEAD,      // head
    BODY_HANDS,     // hands
    BODY_TORSO,     // torso
    BODY_FACE_HAIR, // face hair
    BODY_GLASSES,   // glasses
    BODY_PARTS      // number of body parts
};

// Longest stored player name (longer names are cut).
#define PLAYER_NAME_MAX 63
// Longest name length a stored record may give; a longer one marks the record as damaged.
#define PLAYER_NAME_READ_MAX 127
// Career parameters per profile.
#define CAREER_PARAMETERS 30
// Per-game parameters per profile.
#define TEMP_PARAMETERS 7
// Computer-opponent parameters.
#define AI_PARAMETERS 7
// Bytes of one used-category bit array (368 bits).
#define USED_CATEGORY_BYTES 46
// Calendar years and days per year.
#define CALENDAR_YEARS 4
#define CALENDAR_DAYS 366
// Number of trophy ids (0 to 35).
#define TROPHY_IDS 36
// The two profile lists.
#define PLAYER_LIST_HUMANS 0
#define PLAYER_LIST_COMPUTER 1

// Computer-opponent parameter indexes.
enum eAIParameter
{
    AI_RISK = 0,  // read, never used in a decision
    AI_GREED,     // share of the cheapest free clues passed over, percent (below 100)
    AI_GUESS,     // chance of a right response, percent
    AI_ANSWER,    // buzz speed, percent (100: 2 s, 0: 12 s)
    AI_BLUFF,     // chance of buzzing on an unknown clue, percent
    AI_LEVEL,     // share of the board known, percent (at most 100)
    AI_DIFFICULTY // 0 easy, 1 medium, 2 hard
};

// A trophy won (also its 20-byte file form).
struct tPlayerTrophy
{
    int32_t id = 0;      // index in the trophy table
    int32_t repeats = 0; // further awards after the first
    tDate won;           // the day of the first award
};

// One calendar day of the clue of the day (also its 28-byte file form).
struct tPuzzleOfTheDay
{
    int32_t category = -1; // category id 0 to 779, -1 none
    int32_t score = -1;    // money of the day's game, -1 not played
    tDate played;          // the day it was played
    int32_t result = 0;    // 0 not played, 1 money of at least 0, 2 money below 0
    int32_t tile = -1;     // tile index of the played clue, -1 none
};

// An avatar look with a name.
class tPlayer
{
  public:
    // No name, sex 0, skeleton -1, every skin and texture -1.
    tPlayer();
    tPlayer(const tPlayer&) = delete;
    tPlayer& operator=(const tPlayer&) = delete;
    // Frees the name.
    virtual ~tPlayer();

    // Stores a copy of the name, cut to PLAYER_NAME_MAX characters (null or empty: no name).
    void SetName(const char* text);
    // The name, or null.
    const char* GetName() const { return name; }
    // 0 male, 1 female; any other value stores 0.
    void SetSex(int s) { sex = (s == 0 || s == 1) ? s : 0; }
    // 0 male, 1 female.
    int GetSex() const { return sex; }
    // Skeleton element index.
    void SetSkeleton(int s) { skeleton = s; }
    // Skeleton element index.
    int GetSkeleton() const { return skeleton; }
    // Skin style of a body part (parts above 5 are ignored).
    void SetSkin(int s, unsigned part);
    // Skin style of a body part (-1 for parts above 5).
    int GetSkin(unsigned part) const { return part < BODY_PARTS ? skin[part] : -1; }
    // Texture number of a body part (parts above 5 are ignored).
    void SetTexture(int t, unsigned part);
    // Texture number of a body part (-1 for parts above 5).
    int GetTexture(unsigned part) const { return part < BODY_PARTS ? texture[part] : -1; }

    // Writes the record's first part (sex to the six pairs) to a file open for writing.
    bool SavePlayer(cFile* file) const;
    // Reads the record's first part from a file open for reading.
    bool LoadPlayer(cFile* file);
    // Writes the record's first part.
    bool SavePlayer(tSaveSink& out) const;
    // Reads the record's first part; false when the bytes run out, a length does not fit or the name
    // length is above PLAYER_NAME_READ_MAX. Names longer than PLAYER_NAME_MAX are cut and a sex
    // other than 0 or 1 becomes 0 (noted when notes).
    bool LoadPlayer(tSaveSource& in, tLoadNotes* notes = nullptr);

    // Dresses a character with this look (defined with the avatar skins and textures).
    void Apply(cSkCharacter* character);

    char* name = nullptr;        // owned, null until set
    int32_t sex = 0;             // 0 male, 1 female
    int32_t skeleton = -1;       // skeleton element index
    int32_t skin[BODY_PARTS];    // skin style per body part, -1 none
    int32_t texture[BODY_PARTS]; // texture number per body part, -1 none
};

// The parameters of a computer opponent.
class tQuandrixPlayerAI
{
  public:
    // All parameters 0.
    tQuandrixPlayerAI();

    // Parameter i (0 to 6, not checked).
    float GetParameter(int i) const { return parameters[(uint32_t)i]; }
    // Stores parameter i (0 to 6, not checked).
    void SetParameter(int i, float v) { parameters[(uint32_t)i] = v; }
    // "MEDIUM" when the difficulty truncates to 1, "HARD" for 2, else "EASY".
    const char* GetAIType() const;
    // Writes the 7 floats to a file open for writing.
    bool SaveQuandrixPlayerAI(cFile* file) const;
    // Reads the 7 floats from a file open for reading.
    bool LoadQuandrixPlayerAI(cFile* file);
    // Writes the 7 floats.
    bool SaveQuandrixPlayerAI(tSaveSink& out) const;
    // Reads the 7 floats.
    bool LoadQuandrixPlayerAI(tSaveSource& in);
    // True when every parameter is finite and the ones the opponent's draws divide by are in range
    // (AI_LEVEL 0 to 100, AI_GREED 0 to below 100, the others 0 to 1000).
    bool IsPlayable() const;

    tBit known[4];            // known clues of the round: bit = board cell row * 6 + column
    array<float> parameters;  // the 7 parameters
    float base_response_time; // seconds, set each round
};

// A player profile.
class tQuandrixPlayer : public tPlayer
{
  public:
    // A profile read from a file next: no AI object, type 0, everything else as for a new profile.
    tQuandrixPlayer();
    // A new profile of a list type (0 human, 1 computer with a new AI object).
    explicit tQuandrixPlayer(int type);
    // Releases the AI object and the trophy lists.
    ~tQuandrixPlayer() override;

    // Career parameter i (0 to 29, not checked).
    float GetParameter(int i) const { return parameters[(uint32_t)i]; }
    // Stores career parameter i.
    void SetParameter(int i, float v) { parameters[(uint32_t)i] = v; }
    // Adds delta to career parameter i.
    void UpdateParameter(int i, float delta) { parameters[(uint32_t)i] += delta; }
    // Per-game parameter i (0 to 6, not checked).
    float GetTempParameter(int i) const { return temp_parameters[(uint32_t)i]; }
    // Stores per-game parameter i.
    void SetTempParameter(int i, float v) { temp_parameters[(uint32_t)i] = v; }
    // Adds delta to per-game parameter i.
    void UpdateTempParameter(int i, float delta) { temp_parameters[(uint32_t)i] += delta; }
    // Per-game parameters, category money and sweeps 0; chosen slot -1; wager 0; final answered 0.
    void ResetTempParameters();
    // Category money and sweeps 0.
    void ResetCategoryScoreAndSweeps();
    // The used-category bit array of a phase (0 to 2), or null for another phase.
    tBit* GetPuzzle(int phase) { return phase >= 0 && phase < 3 ? used_categories[phase] : nullptr; }

    // Awards trophy id: a repeat raises its count (false); a new one is appended with today's date and
    // also listed among this game's trophies (true).
    bool AddTrophy(int id);
    // Removes the i-th trophy (nothing for a position out of range).
    void DeleteTrophy(int i);
    // Opponent k (1 or 2) := player at index (its list = its type); a null player gives none.
    void SetOpponent(int k, tQuandrixPlayer* player, int index);
    // Writes every field of a calendar entry but its category (year 0-3, day 0-365; others ignored).
    void SetPuzzleElement(int year, int day, const tPuzzleOfTheDay& record);
    // The calendar entry (year 0-3, day 0-365, not checked).
    tPuzzleOfTheDay& GetPuzzleElement(int year, int day) { return calendar[year][day]; }
    // Does nothing.
    void SetPuzzleYearScore(int, int) {}
    // Always 0.
    int GetPuzzleYearScore(int) const { return 0; }

    // Writes the whole record to a file open for writing.
    bool SaveQuandrixPlayer(cFile* file) const;
    // Reads a whole record from a file open for reading (a type-1 record creates the AI object).
    bool LoadQuandrixPlayer(cFile* file);
    // Writes the whole record (career parameters clamped to the int32 range).
    bool SaveQuandrixPlayer(tSaveSink& out) const;
    // Reads a whole record; false when its structure does not fit the bytes (a short record, a name
    // or trophy count beyond the bytes left). Bad references inside a sound record are cleaned and
    // noted: trophy ids outside 0-35 dropped, bad dates and calendar fields reset, a non-finite best
    // score 0.
    bool LoadQuandrixPlayer(tSaveSource& in, tLoadNotes* notes = nullptr);

    int32_t type = 0;                             // 0 human, 1 computer
    tQuandrixPlayerAI* ai = nullptr;              // owned; present for type 1
    array<float> parameters;                      // 30 career parameters
    array<float> temp_parameters;                 // 7 parameters of the game in progress
    tBit used_categories[3][USED_CATEGORY_BYTES]; // used categories per phase
    list<tPlayerTrophy> trophies;                 // trophies won so far
    float category_money[3][6];                   // money per category of the game in progress
    char best_category_name[64];                  // NUL-terminated
    float best_category_score = 0.0f;             // money of the best category
    tDate start_date;                             // the day the profile was created
    int32_t category_sweeps[3][6];                // right responses per category, this game
    int32_t chosen_slot = -1;                     // chosen answer slot, -1 none
    int32_t wager = 0;                            // wager or clue value
    uint8_t final_answered = 0;                   // the final round was answered
    int32_t player_state = 0;                     // 0 out, 1 may buzz, 2 locked out, 3 has answered
    tPuzzleOfTheDay calendar[CALENDAR_YEARS][CALENDAR_DAYS]; // clue of the day per day
    tQuandrixPlayer* opponent1 = nullptr;                    // not owned
    tQuandrixPlayer* opponent2 = nullptr;                    // not owned
    int32_t opponent1_index = -1;                            // position in its list, -1 none
    int32_t opponent2_index = -1;                            // position in its list, -1 none
    int32_t opponent1_list = -1;                             // its list, -1 none
    int32_t opponent2_list = -1;                             // its list, -1 none
    ctrl_animation* avatar = nullptr;                        // the avatar control showing it in the game
    list<tPlayerTrophy*> trophies_this_game;                 // entries of trophies newly won this game

  private:
    // Sets every field as for a new profile.
    void Init();
};

// The profiles: two owning lists (humans, computer players), the selected profile and the avatar
// editor's temporaries.
class tPlayersInfo
{
  public:
    // Empty lists, nothing selected.
    tPlayersInfo();
    tPlayersInfo(const tPlayersInfo&) = delete;
    tPlayersInfo& operator=(const tPlayersInfo&) = delete;
    // Deletes every profile and temporary.
    ~tPlayersInfo();

    // The profile at position i of a list (-1: the default list); i = -1 gives the first. Null for a
    // position or list out of range.
    tQuandrixPlayer* GetPlayer(int i, int list = -1);
    // Number of profiles in a list (0 for a list out of range).
    int GetNoPlayers(int list = -1) const;
    // Position of a profile in the list of its own type; -1 for null or absent.
    int GetPlayerPos(const tQuandrixPlayer* player) const;
    // First profile whose name equals name exactly; null for none or a null name.
    tQuandrixPlayer* GetPlayerByName(const char* name, int list = -1);
    // Appends a profile (the list takes ownership); a bad list deletes it.
    void AddPlayer(tQuandrixPlayer* player, int list = -1);
    // Removes and deletes the i-th profile (nothing for a position out of range); any profile that
    // still has it as an opponent loses that opponent, so no pointer to it survives.
    void DeletePlayer(int i, int list = -1);
    // Deletes every profile of a list.
    void DeleteAll(int list);
    // The selected profile of slot k (0 to 2; null otherwise).
    tQuandrixPlayer* GetSelectedPlayer(int k = 0) const { return k >= 0 && k < 3 ? selected[k] : nullptr; }
    // Selects a profile into slot k (0 to 2).
    void SetSelectedPlayer(tQuandrixPlayer* player, int k = 0)
    {
        if (k >= 0 && k < 3) selected[k] = player;
    }
    // Two new profiles of a list type (-1: the default list) become temporaries 0 and 1.
    void CreateTempPlayer(int type = -1);
    // Appends temporary k (0 or 1) to a list and clears it.
    void AddTempPlayer(int k, int list = -1);
    // Deletes temporary 0 (which 0), 1 (1) or both (2) and clears them.
    void DestroyTempPlayer(int which);
    // Temporary k (0 or 1), or null.
    tQuandrixPlayer* GetTempPlayer(int k) const { return k == 0 || k == 1 ? temp[k] : nullptr; }
    // Commits an edited look: skeleton 0, sex, name, skins, textures and (with AI objects) parameters.
    static void CopyPlayerProperties(const tQuandrixPlayer* from, tQuandrixPlayer* to);
    // Prepares removing profile i of a list: opponents after it move up one place, opponents that are
    // that profile become none.
    void RefreshOpponents(int i, int list = -1);
    // Resolves every human's two opponents from their stored index and list; a bad reference becomes
    // none (noted when notes).
    void ResolveOpponents(tLoadNotes* notes = nullptr);

    tQuandrixPlayer* selected[3];        // slot 0: the user's profile
    tQuandrixPlayer* temp[2];            // avatar-editor candidates (0 male, 1 female), owned
    tQuandrixPlayer* edited = nullptr;   // the profile being edited
    array<list<tQuandrixPlayer*>> lists; // 0 humans, 1 computer players; they own their profiles
    int32_t pending_delete = -1;         // position of the human chosen for deletion
    uint32_t default_list = 0;           // the list a list argument of -1 means

  private:
    // The list a list argument names, or null.
    list<tQuandrixPlayer*>* List(int list);
    const list<tQuandrixPlayer*>* List(int list) const;
};

// True when a date is all zero or a plausible calendar day (day 1-31, month 1-12, year 0-9999).
bool IsValidDate(const tDate& d);
