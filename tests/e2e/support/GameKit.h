// Helpers of the end-to-end tests that play whole games: the game's log followed as it grows (the
// program notes there each state it enters and each window it opens, replaces or closes), the
// looks of the screens the tests wait for, and the moves of a player on the board and in the
// windows, all made by real clicks and keys.
#pragma once

#include <string>
#include <vector>

#include "E2eKit.h"

namespace e2e
{

// The program's log file ("log.txt" in its data folder), read as the program writes it.
class LogFollower
{
  public:
    explicit LogFollower(std::string path);
    // Forgets the lines read so far and removes the file (before a program starts and writes it anew).
    void Reset();
    // Reads what was added since the last call.
    void Update();
    // Moves the cursor past every line read so far: later waits look only at newer lines.
    void Skip();
    // Waits until a line at or after the cursor begins with one of the texts; moves the cursor past it
    // and returns the index of the text, -1 when none came within the time or the program ended.
    int WaitFor(const std::vector<std::string>& texts, int timeout_ms, ChildProgram* program = nullptr);
    // The next line after the cursor (the cursor moves past it); false when none has come yet.
    bool Next(std::string& line);
    // Whether a line after the cursor (not yet waited for) begins with the text.
    bool Pending(const std::string& text);
    // Every line read so far, and the last few of them as one text (for failure messages).
    const std::vector<std::string>& Lines() const { return lines; }
    std::string Tail(size_t count = 30) const;

  private:
    std::string path;
    size_t read_bytes = 0;
    std::string partial; // a line still being written
    std::vector<std::string> lines;
    size_t cursor = 0;
};

// In an 800x600 window: a popup lays a dark veil over the screen and draws its gold-rimmed panel
// about the middle.
bool Veiled(const std::string& png);
bool PopupShown(const std::string& png);
// The main menu without a popup: the gold rim of its button column's panel at the left.
bool MainMenuShown(const std::string& png);
// The game screen's board without a popup: the gold top bar of its frame.
bool BoardShown(const std::string& png);

// Clicks the top-left corner (the intro cards' skip areas) until the test holds on a screenshot;
// false on time-out or when the program ended.
bool ClickThroughUntil(ChildProgram& p, unsigned long w, bool (*shown)(const std::string&),
                       const std::string& shot, int timeout_ms = 60000);

// Where a clue's cell of the board lies in the window (column 0-5 from the left, row 0-4 from the top).
int CellX(int column);
int CellY(int row);

// Types text key by key (letters, digits).
void Type(unsigned long window, const std::string& text);
// Sleeps for a while.
void Pause(int ms);

// A profile file with these contestants (humans, seats of the group-play list in order), written by the
// game's own save into a user folder.
bool SaveContestants(const std::string& user, const std::vector<std::string>& names);
// The raw bytes of the profile file of a user folder.
std::string ProfileBytes(const std::string& user);

} // namespace e2e
