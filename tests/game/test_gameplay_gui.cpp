// The running game over the game's real GUI description: the records' slots the rules drive are the
// timers and controls the description puts there, and the timer operations act on them.
#include "test_gameplay_util.h"

#include <fstream>
#include <sstream>

#include "engine/ctrl_key.h"
#include "engine/ctrl_text.h"
#include "game/core/GameStates.h"
#include "game/app/GameStartup.h"
#include "game/ui/GuiElements.h"

namespace
{

// The GUI is loaded once and shared by every test in the suite, so a control can still carry
// flags, text or timer values from an earlier test. A new test should set the state it depends on.
class GamePlayGuiTest : public GamePlayTest
{
  protected:
    static void SetUpTestSuite()
    {
        std::ifstream in(std::string(QX_DATA_DIR) + "/data/gui/gui.xml");
        std::stringstream ss;
        ss << in.rdbuf();
        // The short circuit matters: InitGuiElements runs only when the description has loaded.
        // The result is stored here and asserted in SetUp, so a failed load is reported by each
        // test.
        loaded = GUI.LoadFromText(ss.str().c_str(), NewControl) && InitGuiElements();
    }
    static void TearDownTestSuite()
    {
        // Teardown reverses the set-up order: the element records are cleared before the GUI that
        // owns the controls is released, so no slot is left pointing at a released control.
        ClearGuiElements();
        GUI.Release();
    }
    void SetUp() override
    {
        GamePlayTest::SetUp();
        // A fatal assertion in SetUp keeps the test body from running, so no test goes on to
        // dereference slots after a failed load.
        ASSERT_TRUE(loaded) << GUI.error << " " << GuiElementsError();
    }
    // A slot is a void pointer, which dynamic_cast cannot start from, hence the first cast to
    // control. The result is null for an empty slot or a control of another type, and
    // TimerSlotsAreTimers relies on that.
    static ctrl_timer* T(void** record, unsigned n) { return dynamic_cast<ctrl_timer*>((control*)record[n]); }
    static bool loaded;
};
bool GamePlayGuiTest::loaded = false;

} // namespace

TEST_F(GamePlayGuiTest, TimerSlotsAreTimers)
{
    namespace question = slot::QUESTION_POPUP;
    namespace tiebreak = slot::TIEBREAK_QUESTION_POPUP;
    // The lockout timers are three consecutive slots, indexed by seat. The buzz timers are two,
    // for seats 1 and 2.
    for (unsigned n : {question::QUESTION_TIMER, question::SECOND_TIMER, question::LOCKOUT_TIMER,
                       question::LOCKOUT_TIMER + 1, question::LOCKOUT_TIMER + 2, question::AI_BUZZ_TIMER,
                       question::AI_BUZZ_TIMER + 1})
    {
        EXPECT_NE(T(QUESTION_POPUP, n), nullptr) << n;
        // The static popup is read with the ordinary popup's slot numbers, so this also requires
        // both records to keep these timers at the same indexes.
        EXPECT_NE(T(QUESTION_POPUP_STATIC, n), nullptr) << n;
    }
    for (unsigned n : {tiebreak::QUESTION_TIMER, tiebreak::SECOND_TIMER, tiebreak::LOCKOUT_TIMER,
                       tiebreak::LOCKOUT_TIMER + 1, tiebreak::LOCKOUT_TIMER + 2, tiebreak::AI_BUZZ_TIMER,
                       tiebreak::AI_BUZZ_TIMER + 1})
        EXPECT_NE(T(TIEBREAK_QUESTION_POPUP, n), nullptr) << n;
    EXPECT_NE(T(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER), nullptr);
    EXPECT_NE(T(ANSWER_POPUP, slot::ANSWER_POPUP::AI_ANSWER_TIMER), nullptr);
    EXPECT_NE(T(GAME_SCREEN, slot::GAME_SCREEN::AI_PICK_TIMER), nullptr);
    EXPECT_NE(T(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::AI_WAGER_TIMER), nullptr);
    EXPECT_NE(T(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::AI_RESPOND_TIMER), nullptr);
    EXPECT_NE(T(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::AI_WAGER_TIMER), nullptr);
    EXPECT_NE(T(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::AI_RESPOND_TIMER), nullptr);
    EXPECT_NE(T(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::SECOND_TIMER), nullptr);
}

TEST_F(GamePlayGuiTest, QuestionTimersThroughABuzzAndAHandBack)
{
    Seat("HHH", GAME_MODE_GROUP, 1);
    gp->row = 0;
    gp->column = 0;
    gp->SetState(GS_OPEN_QUESTION);
    ctrl_timer* question = T(QUESTION_POPUP, slot::QUESTION_POPUP::QUESTION_TIMER);
    ASSERT_NE(question, nullptr);
    // Equality with start_value alone would also pass if both were zero, so the timer is first
    // shown to be running.
    EXPECT_GT(question->remaining, 0.0f);
    EXPECT_EQ(question->remaining, question->start_value);
    // An early press restarts the seat's lockout timer.
    gp->VerifyPlayerKey(2);
    EXPECT_EQ(T(QUESTION_POPUP, slot::QUESTION_POPUP::LOCKOUT_TIMER + 2)->remaining,
              T(QUESTION_POPUP, slot::QUESTION_POPUP::LOCKOUT_TIMER + 2)->start_value);
    // A buzz stops the question time and pauses the others.
    gp->answers_open = true;
    // A distinctive value lets the pause be recognised: pausing stores it negated as -3.5, and
    // resuming turns it back into 3.5.
    T(QUESTION_POPUP, slot::QUESTION_POPUP::SECOND_TIMER)->remaining = 3.5f;
    gp->VerifyPlayerKey(0);
    // Question time is stopped at zero rather than negated, so it has nothing to resume from and
    // has to restart from start_value when the question is handed back.
    EXPECT_EQ(question->remaining, 0.0f);
    EXPECT_EQ(T(QUESTION_POPUP, slot::QUESTION_POPUP::SECOND_TIMER)->remaining, -3.5f);
    EXPECT_LE(T(QUESTION_POPUP, slot::QUESTION_POPUP::LOCKOUT_TIMER + 2)->remaining, 0.0f);
    // A wrong response hands the question back: question time restarts, paused timers resume.
    gp->seats[0]->chosen_slot = (gp->right_slot + 1) % 4;
    gp->SetState(GS_JUDGE);
    EXPECT_EQ(question->remaining, question->start_value);
    EXPECT_EQ(T(QUESTION_POPUP, slot::QUESTION_POPUP::SECOND_TIMER)->remaining, 3.5f);
    // A lockout timer that had been stopped at zero would stay there. A positive value shows that
    // the buzz paused it and the hand-back resumed it.
    EXPECT_GT(T(QUESTION_POPUP, slot::QUESTION_POPUP::LOCKOUT_TIMER + 2)->remaining, 0.0f);
}

TEST_F(GamePlayGuiTest, AnswerControlsAndComputerTimers)
{
    namespace answer = slot::ANSWER_POPUP;
    // Every response button, and the first and last of the responses' other parts.
    const unsigned locked[] = {
        answer::RESPONSE_BUTTON,     answer::RESPONSE_BUTTON + 1,
        answer::RESPONSE_BUTTON + 2, answer::RESPONSE_BUTTON + 3,
        answer::RESPONSE_PART,       answer::RESPONSE_PART + answer::RESPONSE_PART_COUNT - 1};
    gp->DisableAnswerControls(true);
    for (unsigned n : locked)
        EXPECT_TRUE(((control*)ANSWER_POPUP[n])->HasFlags(CTRL_NOT_SELECTABLE)) << n;
    gp->DisableAnswerControls(false);
    for (unsigned n : locked)
        EXPECT_FALSE(((control*)ANSWER_POPUP[n])->HasFlags(CTRL_NOT_SELECTABLE)) << n;
    // A computer that knows the clue gets a buzz delay of 0.8 to 1.2 times its base time.
    tTestAI a;
    a.answer = 50;
    Seat("HCC", GAME_MODE_MIXED, 1, a);
    gp->row = 2;
    gp->column = 3;
    // The bit index is row * 6 + column, here 2 * 6 + 3 = 15. Only seat 1 gets the bit, so seat
    // 2's buzz timer is expected to stay at zero below.
    SetBitArray(gp->seats[1]->ai->known, 15);
    gp->seats[1]->ai->base_response_time = 7.0f;
    gp->SetState(GS_SET_AI_ANSWER_TIME);
    ctrl_timer* buzz = T(QUESTION_POPUP, slot::QUESTION_POPUP::AI_BUZZ_TIMER);
    // With a base of 7 the range runs from 0.8 * 7 = 5.6 to 1.2 * 7 = 8.4. The small tolerance
    // absorbs float rounding at the lower end, and the upper end is exclusive.
    EXPECT_GE(buzz->remaining, 5.6f - 1e-4f);
    EXPECT_LT(buzz->remaining, 8.4f);
    EXPECT_EQ(T(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::AI_BUZZ_TIMER)->remaining,
              buzz->remaining);
    EXPECT_EQ(T(QUESTION_POPUP, slot::QUESTION_POPUP::AI_BUZZ_TIMER + 1)->remaining, 0.0f);
    // The pick timer runs only for a computer chooser.
    gp->current_seat = 2;
    gp->SetState(GS_AI_CHOOSE);
    EXPECT_GT(T(GAME_SCREEN, slot::GAME_SCREEN::AI_PICK_TIMER)->remaining, 0.0f);
    // While the computer picks, the board cannot be selected. Entering the same state with a human
    // chooser has to undo both this flag and the timer.
    EXPECT_TRUE(((control*)GAME_SCREEN[slot::GAME_SCREEN::BOARD])->HasFlags(CTRL_NOT_SELECTABLE));
    gp->current_seat = 0;
    gp->SetState(GS_AI_CHOOSE);
    EXPECT_EQ(T(GAME_SCREEN, slot::GAME_SCREEN::AI_PICK_TIMER)->remaining, 0.0f);
    EXPECT_FALSE(((control*)GAME_SCREEN[slot::GAME_SCREEN::BOARD])->HasFlags(CTRL_NOT_SELECTABLE));
}

TEST_F(GamePlayGuiTest, RoundMarkersAndBoardTexts)
{
    Seat("H--", GAME_MODE_SINGLE, 0);
    // Starting from round 0, each GS_NEXT_ROUND advances the round by one. The visible marker is
    // ROUND_MARKER + round - 1.
    gp->SetState(GS_NEXT_ROUND);
    EXPECT_FALSE(((control*)GAME_SCREEN[slot::GAME_SCREEN::ROUND_MARKER])->HasFlags(CTRL_HIDDEN));
    EXPECT_TRUE(((control*)GAME_SCREEN[slot::GAME_SCREEN::ROUND_MARKER + 1])->HasFlags(CTRL_HIDDEN));
    EXPECT_TRUE(((control*)GAME_SCREEN[slot::GAME_SCREEN::ROUND_MARKER + 2])->HasFlags(CTRL_HIDDEN));
    gp->SetState(GS_NEXT_ROUND);
    EXPECT_TRUE(((control*)GAME_SCREEN[slot::GAME_SCREEN::ROUND_MARKER])->HasFlags(CTRL_HIDDEN));
    EXPECT_FALSE(((control*)GAME_SCREEN[slot::GAME_SCREEN::ROUND_MARKER + 1])->HasFlags(CTRL_HIDDEN));
}

TEST_F(GamePlayGuiTest, PickedClueLosesItsBoardText)
{
    Seat("H--", GAME_MODE_SINGLE, 1);
    gp->InitForAllRound();
    // Board texts are indexed like the clue cells: row 1, column 2 is 1 * 6 + 2 = 8.
    ctrl_text* t = dynamic_cast<ctrl_text*>((control*)BOARD_TEXTS[slot::BOARD_TEXTS::VALUE + 8]);
    ASSERT_NE(t, nullptr);
    t->SetValue("$ %s", "400");
    ASSERT_NE(t->text_value, nullptr);
    // With no cell holding a hidden wager clue, the pick takes the plain question path.
    gp->zu_cell1 = gp->zu_cell2 = -1;
    gp->row = 1;
    gp->column = 2;
    ASSERT_TRUE(gp->GetBoardQuestion());
    ASSERT_NE(t->text_value, nullptr);
    // An emptied text may have no lines, a null first line or an empty one. All three count as
    // cleared.
    const char* line = t->text_value->lines.Count() ? t->text_value->lines[0] : nullptr;
    EXPECT_TRUE(line == nullptr || line[0] == '\0');
}

TEST_F(GamePlayGuiTest, TieBreakQuestionTimersAndPivots)
{
    tTestAI bold;
    bold.level = 100;
    Seat("HCC", GAME_MODE_COMPUTER, 4, bold);
    gp->seats[1]->ai->base_response_time = 4.0f;
    gp->seats[2]->ai->base_response_time = 4.0f;
    gp->responses_left = 4;
    gp->SetState(GS_SET_AI_ANSWER_TIME);
    for (unsigned n :
         {slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER, slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER + 1})
    {
        // With a base of 4 the delay lies between 0.8 * 4 = 3.2 and 1.2 * 4 = 4.8, and in a
        // tie-break both computer seats get one.
        EXPECT_GE(T(TIEBREAK_QUESTION_POPUP, n)->remaining, 3.2f - 1e-4f) << n;
        EXPECT_LT(T(TIEBREAK_QUESTION_POPUP, n)->remaining, 4.8f) << n;
    }
    // A buzz pauses them.
    gp->answers_open = true;
    gp->VerifyPlayerKey(0);
    EXPECT_LT(T(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER)->remaining, 0.0f);
    // State 26 opens the responses out of the question's own position.
    gp->current_seat = -1;
    gp->SetState(GS_TIE_BREAK_QUESTION);
    vertex at = ((control*)TIEBREAK_QUESTION_POPUP[slot::TIEBREAK_QUESTION_POPUP::ANCHOR])->pos;
    // The loop assumes that the slots from CATEGORY to RESPOND_BUTTON are contiguous. A slot added
    // between them must share the anchor's position as its pivot too.
    for (unsigned n = slot::TIEBREAK_QUESTION_POPUP::CATEGORY;
         n <= slot::TIEBREAK_QUESTION_POPUP::RESPOND_BUTTON; ++n)
        EXPECT_TRUE(((control*)TIEBREAK_QUESTION_POPUP[n])->pivot == at) << n;
}
