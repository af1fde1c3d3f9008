// GUI framework: controls, the environments that hold them (groups, screens, windows), the GUI
// description loader with its trigger table, and the per-frame selection, drawing and change queue.
#pragma once

#include "engine/Types.h"

#include <vector>

class TiXmlElement;
class object3D;
class control;
class group;
class screen;
class window;
class gui;

// A trigger: called with the firing control (untyped; the screen or window for OnOpen and OnClose,
// null for OnStart) and the parameter text (null when empty); false stops the rest of the list.
typedef bool (*gui_trigger_fn)(void* sender, const char* param);

// Control flags (the effective flags of a control are its own | inherited ones).
enum
{
    CTRL_LOADED = 1,         // loaded by its environment (own flags only)
    CTRL_EXCLUDED = 2,       // never loaded, run, selected or drawn; counts as closed
    CTRL_NO_DRAW_LIST = 4,   // loaded without being put into the draw list
    CTRL_NOT_SELECTABLE = 8, // ignored by hovering and activation
    CTRL_HIDDEN = 16,        // not run, selected or drawn; loaded idle; counts as closed
    CTRL_NOT_DRAWN = 32      // not drawn, still run and selectable; counts as closed
};

// States common to every control; each kind numbers its own from 4.
enum
{
    CTRL_STATE_IDLE = 0,    // open and idle
    CTRL_STATE_OPENING = 1, // playing its opening
    CTRL_STATE_CLOSING = 2, // playing its closing
    CTRL_STATE_CLOSED = 3   // closed, ready for release
};

// Which flags AddFlags/RemoveFlags change.
enum
{
    FLAGS_OWN_AND_PASS = 0, // own flags, passed on to the attached group
    FLAGS_OWN = 1,          // own flags only
    FLAGS_INHERITED = 2     // inherited flags, passed on
};

// Largest tables of the GUI (one slot of each stays free for the terminating null).
enum
{
    GUI_MAX_ENVIRONMENTS = 511, // groups, screens or windows of one kind
    GUI_MAX_CONTROLS = 4095,    // controls of the whole description
    GROUP_MAX_CONTROLS = 2047,  // controls of one environment
    GUI_ERROR_SIZE = 1024       // size of an error text
};

// Animation modes of object3D the controls use.
enum
{
    ANIM_STATIC = 0, // still picture of frame 0
    ANIM_ONCE = 1,   // play once and hold the last frame
    ANIM_LOOP = 4    // loop
};

// A parsed trigger list: functions with their parameter texts, called in order.
class gui_trigger
{
  public:
    std::vector<gui_trigger_fn> functions; // the functions, in list order
    std::vector<char*> params;             // owned parameter texts (null when empty), one per function
    std::vector<char*> names;              // owned trigger names, one per function (for diagnostics)

    // An empty list.
    gui_trigger() = default;
    // Frees the parameter texts and names.
    ~gui_trigger();
    gui_trigger(const gui_trigger&) = delete;
    gui_trigger& operator=(const gui_trigger&) = delete;

    // Calls the functions in order with the sender; false as soon as one returns false, else true.
    bool Execute(void* sender);
    // Number of functions in the list.
    unsigned Count() const { return (unsigned)functions.size(); }
    // Appends one function with a copy of its parameter (null or empty: null) and its name.
    void Add(const char* name, gui_trigger_fn fn, const char* param);
};

// Base class of every GUI control.
class control
{
  public:
    char* name;               // the control's "name" (owned)
    object3D* body;           // main object (the one the mouse picks), made by Load, owned
    vertex pos;               // position relative to its environment
    rotation rot;             // rotation ("rot")
    float scale;              // uniform scale, 1 by default
    float aspect;             // horizontal stretch factor, 1 by default
    vertex pivot;             // pivot point of frame rotations and scales
    char* texture;            // texture label (owned)
    char* model;              // model-archive label (owned)
    group* attached;          // group loaded, run and flagged together with this control, or null
    group* parent;            // environment the control belongs to
    unsigned index;           // position in its environment
    vertex offset;            // position of the environment that loaded it
    unsigned flags;           // own flags
    unsigned inherited_flags; // flags passed down from the control whose attached group holds this one
    unsigned state;           // current state
    unsigned pending_state;   // state requested while not loaded

    // Every field zero or null except scale and aspect (1).
    control();
    // Frees the name and labels.
    virtual ~control();
    control(const control&) = delete;
    control& operator=(const control&) = delete;

    // Reads the control's own attributes (base: nothing).
    virtual void Init(TiXmlElement* element);
    // Places the objects at position + offset (base: the body).
    virtual void ApplyPosToObjects();
    // Makes the objects (base: places them).
    virtual void Load();
    // Deletes the objects (base: nothing).
    virtual void Release();
    // Switches state (base: 1 becomes 0 and 2 becomes 3 at once).
    virtual void SetState(unsigned new_state);
    // Per-frame run while neither hovered nor active.
    virtual void RunIdle();
    // Per-frame run while hovered; false makes the control active.
    virtual bool RunIfSelect();
    // Per-frame run while active; false ends the activation.
    virtual bool RunIfActive();
    // The mouse left the control or its activation ended.
    virtual void SetIdle();
    // The mouse came over the control.
    virtual void SetSelect();
    // The control became the active control.
    virtual void SetActive();
    // Draws the objects.
    virtual void Draw();

    // Adds flags: which 1 own only, 2 inherited and passed on, other own and passed on.
    void AddFlags(unsigned f, unsigned which);
    // Removes flags by the same rules as AddFlags.
    void RemoveFlags(unsigned f, unsigned which);
    // Own | inherited flags.
    unsigned GetFlags() const { return flags | inherited_flags; }
    // True when the effective flags hold any of f.
    bool HasFlags(unsigned f) const { return (GetFlags() & f) != 0; }
    // True while loaded by its environment.
    bool IsLoaded() const { return (GetFlags() & CTRL_LOADED) != 0; }
    // True in state 3 or with flag 2, 16 or 32.
    bool IsClosed() const;

    // Moves the control (and, when loaded, its objects and attached group).
    void MoveTo(vertex p);
    // Replaces the attached group, loading or releasing as needed.
    void ChangeGroup(group* g);
    // True when the mouse lies strictly inside the object's area (null: the body).
    bool CheckSelect(object3D* o = nullptr);
    // Mouse position in the object's area: x 0 left to 1 right, y 0 top to 1 bottom (0.01 to 0.99).
    vertex GetSelPosition(object3D* o = nullptr);
    // Reads name, pos, rot, pivot, scale, aspect, model, texture and group.
    void ReadCommonAttributes(TiXmlElement* element);

    // position + offset: where the control's objects go.
    vertex WorldPos() const { return pos + offset; }
    // (scale x aspect, scale, scale).
    vertex StdScale() const { return vertex(scale * aspect, scale, scale); }
    // offset + pivot.
    vertex StdPivot() const { return offset + pivot; }
    // A new object of the control's model archive and texture for the given part.
    object3D* MakePart(const char* part);
    // The trigger list of an attribute (empty when absent).
    static gui_trigger* ReadTrigger(TiXmlElement* element, const char* attribute);
    // Logs a problem with this control's attributes once ("Gui control <name>: ...").
    void LogProblem(const char* what, const char* value) const;
};

// A plain environment: controls in document order.
class group
{
  public:
    char* name;                                // the group's name (owned)
    control* controls[GROUP_MAX_CONTROLS + 1]; // controls in document order, null-ended
    unsigned count;                            // number of controls
    vertex pos;                                // position of the environment
    control* hovered;                          // control under the mouse in this group, or null

    // An empty group.
    group();
    // Frees the name (the GUI owns the controls).
    virtual ~group();
    group(const group&) = delete;
    group& operator=(const group&) = delete;

    // Places the group and every control.
    virtual void SetPosition(vertex p);
    // Loads every control not loaded or excluded; true.
    virtual bool LoadControls(unsigned load_flags);
    // Releases every loaded control.
    virtual void ReleaseControls();
    // Starts closing every control.
    virtual void CloseControls();
    // True when every control counts as closed.
    virtual bool ReadyForRelease();
    // Ends the hover of the hovered control.
    virtual void ClearSelected();
    // The frame's mouse selection in this group.
    virtual void RunSelected(control*& active);
    // Runs every control of this group for the frame.
    virtual void RunControls(control* active);
    // RemoveFlags on every control.
    virtual void RemoveFlags(unsigned f, unsigned which);
    // AddFlags on every control.
    virtual void AddFlags(unsigned f, unsigned which);

    // The control with exactly that name, or null.
    control* FindControl(const char* control_name);
    // Appends a control; false when the table is full.
    bool Append(control* c);
    // True when c is in this group or, at any depth, in a group attached to one of its controls.
    bool Contains(const control* c, int depth = 0) const;
};

// An environment shown alone, with a stack of windows above it.
class screen : public group
{
  public:
    gui_trigger* OnOpen;  // run when the screen (window) has been loaded
    gui_trigger* OnClose; // run when the screen (window) has been released
    window* above;        // the lowest window of the stack above it, or null
    char* start_window;   // window opened with the screen (owned)
    control* resume;      // its active control when a window opened over it (given back when that
                          // window closes), or null

    // An empty screen.
    screen();
    // Frees start_window and the trigger lists.
    ~screen() override;
};

// An environment stacked over the screen.
class window : public screen
{
  public:
    screen* below;     // the screen or window below it in the stack
    bool check_screen; // while on top, the screen underneath keeps its mouse selection

    // An empty window.
    window();
    // Nothing beyond the screen's.
    ~window() override;
};

// One queued screen or window change.
struct gui_change
{
    unsigned kind;   // 1 close screen and top, 2 replace screen, 3 close top, 4 release top, 5 push window
    group* target;   // the screen or window of kinds 2 and 5
    unsigned waited; // frames this entry has waited
};

// Kinds of gui_change.
enum
{
    CHANGE_CLOSE_ALL = 1,   // CloseControls on the screen and the top
    CHANGE_SCREEN = 2,      // release everything, load the entry's screen
    CHANGE_CLOSE_TOP = 3,   // CloseControls on the top window
    CHANGE_RELEASE_TOP = 4, // release the top window
    CHANGE_OPEN_WINDOW = 5  // push and load the entry's window
};

// Frames a waiting change is given before it is forced.
constexpr unsigned GUI_CHANGE_FORCE_FRAMES = 350;
// Largest number of queued changes.
constexpr unsigned GUI_MAX_QUEUED_CHANGES = 1024;
// Largest number of changes carried out in one frame.
constexpr unsigned GUI_MAX_CHANGES_PER_FRAME = 256;

// One entry of the draw list: a control and the z it had when it was inserted.
struct gui_draw_entry
{
    control* ctrl; // the control
    float z;       // position.z + offset.z at insertion
};

// A control factory: a new control for an element tag, or null for an unknown tag.
typedef control* (*gui_factory_fn)(const char* tag);

// The GUI: every environment and control of the description, the frame and the change queue.
class gui
{
  public:
    group* groups[GUI_MAX_ENVIRONMENTS + 1];   // groups in document order, null-ended
    screen* screens[GUI_MAX_ENVIRONMENTS + 1]; // screens in document order, null-ended
    window* windows[GUI_MAX_ENVIRONMENTS + 1]; // windows in document order, null-ended
    control* controls[GUI_MAX_CONTROLS + 1];   // every control in document order, null-ended
    std::vector<gui_change> changes;           // the change queue
    screen* top;                               // topmost open environment
    screen* current;                           // the current screen
    control* active;                           // the active control
    char error[GUI_ERROR_SIZE];                // reason for the last failure
    std::vector<gui_draw_entry> draw_list;     // loaded controls sorted by z (stable)
    hash<gui_trigger_fn> triggers;             // trigger table by name

    // Empty tables.
    gui();
    // Leaves everything to the process's end (Release frees it; the resource cache may be gone by then).
    ~gui();
    gui(const gui&) = delete;
    gui& operator=(const gui&) = delete;

    // Reads the description of the file label "GUI" with the given factory.
    bool Load(gui_factory_fn factory);
    // Reads a description from text (name is used in messages only).
    bool LoadFromText(const char* text, gui_factory_fn factory);
    // Releases every environment and control, the trigger table and the queue.
    void Release();
    // Parses a trigger list against the trigger table (never null).
    gui_trigger* CreateTrigger(const char* text);
    // Registers a trigger under a name (first registration of a name wins).
    bool AddTrigger(const char* trigger_name, gui_trigger_fn fn);

    // The frame's selection and running.
    void Run();
    // Draws the draw list, then carries out the queued changes.
    void Draw();
    // Carries out the queued changes that need not wait.
    void ExecuteChange();
    // Inserts a control into the draw list by its z.
    void AddToDrawList(control* c);
    // Removes a control from the draw list.
    void RemoveFromDrawList(control* c);
    // Makes c the active control (null clears it).
    void SetActiveControl(control* c);
    // Makes the control "environment.control" the active control; false when not found.
    bool SetActiveControlByPath(const char* path);
    // Queues a change to the named screen.
    bool ChangeScreen(const char* screen_name);
    // Queues opening the named window.
    bool OpenWindow(const char* window_name);
    // Queues closing the top window.
    bool CloseActiveWindow();
    // Closes the top window and opens the named one.
    bool ChangeActiveWindow(const char* window_name);

    // The control "environment.control", or null.
    control* FindControl(const char* path);
    // The group with that name, or null.
    group* FindGroup(const char* group_name);
    // The screen with that name, or null.
    screen* FindScreen(const char* screen_name);
    // The window with that name, or null.
    window* FindWindowA(const char* window_name);
    // Number of groups, screens, windows and controls.
    unsigned NumGroups() const;
    unsigned NumScreens() const;
    unsigned NumWindows() const;
    unsigned NumControls() const;

  private:
    // Reads a parsed description.
    bool LoadDocument(class TiXmlDocument& doc, gui_factory_fn factory);
    // Deletes every environment and control and empties the queue and the draw list.
    void DeleteDescription();
    // Queues a change (false when the queue is full).
    bool Queue(unsigned kind, group* target);
    // Ends the activation when the active control belongs to env.
    void EndActivationIn(group* env);
    // Gives the new top the active control it had when a window opened over it.
    void ResumeActive();
    // Sets the error text.
    void SetError(const char* format, ...);
};

// The one GUI of the program.
extern gui GUI;

// Names of the environment tags ("group", "screen", "window"), null-ended.
extern const char* EnvironmentTypesStr[];
