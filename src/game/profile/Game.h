// The game object GAME: everything that outlives one game (user-file folder, profiles, settings,
// trophy definitions, high scores, avatar textures, the category-name table) and the program's flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/profile/AvatarSkins.h"
#include "game/core/GameLog.h"
#include "game/profile/HighScores.h"
#include "game/profile/Players.h"
#include "game/save/Settings.h"
#include "game/profile/Trophies.h"

class sound;

// Number of category ids.
#define GAME_CATEGORIES 780
// Longest stored category key or name (the profile file's reader holds 128 bytes).
#define CATEGORY_TEXT_MAX 127
// Names of the save files in the user-file folder.
#define SETTINGS_FILE "Quandrix.set"
#define PROFILE_FILE "Quandrix.gam"
// Largest profile file read.
#define PROFILE_MAX_BYTES (256u * 1024 * 1024)

// One entry of the category-name table.
struct tCategoryName
{
    char* key = nullptr;  // the clue file's label, owned; null when the category is unavailable
    char* name = nullptr; // the category name, upper case, owned
};

// The profile file's contents, parsed but not yet taken over by the game.
struct tProfileFileData
{
    tProfileFileData() = default;
    tProfileFileData(const tProfileFileData&) = delete;
    tProfileFileData& operator=(const tProfileFileData&) = delete;
    // Deletes profiles not taken over.
    ~tProfileFileData();

    int32_t selected = -1;                // stored position of the selected human
    int32_t category_count = 0;           // stored category count C
    std::string keys[GAME_CATEGORIES];    // keys of entries 0 to C-1 ("" = none)
    std::string names[GAME_CATEGORIES];   // names of entries 0 to C-1 ("" = none)
    std::vector<tQuandrixPlayer*> humans; // the player records, in file order
    tHighScore scores;                    // the four tables
};

// Parses a profile file. False when its structure is broken (a count or length that does not fit the
// bytes left, more than 780 categories, a key or name above 127 characters, a short file); cleaning
// of single records is noted in notes.
bool ParseProfileFile(const uint8_t* bytes, size_t size, tProfileFileData& out, tLoadNotes* notes);

// The game's long-lived record.
class cGame
{
  public:
    // Nothing loaded, flags clear.
    cGame();
    cGame(const cGame&) = delete;
    cGame& operator=(const cGame&) = delete;
    // Releases the profiles, trophy table and category texts.
    ~cGame();

    // Reads the settings file, the computer-player file "Quandrix.ai" (working folder) and the
    // profile file; always true. What was refused or cleaned is logged and kept for GetLoadProblems.
    bool Load();
    // Loads the default high scores (seeding the tables when there was no profile file) and zeroes
    // the play time; true.
    bool Start();
    // Loads the default high scores of label "GAME"; seeds the tables when there was no profile file.
    bool LoadGameVars();
    // Adds this frame's time (at most the reference frame time) to the play time.
    void Loop();
    // Writes the settings file and the profile file, each atomically and independently; true only
    // when both were written. A file that could not be written is logged and shown once by an
    // "ERROR!" alert (which appears only while windowed). With a read-only user-file folder nothing is
    // written and the result is false.
    bool Save();
    // Save, free the avatar textures, clear the save path.
    void Quit();
    // Loads the character data, the avatar textures and skin counts, and the trophy definitions;
    // returns the trophy loader's result.
    bool LoadData();
    // Returns true and does nothing.
    bool FullscreenMinimize() { return true; }

    // Offers a score of a player in a game mode; true when it entered a table.
    bool AddHighScore(tQuandrixPlayer* player, int score, int mode);
    // Offers the ten default scores of the mode's default table again.
    void UpdateHighScore(int mode);
    // Seeds tables 0 and 2 from default tables 0 and 2.
    void InitHighScore();
    // Table 0 for mode 1, table 2 for mode 3, else null.
    tPlayerHighScore* GetHighScoreType(int mode);
    // Removes entry i of the mode's table; later entries move up and the last becomes empty.
    void DeleteHighScorePlayer(int i, int mode);
    // Rebuilds the category table from the 780 clue files; true.
    bool LoadAllCategories();

    // Sets the user-file folder (with its trailing "/", or empty for the working folder).
    void SetSavePath(const char* path);
    // The user-file folder, or "" when none is set.
    const char* GetSavePath() const { return save_path ? save_path : ""; }
    // What the last Load refused or cleaned in the profile file, one line each; empty when nothing
    // (the start-up tells the player once when it is not empty).
    const std::string& GetLoadProblems() const { return load_notes.Summary(); }
    // Number of problems the last Load met in the profile file.
    int GetLoadProblemCount() const { return load_notes.Count(); }
    // A save file's path: the user-file folder + name.
    std::string SavePath(const char* name) const;
    // Marks the user-file folder as one that can be read but not written: Save then writes nothing
    // (nothing goes elsewhere either), and start-up tells the player once.
    void SetSaveReadOnly(bool read_only) { save_read_only = read_only; }
    // Whether the user-file folder cannot be written.
    bool IsSaveReadOnly() const { return save_read_only; }

    char* save_path;                           // user-file folder with "/", owned; null or empty
    sound* music;                              // the music now playing, or null
    uint8_t quit;                              // set by the quit trigger; ends the main loop
    sound* board_fill;                         // the looping board-fill sound, or null
    tCategoryName categories[GAME_CATEGORIES]; // name table by category id
    uint8_t popup_may_close;                   // the open pause popup may now be closed
    uint8_t exit_menu_may_open;                // the exit menu may now be opened
    float play_time;                           // seconds played since Start
    cTexCaractersLoader tex_loader;            // avatar textures and skin counts
    tPlayersInfo players;                      // the profiles
    tSettings settings;                        // the user settings
    tGroupTrophie trophies;                    // the trophy definitions
    tHighScore high_scores;                    // the high-score tables
    tAIHighScore ai_high_scores;               // the computer players' default scores
    uint8_t no_profile_file;                   // no profile file was loaded: seed the high scores

  private:
    // Reads the settings file (or its .bak); defaults when neither holds 40 bytes.
    void LoadSettingsFile();
    // Reads the profile file (or its .bak), refusing and renaming aside broken ones.
    void LoadProfileFile();
    // Takes over a parsed profile file.
    void UseProfileFile(tProfileFileData& data);
    // Frees every category text.
    void ReleaseCategories();
    // Writes the settings file; true when written.
    bool SaveSettingsFile();
    // Writes the profile file; true when written.
    bool SaveProfileFile();

    tLoadNotes load_notes; // what the last Load refused or cleaned
    bool data_loaded;      // LoadData has loaded the character data and textures
    bool save_read_only;   // the user-file folder cannot be written: nothing is saved
};

// The one game object.
extern cGame GAME;
