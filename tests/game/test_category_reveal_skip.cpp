// The category reveal of the shipped GUI description, run over the game screen as a round starts:
// a click anywhere or Return skips it, and the round then goes on as it does when the reveal ends
// by itself: the reveal window goes, play starts and the message bar asks the contestant in control
// for a clue. The reveal left to itself ends the same way.
#include "test_menu_util.h"

#include <fstream>
#include <functional>
#include <sstream>

#include "game/app/RegisterTriggers.h"
#include "game/core/GameStates.h"
#include "game/play/GamePlay.h"
#include "game/ui/SlotHelpers.h"
#include "game/ui/controls/ctrl_categscroll.h"
#include "game/ui/screens/ingame/GameTriggers.h"

using namespace menutest;

namespace
{

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class CategoryRevealSkip : public MenuTest
{
  protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // The shipped looks of the reveal: the skip area covers the window and takes the click, the
        // reveal's screens have no area of their own and only an "idle" animation.
        using guitest::AnimSpec;
        using guitest::PartSpec;
        PartSpec skip;
        skip.name = "body";
        skip.x0 = -1.3334f, skip.y0 = -1.0f, skip.x1 = 1.3334f, skip.y1 = 1.0f;
        skip.anims = {AnimSpec{"idle"}};
        h->AddModel("MDL_SKIP", {skip});
        std::vector<PartSpec> reveal;
        for (const char* part : {"body", "body1", "body2"})
        {
            PartSpec p;
            p.name = part;
            p.has_area = false;
            p.x0 = -0.7f, p.y0 = -0.3f, p.x1 = 0.7f, p.y1 = 0.3f;
            p.anims = {AnimSpec{"idle"}};
            reveal.push_back(p);
        }
        h->AddModel("MDL_STUDIO_REVEAL", reveal);
        RegisterAllTriggers();
        h->SetTexts(ReadFile(std::string(QX_SOURCE_DIR) + "/data/text/texts.xml"));
        ASSERT_TRUE(h->LoadFile(std::string(QX_DATA_DIR) + "/data/gui/gui.xml", NewControl)) << h->Error();
        ASSERT_TRUE(InitGuiElements()) << GuiElementsError();
        anna = AddProfile("ANNA");
        GAME.players.SetSelectedPlayer(anna, 0);
    }
    void TearDown() override
    {
        GAMEPLAY.ResetParameters();
        for (auto& s : GAMEPLAY.seats)
            s = nullptr;
        MenuTest::TearDown();
    }
    bool OnStack(const std::string& name) const
    {
        for (const std::string& w : h->Windows())
            if (w == name) return true;
        return false;
    }
    // The game screen of a solo game in round 1 with the reveal open and running (the board-fill
    // sound has ended, so the names are in and the skip is shown).
    void StartTheReveal()
    {
        ASSERT_TRUE(GUI.ChangeScreen("GAME_SCREEN"));
        ASSERT_TRUE(h->Settle());
        for (int i = 0; i < 10 && GUI.top != GUI.current; ++i)
        {
            GUI.CloseActiveWindow();
            h->Settle();
        }
        GAMEPLAY.seats[0] = anna;
        GAMEPLAY.mode = GAME_MODE_SINGLE;
        GAMEPLAY.round = 1;
        GAMEPLAY.current_seat = 0;
        GAMEPLAY.SetState(GS_BOARD_FILLED);
        ASSERT_TRUE(h->Settle());
        ASSERT_EQ(h->Top(), "CATEGORY_SCROLL_POPUP");
        StopAllSounds(nullptr, nullptr);
        h->Frame(70); // into the second name
        ctrl_categscroll* s = Scroller();
        ASSERT_NE(s, nullptr);
        ASSERT_GE(s->current, 1u);
        ASSERT_LT(s->current, (unsigned)CATEGSCROLL_CATEGORIES - 1);
        ASSERT_EQ(h->Top(), "CATEGORY_SCROLL_POPUP");
    }
    static ctrl_categscroll* Scroller()
    {
        return As<ctrl_categscroll>(CATEGORY_SCROLL_POPUP, slot::CATEGORY_SCROLL_POPUP::SCROLLER);
    }
    tQuandrixPlayer* anna = nullptr;
};

} // namespace

TEST_F(CategoryRevealSkip, AClickOrReturnEndsTheRevealAndPlayGoesOn)
{
    struct Case
    {
        const char* how;
        std::function<void(guitest::Harness&)> skip;
    } cases[] = {
        {"a click on the reveal's screen", [](guitest::Harness& h) { h.Click(0.0f, 0.12f); }},
        {"a click beside the board", [](guitest::Harness& h) { h.Click(1.25f, -0.3f); }},
        {"Return", [](guitest::Harness& h) { h.Key(28); }},
        {"the reveal left to itself", [](guitest::Harness& h) { h.Frame(35 * 12); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        StartTheReveal();
        if (HasFailure()) return;
        GAMEPLAY.trace.clear();
        c.skip(*h);
        // The window is gone within a few frames, not after the engine gives up waiting for it.
        EXPECT_TRUE(h->RunUntil([&] { return !OnStack("CATEGORY_SCROLL_POPUP"); }, 10)) << c.how;
        EXPECT_EQ(h->Top(), "GAME_SCREEN");
        EXPECT_EQ(GAMEPLAY.state, GS_CATEGORIES_SHOWN);
        EXPECT_EQ(Line(GAME_SCREEN, slot::GAME_SCREEN::MESSAGE_BAR), "ANNA, pick a clue from the board.")
            << "the message bar asks for a clue";
        // Nothing of the reveal runs on over the board: the round goes on once.
        h->Frame(35 * 12);
        EXPECT_EQ(GAMEPLAY.state, GS_CATEGORIES_SHOWN);
        EXPECT_FALSE(OnStack("CATEGORY_SCROLL_POPUP"));
        EXPECT_FALSE(h->Logged("did not finish closing")) << "the window was forced shut";
    }
}
