// Input state: the value of every input code for the current frame.
#pragma once

// Input codes above the keyboard's DirectInput key codes.
enum
{
    INPUT_MOUSE_BUTTON1 = 128, // left mouse button (key state)
    INPUT_MOUSE_BUTTON2 = 129, // right mouse button (key state)
    INPUT_MOUSE_BUTTON3 = 130, // middle mouse button (key state)
    INPUT_MOUSE_DX = 131,      // mouse movement in x since the last frame, pixels
    INPUT_MOUSE_DY = 132,      // mouse movement in y since the last frame, pixels
    INPUT_MOUSE_X = 133,       // mouse x in window pixels
    INPUT_MOUSE_Y = 134,       // mouse y in window pixels
    INPUT_MOUSE_PREV_X = 135,  // previous mouse x
    INPUT_MOUSE_PREV_Y = 136,  // previous mouse y
    INPUT_MOUSE_WHEEL = 137,   // wheel movement this frame
    INPUT_CHAR = 150,          // last character typed this frame
    INPUT_LAST_PRESSED = 151,  // code last pressed this frame
    INPUT_LAST_RELEASED = 152, // code last released this frame
    INPUT_NUM_CODES = 519,     // size of the value table (codes 0 to 518)
    INPUT_MAX_CHANGES = 512    // room of the change list
};

// Key states held by key and mouse-button codes.
enum
{
    KEY_UP = 0,      // not pressed
    KEY_PRESSED = 1, // went down this frame
    KEY_HELD = 2,    // held down since an earlier frame
    KEY_RELEASED = 3 // went up this frame
};

// DirectInput key codes the engine's controls read.
enum
{
    DIK_ESCAPE_CODE = 1,     // Escape
    DIK_BACKSPACE_CODE = 14, // Backspace
    DIK_RETURN_CODE = 28     // Return
};

// The state of every input code; fed by the platform, aged once per drawn frame.
class Input
{
  public:
    int* changes[INPUT_MAX_CHANGES]; // value slots changed since the last ageing, each at most once
    unsigned num_changes;            // number of entries in the change list
    int values[INPUT_NUM_CODES];     // current value of each code

    // Starts with every value 0 and an empty change list.
    Input();

    // Records one event from the platform (codes outside the table are ignored).
    void SendEvent(int code, int value);
    // The code's current value (0 for codes outside the table).
    int operator[](int code) const;
    // The same as operator[].
    int Get(int code) const;
    // Ages the state after a drawn frame: pressed becomes held, released becomes up.
    void ChangeKeyState();

    // Sets a value without recording a change (the platform seeds the mouse position with it).
    void Set(int code, int value);
    // Puts every value back to 0 and empties the change list.
    void Reset();

  private:
    // Appends the code's slot to the change list unless it is there already.
    void RecordChange(int code);
};

// Lower-case name of the input state class.
typedef Input input;

// The one input state of the program.
extern Input INPUT;
