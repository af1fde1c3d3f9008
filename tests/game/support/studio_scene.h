// The real studio in this process: the built data (start-up file, text table and fonts, GUI
// description, characters and their textures) over a real GL window of a given size, and a round of
// three seated contestants on the game screen with the board filled and its category names shown.
// Used by the studio's layout test and by the studio benchmark.
#pragma once

#include <string>

namespace studio
{

// The longest category names the board lays into its header screens.
extern const char* const kLongCategories[6];

// The scene's life: Open brings everything up (false with why() telling what failed), Frame draws one
// frame of the game screen as the program does, Close puts the GUI away.
class Scene
{
  public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Window of width x height, the data read from data_dir (the build's Quandrix data folder).
    bool Open(unsigned width, unsigned height, const std::string& data_dir);
    // One frame: the animation clock, clear, the GUI's step and drawing, swap.
    void Frame();
    // The frame read back as RGBA, top row first.
    bool Capture(const std::string& png_path);
    // Puts the GUI description away (the window and the data stay for the next scene).
    void Close();
    // Puts everything away: the GUI, the data and the window (once, at the end of the process).
    void Shutdown();
    const std::string& why() const { return why_; }

  private:
    bool Fail(const std::string& what);
    static bool window_, data_;
    bool gui_ = false;
    unsigned width_ = 0, height_ = 0;
    std::string why_;
};

} // namespace studio
