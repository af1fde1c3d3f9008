// Headless frame stepper for GUI tests: a temporary data folder with a start-up file, generated
// model archives and a text table, a GUI description loaded from a string, a recording trigger
// table, input fed frame by frame, and read-back of screens, windows, controls, states and texts.
//
// Drawing needs no GL context: without one the GL calls do nothing, but every control's Draw still
// runs (animations advance only while an object is drawn).
#pragma once

#include "engine/GUI.h"
#include "engine/GuiControls.h"
#include "engine/Res.h"

#include <functional>
#include <string>
#include <vector>

namespace guitest
{

// One animation of a generated model part: its name and frame count.
struct AnimSpec
{
    std::string name;                     // animation name ("idle", "open", ...)
    unsigned frames = 1;                  // frames it plays
    bool own_uv = false;                  // the animation's quad uses its own texture rectangle
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1; // that rectangle (top-left, bottom-right)
};

// One model part of a generated model archive.
struct PartSpec
{
    std::string name;                         // model name inside the archive ("body", "highlight", ...)
    bool has_area = true;                     // the model carries a bounding area
    float x0 = -0.5f, y0 = -0.5f;             // area minimum corner (model units)
    float x1 = 0.5f, y1 = 0.5f;               // area maximum corner (model units)
    std::vector<AnimSpec> anims;              // its animations (a quad over the area, one mesh each)
    float u0 = 0.0f, v0 = 0.0f;               // texture coordinates of the quad's top-left corner
    float u1 = 1.0f, v1 = 1.0f;               // texture coordinates of the quad's bottom-right corner
    bool own_mesh = false;                    // the quad has its own rectangle instead of the area's
    float mx0 = 0, my0 = 0, mx1 = 0, my1 = 0; // that rectangle (model units)
};

// Every animation name the standard controls play, each with the given frame counts
// ("open" and "close" get open_frames / close_frames, the once-played hover and check animations
// get once_frames, the loops one frame).
std::vector<AnimSpec> StdAnims(unsigned open_frames = 1, unsigned close_frames = 1, unsigned once_frames = 1);
// A part with a bounding area from (x0, y0) to (x1, y1) and StdAnims(open, close).
PartSpec Part(const std::string& name, float x0, float y0, float x1, float y1, unsigned open_frames = 1,
              unsigned close_frames = 1);
// The bytes of a model archive holding the parts.
std::string ModelArchive(const std::vector<PartSpec>& parts);

// An RGBA PNG of w x h filled by fn(x, y) -> 0xRRGGBBAA.
std::string MakeRgbaPng(unsigned w, unsigned h, const std::function<uint32_t(unsigned, unsigned)>& fn);

// The default text table's font: name "f", size 0.1, every printable ASCII character 8 px wide on a
// 16 px high image (so each character is 0.05 units wide), no distance.
constexpr const char* kFont = "f";
// Width of one character of the default font in virtual units.
constexpr float kCharWidth = 0.05f;

// Writes an RGBA image (top row first) as a PNG file; false on failure.
bool WritePngFile(const std::string& path, const std::vector<uint8_t>& rgba, unsigned w, unsigned h);
// Reads a PNG file into RGBA (top row first); false when it is not a readable PNG.
bool ReadPngFile(const std::string& path, std::vector<uint8_t>& rgba, unsigned& w, unsigned& h);

// One trigger call the recording table saw.
struct Fired
{
    std::string name;        // trigger name
    std::string param;       // parameter text ("" when null)
    bool has_param = false;  // the parameter was not null
    void* sender = nullptr;  // the sender
    std::string sender_name; // the sender's name when it is a known control or environment ("" else)
    unsigned frame = 0;      // harness frame number when it fired
};

// The headless GUI harness. One at a time: it drives the global GUI, INPUT, VIDEO, FILESYS, RES, TXT.
class Harness
{
  public:
    // A fresh temporary data folder and clean globals (1024 x 768 window, mouse at the centre).
    Harness();
    // Releases the GUI, text table, resources and file system; removes the folder.
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // --- data -----------------------------------------------------------------------------------
    // Adds a data file under a label (written into the folder, listed in the start-up file).
    void AddFile(const std::string& label, const std::string& file_name, const std::string& bytes);
    // Adds a model archive under a label.
    void AddModel(const std::string& label, const std::vector<PartSpec>& parts);
    // Adds the standard look under a label: "body" of the given size centred on the origin with
    // every animation, and the other parts the standard controls use (highlight, extra, cursor,
    // point, left, right, up, down, mark, list, selection, select, name_bar, element_1..3).
    void AddStdModel(const std::string& label, float w = 0.4f, float h = 0.2f, unsigned open_frames = 1,
                     unsigned close_frames = 1);
    // Adds a texture (an RGBA PNG) under a label.
    void AddTexture(const std::string& label, unsigned w = 4, unsigned h = 4, uint32_t rgba = 0xffffffffu);
    // Replaces the texts of the default text table (XML "text" elements; the default font stays).
    void SetTexts(const std::string& text_elements);
    // The folder's path (ends in "/").
    const std::string& Dir() const { return dir_; }

    // --- triggers -------------------------------------------------------------------------------
    // Registers a recording trigger under a name (before Load); it returns `result`.
    void Trigger(const std::string& name, bool result = true);
    // Registers several recording triggers returning true.
    void Triggers(const std::vector<std::string>& names);
    // Registers a recording trigger that also calls fn (whose result it returns).
    void TriggerFn(const std::string& name, std::function<bool(void* sender, const char* param)> fn);
    // Changes what a registered recording trigger returns.
    void SetResult(const std::string& name, bool result);
    // Every call recorded so far, in order.
    const std::vector<Fired>& Calls() const { return fired_; }
    // The names of the calls recorded so far, in order.
    std::vector<std::string> CallNames() const;
    // "name(param)@sender" of each call, in order (param and sender left out when empty).
    std::vector<std::string> CallLog() const;
    // Number of calls of a trigger.
    int Count(const std::string& name) const;
    // Forgets the recorded calls.
    void ClearCalls() { fired_.clear(); }

    // --- loading --------------------------------------------------------------------------------
    // Writes the start-up file, starts the file system, resource cache and text table and loads the
    // GUI description with the factory; false with GUI.error (or the failing module's text) in Error().
    bool Load(const std::string& gui_xml, gui_factory_fn factory = StandardControlFactory);
    // The same with the description read from a file.
    bool LoadFile(const std::string& path, gui_factory_fn factory = StandardControlFactory);
    // The reason the last Load failed.
    const std::string& Error() const { return error_; }
    // Messages the engine logged since the harness started.
    const std::vector<std::string>& Log() const;
    // True when some logged message contains the text.
    bool Logged(const std::string& part) const;

    // --- input ----------------------------------------------------------------------------------
    // Moves the mouse to a point in virtual units (x -1.333..1.333, y -1..1, y up).
    void MoveMouse(float x, float y);
    // Sends a press (value 1) of an input code.
    void Press(int code);
    // Sends a release (value 3) of an input code.
    void Release(int code);
    // Sends a typed character (code 150) as the platform does after a key press.
    void Type(int character);
    // Presses a key, types its character, runs a frame, releases it, runs a frame.
    void Key(int code, int character = 0);
    // Types each character of s (a frame per character, pressed and released).
    void TypeText(const std::string& s);
    // Sends a wheel movement.
    void Wheel(int delta);
    // Moves to (x, y), runs a frame (hover), presses the left button, runs a frame, releases, runs a frame.
    void Click(float x, float y);
    // Moves to the centre of a control's body and clicks it.
    void ClickControl(const std::string& path);
    // Moves the mouse to the centre of a control's body and runs a frame (it becomes hovered).
    void Hover(const std::string& path);
    // The centre of a control's body (its world area).
    vertex Centre(const std::string& path);

    // --- frames ---------------------------------------------------------------------------------
    // Runs n drawn frames (GUI run, draw and change queue, input ageing) of the frame time.
    void Frame(int n = 1);
    // Runs frames until pred holds (at most max); true when it held.
    bool RunUntil(const std::function<bool()>& pred, int max = 400);
    // Runs frames until the change queue is empty (at most max); true when it emptied.
    bool Settle(int max = 400);
    // The frame time the frames report (default 1/35 s).
    void SetFrameTime(float seconds) { frame_time_ = seconds; }
    // Frames run so far.
    unsigned Frames() const { return frames_; }

    // --- read-back ------------------------------------------------------------------------------
    // The control "environment.control" (null when absent).
    control* Get(const std::string& path) const;
    // The control cast to a class (null when absent or of another class).
    template <class T> T* As(const std::string& path) const { return dynamic_cast<T*>(Get(path)); }
    // Its state (~0u when absent).
    unsigned State(const std::string& path) const;
    // Its effective flags (~0u when absent).
    unsigned Flags(const std::string& path) const;
    // The name of the top environment ("" when none).
    std::string Top() const;
    // The name of the current screen ("" when none).
    std::string Screen() const;
    // Names of the window stack from the lowest window up.
    std::vector<std::string> Windows() const;
    // The name of the active control ("" when none).
    std::string Active() const;
    // The lines of a text, list or link control's text, or an edit's buffer as one line.
    std::vector<std::string> Text(const std::string& path) const;
    // A timer's remaining time (NaN when not a timer).
    float Remaining(const std::string& path) const;
    // The names of the draw list's controls, in drawing order.
    std::vector<std::string> DrawOrder() const;
    // Number of queued changes.
    size_t Queued() const { return GUI.changes.size(); }

    // --- drawing (needs a current GL context) ------------------------------------------------------
    // Runs one frame like Frame() but reads the back buffer (w x h RGBA, top row first) before the swap.
    std::vector<uint8_t> CaptureFrame(unsigned w, unsigned h);

  private:
    // Writes the start-up file and text table and starts the modules.
    bool StartModules();
    std::string dir_;                                        // the temporary folder
    std::vector<std::pair<std::string, std::string>> files_; // label, file name
    std::string texts_;                                      // text elements of the text table
    std::vector<Fired> fired_;                               // recorded calls
    std::string error_;                                      // reason of the last failed Load
    float frame_time_;                                       // frame time of Frame()
    unsigned frames_;                                        // frames run
};

} // namespace guitest
