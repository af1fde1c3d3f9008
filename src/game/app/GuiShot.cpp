// A look at one environment of the GUI description (see GuiShot.h).
#include "game/app/GuiShot.h"

#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/GUI.h"
#include "engine/GuiCtrl.h"
#include "engine/PngFile.h"
#include "engine/Video.h"
#include "game/profile/Game.h"
#include "game/profile/Players.h"
#include "game/ui/GuiElements.h"
#include "game/ui/screens/menu/MainMenuTriggers.h"
#include "game/ui/screens/menu/ProfileTriggers.h"

namespace
{
using tClock = std::chrono::steady_clock;

// How far the look has come.
enum eShotPhase
{
    SHOT_START,     // the environment variables are not read yet
    SHOT_OFF,       // no look asked for: nothing to do, ever
    SHOT_WAIT_DATA, // the first screen still loads the game data
    SHOT_WAIT_HOST, // the screen a window stands over is opening
    SHOT_SETTLE,    // the environment is open: waiting for it to hold still
    SHOT_DONE       // saved (or given up): the program quits
};

// The longest a look may take before it is given up.
constexpr double kGiveUpSeconds = 90.0;
// How long the screen a window stands over is given to open its own first window.
constexpr double kHostSeconds = 0.8;

struct tShot
{
    eShotPhase phase = SHOT_START;
    std::string target;   // the environment to look at
    std::string out;      // the PNG to write
    std::string host;     // the screen a window is opened over ("" for a screen)
    bool window = false;  // the target is a window
    bool in_game = false; // the target needs a running game
    bool over = false;    // keep the host's own window under the target
    double settle = 2.0;  // seconds the open environment is given before its picture is taken
    unsigned frames = 0;  // frames since the look began
    tClock::time_point begun, since;
    bool holding = false; // the environment has been open and still since `since`
};

tShot shot;

double Seconds(tClock::time_point from)
{
    return std::chrono::duration<double>(tClock::now() - from).count();
}

void Finish(const char* what)
{
    std::fprintf(stderr, "gui-shot: %s\n", what);
    shot.phase = SHOT_DONE;
    GAME.quit = 1;
}

// Windows from the pause on are the running game's: they stand over the game screen.
bool IsInGameWindow(const tGuiElementRecord* r)
{
    const tGuiElementRecord* first = FindGuiElementRecord("PAUSE_GAME_POPUP");
    return first && r >= first && r->kind == GUI_ELEMENT_WINDOW;
}

// The screen or window that shows a group: the environment of a control attached to it (followed up
// while that environment is itself a group). Empty when nothing attaches it.
std::string ShownBy(const char* group_name)
{
    std::string name = group_name;
    for (int depth = 0; depth < 8; ++depth)
    {
        group* g = GUI.FindGroup(name.c_str());
        if (!g) return name;
        group* parent = nullptr;
        for (unsigned i = 0; GUI.controls[i] && !parent; ++i)
            if (GUI.controls[i]->attached == g) parent = GUI.controls[i]->parent;
        if (!parent || !parent->name) return "";
        name = parent->name;
    }
    return "";
}

// A human profile to play with: the first one, or a new one when there is none.
void EnsureProfile()
{
    tPlayersInfo& players = GAME.players;
    if (players.GetNoPlayers(PLAYER_LIST_HUMANS) == 0)
    {
        tQuandrixPlayer* p = new tQuandrixPlayer(PLAYER_LIST_HUMANS);
        // A whole look (skeleton 0, the first skin of every part), so that avatars show someone.
        InitPlayer(p, 0, "ALEX");
        players.AddPlayer(p, PLAYER_LIST_HUMANS);
    }
    if (!players.GetSelectedPlayer(0)) players.SetSelectedPlayer(players.GetPlayer(0, PLAYER_LIST_HUMANS));
}

void Begin()
{
    const char* target = std::getenv("QX_GUI_SHOT");
    if (!target || !*target)
    {
        shot.phase = SHOT_OFF;
        return;
    }
    shot.target = target;
    const char* out = std::getenv("QX_GUI_SHOT_OUT");
    shot.out = out && *out ? out : "gui-shot-" + shot.target + ".png";
    if (const char* s = std::getenv("QX_GUI_SHOT_SETTLE")) shot.settle = std::atof(s);
    const char* over = std::getenv("QX_GUI_SHOT_OVER");
    shot.over = over && std::strcmp(over, "1") == 0;
    shot.begun = tClock::now();
    const tGuiElementRecord* r = FindGuiElementRecord(target);
    if (!r)
    {
        Finish(("no element record is named " + shot.target).c_str());
        return;
    }
    if (r->kind == GUI_ELEMENT_GROUP)
    {
        const std::string env = ShownBy(target);
        r = env.empty() ? nullptr : FindGuiElementRecord(env.c_str());
        if (!r)
        {
            Finish(("no screen or window attaches the group " + shot.target + ": name the one that shows it")
                       .c_str());
            return;
        }
        std::fprintf(stderr, "gui-shot: the group %s is shown by %s\n", target, r->name);
        shot.target = r->name;
    }
    shot.window = r->kind == GUI_ELEMENT_WINDOW;
    shot.in_game = IsInGameWindow(r) || shot.target == "GAME_SCREEN";
    shot.host = !shot.window ? "" : shot.in_game ? "GAME_SCREEN" : "MENU";
    EnsureProfile();
    shot.phase = SHOT_WAIT_DATA;
}

// Opens what the look needs once the game data is loaded.
void OpenHostOrTarget()
{
    if (shot.in_game)
        StartSinglePlayer(nullptr, nullptr); // as "Play Solo" does: the game screen and the round's start
    else if (!shot.window)
        GUI.ChangeScreen(shot.target.c_str());
    else
        GUI.ChangeScreen(shot.host.c_str());
    shot.phase = shot.window ? SHOT_WAIT_HOST : SHOT_SETTLE;
    shot.holding = false;
}

bool Named(const group* g, const std::string& name)
{
    return g && g->name && name == g->name;
}

// The host screen is current, its queued changes done, and it has had its time to open a first window.
bool HostReady()
{
    if (!Named(GUI.current, shot.host) || !GUI.changes.empty())
    {
        shot.holding = false;
        return false;
    }
    if (!shot.holding)
    {
        shot.holding = true;
        shot.since = tClock::now();
    }
    return Seconds(shot.since) >= kHostSeconds;
}

void OpenTarget()
{
    if (Named(GUI.top, shot.target))
    {
        // The screen opened with it already.
    }
    else if (shot.target == "CREATE_EDIT_PROFILE" && GUI.top != GUI.current)
    {
        // The editor shows the editor's copies of a profile, which only the edit button makes.
        SetWindowAfterEdit(nullptr, "MAIN_MENU");
        PressEditProfile(nullptr, "CURRENT");
    }
    else if (shot.over || GUI.top == GUI.current)
        GUI.OpenWindow(shot.target.c_str());
    else
        GUI.ChangeActiveWindow(shot.target.c_str());
    shot.phase = SHOT_SETTLE;
    shot.holding = false;
}

// The target is on top with nothing queued, since long enough.
bool Settled()
{
    const group* open = shot.window ? static_cast<const group*>(GUI.top) : GUI.current;
    if (!Named(open, shot.target) || !GUI.changes.empty())
    {
        shot.holding = false;
        return false;
    }
    if (!shot.holding)
    {
        shot.holding = true;
        shot.since = tClock::now();
    }
    return Seconds(shot.since) >= shot.settle;
}

// Saves the frame on show as an RGB PNG.
bool SavePicture(const std::string& path, std::string& why)
{
    const int w = (int)VIDEO.width, h = (int)VIDEO.height;
    if (w <= 0 || h <= 0)
    {
        why = "the window has no size";
        return false;
    }
    std::vector<unsigned char> pixels((size_t)w * (size_t)h * 3);
    // The frame on show cannot be read back once swapped: it is drawn once more into the back buffer
    // as it stands (nothing is queued and nothing runs in between) and read from there.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GUI.Draw();
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    if (glGetError() != GL_NO_ERROR)
    {
        why = "the window's pixels could not be read";
        return false;
    }
    if (!WritePng(path.c_str(), (unsigned)w, (unsigned)h, 3, pixels.data(), true))
    {
        why = "cannot write the PNG " + path;
        return false;
    }
    return true;
}

} // namespace

void GuiShotFrame()
{
    if (shot.phase == SHOT_OFF || shot.phase == SHOT_DONE) return;
    if (shot.phase == SHOT_START)
    {
        Begin();
        return;
    }
    ++shot.frames;
    if (Seconds(shot.begun) > kGiveUpSeconds)
    {
        Finish(("gave up: " + shot.target + " did not open and settle in time").c_str());
        return;
    }
    switch (shot.phase)
    {
    case SHOT_WAIT_DATA:
        // The first screen's timer loads the game data and moves on to the intro; the first screen
        // itself is looked at where it stands.
        if (shot.target == "LOAD")
        {
            if (shot.frames >= 2)
            {
                shot.settle = 0.0;
                shot.phase = SHOT_SETTLE;
            }
        }
        else if (GUI.current && !Named(GUI.current, "LOAD"))
            OpenHostOrTarget();
        break;
    case SHOT_WAIT_HOST:
        if (HostReady()) OpenTarget();
        break;
    case SHOT_SETTLE:
        if (Settled())
        {
            std::string why;
            if (SavePicture(shot.out, why))
                Finish(("saved " + shot.target + " (" + std::to_string(VIDEO.width) + "x" +
                        std::to_string(VIDEO.height) + ") to " + shot.out)
                           .c_str());
            else
                Finish(why.c_str());
        }
        break;
    default:
        break;
    }
}
