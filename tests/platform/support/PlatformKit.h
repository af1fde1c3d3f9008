// Shared set-up of the platform tests: fakes installed, a program tree in a temporary folder, and a
// recorder of input codes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/MacGameEngine.h"
#include "HostFakes.h"

// A temporary folder removed at the end.
struct TempDir
{
    TempDir();
    ~TempDir();
    // Writes a file (folders made as needed).
    void Write(const std::string& rel, const std::string& text) const;
    // Makes a folder.
    void Mkdir(const std::string& rel) const;
    std::string path; // absolute path
};

// Records what the input handlers send.
struct Recorder : InputSink
{
    void SendEvent(int code, int value) override;
    int Get(int code) const override { return code >= 0 && code < 600 ? values[code] : 0; }
    void SeedMousePosition(int x, int y) override;
    void SetVideoMousePosition(int x, int y) override { video.push_back({x, y}); }
    std::vector<std::pair<int, int>> sent;  // (code, value) in order
    std::vector<std::pair<int, int>> seeds; // seeded positions
    std::vector<std::pair<int, int>> video; // video mouse positions
    int values[600] = {};                   // current values
};

// Fakes, a program tree (<tmp>/tree/bin/quandrix, Resources/, Data/) and a clean platform state.
struct PlatformKit
{
    explicit PlatformKit(bool withDataFolder = true, const std::string& languageCode = "0");
    ~PlatformKit();
    // Initialise the display and show a 640x480 window (at 320, 260 on the fake desktop).
    void OpenWindow();
    // One event of a class and kind.
    static host::Event Ev(const char (&cls)[5], uint32_t kind);
    // A mouse event at a window point.
    host::Event Mouse(uint32_t kind, uint16_t button, int x, int y, uint32_t mods = 0);
    // A raw key event.
    static host::Event Key(uint32_t kind, uint32_t vk, uint8_t ch = 0);
    // A modifier change.
    static host::Event Mods(uint32_t mask);
    // A left (224) or right (228) Control transition.
    static host::Event Ctrl(uint8_t usage, bool down);
    // A command event.
    static host::Event Cmd(uint32_t kind, const char (&id)[5], uint32_t attributes = 0);
    // Queues events and runs one pass.
    bool Pass(std::initializer_list<host::Event> events);

    TempDir dir;         // the temporary folder
    std::string tree;    // <dir>/tree
    host::fake::Kit kit; // installed fakes
    Recorder rec;        // input codes
};
