// The game's diagnostic log ("log.txt", the stream flog) and the notes a loader collects about what it
// refused or cleaned in a save file.
#pragma once

#include <cstdio>
#include <string>

// The log stream (null when it could not be opened: nothing is written).
extern FILE* flog;

// The log's file name in its folder.
constexpr const char* kGameLogName = "log.txt";

// Opens folder/log.txt as the log (created or emptied), closing any log open before. With no folder
// ("" or null) or when the file cannot be opened, the game runs without a log and says so once on
// stderr, naming the file and the reason. True when the log is open.
bool OpenGameLog(const char* folder);
// The open log's path ("" when none).
const std::string& GameLogPath();
// Closes the log (writes nothing); harmless when none is open.
void CloseGameLog();
// Writes a short note and a backtrace to the log and stderr when the process dies of a fatal signal
// (segmentation fault, bus error, illegal instruction, arithmetic fault, abort), then lets it die of
// that signal as before.
void InstallFatalSignalLog();

// Writes text unchanged, then a newline, and flushes.
void GameLog(const char* text);
// Formats into a bounded buffer (longer texts are cut) and writes the result like GameLog.
void GameLogf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// What a loader refused or cleaned: each note goes to the log as it is added.
class tLoadNotes
{
  public:
    // Logs one note (bounded formatting) and counts it.
    void Add(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Takes over another collection's notes (already logged, so not logged again).
    void Merge(const tLoadNotes& other);
    // Number of notes added.
    int Count() const { return count; }
    // The first notes, one per line (at most a few, for a message box).
    const std::string& Summary() const { return summary; }
    // Forgets every note.
    void Clear()
    {
        count = 0;
        summary.clear();
    }

  private:
    int count = 0;       // notes added
    std::string summary; // the first notes, newline-separated
};
