// The game's pause and resume, timer groups, message bar, scores, podium lights and avatars shown, over
// the game's real GUI description and text table: the record slots are the controls it puts there.
#include "test_gameplay_util.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "characters/Timer.h"
#include "engine/Res.h"
#include "engine/Txt.h"
#include "engine/ctrl_key.h"
#include "engine/ctrl_text.h"
#include "game/app/GameStartup.h"
#include "game/ui/GuiElements.h"
#include "game/ui/controls/ctrl_animation.h"
#include "game/ui/controls/ctrl_board.h"
#include "game/ui/controls/ctrl_picture.h"
#include "tinyxml.h"

namespace
{

// A source file's text.
std::string ReadSource(const std::string& rel)
{
    // A file that cannot be opened gives an empty string and no error here, so a wrong path shows
    // up later, when the text is parsed or looked up.
    std::ifstream in(std::string(QX_SOURCE_DIR) + "/" + rel);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A file of the built data folder (the GUI description is written there by the data build).
std::string ReadBuilt(const std::string& rel)
{
    std::ifstream in(std::string(QX_DATA_DIR) + "/" + rel);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// GUI, TXT and the record slots are global and filled once for the whole suite. What a test writes
// into a control stays there for the following tests, so each test sets the values it depends on
// and takes back any pointer to an object that ends with it.
class GamePlayShowGuiTest : public GamePlayTest
{
  protected:
    static void SetUpTestSuite()
    {
        // The slots are looked up after a successful load only, as && stops at the first failure.
        // The result is kept in a static because the check is made in SetUp; it covers the GUI,
        // not the text table loaded below.
        loaded = GUI.LoadFromText(ReadBuilt("data/gui/gui.xml").c_str(), NewControl) && InitGuiElements();
        TiXmlDocument doc;
        doc.Parse(ReadSource("data/text/texts.xml").c_str());
        TXT.LoadDocument(&doc);
    }
    static void TearDownTestSuite()
    {
        // The slots point at controls of the GUI, so they are cleared before the GUI is released.
        ClearGuiElements();
        GUI.Release();
        TXT.Release();
    }
    void SetUp() override
    {
        GamePlayTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, which would otherwise use slots
        // that were not filled.
        ASSERT_TRUE(loaded) << GUI.error << " " << GuiElementsError();
    }
    // The slot is a bare void*, so it is first cast to control*, the type it holds. The
    // dynamic_cast then gives null for an empty slot as well as for a control of another class.
    static ctrl_timer* T(void** record, unsigned n) { return dynamic_cast<ctrl_timer*>((control*)record[n]); }
    static ctrl_text* Text(void** record, unsigned n)
    {
        return dynamic_cast<ctrl_text*>((control*)record[n]);
    }
    static ctrl_board* Board()
    {
        return dynamic_cast<ctrl_board*>((control*)GAME_SCREEN[slot::GAME_SCREEN::BOARD]);
    }
    // The board's steps are held (its step timer negative; 0 counts as running).
    static bool BoardPaused() { return std::signbit(Board()->step_timer); }
    // Unlike the casts above this reads the control directly, so the slot must be filled.
    static bool Hidden(void** record, unsigned n) { return ((control*)record[n])->flags & CTRL_HIDDEN; }
    // The lines of a text control joined by single spaces ("" for none).
    static std::string Shown(void** record, unsigned n)
    {
        ctrl_text* t = Text(record, n);
        std::string out;
        // A missing control and a control without text both read as "". A test that expects ""
        // should therefore make sure that the control exists, as MessageBarByKind does.
        if (!t || !t->text_value) return out;
        // The walk starts at head.next, because head is the list's own node and holds no line.
        for (auto* l = t->text_value->lines.head.next; l; l = l->next)
        {
            // The space is added when something stands before it, so an empty first line leaves no
            // leading blank.
            if (!out.empty()) out += " ";
            out += l->value ? l->value : "";
        }
        return out;
    }
    static bool loaded;
};
bool GamePlayShowGuiTest::loaded = false;

// A timer of the pause lists with the time set on it before a pause.
struct tTimerCase
{
    void** record;
    unsigned slot;
    float left;
};

} // namespace

TEST_F(GamePlayShowGuiTest, PauseAndResumeGiveEveryTimerBackItsTime)
{
    Seat("HHH", GAME_MODE_GROUP, 1);
    // A pause stores the time left as its negative: 3.5 becomes -3.5 and a resume turns it back.
    // Negation loses no precision, so the checks compare exactly. The timers at 0 are stopped
    // ones; they must still be at 0 afterwards and not be started by the resume.
    const tTimerCase cases[] = {
        {GAME_SCREEN, slot::GAME_SCREEN::AI_PICK_TIMER, 2.0f},
        {GAME_SCREEN, slot::GAME_SCREEN::IDLE_TIMER, 4.25f},
        {QUESTION_POPUP, slot::QUESTION_POPUP::QUESTION_TIMER, 3.5f},
        {QUESTION_POPUP, slot::QUESTION_POPUP::AI_BUZZ_TIMER, 0.0f}, // a stopped computer buzz
        {QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::SECOND_TIMER, 1.5f},
        {TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::QUESTION_TIMER, 2.5f},
        {ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER, 6.0f},
        {ANSWER_POPUP, slot::ANSWER_POPUP::AI_ANSWER_TIMER, 0.0f},
        {TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::ANSWER_TIMER, 1.0f},
        {GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::TIMER, 0.75f},
        {BAD_ANSWER_POPUP, slot::BAD_ANSWER_POPUP::TIMER, 0.5f},
        {CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::REVEAL_TIMER, 1.25f},
        {PASS_QUESTION_POPUP, slot::PASS_QUESTION_POPUP::TIMER, 2.0f},
        {ANSWER_TIME_OUT_POPUP, slot::ANSWER_TIME_OUT_POPUP::TIMER, 3.0f},
        {ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::AI_WAGER_TIMER, 1.0f},
        {FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::AI_WAGER_TIMER, 2.0f},
        {FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::ANSWER_TIMER, 9.0f},
        {NAMES_POPUP, slot::NAMES_POPUP::TIMER, 0.25f},
    };
    for (const tTimerCase& c : cases)
    {
        // Also catches a slot that holds something other than a timer, before it is written
        // through.
        ASSERT_NE(T(c.record, c.slot), nullptr) << c.slot;
        T(c.record, c.slot)->remaining = c.left;
    }
    // With a hold in place the resume would leave the board paused and the check near the end
    // would fail.
    gp->board_held = 0;
    ASSERT_NE(g_timer, nullptr) << "the game screen's avatars make the avatar clock";
    // The clock is global, so a pause left by an earlier test would spoil the checks below.
    ASSERT_FALSE(g_timer->Paused());
    gp->PauseAllTimers();
    for (const tTimerCase& c : cases)
        EXPECT_EQ(T(c.record, c.slot)->remaining, -c.left) << c.slot;
    ASSERT_NE(Board(), nullptr);
    // BoardPaused looks at the sign bit, not at "less than 0", so a step timer that was at 0 when
    // paused and is now -0.0 counts as held.
    EXPECT_TRUE(BoardPaused());
    EXPECT_TRUE(g_timer->Paused());
    // The pause menu's trigger pausing the clock as well leaves one level to undo.
    gp->PauseResumeAvatarClock(true);
    gp->ResumeAllTimers();
    for (const tTimerCase& c : cases)
        EXPECT_EQ(T(c.record, c.slot)->remaining, c.left) << c.slot;
    EXPECT_FALSE(BoardPaused());
    EXPECT_FALSE(g_timer->Paused());
}

TEST_F(GamePlayShowGuiTest, ResumeLeavesAHeldBoardPaused)
{
    Seat("HHH", GAME_MODE_GROUP, 1);
    T(GAME_SCREEN, slot::GAME_SCREEN::IDLE_TIMER)->remaining = 1.0f;
    // The hold applies to the board alone: the idle timer below gets its time back while the board
    // stays paused.
    gp->board_held = 1;
    gp->PauseAllTimers();
    gp->ResumeAllTimers();
    EXPECT_TRUE(BoardPaused());
    EXPECT_EQ(T(GAME_SCREEN, slot::GAME_SCREEN::IDLE_TIMER)->remaining, 1.0f);
    gp->board_held = 0;
    // No new pause comes before this: once the hold is gone, a further resume is enough to set the
    // board going.
    gp->ResumeAllTimers();
    EXPECT_FALSE(BoardPaused());
}

TEST_F(GamePlayShowGuiTest, StopAndPauseGroups)
{
    T(GAME_SCREEN, slot::GAME_SCREEN::AI_PICK_TIMER)->remaining = 2.0f;
    T(ANSWER_POPUP, slot::ANSWER_POPUP::AI_ANSWER_TIMER)->remaining = 2.0f;
    T(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER)->remaining = 2.0f;
    // Stopping sets a timer to 0 and so loses its time, while pausing keeps it as a negative
    // value. A stopped timer cannot be resumed.
    gp->StopGameScreenTimers();
    gp->StopAnswerWindowTimers();
    EXPECT_EQ(T(GAME_SCREEN, slot::GAME_SCREEN::AI_PICK_TIMER)->remaining, 0.0f);
    EXPECT_EQ(T(ANSWER_POPUP, slot::ANSWER_POPUP::AI_ANSWER_TIMER)->remaining, 0.0f);
    // Of the two answer timers set above, the computer's is stopped and the other keeps running.
    EXPECT_EQ(T(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER)->remaining, 2.0f);

    for (unsigned n : {slot::QUESTION_POPUP::QUESTION_TIMER, slot::QUESTION_POPUP::SECOND_TIMER,
                       slot::QUESTION_POPUP::AI_BUZZ_TIMER})
        T(QUESTION_POPUP, n)->remaining = 1.0f;
    gp->PauseResumeQuestionTimers(true);
    EXPECT_EQ(T(QUESTION_POPUP, slot::QUESTION_POPUP::QUESTION_TIMER)->remaining, -1.0f);
    EXPECT_EQ(T(QUESTION_POPUP, slot::QUESTION_POPUP::AI_BUZZ_TIMER)->remaining, -1.0f);
    EXPECT_EQ(T(QUESTION_POPUP, slot::QUESTION_POPUP::SECOND_TIMER)->remaining, 1.0f)
        << "the second question timer is not in this group";
    gp->PauseResumeQuestionTimers(false);
    EXPECT_EQ(T(QUESTION_POPUP, slot::QUESTION_POPUP::QUESTION_TIMER)->remaining, 1.0f);
}

TEST_F(GamePlayShowGuiTest, PodiumMarkerPausesInTheOpenAnswerWindowOnly)
{
    struct Case
    {
        // The marker is chosen by round, mode and window together. Window 1 finds the normal
        // answer window in round 1, and in round 3 for the clue of the day, but nothing in round 3
        // of a group game. -1 matches no window.
        int round, mode, window;
        void** record; // the window whose marker changes (null: none)
        unsigned first;
    } cases[] = {
        {1, GAME_MODE_GROUP, 1, ANSWER_POPUP, slot::ANSWER_POPUP::SEAT_MARKER},
        {3, GAME_MODE_CLUE_OF_THE_DAY, 1, ANSWER_POPUP, slot::ANSWER_POPUP::SEAT_MARKER},
        {3, GAME_MODE_GROUP, 2, FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::SEAT_MARKER},
        {4, GAME_MODE_GROUP, 3, TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::SEAT_MARKER},
        {1, GAME_MODE_GROUP, -1, nullptr, 0},
        {3, GAME_MODE_GROUP, 1, nullptr, 0},
    };
    // Bodies of the candidate markers, so the animation mode can be seen.
    std::vector<control*> markers;
    // cases[1] is left out because it uses the same window as cases[0]; its markers would get a
    // second body and fail the check for null below. That leaves 3 windows with 3 seats each, so 9
    // markers.
    const Case windows[] = {cases[0], cases[2], cases[3]};
    for (const Case& w : windows)
        for (unsigned s = 0; s < 3; ++s)
        {
            control* c = (control*)w.record[w.first + s];
            ASSERT_NE(c, nullptr);
            // The test may add and later delete a body only where there was none before.
            ASSERT_EQ(c->body, nullptr);
            c->body = new object3D();
            markers.push_back(c);
        }
    for (const Case& c : cases)
    {
        Seat("HHH", c.mode, c.round);
        gp->current_seat = 1;
        gp->answer_window = c.window;
        // 7 is neither of the two modes that are set here (0 on pause, 1 on resume), so a marker
        // that still has it was not touched.
        for (control* m : markers)
            m->body->mode = 7;
        gp->PauseResumePodiumLights(true);
        for (control* m : markers)
        {
            // The markers of a window lie in consecutive slots by seat, and the current seat is 1.
            const bool target = c.record && m == (control*)c.record[c.first + 1];
            EXPECT_EQ(m->body->mode, target ? 0u : 7u) << c.round << " " << c.window;
        }
        gp->PauseResumePodiumLights(false);
        if (c.record)
        {
            EXPECT_EQ(((control*)c.record[c.first + 1])->body->mode, 1u);
        }
    }
    // Round 1 with window 1 would pick a marker of the normal answer window, so the missing
    // current seat is the one reason left for doing nothing.
    gp->current_seat = -1;
    gp->answer_window = 1;
    gp->round = 1;
    for (control* m : markers)
        m->body->mode = 7;
    gp->PauseResumePodiumLights(true);
    for (control* m : markers)
        EXPECT_EQ(m->body->mode, 7u);
    for (control* m : markers)
    {
        // The controls belong to the shared GUI and outlive this test, so the bodies made here are
        // freed and the pointers set back to null.
        delete m->body;
        m->body = nullptr;
    }
}

TEST_F(GamePlayShowGuiTest, MessageBarByKind)
{
    Seat("HHH", GAME_MODE_GROUP, 1);
    gp->seats[0]->SetName("Ann");
    // These pick the clue that kinds 2 and 3 name: column 2 shows as CAT0_2 and row 1 as $400.
    gp->column = 2;
    gp->row = 1;
    ASSERT_NE(Text(GAME_SCREEN, slot::GAME_SCREEN::MESSAGE_BAR), nullptr);
    const struct
    {
        int kind;
        // A std::string because kinds 1, 5 and 6 are joined at run time. The wording comes from
        // the text table, so a changed text does not break the test, but the keys must exist as
        // the results are used unchecked.
        std::string shown;
    } cases[] = {
        {0, ""},
        {1, std::string("Ann") + TXT.FindTextKey("MSG_PLAYER_SELECTION")->lines[0]},
        {2, "Ann Selects CAT0_2 for $400"},
        {3, "CAT0_2"},
        {4, TXT.FindTextKey("QUESTION_MESSAGE_BAR")->lines[0]},
        {5, std::string("Ann, ") + TXT.FindTextKey("ZARUZUDIDIZA_MESSAGE_BAR")->lines[0]},
        {6, std::string("Ann") + TXT.FindTextKey("ANSWER_MESSAGE_BAR")->lines[0]},
        {7, TXT.FindTextKey("NEXT_ROUND_BAR")->lines[0]},
        {8, ""},
    };
    for (const auto& c : cases)
    {
        gp->UpdateMessageBar(c.kind);
        // The kinds run in order on the same bar, so the empty result for 8 also shows that the
        // text of 7 was cleared.
        EXPECT_EQ(Shown(GAME_SCREEN, slot::GAME_SCREEN::MESSAGE_BAR), c.shown) << c.kind;
    }
    // A clue off the board gives an empty bar rather than a stray cell's text.
    for (int bad_column : {-1, 6})
    {
        gp->column = bad_column;
        gp->UpdateMessageBar(2);
        EXPECT_EQ(Shown(GAME_SCREEN, slot::GAME_SCREEN::MESSAGE_BAR), "");
        gp->UpdateMessageBar(3);
        EXPECT_EQ(Shown(GAME_SCREEN, slot::GAME_SCREEN::MESSAGE_BAR), "");
    }
    gp->column = 2;
    // A bad row is treated differently from a bad column: the category is still named and just the
    // amount is missing.
    gp->row = 5;
    gp->UpdateMessageBar(2);
    EXPECT_EQ(Shown(GAME_SCREEN, slot::GAME_SCREEN::MESSAGE_BAR), "Ann Selects CAT0_2 for $");
    // No change at all while the current seat is empty.
    gp->UpdateMessageBar(7);
    // The bar holds a text at this point, so kinds 0 and 8, which normally empty it, would be
    // noticed if they still worked without a player.
    const std::string before = Shown(GAME_SCREEN, slot::GAME_SCREEN::MESSAGE_BAR);
    for (int current : {-1, 1})
    {
        // Seat 1 is emptied so that index 1 is in range but has no profile; -1 is the case without
        // any index.
        gp->seats[1] = nullptr;
        gp->current_seat = current;
        for (int kind = 0; kind <= 8; ++kind)
        {
            gp->UpdateMessageBar(kind);
            EXPECT_EQ(Shown(GAME_SCREEN, slot::GAME_SCREEN::MESSAGE_BAR), before) << kind;
        }
    }
}

TEST_F(GamePlayShowGuiTest, ScoresAndNegativeMarkers)
{
    Seat("HH-", GAME_MODE_GROUP, 1);
    Money(0, -200);
    Money(1, 0);
    // A leftover name is put on the empty seat, otherwise the "" expected below would not show
    // that the refresh clears it.
    if (ctrl_text* t = Text(GAME_SCREEN, slot::GAME_SCREEN::SEAT_NAME + 2)) t->SetValue("%s", "old");
    gp->RefreshScreenScore();
    EXPECT_EQ(Shown(GAME_SCREEN, slot::GAME_SCREEN::SEAT_MONEY), "-$200");
    EXPECT_FALSE(Hidden(GAME_SCREEN, slot::GAME_SCREEN::NEGATIVE_MARK));
    EXPECT_EQ(Shown(GAME_SCREEN, slot::GAME_SCREEN::SEAT_MONEY + 1), "$0");
    // Zero does not count as negative, so the mark stays hidden.
    EXPECT_TRUE(Hidden(GAME_SCREEN, slot::GAME_SCREEN::NEGATIVE_MARK + 1));
    EXPECT_EQ(Shown(GAME_SCREEN, slot::GAME_SCREEN::SEAT_MONEY + 2), "");
    EXPECT_EQ(Shown(GAME_SCREEN, slot::GAME_SCREEN::SEAT_NAME + 2), "");
    EXPECT_TRUE(Hidden(GAME_SCREEN, slot::GAME_SCREEN::NEGATIVE_MARK + 2));
    // Seat 0 goes from negative to positive, so its mark, shown a moment ago, has to be hidden
    // again.
    Money(0, 1234);
    gp->RefreshScreenScore();
    // The podium score has no thousands separator, unlike the text from CashConvertSDA, which
    // would be "$1,234".
    EXPECT_EQ(Shown(GAME_SCREEN, slot::GAME_SCREEN::SEAT_MONEY), "$1234");
    EXPECT_TRUE(Hidden(GAME_SCREEN, slot::GAME_SCREEN::NEGATIVE_MARK));
}

TEST_F(GamePlayShowGuiTest, PodiumLights)
{
    // Gives one digit per light in seat order, so "010" means that only the middle one is lit. A
    // missing control adds "?", which fails the comparison instead of crashing.
    auto lit = []
    {
        std::string s;
        for (unsigned seat = 0; seat < slot::GAME_SCREEN::PODIUM_LIGHT_COUNT; ++seat)
        {
            ctrl_picture* p =
                dynamic_cast<ctrl_picture*>((control*)GAME_SCREEN[slot::GAME_SCREEN::PODIUM_LIGHT + seat]);
            s += p ? std::to_string(p->picture_state) : "?";
        }
        return s;
    };
    Seat("HHH", GAME_MODE_GROUP, 1);
    gp->current_seat = 1;
    // -1 as the second argument stands for the current seat, here 1.
    gp->SetPodiumLights(1, -1);
    EXPECT_EQ(lit(), "010");
    // A seat given explicitly wins over the current one, and the light lit before goes out.
    gp->SetPodiumLights(1, 2);
    EXPECT_EQ(lit(), "001");
    gp->SetPodiumLights(0, -1);
    EXPECT_EQ(lit(), "000");
    // Lights seat 0 first, so that the "000" below proves that a light was put out.
    gp->SetPodiumLights(1, 0);
    gp->current_seat = -1;
    gp->SetPodiumLights(1, -1);
    EXPECT_EQ(lit(), "000") << "no current seat: every light dark";
}

TEST_F(GamePlayShowGuiTest, AvatarsShowTheSeatedProfiles)
{
    Seat("H-C", GAME_MODE_MIXED, 1);
    gp->RefreshScreenPlayers();
    for (unsigned s = 0; s < 3; ++s)
    {
        ctrl_animation* a =
            dynamic_cast<ctrl_animation*>((control*)GAME_SCREEN[slot::GAME_SCREEN::SEAT_AVATAR + s]);
        ASSERT_NE(a, nullptr);
        // Holds for the empty seat 1 as well, where both sides are null and the avatar must not be
        // visible.
        EXPECT_EQ(a->player, gp->seats[s]);
        EXPECT_EQ(a->visible, gp->seats[s] != nullptr);
        if (gp->seats[s])
        {
            EXPECT_EQ(gp->seats[s]->avatar, a);
        }
    }
    EXPECT_TRUE(Traced("anim:idle_now"));
    // The profiles go away with the test: the avatars must not keep them.
    for (unsigned s = 0; s < 3; ++s)
        dynamic_cast<ctrl_animation*>((control*)GAME_SCREEN[slot::GAME_SCREEN::SEAT_AVATAR + s])
            ->SetPlayer(nullptr);
}

TEST_F(GamePlayShowGuiTest, LongTextIsScaledToItsLineLength)
{
    ctrl_text t;
    font f;
    f.size = 1.0f;
    f.distance = 0.0f;
    // With size 1, no distance and each width 1, a text is as wide as its number of letters.
    for (float& w : f.widths)
        w = 1.0f;
    t.fnt = &f;
    t.body = new object3D();
    t.line_len = 4.0f;
    t.SetValue("%s", "abcdefgh"); // 8 wide
    cGamePlay::ScaleCtrlTextToLineLen(&t, 1.0f, 1.0f);
    // The line length divided by the text width: 4 / 8 = 0.5.
    EXPECT_FLOAT_EQ(t.body->scale.x, 0.5f);
    t.SetValue("%s", "abc");
    cGamePlay::ScaleCtrlTextToLineLen(&t, 1.0f, 1.0f);
    // 3 wide fits into 4, so the scale passed in is kept. This also shows that the result is
    // worked out from the arguments and not multiplied onto the 0.5 from before.
    EXPECT_FLOAT_EQ(t.body->scale.x, 1.0f);
    // Without a line length the text is not squeezed away.
    t.line_len = 0.0f;
    // The same 8 wide text: here the plain division would give 0 / 8 = 0.
    t.SetValue("%s", "abcdefgh");
    cGamePlay::ScaleCtrlTextToLineLen(&t, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(t.body->scale.x, 1.0f);
    cGamePlay::ScaleCtrlTextToLineLen(nullptr, 1.0f, 1.0f);
    // f is declared after t and so destroyed before it. Without this, t would still point at a
    // dead font when its own destructor runs.
    t.fnt = nullptr;
}
