// The clue board drawn in a real window: part of the board filled with values, the category names
// in the header row, unfilled cells grey and the cell under the mouse in its hover look; and the
// category reveal halfway through a move. The pictures are saved for a human to look at and their
// colours checked.
#include "GlKit.h"
#include "Screenshots.h"
#include "engine/support/gui_harness.h"
#include "stripe_art.h"

#include "engine/GuiControls.h"
#include "engine/Video.h"
#include "engine/ctrl_text.h"
#include "game/app/GameStartup.h"
#include "game/ui/GuiElements.h"
#include "game/ui/controls/ctrl_board.h"
#include "game/ui/controls/ctrl_categscroll.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using guitest::AnimSpec;
using guitest::Harness;
using guitest::PartSpec;

namespace
{

constexpr unsigned kW = 1024, kH = 768;
constexpr float kLeft = -1.2f, kTop = 0.9f, kCellW = 0.4f, kCellH = 0.3f;

// Stripe colours of the texture: inactive grey, idle blue, hover gold, board frame dark red.
constexpr uint32_t kStripes[4] = {0x707070ff, 0x2040c0ff, 0xf0c020ff, 0x801818ff};

// One animation showing stripe i.
AnimSpec Stripe(const std::string& name, unsigned i)
{
    return ctrlstest::StripeAnim(name, i, 64.0f, 0.1f, 0.9f);
}

// Centre of cell [r][c].
vertex CellCentre(int r, int c)
{
    return vertex(kLeft + (c + 0.5f) * kCellW, kTop - (r + 0.5f) * kCellH, 0);
}

// The colour at a virtual point of a capture (0xRRGGBB).
uint32_t At(const std::vector<uint8_t>& rgba, float x, float y)
{
    return ColourAt(rgba, kW, kH, x, y);
}

float g_play_time = 0;
float* PlayTime()
{
    return &g_play_time;
}
const char* Tile(int column, int row)
{
    static char buf[30][8];
    char* b = buf[row * 6 + column];
    std::snprintf(b, sizeof(buf[0]), "%d", (row + 1) * 200);
    return b;
}
const char* Category(int column)
{
    static const char* names[6] = {"WORDS", "SPACE^AGE", "MUSIC", "FILM", "SPORT", "FOOD"};
    return names[column];
}

std::string Description()
{
    std::string d = "<gui start_screen=\"Start\">\n<group name=\"Cells\">\n";
    for (int i = 0; i < 36; i++)
    {
        vertex p = CellCentre(i / 6, i % 6);
        d += "<static name=\"C" + std::to_string(i) + "\" model=\"cell\" texture=\"tex\" pos=\"" +
             std::to_string(p.x) + "," + std::to_string(p.y) + ",1\"/>\n";
    }
    d += "</group>\n<screen name=\"Start\"/>\n<screen name=\"Game\">\n"
         "<board name=\"B\" model=\"board\" texture=\"tex\" pos=\"0,0,1\" active_time=\"0\"/>\n";
    for (int i = 0; i < 36; i++)
    {
        vertex p = CellCentre(i / 6, i % 6);
        d += "<text name=\"T" + std::to_string(i) +
             "\" model=\"label\" texture=\"tex\" font=\"f\" horizontal=\"center\" "
             "vertical=\"center\" pos=\"" +
             std::to_string(p.x) + "," + std::to_string(p.y) + ",3\"/>\n";
    }
    d += "</screen>\n</gui>\n";
    return d;
}

TEST(BoardXvfb, PartlyFilledBoardWithHeadersAndAHoveredCell)
{
    GameGlWindow win(kW, kH);
    ASSERT_TRUE(win.ok()) << "no window or GL context: " << VIDEO.error;
    tBoardGameLink saved = BoardGameLink;
    BoardGameLink = {PlayTime, nullptr, nullptr, nullptr, nullptr, Tile, Category, BoardFormatCategoryLines};
    Harness h;
    h.AddFile("tex", "tex.png", ctrlstest::StripeTexture(kStripes, 4, 4, false));
    PartSpec cell;
    cell.name = "body";
    cell.x0 = -0.18f, cell.y0 = -0.13f, cell.x1 = 0.18f, cell.y1 = 0.13f;
    cell.anims = {Stripe("inactive", 0), Stripe("idle", 1), Stripe("open", 1), Stripe("hover", 2)};
    // The board's own picture is a frame bar under the cells; its area covers the whole board.
    PartSpec board;
    board.name = "body";
    board.x0 = kLeft, board.y0 = -kTop, board.x1 = -kLeft, board.y1 = kTop;
    board.own_mesh = true;
    board.mx0 = kLeft, board.my0 = -kTop - 0.06f, board.mx1 = -kLeft, board.my1 = -kTop - 0.01f;
    board.anims = {Stripe("idle", 3), Stripe("open", 3)};
    PartSpec label; // text bodies draw nothing of their own
    label.name = "body";
    label.anims = {AnimSpec{"idle", 1}};
    label.has_area = false;
    label.own_mesh = true; // a quad of no size
    h.AddModel("cell", {cell});
    h.AddModel("board", {board});
    h.AddModel("label", {label});
    ASSERT_TRUE(h.Load(Description(), NewControl)) << h.Error();
    h.MoveMouse(1.3f, -0.99f);
    ASSERT_TRUE(h.Settle());
    for (unsigned i = 0; i < slot::BOARD_SCREENS::CELL_COUNT; i++)
    {
        BOARD_SCREENS[slot::BOARD_SCREENS::CELL + i] =
            GUI.FindControl(("Cells.C" + std::to_string(i)).c_str());
        BOARD_TEXTS[slot::BOARD_TEXTS::CATEGORY + i] =
            GUI.FindControl(("Game.T" + std::to_string(i)).c_str());
    }
    BOARD_SCREENS[std::size(BOARD_SCREENS) - 1] = GUI.FindGroup("Cells"); // the group itself
    ASSERT_TRUE(GUI.ChangeScreen("Game"));
    ASSERT_TRUE(h.Settle());
    ctrl_board* b = h.As<ctrl_board>("Game.B");
    ASSERT_NE(b, nullptr);
    h.Frame(2);

    // Twenty cells filled, then the category names; the mouse over cell [2][3].
    b->SetBoardState(BOARD_FILLING);
    h.Frame(20);
    b->SetBoardState(BOARD_FREE);
    b->SetBoardState(BOARD_HEADERS);
    vertex over = CellCentre(2, 3);
    h.MoveMouse(over.x + 0.1f, over.y + 0.08f);
    h.Frame(2);
    std::vector<uint8_t> shot = h.CaptureFrame(kW, kH);
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    std::string saved_png = ScreenshotFolder() + "/board_screenshot.png";
    EXPECT_TRUE(SavePng(saved_png, shot, kW, kH));

    EXPECT_EQ(b->cursor_row, 2);
    EXPECT_EQ(b->cursor_column, 3);
    // Points inside a cell but away from its centred text: the cell's own look shows there.
    auto look = [&](int r, int c)
    {
        vertex p = CellCentre(r, c);
        return At(shot, p.x - 0.15f, p.y - 0.1f);
    };
    EXPECT_EQ(look(2, 3), 0xf0c020u) << std::hex << look(2, 3); // hovered: gold
    EXPECT_EQ(look(0, 1), 0x2040c0u) << std::hex << look(0, 1); // header filled: blue
    EXPECT_EQ(look(4, 3), 0x2040c0u) << std::hex << look(4, 3); // first filled clue
    EXPECT_EQ(look(5, 5), 0x707070u) << std::hex << look(5, 5); // last in the fill order: not yet
    EXPECT_EQ(At(shot, 0.0f, -kTop - 0.035f), 0x801818u);       // the board's frame bar
    // The value of a filled clue is printed over its cell (the font's glyph boxes are white).
    vertex v = CellCentre(4, 3);
    bool text_seen = false;
    for (float dx = -0.1f; dx <= 0.1f && !text_seen; dx += 0.005f)
        text_seen = At(shot, v.x + dx, v.y) == 0xffffffu;
    EXPECT_TRUE(text_seen);
    BoardGameLink = saved;
    ClearGuiElements();
}

int RoundOne()
{
    return 1;
}

TEST(BoardXvfb, CategoryRevealHalfwayThroughAMove)
{
    GameGlWindow win(kW, kH);
    ASSERT_TRUE(win.ok()) << "no window or GL context: " << VIDEO.error;
    auto saved = CategScrollRound;
    CategScrollRound = RoundOne;
    Harness h;
    h.SetFrameTime(0.025f);
    h.AddFile("tex", "tex.png",
              guitest::MakeRgbaPng(64, 32, [](unsigned x, unsigned) { return kStripes[x / 16]; }));
    auto part = [](const char* name, unsigned stripe)
    {
        PartSpec p;
        p.name = name;
        p.x0 = -0.6f, p.y0 = -0.3f, p.x1 = 0.6f, p.y1 = 0.3f;
        p.anims = {Stripe("idle", stripe), Stripe("open", stripe), Stripe("close", stripe)};
        return p;
    };
    h.AddModel("reveal", {part("body", 1), part("body1", 2), part("body2", 3)});
    ASSERT_TRUE(h.Load(R"G(<gui start_screen="S"><screen name="S">
      <categscroll name="CS" model="reveal" texture="tex" pos="0,0,1" time1="0.2" time2="0.2" time3="0.5" font="f"
                   horizontal="center" vertical="center"/>
    </screen></gui>)G",
                       NewControl))
        << h.Error();
    h.MoveMouse(1.3f, -0.99f);
    ASSERT_TRUE(h.Settle());
    ctrl_categscroll* cs = h.As<ctrl_categscroll>("S.CS");
    ASSERT_NE(cs, nullptr);
    for (int c = 0; c < 6; c++)
    {
        text* t = new text;
        t->AddLine(("NAME " + std::to_string(c)).c_str());
        cs->categories[c] = t;
    }
    ASSERT_TRUE(h.RunUntil([&] { return cs->reveal_state == CATEGSCROLL_MOVE; }, 100));
    h.Frame(9);
    std::vector<uint8_t> shot = h.CaptureFrame(kW, kH); // the tenth step: 0.25 s of 0.5 s
    ASSERT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_TRUE(SavePng(ScreenshotFolder() + "/categscroll_screenshot.png", shot, kW, kH));
    // The name's plate half a screen to the left, the round's slide half a screen to the right.
    EXPECT_EQ(At(shot, -1.3333f + 0.5f, 0.2f), 0x2040c0u) << std::hex << At(shot, -0.8333f, 0.2f);
    EXPECT_EQ(At(shot, 1.3333f - 0.5f, 0.2f), 0xf0c020u) << std::hex << At(shot, 0.8333f, 0.2f);
    EXPECT_EQ(At(shot, 0.0f, 0.0f), 0x000000u);
    bool text_seen = false;
    for (float dx = 0.0f; dx <= 0.15f && !text_seen; dx += 0.005f)
        text_seen = At(shot, -1.33f + dx, 0.0f) == 0xffffffu;
    EXPECT_TRUE(text_seen);
    CategScrollRound = saved;
}

} // namespace
