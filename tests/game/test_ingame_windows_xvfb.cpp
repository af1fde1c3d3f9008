// Every in-game window of the shipped GUI description, opened over the game screen in a real GL
// window and drawn: each control of a visible window that names a model or a texture must get it
// (the start-up label resolves and the model holds the part the control draws), and every control
// a player presses must have a model, since a control without one can never be hit. A picture of
// each window is kept in the screenshots folder.
#include "GlKit.h"
#include "Screenshots.h"
#include "engine/support/gui_harness.h"

#include "engine/GUI.h"
#include "engine/GuiControls.h"
#include "engine/ctrl_list.h"
#include "engine/ctrl_slider.h"
#include "engine/ctrl_static.h"
#include "engine/ctrl_text.h"
#include "engine/Res.h"
#include "engine/Video.h"
#include "game/app/GameStartup.h"
#include "game/play/GamePlay.h"
#include "game/profile/Game.h"
#include "game/profile/Players.h"
#include "game/ui/GuiElements.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/screens/ingame/GameTriggers.h"
#include "game/ui/controls/ctrl_trophy.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using guitest::Harness;

namespace
{

constexpr unsigned kW = 800, kH = 600;

// The in-game windows, in the order the records list them.
const char* const kInGameWindows[] = {
    "PAUSE_GAME_POPUP",
    "GOTO_MAIN_MENU",
    "EXIT_CONFIRM_WND",
    "QUESTION_POPUP",
    "QUESTION_POPUP_STATIC",
    "ACTYIVE_PLAYER_WINDOW",
    "ANSWER_POPUP",
    "WRONG_ANSWER_POPUP",
    "PASS_QUESTION_POPUP",
    "QUESTION_TIME_OUT_POPUP",
    "ANSWER_TIME_OUT_POPUP",
    "GOOD_ANSWER_POPUP",
    "BAD_ANSWER_POPUP",
    "ZARUZ_UDIDIZA_ANIMATION",
    "ZARUZ_UDIDIZA_POPUP",
    "HIDDEN_ZARUZ_UDIDIZA_POPUP",
    "START_ROUND_POPUP",
    "ADVANCE_TO_FINAL_QUANDRIX_POPUP",
    "END_ROUND_POPUP",
    "ROUND_TIME_OUT",
    "NAMES_POPUP",
    "CATEGORY_TITLE_POPUP",
    "FINAL_QUANDRIX_POPUP",
    "FINAL_QUANDRIX_ANSWER_POPUP",
    "FINAL_QUANDRIX_CORRECT",
    "FINAL_QUANDRIX_RESULTS",
    "FINAL_QUANDRIX_NO_WINNERS",
    "TIEBREAK_MSG_POPUP",
    "TIEBREAK_QUESTION_POPUP",
    "TIEBREAK_ANSWER_POPUP",
    "TIEBREAK_RESULTS",
    "WRAP_UP_SCREEN",
    "END_GAME_WIN_POPUP",
    "END_GAME_LOST_POPUP",
    "ZARUZUDIDIZA_ERROR",
    "NO_FINAL_QUANDRIX",
};

// Tags of the controls a player presses or clicks.
bool Pressable(control* c)
{
    return dynamic_cast<ctrl_button*>(c) || dynamic_cast<ctrl_radiobut*>(c) || dynamic_cast<ctrl_edit*>(c) ||
           dynamic_cast<ctrl_check*>(c) || dynamic_cast<ctrl_track*>(c) || dynamic_cast<ctrl_combo*>(c) ||
           dynamic_cast<ctrl_trophy*>(c);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Copies the built data folder's text table, fonts, models and pictures into the harness under their
// own start-up labels (first, so that they win over the harness's defaults).
void AddShippedArt(Harness& h)
{
    const std::string data = QX_DATA_DIR;
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile((data + "/Quandrix.xml").c_str())) << doc.ErrorDesc();
    int added = 0;
    for (TiXmlElement* g = doc.RootElement()->FirstChildElement("group"); g;
         g = g->NextSiblingElement("group"))
    {
        const char* prefix = g->Attribute("path");
        for (TiXmlElement* f = g->FirstChildElement("file"); f; f = f->NextSiblingElement("file"))
        {
            const char* label = f->Attribute("label");
            const char* path = f->Attribute("path");
            if (!label || !path) continue;
            const std::string l = label;
            if (l != "TEXT" && l.rfind("MDL_", 0) != 0 && l.rfind("TEX_", 0) != 0) continue;
            const std::string rel = std::string(prefix ? prefix : "") + path;
            std::string name = rel;
            for (char& ch : name)
                if (ch == '/') ch = '_';
            h.AddFile(l, name, ReadFile(data + "/" + rel));
            ++added;
        }
    }
    ASSERT_GT(added, 20) << "the data folder's start-up file lists no art";
}

// What is wrong with the visible controls of an environment: a model or texture label that gives
// nothing, a model without the part the control draws, a pressable control without a model.
std::vector<std::string> MissingArt(group* env)
{
    std::vector<std::string> problems;
    for (unsigned i = 0; i < env->count; ++i)
    {
        control* c = env->controls[i];
        if (!c || !(c->flags & CTRL_LOADED) || c->HasFlags(CTRL_HIDDEN | CTRL_EXCLUDED)) continue;
        const std::string what = std::string(env->name) + "." + (c->name ? c->name : "?");
        const bool has_model = c->model && *c->model;
        const bool has_texture = c->texture && *c->texture;
        if (has_model && (!c->body || !c->body->model))
            problems.push_back(what + ": model " + c->model + " not loaded");
        if (has_texture && (!c->body || !c->body->texture))
            problems.push_back(what + ": texture " + c->texture + " not loaded");
        if (has_model && !has_texture) problems.push_back(what + ": a model without a texture draws nothing");
        if (Pressable(c) && !has_model) problems.push_back(what + ": can be pressed but has no model");
    }
    return problems;
}

} // namespace

TEST(InGameWindowsXvfb, EveryVisibleControlHasItsArt)
{
    GameGlWindow win(kW, kH);
    ASSERT_TRUE(win.ok()) << "no window or GL context: " << VIDEO.error;
    Harness h;
    AddShippedArt(h);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(h.LoadFile(std::string(QX_DATA_DIR) + "/data/gui/gui.xml", NewControl)) << h.Error();
    ASSERT_TRUE(GUI.ChangeScreen("GAME_SCREEN")) << GUI.error;
    ASSERT_TRUE(h.Settle());
    const std::string folder = ScreenshotFolder();
    for (const char* name : kInGameWindows)
    {
        SCOPED_TRACE(name);
        window* w = GUI.FindWindowA(name);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(GUI.OpenWindow(name)) << GUI.error;
        ASSERT_TRUE(h.Settle());
        h.Frame(12); // every opening animation has played
        ASSERT_EQ(h.Top(), name);
        std::vector<std::string> problems = MissingArt(w);
        EXPECT_TRUE(problems.empty()) << [&]
        {
            std::string all;
            for (const std::string& p : problems)
                all += p + "\n";
            return all;
        }();
        const std::vector<uint8_t> picture = h.CaptureFrame(kW, kH);
        // Something of the window is drawn in the middle of the screen (its panel or its burst).
        EXPECT_NE(ColourAt(picture, kW, kH, 0.0f, 0.05f), 0u);
        if (!folder.empty()) SavePng(folder + "/ingame-" + name + ".png", picture, kW, kH);
        GUI.CloseActiveWindow();
        ASSERT_TRUE(h.Settle());
    }
}

TEST(InGameWindowsXvfb, WrapUpDrawsTheTrophiesWonOnEveryPage)
{
    // The wrap-up's trophy places take each won trophy's picture when a page is shown; a trophy
    // loaded again with its picture must also play its look, or it draws nothing.
    GameGlWindow win(kW, kH);
    ASSERT_TRUE(win.ok()) << "no window or GL context: " << VIDEO.error;
    Harness h;
    AddShippedArt(h);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(h.LoadFile(std::string(QX_DATA_DIR) + "/data/gui/gui.xml", NewControl)) << h.Error();
    ASSERT_TRUE(InitGuiElements()) << GuiElementsError();
    ASSERT_TRUE(GUI.ChangeScreen("GAME_SCREEN")) << GUI.error;
    ASSERT_TRUE(h.Settle());
    ASSERT_TRUE(GUI.OpenWindow("WRAP_UP_SCREEN")) << GUI.error;
    ASSERT_TRUE(h.Settle());
    h.Frame(12);
    TiXmlDocument table;
    std::string xml = "<trophy_group>";
    for (int i = 0; i < 6; ++i)
        xml += "<trophy value=\"1\" tex_id=\"TEX_TROPHY_" + std::to_string(i) + "\"/>";
    table.Parse((xml + "</trophy_group>").c_str());
    GAME.trophies.LoadDocument(&table); // a short table is kept (and reported as short)
    ASSERT_NE(GAME.trophies.GetTrophy(5), nullptr);
    tQuandrixPlayer player(0);
    std::vector<tPlayerTrophy> won(6);
    for (int i = 0; i < 6; ++i)
    {
        won[(size_t)i].id = 5 - i;
        player.trophies_this_game.New(&won[(size_t)i]);
    }
    GAMEPLAY.wrap_up_player = &player;
    WrapUpFirstTrophy = 0;
    // Each row: the step, then how many places show a trophy.
    const struct
    {
        const char* step;
        unsigned shown;
    } pages[] = {{"0", 4}, {"4", 2}, {"4", 2}, {"-4", 4}};
    for (const auto& page : pages)
    {
        SCOPED_TRACE(page.step);
        WrapUpRefreshTrophies(nullptr, page.step);
        h.Frame(2);
        for (unsigned i = 0; i < slot::WRAP_UP_SCREEN::WON_TROPHY_COUNT; ++i)
        {
            control* c = SlotControl(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::WON_TROPHY + i);
            ASSERT_NE(c, nullptr);
            if (i >= page.shown)
            {
                EXPECT_TRUE(c->HasFlags(CTRL_HIDDEN)) << i;
                continue;
            }
            EXPECT_FALSE(c->HasFlags(CTRL_HIDDEN)) << i;
            ASSERT_TRUE(c->body) << i;
            EXPECT_TRUE(c->body->texture) << i;
            EXPECT_NE(c->body->anim, nullptr) << i << ": the trophy has no look to draw";
            const std::string label = "TEX_TROPHY_" + std::to_string(5 - (WrapUpFirstTrophy + (int)i));
            EXPECT_STREQ(c->texture, label.c_str()) << i;
        }
    }
    const std::string folder = ScreenshotFolder();
    if (!folder.empty())
        SavePng(folder + "/ingame-WRAP_UP_SCREEN-trophies.png", h.CaptureFrame(kW, kH), kW, kH);
    GAMEPLAY.wrap_up_player = nullptr;
    player.trophies_this_game.DeleteAll();
    GAME.trophies.Release();
    ClearGuiElements();
}
