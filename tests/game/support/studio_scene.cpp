// The real studio in this process (see studio_scene.h).
#include "studio_scene.h"

#include <GL/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/FileSys.h"
#include "engine/GUI.h"
#include "engine/GuiLog.h"
#include "engine/PngFile.h"
#include "engine/Res.h"
#include "engine/Txt.h"
#include "engine/Utils.h"
#include "engine/Video.h"
#include "engine/ctrl_text.h"
#include "game/app/GameStartup.h"
#include "game/play/GamePlay.h"
#include "game/profile/Game.h"
#include "game/profile/Players.h"
#include "game/ui/GuiElements.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/controls/ctrl_animation.h"
#include "game/ui/controls/ctrl_board.h"
#include "characters/CharSys.h"
#include "platform/MacDisplay.h"
#include "platform/host/Host.h"

namespace studio
{

const char* const kLongCategories[6] = {"MEASURES AND PERCENTAGES",
                                        "SOUND-ALIKES",
                                        "BIRTHSTONES",
                                        "WORLD CAPITALS OF THE SOUTHERN HEMISPHERE",
                                        "FIRST#NAMES, PLEASE",
                                        "A"};

namespace
{
// Three contestants with a look each: names, sexes, hair, tones and clothes.
struct Look
{
    const char* name;
    int sex, hair, tone, hair_colour, torso;
    float money;
};
const Look kLooks[3] = {{"MAXIMILIANA-ALEXANDRA", 1, 3, 2, 2, 6, -12400.0f},
                        {"BO", 0, 1, 0, 0, 0, 0.0f},
                        {"SAM", 0, 0, 3, 1, 2, 128600.0f}};
tQuandrixPlayer* g_seated[3] = {};
} // namespace

bool Scene::window_ = false;
bool Scene::data_ = false;

Scene::~Scene()
{
    Close();
}

bool Scene::Fail(const std::string& what)
{
    why_ = what;
    return false;
}

bool Scene::Open(unsigned width, unsigned height, const std::string& data_dir)
{
    width_ = width;
    height_ = height;
    // The window and the data are brought up once for the process (the avatar textures live in the
    // window's GL context and the game loads its character data once); a later scene resizes the window.
    if (!window_)
    {
        host::InstallSdlServices();
        if (MacDisplay::Initialize() != 0 || MacDisplay::SetupDisplay(int(width), int(height)) != 0 ||
            MacDisplay::SetMode(false, int(width), int(height), 32, 0) != 1 ||
            !VIDEO.CreateGlWindow(MacDisplay::GetMainWindow(), vertex(2.6666665f, 2.0f, 100.0f)))
            return Fail(std::string("no window or GL context: ") + VIDEO.error);
        window_ = true;
    }
    else if (MacDisplay::SetMode(false, int(width), int(height), 32, 0) != 1)
        return Fail("the window cannot take the size asked");
    VIDEO.ResizeWindow(width, height);
    VIDEO.SetVSync(false);
    VIDEO.SetupGlState();

    // The data is read as the program reads it, from its data folder: the scene works there (models
    // and textures are read when the controls load, long after the start-up file).
    if (chdir(data_dir.c_str()) != 0) return Fail("no data folder " + data_dir);
    if (!data_)
    {
        const bool files = FILESYS.Init("Quandrix.xml");
        if (files) RES.Init();
        const bool texts = files && TXT.Load();
        if (!g_texture_interface) g_texture_interface = new cTextureInterface;
        const bool chars = texts && GAME.LoadData();
        if (!files)
            why_ = std::string("start-up file: ") + FILESYS.GetError();
        else if (!texts)
            why_ = std::string("text table: ") + TXT.GetError();
        else if (!chars)
            why_ = "character data";
        data_ = files && texts && chars;
    }

    // The game's triggers are not registered here (the scene sets the game up itself), so the
    // description's names for them are dropped: the engine's notes about that are not shown.
    static FILE* quiet = std::fopen("/dev/null", "w");
    if (quiet) SetEngineLogFile(quiet);
    const bool gui = data_ && GUI.Load(NewControl) && InitGuiElements();
    ResetEngineLog();
    if (!data_) return false;
    if (!gui) return Fail(std::string("GUI description: ") + GUI.error + " " + GuiElementsError());
    gui_ = true;

    // A round of three seats with the longest category names and the biggest values.
    GAMEPLAY.round = 1;
    for (int c = 0; c < 6; c++)
    {
        strcopy(GAMEPLAY.puzzle.phases[0].categories[c].name, kLongCategories[c]);
        for (int r = 0; r < 5; r++)
            strcopy(GAMEPLAY.puzzle.phases[0].categories[c].tiles[r].value,
                    std::to_string((r + 1) * 400).c_str());
    }
    if (!GUI.ChangeScreen("GAME_SCREEN")) return Fail(std::string("no game screen: ") + GUI.error);
    for (int i = 0; i < 60; i++)
        Frame();
    // The window the screen opens with is put away: the studio itself is looked at.
    while (GUI.top && GUI.top != GUI.current)
    {
        GUI.CloseActiveWindow();
        for (int i = 0; i < 20; i++)
            Frame();
    }
    for (int s = 0; s < 3; s++)
    {
        delete g_seated[s];
        tQuandrixPlayer* p = g_seated[s] = new tQuandrixPlayer(0);
        const Look& l = kLooks[s];
        p->SetName(l.name);
        p->SetSex(l.sex);
        p->SetSkeleton(0);
        p->SetSkin(l.hair, 0);
        for (unsigned part = 1; part < 4; part++)
            p->SetSkin(0, part);
        p->SetTexture(l.hair_colour, 0);
        p->SetTexture(l.tone, 1);
        p->SetTexture(l.tone, 2);
        p->SetTexture(l.torso, 3);
        p->ResetTempParameters();
        p->SetTempParameter(0, l.money);
        GAMEPLAY.seats[s] = p;
        if (auto* a = SlotAs<ctrl_animation>(GAME_SCREEN, slot::GAME_SCREEN::SEAT_AVATAR + (unsigned)s))
        {
            p->avatar = a;
            a->SetPlayer(p);
            a->SetAnimation(s == 1 ? 6 : 0, 1, true); // the middle one waves
        }
        if (auto* t = SlotText(GAME_SCREEN, slot::GAME_SCREEN::SEAT_NAME + (unsigned)s))
        {
            t->SetValue("%s", l.name);
            cGamePlay::ScaleCtrlTextToLineLen(t, 1.0f, 1.0f);
        }
    }
    // The first round's look, as the game screen's opening sets it: the round set and first marker,
    // no category tip until a header is hovered.
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::FINAL_SCENE, false);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_MARKER + 1, false);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::ROUND_MARKER + 2, false);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::CATEGORY_TIP, false);
    GAMEPLAY.current_seat = 0;
    GAMEPLAY.RefreshScreenScore();
    GAMEPLAY.SetPodiumLights(1, 0);
    if (auto* bar = SlotText(GAME_SCREEN, slot::GAME_SCREEN::MESSAGE_BAR))
    {
        bar->SetValue("%s Selects %s for $%s", kLooks[0].name, kLongCategories[0], "2000");
        bar->RefreshLines();
    }
    ctrl_board* board = SlotAs<ctrl_board>(GAME_SCREEN, slot::GAME_SCREEN::BOARD);
    if (!board) return Fail("no board on the game screen");
    while (board->ActivateBoard())
    {
    }
    board->SetBoardState(BOARD_FREE);
    board->SetBoardState(BOARD_HEADERS);
    for (int i = 0; i < 30; i++)
        Frame();
    return true;
}

void Scene::Frame()
{
    VIDEO.MeasureFrameTime();
    VIDEO.DrawFrame();
}

bool Scene::Capture(const std::string& png_path)
{
    // The frame drawn once more and read back before it is swapped out.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GUI.Draw();
    glFinish();
    std::vector<uint8_t> rgba((size_t)width_ * height_ * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, (GLsizei)width_, (GLsizei)height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    MacDisplay::SwapContext(VIDEO.context);
    return WritePng(png_path.c_str(), width_, height_, 4, rgba.data(), true);
}

void Scene::Close()
{
    if (!gui_) return;
    for (tQuandrixPlayer*& p : g_seated)
    {
        if (p && p->avatar) p->avatar->SetPlayer(nullptr);
        delete p;
        p = nullptr;
    }
    for (tQuandrixPlayer*& s : GAMEPLAY.seats)
        s = nullptr;
    ClearGuiElements();
    GUI.Release();
    gui_ = false;
}

void Scene::Shutdown()
{
    Close();
    if (data_)
    {
        GAME.tex_loader.UnLoad();
        TXT.Release();
        RES.Release();
        FILESYS.Release();
        data_ = false;
    }
    if (window_)
    {
        VIDEO.Release();
        MacDisplay::ReleaseDisplay();
        MacDisplay::ResetForTests();
        window_ = false;
    }
}

} // namespace studio
