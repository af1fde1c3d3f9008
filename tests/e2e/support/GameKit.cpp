// Helpers of the end-to-end tests that play whole games.
#include "GameKit.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "game/profile/Game.h"
#include "game/profile/Players.h"
#include "game/ui/screens/menu/ProfileTriggers.h"

namespace e2e
{

LogFollower::LogFollower(std::string path_) : path(std::move(path_)) {}

void LogFollower::Reset()
{
    ::unlink(path.c_str());
    read_bytes = 0;
    partial.clear();
    lines.clear();
    cursor = 0;
}

void LogFollower::Update()
{
    // Opened afresh on each call; a log that does not exist yet just means nothing new.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;
    if (std::fseek(f, 0, SEEK_END) == 0)
    {
        const long size = std::ftell(f);
        // A shorter file was written anew: read it from its start.
        if (size >= 0 && (size_t)size < read_bytes)
        {
            // Only the read position and the unfinished line start over; the lines already
            // collected and the cursor stay, so waits carry on with the new file's lines.
            read_bytes = 0;
            partial.clear();
        }
        if (size > 0 && (size_t)size > read_bytes && std::fseek(f, (long)read_bytes, SEEK_SET) == 0)
        {
            std::string added((size_t)size - read_bytes, '\0');
            const size_t n = std::fread(&added[0], 1, added.size(), f);
            // A short read moves the position by what really came, and the next call fetches the
            // rest.
            added.resize(n);
            read_bytes += n;
            partial += added;
            size_t start = 0;
            // Only finished lines are passed on. If partial held "game sta" and "te 33\ngame: o"
            // arrives, "game state 33" is added and "game: o" waits for its end.
            for (size_t nl; (nl = partial.find('\n', start)) != std::string::npos; start = nl + 1)
                lines.push_back(partial.substr(start, nl - start));
            partial.erase(0, start);
        }
    }
    std::fclose(f);
}

void LogFollower::Skip()
{
    Update();
    // A line still being written is not skipped; it counts as new once its end arrives.
    cursor = lines.size();
}

int LogFollower::WaitFor(const std::vector<std::string>& texts, int timeout_ms, ChildProgram* program)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;)
    {
        Update();
        // Lines that match nothing are used up too, so a later wait cannot find them. Only
        // beginnings are compared: "game state 1" also accepts "game state 15". If one line fits
        // several texts, the lowest index wins.
        for (; cursor < lines.size(); ++cursor)
            for (size_t i = 0; i < texts.size(); ++i)
                if (lines[cursor].compare(0, texts[i].size(), texts[i]) == 0)
                {
                    ++cursor;
                    return (int)i;
                }
        // Checked after the scan, so even a time-out of 0 looks once at what is already there.
        if (std::chrono::steady_clock::now() >= end) return -1;
        if (program && !program->Running()) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool LogFollower::Next(std::string& line)
{
    Update();
    if (cursor >= lines.size()) return false;
    line = lines[cursor++];
    return true;
}

bool LogFollower::Pending(const std::string& text)
{
    Update();
    // Searches from a copy of the cursor, so the lines found here can still be waited for.
    for (size_t i = cursor; i < lines.size(); ++i)
        if (lines[i].compare(0, text.size(), text) == 0) return true;
    return false;
}

std::string LogFollower::Tail(size_t count) const
{
    std::string out;
    // The comparison guards the unsigned subtraction when there are fewer lines than asked for.
    // Sound and audience lines are dropped after the counting, so the text may hold fewer than
    // count lines.
    for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
        if (lines[i].compare(0, 12, "game: sound:") != 0 && lines[i].compare(0, 15, "game: audience:") != 0)
            out += lines[i] + "\n";
    return out;
}

bool Veiled(const std::string& png)
{
    // An unreadable screenshot has brightness -1 and so counts as veiled, which makes the menu and
    // board tests answer no; the popup test fails as well, since it finds no gold pixels.
    return MeanBrightness(png, 0, 0, 800, 40) < 60.0;
}

bool PopupShown(const std::string& png)
{
    // The left edge of any popup's panel crosses the left half of the middle band.
    return Veiled(png) && CountPixels(png, 0, 250, 400, 100, 170, 255, 120, 235, 0, 140) > 30;
}

bool MainMenuShown(const std::string& png)
{
    return !Veiled(png) && CountPixels(png, 38, 150, 16, 230, 170, 255, 120, 235, 0, 140) > 30;
}

// The strip holds 500 x 9 = 4500 pixels, and more than a third of them must be gold.
bool BoardShown(const std::string& png)
{
    // The gold top bar of the board's frame (y 104-112).
    return !Veiled(png) && CountPixels(png, 150, 104, 500, 9, 170, 255, 120, 235, 0, 140) > 1500;
}

bool ClickThroughUntil(ChildProgram& p, unsigned long w, bool (*shown)(const std::string&),
                       const std::string& shot, int timeout_ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < end && p.Running())
    {
        // Looks before it clicks, so a screen that is already there gets no stray click. A failed
        // screenshot counts as not shown yet.
        if (Screenshot(w, shot) && shown(shot)) return true;
        Click(w, 40, 30); // a corner no menu control covers
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    return false;
}

int CellX(int column)
{
    // Columns 0 to 5 give x 175 to 625; the range is not checked.
    return 175 + 90 * column;
}

int CellY(int row)
{
    // Rows 0 to 4 give y 180 to 352.
    return 180 + 43 * row;
}

void Type(unsigned long window, const std::string& text)
{
    // Each character serves as its own X key name, which holds for letters and digits but not for
    // a space, whose key is called "space".
    for (char c : text)
        Key(window, std::string(1, c));
}

void Pause(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool SaveContestants(const std::string& user, const std::vector<std::string>& names)
{
    cGame g;
    const std::string dir = user + "/data/Quandrix";
    Shell("mkdir -p '" + dir + "'");
    g.SetSavePath((dir + "/").c_str());
    for (size_t i = 0; i < names.size(); ++i)
    {
        tQuandrixPlayer* p = new tQuandrixPlayer(PLAYER_LIST_HUMANS);
        // A whole look, as a new profile gets it, so that the avatars show someone.
        InitPlayer(p, (int)(i % 2), names[i].c_str());
        p->SetTexture(0, BODY_GLASSES); // the glasses have one texture
        g.players.AddPlayer(p, PLAYER_LIST_HUMANS);
    }
    return g.Save();
}

std::string ProfileBytes(const std::string& user)
{
    // Reads from the folder SaveContestants writes to; "" when there is no profile yet.
    return ReadFile(user + "/data/Quandrix/Quandrix.gam");
}

} // namespace e2e
