// The in-game triggers over the game's real GUI description and text table: registration, the texts
// and flags they set, the wager checks, the answer and result flow, the final round's results, the
// end of round, the wrap-up, the tie-break and the pause popup.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <tinyxml.h>
#include <vector>

#include "characters/Timer.h"
#include "engine/Res.h"
#include "engine/Txt.h"
#include "engine/Utils.h"
#include "engine/ctrl_key.h"
#include "engine/ctrl_text.h"
#include "game/core/GameStates.h"
#include "game/core/Random.h"
#include "game/profile/AIPlayers.h"
#include "game/profile/HighScores.h"
#include "game/profile/Game.h"
#include "game/play/GamePlay.h"
#include "game/app/GameStartup.h"
#include "game/ui/screens/ingame/GameTriggers.h"
#include "game/ui/GuiElements.h"
#include "game/ui/SlotHelpers.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_board.h"
#include "sound/Audio.h"
#include "sound/SoundEngine.h"

namespace
{

// Reads a source file into a string.
std::string ReadSource(const std::string& rel)
{
    // The path is taken relative to QX_SOURCE_DIR. The stream state is not checked, so a file that
    // cannot be opened gives an empty string; for the GUI description this shows up later, when
    // the load result is asserted in SetUp.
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

class GameTriggersTest : public ::testing::Test
{
  protected:
    static void SetUpTestSuite()
    {
        LoadGameTriggers();
        loaded = GUI.LoadFromText(ReadBuilt("data/gui/gui.xml").c_str(), NewControl) && InitGuiElements();
        TiXmlDocument doc;
        doc.Parse(ReadSource("data/text/texts.xml").c_str());
        TXT.LoadDocument(&doc);
    }
    static void TearDownTestSuite()
    {
        ClearGuiElements();
        GUI.Release();
        TXT.Release();
    }

    void SetUp() override
    {
        ASSERT_TRUE(loaded) << GUI.error << " " << GuiElementsError();
        srand(99);
        GUI.changes.clear();
        cGamePlay& g = GAMEPLAY;
        for (int s = 0; s < 3; ++s)
        {
            g.seats[s] = nullptr;
            g.out_of_play[s] = 0;
        }
        g.trace.clear();
        g.mode = GAME_MODE_GROUP;
        g.round = 1;
        g.state = 0;
        g.current_seat = 0;
        g.chooser = 0;
        g.winner = nullptr;
        g.row = 0;
        g.column = 0;
        g.right_slot = 1;
        g.buzz_latch = false;
        g.answers_open = true;
        g.single_responder = false;
        g.zu_in_play = false;
        g.zu_cell1 = g.zu_cell2 = -1;
        g.wrong_answers = 0;
        g.responses_left = 4;
        g.answer_shift_on = g.answer_row_shift = g.answer_column_shift = 0;
        g.reactions_played = g.response_given = 0;
        g.buzz_seat = -1;
        g.hand_back = false;
        g.tiebreak_everyone = false;
        g.closed_window = 0;
        g.paused_timers.clear();
        g.answer_window = -1;
        g.board_held = 0;
        g.tiebreak_count = 0;
        g.players_left = 0;
        g.wrap_up_list.DeleteAll();
        g.wrap_up_page = 0;
        g.wrap_up_kind = 0;
        g.wrap_up_player = nullptr;
        g.game_time = 0.0f;
        g.window_after_wrap_up[0] = 0;
        for (int ph = 0; ph < 3; ++ph)
            for (int c = 0; c < 6; ++c)
            {
                Category& cat = g.puzzle.phases[ph].categories[c];
                strcopy(cat.name, ("CAT" + std::to_string(c)).c_str());
                for (int r = 0; r < 5; ++r)
                {
                    strcopy(cat.tiles[r].value, std::to_string((r + 1) * 200 * (ph == 1 ? 2 : 1)).c_str());
                    Question& q = cat.tiles[r].questions[0];
                    strcopy(q.question, ("Q" + std::to_string(c) + std::to_string(r)).c_str());
                    strcopy(q.answer, "RIGHT");
                    strcopy(q.hint, "What is");
                    strcopy(q.misleads[0], "M0");
                    strcopy(q.misleads[1], "M1");
                    strcopy(q.misleads[2], "M2");
                }
            }
        Question& tq = g.tiebreak_category.tiles[0].questions[0];
        strcopy(g.tiebreak_category.name, "TIE CAT");
        strcopy(tq.question, "TQ");
        strcopy(tq.answer, "TRIGHT");
        strcopy(tq.hint, "Who is");
        strcopy(tq.misleads[0], "T0");
        strcopy(tq.misleads[1], "T1");
        strcopy(tq.misleads[2], "T2");
        GAME.popup_may_close = 0;
        TestAnimationIndex = 0;
    }
    void TearDown() override
    {
        for (int s = 0; s < 3; ++s)
            GAMEPLAY.seats[s] = nullptr;
        GAMEPLAY.wrap_up_list.DeleteAll();
        GAMEPLAY.winner = nullptr;
        GAMEPLAY.wrap_up_player = nullptr;
        GUI.changes.clear();
    }

    // Seats 'H' human, 'C' computer, '-' empty, named A, B, C.
    void Seat(const char* kinds, int mode, int round)
    {
        for (int s = 0; s < 3; ++s)
        {
            if (kinds[s] == '-')
            {
                GAMEPLAY.seats[s] = nullptr;
                continue;
            }
            profiles.emplace_back(new tQuandrixPlayer(kinds[s] == 'C' ? 1 : 0));
            tQuandrixPlayer* p = profiles.back().get();
            p->ResetTempParameters();
            p->player_state = PLAYER_STATE_MAY_BUZZ;
            p->SetName(std::string(1, char('A' + s)).c_str());
            GAMEPLAY.seats[s] = p;
        }
        GAMEPLAY.mode = mode;
        GAMEPLAY.round = round;
        // A newly seated clue has no result popup closed yet.
        GAMEPLAY.closed_window = 0;
    }
    tQuandrixPlayer* P(int s) { return GAMEPLAY.seats[s]; }
    void Money(int s, float m) { P(s)->SetTempParameter(TEMP_MONEY, m); }

    // The lines of a text control joined by spaces (wrapped lines read as one sentence).
    static std::string Text(void** record, unsigned n)
    {
        ctrl_text* t = dynamic_cast<ctrl_text*>((control*)record[n]);
        if (!t || !t->text_value) return "<none>";
        std::string s;
        for (uint32_t i = 0; i < t->text_value->lines.Count(); ++i)
        {
            if (i) s += " ";
            s += t->text_value->lines[i] ? t->text_value->lines[i] : "";
        }
        return s;
    }
    // The lines of a text control.
    static std::vector<std::string> Lines(void** record, unsigned n)
    {
        std::vector<std::string> out;
        ctrl_text* t = dynamic_cast<ctrl_text*>((control*)record[n]);
        if (t && t->text_value)
            for (uint32_t i = 0; i < t->text_value->lines.Count(); ++i)
                out.push_back(t->text_value->lines[i] ? t->text_value->lines[i] : "");
        return out;
    }
    static bool Hidden(void** record, unsigned n)
    {
        return (((control*)record[n])->GetFlags() & CTRL_HIDDEN) != 0;
    }
    // The control's own hidden flag, whatever the control it is attached under inherits to it.
    static bool OwnHidden(void** record, unsigned n)
    {
        return (((control*)record[n])->flags & CTRL_HIDDEN) != 0;
    }
    static bool Locked(void** record, unsigned n)
    {
        return (((control*)record[n])->GetFlags() & CTRL_NOT_SELECTABLE) != 0;
    }
    static ctrl_timer* Timer(void** record, unsigned n)
    {
        return dynamic_cast<ctrl_timer*>((control*)record[n]);
    }
    static ctrl_edit* Edit(void** record, unsigned n)
    {
        return dynamic_cast<ctrl_edit*>((control*)record[n]);
    }
    // Types into a wager window's edit (both wager windows hold it in the same slot).
    static void Type(void** record, const char* s)
    {
        Edit(record, slot::ZARUZ_UDIDIZA_POPUP::WAGER_EDIT)->SetValue("%s", s);
    }
    bool Traced(const std::string& e) const
    {
        return std::find(GAMEPLAY.trace.begin(), GAMEPLAY.trace.end(), e) != GAMEPLAY.trace.end();
    }
    int TraceCount(const std::string& e) const
    {
        return (int)std::count(GAMEPLAY.trace.begin(), GAMEPLAY.trace.end(), e);
    }

    // Static because the suite setup that writes it is static and runs before any fixture object
    // exists.
    static bool loaded;
    std::vector<std::unique_ptr<tQuandrixPlayer>> profiles;
};
bool GameTriggersTest::loaded = false;

} // namespace

TEST_F(GameTriggersTest, RegistersEveryTriggerUnderItsName)
{
    EXPECT_EQ(GameTriggerCount(), 135u);
    std::vector<std::string> names;
#define QX_GAME_TRIGGER(name) names.push_back(#name);
    QX_GAME_TRIGGERS
#undef QX_GAME_TRIGGER
    ASSERT_EQ(names.size(), 135u);
    for (const std::string& n : names)
    {
        std::unique_ptr<gui_trigger> t(GUI.CreateTrigger((n + "()").c_str()));
        EXPECT_EQ(t->Count(), 1u) << n;
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::unique(names.begin(), names.end()), names.end());
}

TEST_F(GameTriggersTest, MoneyTexts)
{
    struct
    {
        int v;
        const char* plain;
        const char* sda;
    } cases[] = {
        {0, "0", "$0"},
        {250, "250", "$250"},
        {1000, "1,000", "$1,000"},
        {-250, "-250", "-$250"},
        {-1234567, "-1,234,567", "-$1,234,567"},
        {999999, "999,999", "$999,999"},
    };
    for (auto& c : cases)
    {
        EXPECT_EQ(CashConvert(c.v), c.plain) << c.v;
        EXPECT_EQ(CashConvertSDA(c.v), c.sda) << c.v;
    }
    // Both amounts of one line keep their own text.
    char line[64];
    snprintf(line, sizeof line, "%s/%s", CashConvert(1000).c_str(), CashConvert(-5).c_str());
    EXPECT_STREQ(line, "1,000/-5");
}

TEST_F(GameTriggersTest, GameScreenShowsNamesAndMoney)
{
    Seat("HH-", GAME_MODE_GROUP, 1);
    Money(0, -250);
    Money(1, 0);
    EXPECT_TRUE(InitGameScreen(nullptr, nullptr));
    EXPECT_EQ(Text(GAME_SCREEN, slot::GAME_SCREEN::SEAT_NAME), "A");
    EXPECT_EQ(Text(GAME_SCREEN, slot::GAME_SCREEN::SEAT_MONEY), "-$250");
    EXPECT_EQ(Text(GAME_SCREEN, slot::GAME_SCREEN::SEAT_MONEY + 1), "$0");
    EXPECT_EQ(Text(GAME_SCREEN, slot::GAME_SCREEN::SEAT_NAME + 2), "");
    EXPECT_FALSE(Hidden(GAME_SCREEN, slot::GAME_SCREEN::SEAT_MONEY));
    EXPECT_FALSE(Hidden(ANSWER_POPUP, slot::ANSWER_POPUP::NAME));
    EXPECT_TRUE(Hidden(GAME_SCREEN, slot::GAME_SCREEN::FINAL_SCENE));
    EXPECT_FALSE(Hidden(GAME_SCREEN, slot::GAME_SCREEN::ROUND_SCENE));
    EXPECT_EQ((void*)P(0)->avatar, GAME_SCREEN[slot::GAME_SCREEN::SEAT_AVATAR]);

    Seat("H--", GAME_MODE_CLUE_OF_THE_DAY, 3);
    InitGameScreen(nullptr, nullptr);
    EXPECT_TRUE(Hidden(GAME_SCREEN, slot::GAME_SCREEN::SEAT_MONEY));
    EXPECT_TRUE(Hidden(ANSWER_POPUP, slot::ANSWER_POPUP::NAME));
    EXPECT_TRUE(Hidden(ANSWER_POPUP, slot::ANSWER_POPUP::NAME_MARK));
    group* screen = RecordEnvironment(GAME_SCREEN);
    if (control* d = screen->FindControl(slot::GAME_SCREEN::GROUP_DETAILS))
    {
        EXPECT_TRUE(d->GetFlags() & CTRL_HIDDEN);
    }
    // Back in another mode the money text shows again.
    Seat("H--", GAME_MODE_SINGLE, 1);
    InitGameScreen(nullptr, nullptr);
    EXPECT_FALSE(Hidden(GAME_SCREEN, slot::GAME_SCREEN::SEAT_MONEY));
}

TEST_F(GameTriggersTest, FinalRoundStartCountsTheSeats)
{
    Seat("-HH", GAME_MODE_GROUP, 3);
    InitStartRound(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.seats_counted, 2);
    EXPECT_EQ(GAMEPLAY.first_seat, 1);
    EXPECT_EQ(GAMEPLAY.board_held, 1);
    EXPECT_FALSE(Hidden(GAME_SCREEN, slot::GAME_SCREEN::FINAL_SCENE));
    EXPECT_TRUE(Hidden(GAME_SCREEN, slot::GAME_SCREEN::ROUND_SCENE));
    PickMessage(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.board_held, 0);
}

TEST_F(GameTriggersTest, JoystickTriggersOnlyForTheCurrentSeat)
{
    Seat("HHH", GAME_MODE_GROUP, 1);
    GAMEPLAY.current_seat = 1;
    EXPECT_FALSE(PickScreenJoystick(nullptr, "0"));
    EXPECT_FALSE(MoveScreenJoystick(nullptr, "2"));
    ctrl_board* b = dynamic_cast<ctrl_board*>((control*)GAME_SCREEN[slot::GAME_SCREEN::BOARD]);
    // The header row takes no clue (without a board control there is no cursor to take one from).
    if (b) b->cursor_row = 0;
    GAMEPLAY.state = 0;
    EXPECT_TRUE(PickScreenJoystick(nullptr, "1"));
    EXPECT_EQ(GAMEPLAY.state, GS_NONE);
}

TEST_F(GameTriggersTest, CategoryTitleMovesOnByRoundAndMode)
{
    struct
    {
        int mode, round, state;
    } cases[] = {{GAME_MODE_CLUE_OF_THE_DAY, 3, 22}, {GAME_MODE_GROUP, 4, 26}, {GAME_MODE_GROUP, 3, 18}};
    for (auto& c : cases)
    {
        Seat("HHH", c.mode, c.round);
        CloseCategoryTitle(nullptr, nullptr);
        EXPECT_EQ(GAMEPLAY.state, c.state) << c.mode << " " << c.round;
    }
    Seat("HHH", GAME_MODE_GROUP, 4);
    InitCategoryTitle(nullptr, nullptr);
    EXPECT_NE(Text(CATEGORY_TITLE_POPUP, slot::CATEGORY_TITLE_POPUP::TITLE).find("TIE CAT"),
              std::string::npos);
    EXPECT_TRUE(Traced("lights:0:-1"));
}

TEST_F(GameTriggersTest, BuzzesAreTakenOnceAndOnlyForSeatedPlayers)
{
    Seat("HH-", GAME_MODE_GROUP, 1);
    // Buzzing closed, an empty seat, a seat outside 0-2: ignored, the latch stays clear.
    GAMEPLAY.answers_open = false;
    OnGetPlayerAnswer(nullptr, "0");
    EXPECT_FALSE(GAMEPLAY.buzz_latch);
    GAMEPLAY.answers_open = true;
    // With "HH-" the value 2 is a valid number for an empty seat, while 3 and -1 lie outside the
    // seats.
    for (const char* p : {"2", "3", "-1"})
    {
        OnGetPlayerAnswer(nullptr, p);
        EXPECT_FALSE(GAMEPLAY.buzz_latch) << p;
    }
    OnGetPlayerAnswer(nullptr, "1");
    EXPECT_TRUE(GAMEPLAY.buzz_latch);
    const int state = GAMEPLAY.state;
    const int seat = GAMEPLAY.current_seat;
    // Cleared after the accepted buzz, so an empty trace at the end proves that the second buzz
    // had no traced effect at all.
    GAMEPLAY.trace.clear();
    OnGetPlayerAnswer(nullptr, "0");
    EXPECT_EQ(GAMEPLAY.state, state);
    EXPECT_EQ(GAMEPLAY.current_seat, seat);
    EXPECT_TRUE(GAMEPLAY.trace.empty());
}

TEST_F(GameTriggersTest, LockOutEndStopsTheSeatsTimers)
{
    Seat("HHH", GAME_MODE_GROUP, 1);
    for (void** w : {QUESTION_POPUP, QUESTION_POPUP_STATIC})
        Timer(w, slot::QUESTION_POPUP::LOCKOUT_TIMER + 2)->remaining = 2.0f;
    Timer(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::LOCKOUT_TIMER + 2)->remaining = 2.0f;
    Timer(QUESTION_POPUP, slot::QUESTION_POPUP::LOCKOUT_TIMER + 1)->remaining = 2.0f;
    OnEnablePlayers(nullptr, "2");
    EXPECT_EQ(Timer(QUESTION_POPUP, slot::QUESTION_POPUP::LOCKOUT_TIMER + 2)->remaining, 0.0f);
    EXPECT_EQ(Timer(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::LOCKOUT_TIMER + 2)->remaining, 0.0f);
    EXPECT_EQ(Timer(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::LOCKOUT_TIMER + 2)->remaining,
              0.0f);
    EXPECT_EQ(Timer(QUESTION_POPUP, slot::QUESTION_POPUP::LOCKOUT_TIMER + 1)->remaining, 2.0f);
    // The seat comes to state 28 in a field of its own; the current seat stays.
    EXPECT_EQ(GAMEPLAY.buzz_seat, 2);
    EXPECT_EQ(GAMEPLAY.current_seat, 0);
    // A number outside the seats does nothing.
    OnEnablePlayers(nullptr, "7");
    EXPECT_EQ(GAMEPLAY.buzz_seat, 2);
}

TEST_F(GameTriggersTest, ComputerBuzzLightsOnlyOnAChange)
{
    Seat("HCC", GAME_MODE_MIXED, 1);
    GAMEPLAY.current_seat = 1;
    OnAIAnswer(nullptr, "1");
    const int same = TraceCount("lights:1:-1");
    GAMEPLAY.trace.clear();
    GAMEPLAY.current_seat = 1;
    // The next question window's opening clears the latch the first buzz took.
    GAMEPLAY.buzz_latch = false;
    OnAIAnswer(nullptr, "2");
    EXPECT_EQ(TraceCount("lights:1:-1"), same + 1);
    EXPECT_EQ(GAMEPLAY.trace.front(), "lights:1:-1");
}

TEST_F(GameTriggersTest, QuestionWindowByMode)
{
    // In mode 5 with seat 0 answered, the respond button stays hidden in both windows.
    Seat("HCC", GAME_MODE_COMPUTER, 1);
    P(0)->player_state = PLAYER_STATE_ANSWERED;
    InitQuestion(nullptr, nullptr);
    EXPECT_TRUE(Hidden(QUESTION_POPUP, slot::QUESTION_POPUP::RESPOND_BUTTON));
    EXPECT_TRUE(Hidden(QUESTION_POPUP, slot::QUESTION_POPUP::PASS_BUTTON));
    InitQuestionStatic(nullptr, nullptr);
    EXPECT_TRUE(Hidden(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::RESPOND_BUTTON));
    P(0)->player_state = PLAYER_STATE_MAY_BUZZ;
    InitQuestion(nullptr, nullptr);
    EXPECT_FALSE(Hidden(QUESTION_POPUP, slot::QUESTION_POPUP::RESPOND_BUTTON));
    EXPECT_EQ(Text(QUESTION_POPUP, slot::QUESTION_POPUP::QUESTION), "Q00.");
    EXPECT_EQ(Text(QUESTION_POPUP, slot::QUESTION_POPUP::TITLE), "CAT0 for $200");
    InitQuestionStatic(nullptr, nullptr);
    EXPECT_EQ(Text(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::QUESTION), "Q00");
    // The final round's title is the category name alone.
    Seat("H--", GAME_MODE_SINGLE, 3);
    InitQuestion(nullptr, nullptr);
    EXPECT_EQ(Text(QUESTION_POPUP, slot::QUESTION_POPUP::TITLE), "CAT0");
    EXPECT_FALSE(Hidden(QUESTION_POPUP, slot::QUESTION_POPUP::RESPOND_BUTTON));
    EXPECT_FALSE(Hidden(QUESTION_POPUP, slot::QUESTION_POPUP::PASS_BUTTON));
    EXPECT_FALSE(Locked(QUESTION_POPUP, slot::QUESTION_POPUP::RESPOND_BUTTON));
}

TEST_F(GameTriggersTest, PassAndQuestionTimeOut)
{
    Seat("H--", GAME_MODE_SINGLE, 1);
    Timer(QUESTION_POPUP, slot::QUESTION_POPUP::QUESTION_TIMER)->remaining = 4.0f;
    EXPECT_FALSE(PassQuestion(nullptr, nullptr));
    EXPECT_TRUE(GAMEPLAY.passed);
    EXPECT_TRUE(GAMEPLAY.buzz_latch);
    EXPECT_TRUE(Traced("replace:PASS_QUESTION_POPUP"));
    EXPECT_EQ(Timer(QUESTION_POPUP, slot::QUESTION_POPUP::QUESTION_TIMER)->remaining, 0.0f);
    // The next question: its window's opening clears the latch, then its time runs out.
    GAMEPLAY.buzz_latch = false;
    OnQuestionTimeEnd(nullptr, nullptr);
    EXPECT_TRUE(GAMEPLAY.buzz_latch);
    EXPECT_TRUE(Locked(QUESTION_POPUP, slot::QUESTION_POPUP::RESPOND_BUTTON));
    EXPECT_TRUE(Locked(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP_STATIC::PASS_BUTTON));
    EXPECT_TRUE(Traced("replace:QUESTION_TIME_OUT_POPUP"));
    InitQuestionTimeOut(nullptr, nullptr);
    EXPECT_EQ(Text(QUESTION_TIME_OUT_POPUP, slot::QUESTION_TIME_OUT_POPUP::RIGHT_RESPONSE), "RIGHT?");
    GAMEPLAY.round = 4;
    InitQuestionTimeOut(nullptr, nullptr);
    EXPECT_EQ(Text(QUESTION_TIME_OUT_POPUP, slot::QUESTION_TIME_OUT_POPUP::RIGHT_RESPONSE), "TRIGHT?");
}

TEST_F(GameTriggersTest, AnswerWindowTextsResponsesAndTimer)
{
    struct
    {
        int mode;
        bool single;
        float seconds;
    } cases[] = {{GAME_MODE_GROUP, false, 10.0f},
                 {GAME_MODE_GROUP, true, 15.0f},
                 {GAME_MODE_CLUE_OF_THE_DAY, false, 25.0f}};
    for (auto& c : cases)
    {
        Seat(c.mode == GAME_MODE_CLUE_OF_THE_DAY ? "H--" : "HHH", c.mode,
             c.mode == GAME_MODE_CLUE_OF_THE_DAY ? 3 : 1);
        GAMEPLAY.single_responder = c.single;
        GAMEPLAY.right_slot = 2;
        P(0)->wager = 400;
        InitAnswer(nullptr, nullptr);
        EXPECT_EQ(Timer(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER)->start_value, c.seconds);
        EXPECT_EQ(Timer(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER)->remaining, c.seconds);
        EXPECT_EQ(GAMEPLAY.answer_window, 1);
        EXPECT_EQ(Text(ANSWER_POPUP, slot::ANSWER_POPUP::RIGHT_NUMBER), "3");
        EXPECT_TRUE(Hidden(ANSWER_POPUP, slot::ANSWER_POPUP::RIGHT_NUMBER));
    }
    Seat("HHH", GAME_MODE_GROUP, 1);
    GAMEPLAY.right_slot = 2;
    P(0)->wager = 400;
    InitAnswer(nullptr, nullptr);
    EXPECT_EQ(Lines(ANSWER_POPUP, slot::ANSWER_POPUP::RESPONSES),
              (std::vector<std::string>{"M0", "M1", "RIGHT", "M2"}));
    EXPECT_EQ(Text(ANSWER_POPUP, slot::ANSWER_POPUP::TITLE), "CAT0 for $400");
    EXPECT_EQ(Text(ANSWER_POPUP, slot::ANSWER_POPUP::QUESTION), "Q00.");
    EXPECT_EQ(Text(ANSWER_POPUP, slot::ANSWER_POPUP::HINT), "What is...");
    EXPECT_EQ(Text(ANSWER_POPUP, slot::ANSWER_POPUP::NAME), "A");
}

TEST_F(GameTriggersTest, AnswerShiftIsClampedToTheBoard)
{
    struct
    {
        int row, column, rshift, cshift, want_r, want_c;
    } cases[] = {
        {4, 0, 2, 0, 1, 0},   // past row 4: row 4 shown, shift lowered by one
        {0, 0, -1, -1, 0, 0}, // before row and column 0: both raised by one
        {2, 5, 0, 1, 0, 0},   // past column 5
        {1, 1, 1, 1, 1, 1},   // inside: unchanged
    };
    for (auto& c : cases)
    {
        Seat("HHH", GAME_MODE_GROUP, 1);
        GAMEPLAY.row = c.row;
        GAMEPLAY.column = c.column;
        GAMEPLAY.answer_shift_on = 1;
        GAMEPLAY.answer_row_shift = c.rshift;
        GAMEPLAY.answer_column_shift = c.cshift;
        InitAnswer(nullptr, nullptr);
        EXPECT_EQ(GAMEPLAY.answer_row_shift, c.want_r) << c.row << "," << c.column;
        EXPECT_EQ(GAMEPLAY.answer_column_shift, c.want_c) << c.row << "," << c.column;
    }
    // The shown clue's value becomes the seat's clue value.
    Seat("HHH", GAME_MODE_GROUP, 1);
    GAMEPLAY.row = 4;
    GAMEPLAY.column = 0;
    GAMEPLAY.answer_column_shift = 0;
    GAMEPLAY.answer_shift_on = 1;
    GAMEPLAY.answer_row_shift = 1;
    InitAnswer(nullptr, nullptr);
    EXPECT_EQ(P(0)->wager, 1000);
    EXPECT_EQ(Text(ANSWER_POPUP, slot::ANSWER_POPUP::QUESTION), "Q04.");
}

TEST_F(GameTriggersTest, AResponseCountsOncePerWindow)
{
    Seat("HHH", GAME_MODE_GROUP, 1);
    InitAnswer(nullptr, nullptr);
    AnswerTimeOut(nullptr, nullptr);
    EXPECT_EQ(P(0)->chosen_slot, -1);
    EXPECT_EQ(GAMEPLAY.response_given, 1);
    // A click after the time-out does nothing.
    GAMEPLAY.state = 0;
    OnShowResult(nullptr, "2");
    EXPECT_EQ(P(0)->chosen_slot, -1);
    EXPECT_EQ(GAMEPLAY.state, GS_NONE);
    // Keyboard selection: the highlight is kept within the four responses.
    InitAnswer(nullptr, nullptr);
    for (const char* step : {"-1", "1", "1", "1", "1"})
        ResponseChange(nullptr, step);
    EXPECT_EQ(GAMEPLAY.highlighted_response, 3);
    MouseSelectResponse(nullptr, "1");
    ResponseSelect(nullptr, nullptr);
    EXPECT_EQ(P(0)->chosen_slot, 1);
    // A second response in the same window is ignored.
    OnShowResult(nullptr, "3");
    EXPECT_EQ(P(0)->chosen_slot, 1);
}

TEST_F(GameTriggersTest, MissesGoBackToTheOthersOrShowTheResponse)
{
    struct
    {
        int mode, wrong;
        bool zu;
        const char* window;
    } cases[] = {
        {GAME_MODE_GROUP, 1, false, "replace:QUESTION_POPUP_STATIC"},
        {GAME_MODE_GROUP, 2, false, "replace:QUESTION_POPUP_STATIC"},
        {GAME_MODE_GROUP, 3, false, "replace:BAD_ANSWER_POPUP"},
        {GAME_MODE_MIXED, 1, false, "replace:QUESTION_POPUP_STATIC"},
        {GAME_MODE_GROUP, 1, true, "replace:BAD_ANSWER_POPUP"},
        {GAME_MODE_SINGLE, 1, false, "replace:BAD_ANSWER_POPUP"},
    };
    for (auto& c : cases)
        for (bool timeout : {false, true})
        {
            Seat(c.mode == GAME_MODE_SINGLE ? "H--" : "HHH", c.mode, 1);
            GAMEPLAY.trace.clear();
            GAMEPLAY.wrong_answers = c.wrong;
            GAMEPLAY.zu_cell1 = c.zu ? 0 : -1;
            GAMEPLAY.chooser = 0;
            GAMEPLAY.current_seat = 2;
            GAMEPLAY.row = GAMEPLAY.column = 0;
            // Judging decides the hand-back once; both close triggers follow it.
            GAMEPLAY.hand_back = GAMEPLAY.DecideHandBack();
            if (timeout)
                CloseAnswerTimeOut(nullptr, nullptr);
            else
                CloseWrongAnserPopup(nullptr, nullptr);
            EXPECT_TRUE(Traced(c.window)) << c.mode << " " << c.wrong << " " << c.zu << " " << timeout;
            EXPECT_EQ(GAMEPLAY.current_seat, 0);
        }
}

TEST_F(GameTriggersTest, TieBreakMissesDecideTheWinner)
{
    // Two seats: seat 2 runs out of time, the other seat wins.
    Seat("H-H", GAME_MODE_GROUP, 4);
    GAMEPLAY.players_left = 2;
    GAMEPLAY.current_seat = 2;
    CloseAnswerTimeOut(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.players_left, 1);
    EXPECT_EQ(GAMEPLAY.current_seat, 0);
    EXPECT_EQ(GAMEPLAY.winner, P(0));
    EXPECT_EQ(GAMEPLAY.wrap_up_kind, 2);
    // Three seats: a wrong answer lets the seat leave.
    Seat("HHH", GAME_MODE_GROUP, 4);
    GAMEPLAY.players_left = 3;
    GAMEPLAY.winner = nullptr;
    GAMEPLAY.current_seat = 1;
    CloseWrongAnserPopup(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.players_left, 2);
    EXPECT_EQ(GAMEPLAY.wrap_up_kind, 3);
    EXPECT_EQ(GAMEPLAY.winner, nullptr);
    // A right answer wins it (the right-answer popup is a new opening).
    GAMEPLAY.current_seat = 2;
    InitGoodAnswer(nullptr, nullptr);
    GoNext(nullptr, "GOOD");
    EXPECT_EQ(GAMEPLAY.winner, P(2));
    EXPECT_EQ(GAMEPLAY.wrap_up_kind, 2);
}

TEST_F(GameTriggersTest, BigMissPlaysTheSpecialReactionOnce)
{
    Seat("HHH", GAME_MODE_GROUP, 2);
    // Both calls below would react to the miss. reactions_played keeps the second one silent,
    // hence a count of exactly one.
    P(0)->wager = 2000;
    Reactions(nullptr, nullptr);
    InitBadAnswer(nullptr, nullptr);
    EXPECT_EQ(TraceCount("audience:3"), 1);
    EXPECT_EQ(TraceCount("audience:2"), 0);
    // A common clue plays the common reaction.
    GAMEPLAY.trace.clear();
    // Without this reset the flag left by the first half would suppress the reaction that is
    // checked next.
    GAMEPLAY.reactions_played = 0;
    P(0)->wager = 400;
    InitWrongAnswerPopup(nullptr, nullptr);
    EXPECT_EQ(TraceCount("audience:2"), 1);
}

TEST_F(GameTriggersTest, BadAnswerSorryLine)
{
    Seat("HHH", GAME_MODE_GROUP, 1);
    GAMEPLAY.current_seat = 1;
    GAMEPLAY.wrong_answers = 1;
    InitBadAnswer(nullptr, nullptr);
    EXPECT_EQ(Text(BAD_ANSWER_POPUP, slot::BAD_ANSWER_POPUP::SORRY_LINE), "Sorry, B");
    EXPECT_EQ(Text(BAD_ANSWER_POPUP, slot::BAD_ANSWER_POPUP::RESPONSE_LINE), "What is RIGHT?");
    EXPECT_EQ(GAMEPLAY.responses_left, 3);
    GAMEPLAY.wrong_answers = 2;
    InitBadAnswer(nullptr, nullptr);
    EXPECT_EQ(Text(BAD_ANSWER_POPUP, slot::BAD_ANSWER_POPUP::SORRY_LINE), "Sorry,");
}

TEST_F(GameTriggersTest, GoodAnswerTexts)
{
    Seat("HHH", GAME_MODE_GROUP, 1);
    GAMEPLAY.current_seat = 1;
    P(1)->wager = 1000;
    InitGoodAnswer(nullptr, nullptr);
    EXPECT_EQ(Text(GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::MONEY_LINE), "You win $1,000");
    EXPECT_EQ(Text(GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::CONGRATULATION), "Well done, B!");
    EXPECT_TRUE(Traced("audience:1"));
    GAMEPLAY.zu_in_play = true;
    GAMEPLAY.trace.clear();
    InitGoodAnswer(nullptr, nullptr);
    EXPECT_TRUE(Traced("audience:4"));
    EXPECT_FALSE(GAMEPLAY.zu_in_play);
}

TEST_F(GameTriggersTest, ResultPopupsShowTheirPanelAtEveryOpeningInEveryRound)
{
    struct Case
    {
        int round;
        bool good;
    };
    const Case cases[] = {{1, true}, {2, true}, {3, true}, {4, true}, {1, false}, {4, false}};
    for (const Case& c : cases)
    {
        Seat("HHH", GAME_MODE_GROUP, c.round);
        GAMEPLAY.current_seat = 1;
        P(1)->wager = 400;
        // A clue's popup was shown and closed before (the close hides the panel).
        if (c.good)
        {
            CloseGoodAnswer(nullptr, nullptr);
            ASSERT_TRUE(Hidden(GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::PANEL));
            InitGoodAnswer(nullptr, nullptr);
            EXPECT_FALSE(Hidden(GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::PANEL)) << "round " << c.round;
        }
        else
        {
            CloseBadAnswer(nullptr, nullptr);
            ASSERT_TRUE(Hidden(BAD_ANSWER_POPUP, slot::BAD_ANSWER_POPUP::PANEL));
            InitBadAnswer(nullptr, nullptr);
            EXPECT_FALSE(Hidden(BAD_ANSWER_POPUP, slot::BAD_ANSWER_POPUP::PANEL)) << "round " << c.round;
        }
    }
}

TEST_F(GameTriggersTest, WrongAnswerPopupStopsForANamelessPlayer)
{
    Seat("HHH", GAME_MODE_GROUP, 1);
    P(0)->SetName(nullptr);
    EXPECT_FALSE(InitWrongAnswerPopup(nullptr, nullptr));
    P(0)->SetName("Ann");
    P(0)->wager = 600;
    EXPECT_TRUE(InitWrongAnswerPopup(nullptr, nullptr));
    EXPECT_EQ(Text(WRONG_ANSWER_POPUP, slot::WRONG_ANSWER_POPUP::MESSAGE),
              "Sorry, Ann that is wrong. You lose $600.");
}

TEST_F(GameTriggersTest, ZaruzUdidizaWagerLimits)
{
    struct
    {
        int round;
        float money;
        const char* typed;
        bool ok;
        const char* key;
        const char* limit;
    } cases[] = {
        {1, 300, "$4", false, "LESS_THAN", "$5"},   {1, 300, "$5", true, nullptr, nullptr},
        {1, 300, "$1000", true, nullptr, nullptr},  {1, 300, "$1001", false, "MORE_THAN", "$1000"},
        {1, 1500, "$1500", true, nullptr, nullptr}, {1, 1500, "$1501", false, "MORE_THAN", "$1500"},
        {2, 300, "$2000", true, nullptr, nullptr},  {1, 300, "$", false, "LESS_THAN", "$5"},
    };
    for (auto& c : cases)
    {
        Seat("HHH", GAME_MODE_GROUP, c.round);
        Money(0, c.money);
        P(0)->wager = 77;
        Type(ZARUZ_UDIDIZA_POPUP, c.typed);
        EXPECT_EQ(VerifyPlayerWager(), c.ok) << c.typed;
        if (c.ok)
        {
            EXPECT_EQ(P(0)->wager, atoi(c.typed + 1)) << c.typed;
        }
        else
        {
            EXPECT_EQ(P(0)->wager, 77) << c.typed;
            ctrl_text* t =
                dynamic_cast<ctrl_text*>((control*)ZARUZUDIDIZA_ERROR[slot::ZARUZUDIDIZA_ERROR::REASON]);
            ASSERT_TRUE(t && t->text_value);
            EXPECT_STREQ(t->text_value->name, c.key);
            EXPECT_EQ(Text(ZARUZUDIDIZA_ERROR, slot::ZARUZUDIDIZA_ERROR::LIMIT), c.limit);
        }
    }
}

TEST_F(GameTriggersTest, FinalWagerLimits)
{
    struct
    {
        const char* typed;
        bool ok;
    } cases[] = {{"$800", true}, {"$801", false}, {"$0", true}, {"$", true}};
    for (auto& c : cases)
    {
        Seat("HHH", GAME_MODE_GROUP, 3);
        Money(0, 800.7f);
        Type(FINAL_QUANDRIX_POPUP, c.typed);
        EXPECT_EQ(VerifyFinalQuandrixWager(), c.ok) << c.typed;
        if (!c.ok)
        {
            EXPECT_EQ(Text(ZARUZUDIDIZA_ERROR, slot::ZARUZUDIDIZA_ERROR::LIMIT), "$800");
        }
    }
    // A refused submit opens the error window and keeps the state.
    Type(FINAL_QUANDRIX_POPUP, "$900");
    GAMEPLAY.state = 0;
    OnSubmitFinalQuandrix(nullptr, nullptr);
    EXPECT_TRUE(Traced("open:ZARUZUDIDIZA_ERROR"));
    EXPECT_EQ(GAMEPLAY.state, GS_NONE);
}

TEST_F(GameTriggersTest, WagerEditRules)
{
    Seat("HCC", GAME_MODE_MIXED, 1);
    struct
    {
        bool final_edit;
        gui_trigger_fn fn;
        const char* before;
        const char* after;
    } cases[] = {
        {false, EraseFirstZeroDouble, "$0", "$"}, {false, EraseFirstZeroDouble, "$50", "$50"},
        {false, KeepDolarZaruzUdidiza, "", "$"},  {false, KeepDolarZaruzUdidiza, "$5", "$5"},
        {true, EraseFirstZeroFinal, "$05", "$5"}, {true, EraseFirstZeroFinal, "$00", "$0"},
        {true, EraseFirstZeroFinal, "$0", "$"},   {true, EraseFirstZeroFinal, "$10", "$10"},
        {true, KeepDolarFinal, "$", "$0"},        {true, KeepDolarFinal, "$7", "$7"},
    };
    for (auto& c : cases)
    {
        void** w = c.final_edit ? FINAL_QUANDRIX_POPUP : ZARUZ_UDIDIZA_POPUP;
        Type(w, c.before);
        EXPECT_FALSE(c.fn(nullptr, nullptr));
        EXPECT_STREQ(Edit(w, slot::ZARUZ_UDIDIZA_POPUP::WAGER_EDIT)->buffer, c.after) << c.before;
    }
    // A computer player's edit keeps its zero.
    GAMEPLAY.current_seat = 1;
    Type(ZARUZ_UDIDIZA_POPUP, "$0");
    EraseFirstZeroDouble(nullptr, nullptr);
    EXPECT_STREQ(Edit(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::WAGER_EDIT)->buffer, "$0");
}

TEST_F(GameTriggersTest, MinimumAndMaximumButtons)
{
    Seat("HHH", GAME_MODE_GROUP, 1);
    Money(0, 1500);
    OnPressMinAmount(nullptr, nullptr);
    EXPECT_EQ(P(0)->wager, 5);
    EXPECT_STREQ(Edit(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::WAGER_EDIT)->buffer, "$5");
    OnPressMaxAmount(nullptr, nullptr);
    EXPECT_EQ(P(0)->wager, 1500);
    EXPECT_STREQ(Edit(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::WAGER_EDIT)->buffer, "$1500");
    OnPressMin(nullptr, nullptr);
    EXPECT_EQ(P(0)->wager, 5);
    EXPECT_STREQ(Edit(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::WAGER_EDIT)->buffer, "$5");
    OnPressMax(nullptr, nullptr);
    EXPECT_STREQ(Edit(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::WAGER_EDIT)->buffer, "$1500");
    InitFinalQuanDrix(nullptr, nullptr);
    EXPECT_EQ(Text(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::MONEY_LINE),
              "A, " + std::string(gametrig::Line("YOU_HAVE_LABEL")) + " $1,500");
    EXPECT_STREQ(Edit(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::WAGER_EDIT)->buffer, "$0");
}

TEST_F(GameTriggersTest, EveryWagerEntryStartsFromTheLeastWager)
{
    // Whatever an earlier hidden wager clue left typed in the edit, the next opening shows $5: when
    // the window opens (its opening trigger) and when the burst hands over to it.
    Seat("H--", GAME_MODE_SINGLE, 2);
    Money(0, 300);
    for (const char* left : {"$51", "$", "$2000", "$9"})
    {
        Type(ZARUZ_UDIDIZA_POPUP, left);
        GAMEPLAY.row = 2;
        GAMEPLAY.column = 0;
        GAMEPLAY.SetState(GS_OPEN_ZARUZ_UDIDIZA);
        ExitZaruzUdidizaAnimation(nullptr, nullptr);
        EXPECT_STREQ(Edit(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::WAGER_EDIT)->buffer, "$5") << left;
        Type(ZARUZ_UDIDIZA_POPUP, left);
        InitZaruzUdidiza(nullptr, nullptr);
        EXPECT_STREQ(Edit(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::WAGER_EDIT)->buffer, "$5") << left;
        // Submitted untouched, the fresh entry wagers the least.
        EXPECT_TRUE(OnSubmitZaruzUdidiza(nullptr, nullptr));
        EXPECT_EQ(P(0)->wager, 5);
        GUI.changes.clear();
    }
}

TEST_F(GameTriggersTest, FinalAnswerTakenOnce)
{
    Seat("H--", GAME_MODE_SINGLE, 3);
    InitFinalQuandrixAnswer(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.answer_window, 2);
    // The parameter is compared with its value before the answer, so the test needs no knowledge
    // of where it starts. A rise of 1 after two calls shows that the second was ignored.
    const float before = P(0)->GetParameter(14);
    GetFinalQuandrixAnswer(nullptr, "2");
    GetFinalQuandrixAnswer(nullptr, "3");
    EXPECT_EQ(P(0)->chosen_slot, 2);
    EXPECT_EQ(P(0)->GetParameter(14), before + 1.0f);
}

TEST_F(GameTriggersTest, SinglePlayerFinalResults)
{
    struct
    {
        float money;
        int wager, slot;
        const char* first;
        const char* verdict;
        float after;
    } cases[] = {
        {500, 0, 1, "FR_SP_CORRECT", nullptr, 500},
        {500, 500, 0, "FR_SP_INCORRECT", "FR_LOOSER_HUMAN", 0},
        {500, 499, -1, "FR_SP_NO_ANSWER", "FR_CONGRAT_WON", 1},
    };
    for (auto& c : cases)
    {
        Seat("H--", GAME_MODE_SINGLE, 3);
        Money(0, c.money);
        P(0)->wager = c.wager;
        P(0)->chosen_slot = c.slot;
        GAMEPLAY.right_slot = 1;
        InitFinalQuandrixResults(nullptr, nullptr);
        EXPECT_EQ(P(0)->GetTempParameter(TEMP_MONEY), c.after);
        EXPECT_EQ(Text(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::VERDICT),
                  "A, " + std::string(gametrig::Line(c.first)) + "!");
        const std::string second = Text(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::WAGER_LINE);
        if (c.verdict)
        {
            EXPECT_NE(second.find(gametrig::Line(c.verdict)), std::string::npos) << second;
        }
        EXPECT_NE(second.find(CashConvertSDA((int)c.after)), std::string::npos) << second;
    }
}

TEST_F(GameTriggersTest, GroupFinalResultsVerdicts)
{
    // Seats 0 and 1 tied at the top, a human below them and then a computer below.
    Seat("HHH", GAME_MODE_GROUP, 3);
    Money(0, 1000);
    Money(1, 1000);
    Money(2, 200);
    for (int s = 0; s < 3; ++s)
    {
        P(s)->wager = 0;
        P(s)->chosen_slot = 1;
    }
    GAMEPLAY.right_slot = 1;
    GAMEPLAY.seats_counted = 3;
    GAMEPLAY.first_seat = 0;
    InitFinalQuandrixResults(nullptr, nullptr);
    const std::string tie = gametrig::Line("FR_TIE");
    const std::string looser = gametrig::Line("FR_LOOSER_HUMAN");
    EXPECT_NE(Text(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::SEAT_RESULT).find(tie),
              std::string::npos);
    EXPECT_EQ(P(0)->GetTempParameter(TEMP_RIGHT), 1.0f);
    ContinueQuanResult(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.first_seat, 1);
    EXPECT_NE(Text(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::SEAT_RESULT).find(tie),
              std::string::npos);
    ContinueQuanResult(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.first_seat, 2);
    EXPECT_NE(Text(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::SEAT_RESULT).find(looser),
              std::string::npos);
    // A computer player that is not leading gets the sentence and the empty line only.
    Seat("HC-", GAME_MODE_MIXED, 3);
    Money(0, 1000);
    Money(1, 10);
    P(0)->chosen_slot = P(1)->chosen_slot = -1;
    P(0)->wager = P(1)->wager = 0;
    GAMEPLAY.first_seat = 1;
    InitFinalQuandrixResults(nullptr, nullptr);
    std::vector<std::string> lines = Lines(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::SEAT_RESULT);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(Text(FINAL_QUANDRIX_RESULTS, slot::FINAL_QUANDRIX_RESULTS::SEAT_RESULT).find(looser),
              std::string::npos);
}

TEST_F(GameTriggersTest, LastResultWithoutMoneyOpensNoWinners)
{
    Seat("HH-", GAME_MODE_GROUP, 3);
    Money(0, 0);
    Money(1, -5);
    // One seat left to show makes this call the last one. With 0 and -5 nobody has money above
    // zero, so the window without winners opens.
    GAMEPLAY.seats_counted = 1;
    ContinueQuanResult(nullptr, nullptr);
    EXPECT_TRUE(Traced("replace:FINAL_QUANDRIX_NO_WINNERS"));
}

TEST_F(GameTriggersTest, EndOfRoundLines)
{
    Seat("H--", GAME_MODE_SINGLE, 1);
    Money(0, 1200);
    InitEndRound(nullptr, nullptr);
    std::vector<std::string> lines = Lines(END_ROUND_POPUP, slot::END_ROUND_POPUP::MESSAGE);
    std::string all = Text(END_ROUND_POPUP, slot::END_ROUND_POPUP::MESSAGE);
    EXPECT_NE(all.find("The Quandrix round is over."), std::string::npos) << all;
    EXPECT_NE(all.find("You currently have $1,200"), std::string::npos) << all;
    EXPECT_NE(std::find(lines.begin(), lines.end(), ""), lines.end());
    GAMEPLAY.round = 2;
    InitEndRound(nullptr, nullptr);
    lines = Lines(END_ROUND_POPUP, slot::END_ROUND_POPUP::MESSAGE);
    EXPECT_EQ(std::find(lines.begin(), lines.end(), ""), lines.end());
    EXPECT_NE(Text(END_ROUND_POPUP, slot::END_ROUND_POPUP::MESSAGE).find("Double Quandrix"),
              std::string::npos);
    Seat("HH-", GAME_MODE_GROUP, 1);
    Money(1, -300);
    InitEndRound(nullptr, nullptr);
    EXPECT_NE(Text(END_ROUND_POPUP, slot::END_ROUND_POPUP::MESSAGE).find("B ends with -$300."),
              std::string::npos)
        << Text(END_ROUND_POPUP, slot::END_ROUND_POPUP::MESSAGE);
}

TEST_F(GameTriggersTest, WrapUpScreenLines)
{
    Seat("H--", GAME_MODE_SINGLE, 3);
    Money(0, 2500);
    P(0)->SetTempParameter(TEMP_RESPONSES, 4);
    P(0)->SetTempParameter(TEMP_RIGHT, 3);
    GAMEPLAY.game_time = 3725.0f;
    GAMEPLAY.wrap_up_list.New(P(0));
    InitWrapUpScreen(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.wrap_up_page, 1);
    EXPECT_EQ(GAMEPLAY.wrap_up_player, P(0));
    EXPECT_NE(Text(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::ACCURACY).find(": 75%"), std::string::npos)
        << Text(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::ACCURACY);
    EXPECT_NE(Text(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::TIME_PLAYED).find(": 01h:02m"), std::string::npos)
        << Text(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::TIME_PLAYED);
    EXPECT_EQ(Text(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::WINNINGS), "$2,500");
    EXPECT_TRUE(Hidden(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::NEGATIVE_MARK));
    EXPECT_FALSE(Hidden(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::CAREER_TOTAL));
    // No response at all: 0 %.
    P(0)->SetTempParameter(TEMP_RESPONSES, 0);
    GAMEPLAY.wrap_up_page = 0;
    InitWrapUpScreen(nullptr, nullptr);
    EXPECT_NE(Text(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::ACCURACY).find(": 0%"), std::string::npos);
}

TEST_F(GameTriggersTest, WrapUpTrophyPages)
{
    Seat("H--", GAME_MODE_SINGLE, 3);
    std::vector<tPlayerTrophy> won(5);
    for (int i = 0; i < 5; ++i)
    {
        won[i].id = i;
        P(0)->trophies_this_game.New(&won[i]);
    }
    GAMEPLAY.wrap_up_player = P(0);
    WrapUpFirstTrophy = 0;
    WrapUpRefreshTrophies(nullptr, "0");
    for (unsigned i = 0; i < slot::WRAP_UP_SCREEN::WON_TROPHY_COUNT; ++i)
        EXPECT_FALSE(Hidden(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::WON_TROPHY + i)) << i;
    EXPECT_FALSE(Hidden(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::NEXT_PAGE));
    EXPECT_TRUE(Hidden(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::PREVIOUS_PAGE));
    WrapUpRefreshTrophies(nullptr, "4");
    EXPECT_FALSE(Hidden(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::WON_TROPHY));
    for (unsigned i = 1; i < slot::WRAP_UP_SCREEN::WON_TROPHY_COUNT; ++i)
        EXPECT_TRUE(Hidden(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::WON_TROPHY + i)) << i;
    EXPECT_FALSE(Hidden(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::PREVIOUS_PAGE));
    EXPECT_TRUE(Hidden(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::NEXT_PAGE));
    P(0)->trophies_this_game.DeleteAll();
}

TEST_F(GameTriggersTest, WrapUpTrophyPagesStayBetweenTheFirstAndTheLast)
{
    // Steps from the first page; each row: trophies won, the steps taken, the first trophy shown,
    // how many places show a trophy, and whether PREV and NEXT show.
    struct Case
    {
        int won;
        std::vector<const char*> steps;
        int first, shown;
        bool prev, next;
    };
    const Case cases[] = {
        {0, {"4"}, 0, 0, false, false},
        {3, {"4"}, 0, 3, false, false},
        {4, {"4"}, 0, 4, false, false},
        {5, {"4"}, 4, 1, true, false},
        {5, {"4", "4"}, 4, 1, true, false},
        {5, {"4", "4", "4", "-4"}, 0, 4, false, true},
        {8, {"4", "4"}, 4, 4, true, false},
        {9, {"4", "4", "4"}, 8, 1, true, false},
        {9, {"-4"}, 0, 4, false, true},
        {9, {"2147483647"}, 8, 1, true, false},
        {9, {"4", "-2147483647"}, 0, 4, false, true},
    };
    for (const Case& c : cases)
    {
        Seat("H--", GAME_MODE_SINGLE, 3);
        std::vector<tPlayerTrophy> won((size_t)c.won);
        for (int i = 0; i < c.won; ++i)
        {
            won[(size_t)i].id = i;
            P(0)->trophies_this_game.New(&won[(size_t)i]);
        }
        GAMEPLAY.wrap_up_player = P(0);
        WrapUpFirstTrophy = 0;
        WrapUpRefreshTrophies(nullptr, "0");
        for (const char* step : c.steps)
            WrapUpRefreshTrophies(nullptr, step);
        EXPECT_EQ(WrapUpFirstTrophy, c.first) << c.won << " trophies, " << c.steps.size() << " steps";
        int shown = 0;
        for (unsigned i = 0; i < slot::WRAP_UP_SCREEN::WON_TROPHY_COUNT; ++i)
            shown += Hidden(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::WON_TROPHY + i) ? 0 : 1;
        EXPECT_EQ(shown, c.shown) << c.won << " trophies, " << c.steps.size() << " steps";
        EXPECT_EQ(!Hidden(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::PREVIOUS_PAGE), c.prev) << c.won;
        EXPECT_EQ(!Hidden(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::NEXT_PAGE), c.next) << c.won;
        P(0)->trophies_this_game.DeleteAll();
    }
}

TEST_F(GameTriggersTest, AfterTheFinalATieAmongHumansStartsATieBreak)
{
    Seat("HHC", GAME_MODE_MIXED, 3);
    Money(0, 900);
    Money(1, 900);
    Money(2, 100);
    GAMEPLAY.wrap_up_kind = 1;
    GAMEPLAY.human_among_leaders = 1;
    ShowNextPlayer(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.seats[2], nullptr);
    EXPECT_EQ(GAMEPLAY.state, GS_TIE_BREAK);
}

TEST_F(GameTriggersTest, AfterATieBreakTheWinnerDecidesThePopup)
{
    struct
    {
        const char* kinds;
        const char* window;
    } cases[] = {{"HC-", "open:END_GAME_WIN_POPUP"}, {"CH-", "open:END_GAME_LOST_POPUP"}};
    for (auto& c : cases)
    {
        Seat(c.kinds, GAME_MODE_MIXED, 4);
        GAMEPLAY.trace.clear();
        GAMEPLAY.wrap_up_kind = 2;
        GAMEPLAY.winner = P(0);
        ShowNextPlayer(nullptr, nullptr);
        EXPECT_TRUE(Traced(c.window)) << c.kinds;
    }
    // A seat leaving the tie-break is emptied and the clue goes on for the others.
    Seat("HHH", GAME_MODE_GROUP, 4);
    GAMEPLAY.wrap_up_kind = 3;
    GAMEPLAY.current_seat = 1;
    ShowNextPlayer(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.seats[1], nullptr);
    EXPECT_EQ(GAMEPLAY.current_seat, -1);
    EXPECT_TRUE(Traced("replace:TIEBREAK_QUESTION_POPUP"));
}

TEST_F(GameTriggersTest, TieBreakMessages)
{
    Seat("HH-", GAME_MODE_GROUP, 3);
    InitTieBreakMsg(nullptr, nullptr);
    EXPECT_EQ(Text(TIEBREAK_MSG_POPUP, slot::TIEBREAK_MSG_POPUP::MESSAGE), "Let's play a Tie Breaker round!");
    EXPECT_EQ(GAMEPLAY.players_left, 2);
    InitTieBreakMsg(nullptr, nullptr);
    EXPECT_EQ(Text(TIEBREAK_MSG_POPUP, slot::TIEBREAK_MSG_POPUP::MESSAGE),
              "There are still tied players. Let's play another Tie Breaker round.");
    EXPECT_EQ(GAMEPLAY.tiebreak_count, 2);
    EXPECT_FALSE(TieBreakMsgPopupOpenEnd(nullptr, nullptr));
    P(0)->wager = 300;
    CloseTieBreakMsg(nullptr, nullptr);
    EXPECT_EQ(P(0)->wager, 0);
    EXPECT_EQ(GAMEPLAY.responses_left, 4);
}

TEST_F(GameTriggersTest, TieBreakRespondButton)
{
    struct
    {
        const char* kinds;
        bool shown;
    } cases[] = {{"HC-", true}, {"HH-", false}, {"HCC", true}, {"HHC", false}};
    for (auto& c : cases)
    {
        Seat(c.kinds, GAME_MODE_MIXED, 4);
        InitTieBreakQuestion(nullptr, nullptr);
        EXPECT_EQ(!Hidden(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::RESPOND_BUTTON), c.shown)
            << c.kinds;
    }
    EXPECT_EQ(Text(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::QUESTION), "TQ.");
    // A seat taken out of play leaves the game screen.
    Seat("HHH", GAME_MODE_GROUP, 4);
    GAMEPLAY.out_of_play[2] = 1;
    InitTieBreakQuestion(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.seats[2], nullptr);
}

TEST_F(GameTriggersTest, TieBreakResults)
{
    struct
    {
        int chosen;
        const char* response;
        const char* label;
    } cases[] = {{2, "TRIGHT", "CORRECT_LABEL"},
                 {0, "T0", "WRONG_LABEL"},
                 {3, "T2", "WRONG_LABEL"},
                 {-1, "", "WRONG_LABEL"}};
    for (auto& c : cases)
    {
        Seat("HH-", GAME_MODE_GROUP, 4);
        GAMEPLAY.right_slot = 2;
        GAMEPLAY.current_seat = 1;
        P(1)->chosen_slot = c.chosen;
        InitTieBreakResults(nullptr, nullptr);
        EXPECT_EQ(Text(TIEBREAK_RESULTS, slot::TIEBREAK_RESULTS::ANSWERED_BY), "B answered");
        EXPECT_EQ(Text(TIEBREAK_RESULTS, slot::TIEBREAK_RESULTS::RESPONSE), c.response) << c.chosen;
        EXPECT_EQ(Text(TIEBREAK_RESULTS, slot::TIEBREAK_RESULTS::VERDICT), gametrig::Line(c.label))
            << c.chosen;
    }
    Seat("HH-", GAME_MODE_GROUP, 4);
    GAMEPLAY.right_slot = 0;
    InitTieBreakAnswer(nullptr, nullptr);
    EXPECT_EQ(Lines(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::RESPONSES),
              (std::vector<std::string>{"TRIGHT", "T0", "T1", "T2"}));
    EXPECT_EQ(GAMEPLAY.answer_window, 3);
}

TEST_F(GameTriggersTest, PausePopupClosesOnlyOnceOpened)
{
    ASSERT_NE(g_timer, nullptr) << "the game screen's avatars make the avatar clock";
    Seat("HHH", GAME_MODE_GROUP, 1);
    GAMEPLAY.current_seat = 1;
    GAMEPLAY.answer_window = 1;
    // The open answer window's seat marker, with a body so that its animation mode can be seen.
    control* marker = (control*)ANSWER_POPUP[slot::ANSWER_POPUP::SEAT_MARKER + 1];
    ASSERT_NE(marker, nullptr);
    ASSERT_EQ(marker->body, nullptr);
    marker->body = new object3D();
    marker->body->mode = 1;
    Timer(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER)->remaining = 3.0f;
    Timer(GAME_SCREEN, slot::GAME_SCREEN::IDLE_TIMER)->remaining = 2.0f;
    Timer(QUESTION_POPUP, slot::QUESTION_POPUP::AI_BUZZ_TIMER)->remaining = 0.0f;
    EXPECT_TRUE(PauseGame(nullptr, nullptr));
    EXPECT_EQ(GAME.popup_may_close, 0);
    EXPECT_TRUE(Traced("timers:pause"));
    EXPECT_EQ(Timer(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER)->remaining, -3.0f);
    EXPECT_EQ(Timer(GAME_SCREEN, slot::GAME_SCREEN::IDLE_TIMER)->remaining, -2.0f);
    EXPECT_EQ(marker->body->mode, 0u);
    EXPECT_TRUE(g_timer->Paused());
    GAMEPLAY.trace.clear();
    ResumeGame(nullptr, nullptr);
    EXPECT_FALSE(Traced("close"));
    EXPECT_FALSE(Traced("timers:resume"));
    EXPECT_EQ(Timer(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER)->remaining, -3.0f);
    EXPECT_EQ(marker->body->mode, 0u);
    // A popup holds the board: the game resumes, the board stays paused.
    GAMEPLAY.board_held = 1;
    EnableClosePause(nullptr, nullptr);
    ResumeGame(nullptr, nullptr);
    EXPECT_TRUE(Traced("close"));
    EXPECT_TRUE(Traced("timers:resume"));
    EXPECT_FALSE(Traced("board:resume"));
    EXPECT_EQ(Timer(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER)->remaining, 3.0f);
    EXPECT_EQ(Timer(GAME_SCREEN, slot::GAME_SCREEN::IDLE_TIMER)->remaining, 2.0f);
    EXPECT_EQ(Timer(QUESTION_POPUP, slot::QUESTION_POPUP::AI_BUZZ_TIMER)->remaining, 0.0f)
        << "a stopped timer stays stopped";
    EXPECT_EQ(marker->body->mode, 1u);
    EXPECT_FALSE(g_timer->Paused());
    // A second press while it closes does not close the window under it.
    GAMEPLAY.trace.clear();
    ResumeGame(nullptr, nullptr);
    EXPECT_FALSE(Traced("close"));
    delete marker->body;
    marker->body = nullptr;
    GAMEPLAY.answer_window = -1;
    GAMEPLAY.board_held = 0;
    Timer(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER)->remaining = 0.0f;
    Timer(GAME_SCREEN, slot::GAME_SCREEN::IDLE_TIMER)->remaining = 0.0f;
}

TEST_F(GameTriggersTest, LeavingThePausedGameEndsItsSounds)
{
    ASSERT_NE(g_timer, nullptr);
    // No mixer: the sound gets no voice, and no audio device is opened.
    ReleaseSoundEngine();
    Seat("H--", GAME_MODE_SINGLE, 1);
    source_sound def;
    def.kind = SOUND_KIND_SOUND;
    def.load_failed = true;
    sound* s = AUDIO.PlaySoundA(&def, 1.0f, 1);
    ASSERT_NE(s, nullptr);
    Timer(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER)->remaining = 3.0f;
    PauseGame(nullptr, nullptr);
    AUDIO.RefreshBuffers();
    ASSERT_EQ(AUDIO.GetLiveSounds().size(), 1u) << "a paused sound waits for its resume";
    GAMEPLAY.trace.clear();
    EXPECT_TRUE(GoToMainMenu(nullptr, nullptr));
    // Leaving stops the game's timers instead of resuming them: nothing fires behind the menu.
    EXPECT_TRUE(Traced("timers:stop"));
    EXPECT_FALSE(Traced("timers:resume"));
    EXPECT_EQ(Timer(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER)->remaining, 0.0f);
    EXPECT_FALSE(g_timer->Paused());
    EXPECT_EQ(GAMEPLAY.state, GS_TO_MAIN_MENU);
    // Nothing resumes a sound of the game left behind, so it is ended and its voice given back.
    AUDIO.RefreshBuffers();
    EXPECT_TRUE(AUDIO.GetLiveSounds().empty());
    Timer(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER)->remaining = 0.0f;
    RearmSoundEngine();
}

TEST_F(GameTriggersTest, TheAvatarsReactThroughTheRunningGame)
{
    // Each trigger and the reaction it asks the running game for (the reaction's own trace entry).
    struct
    {
        bool (*trigger)(void*, const char*);
        int mode, value;
        const char* reaction;
    } cases[] = {
        {InitGameScreen, GAME_MODE_GROUP, 0, "anim:idle_now"},
        {CloseCategoryScroll, GAME_MODE_GROUP, 0, "anim:category_reveal"},
        {HideSkipCategoryScroll, GAME_MODE_GROUP, 0, "anim:category_reveal"},
        {InitQuestionTimeOut, GAME_MODE_GROUP, 400, "anim:timeout"},
        {Reactions, GAME_MODE_GROUP, 400, "anim:wrong_common"},
        {Reactions, GAME_MODE_GROUP, 2000, "anim:wrong_special"},
        {InitGoodAnswer, GAME_MODE_GROUP, 400, "anim:right_common"},
        {InitGoodAnswer, GAME_MODE_GROUP, 1000, "anim:right_special"},
        {InitEndRound, GAME_MODE_SINGLE, 0, "anim:round_won"},
        {InitEndRound, GAME_MODE_GROUP, 0, nullptr},
    };
    for (auto& c : cases)
    {
        Seat(c.mode == GAME_MODE_SINGLE ? "H--" : "HHH", c.mode, 1);
        P(0)->wager = c.value;
        GAMEPLAY.reactions_played = 0;
        GAMEPLAY.trace.clear();
        c.trigger(nullptr, nullptr);
        if (c.reaction)
            EXPECT_EQ(TraceCount(c.reaction), 1) << c.reaction;
        else
            EXPECT_EQ(TraceCount("anim:round_won"), 0) << "only a single player's round end";
    }
    // The idle timer's tick runs the idle choreography (its draws) and starts the timer again.
    Seat("HHH", GAME_MODE_GROUP, 1);
    Timer(GAME_SCREEN, slot::GAME_SCREEN::IDLE_TIMER)->remaining = 0.0f;
    srand(7);
    EXPECT_TRUE(OnTimerPlayIdleAnims(nullptr, nullptr));
    const int after_tick = rand();
    srand(7);
    GAMEPLAY.PlayIdleAnimations();
    EXPECT_EQ(rand(), after_tick);
    srand(7);
    EXPECT_NE(rand(), after_tick);
    EXPECT_GT(Timer(GAME_SCREEN, slot::GAME_SCREEN::IDLE_TIMER)->remaining, 0.0f);
    Timer(GAME_SCREEN, slot::GAME_SCREEN::IDLE_TIMER)->remaining = 0.0f;
}

TEST_F(GameTriggersTest, TheFinalRoundBeginsWithTheGameScreenTimersStopped)
{
    Seat("HHC", GAME_MODE_MIXED, 2);
    Money(0, 900);
    GAMEPLAY.wrap_up_kind = 0;
    GAMEPLAY.human_among_leaders = 1;
    Timer(GAME_SCREEN, slot::GAME_SCREEN::AI_PICK_TIMER)->remaining = 2.0f;
    ShowNextPlayer(nullptr, nullptr);
    EXPECT_EQ(Timer(GAME_SCREEN, slot::GAME_SCREEN::AI_PICK_TIMER)->remaining, 0.0f);
    EXPECT_EQ(GAMEPLAY.current_seat, -1);
}

TEST_F(GameTriggersTest, TestWindowAnimationIndexStaysInTheTable)
{
    OnPressPrev(nullptr, nullptr);
    EXPECT_EQ(TestAnimationIndex, 0);
    for (int i = 0; i < 20; ++i)
        OnPressNext(nullptr, nullptr);
    EXPECT_EQ(TestAnimationIndex, 14);
    EXPECT_EQ(Text(TEST_ANIMATION_WND, slot::TEST_ANIMATION_WND::INDEX), "14");
}

TEST_F(GameTriggersTest, AFalseResultStopsTheBoundList)
{
    // As the description binds them: a joystick press of another seat stops the rest of the list,
    // and the pass button's PassQuestion keeps later triggers from running.
    struct
    {
        const char* list;
        bool result;
        bool opened;
    } cases[] = {
        {"PickScreenJoystick(2);EnablePlayersAnswers()", false, false},
        {"PickScreenJoystick(0);EnablePlayersAnswers()", true, true},
        {"PassQuestion();EnablePlayersAnswers()", false, false},
        {"EnableClosePause();EnablePlayersAnswers()", true, true},
    };
    for (auto& c : cases)
    {
        Seat("HHH", GAME_MODE_GROUP, 1);
        GAMEPLAY.current_seat = 0;
        GAMEPLAY.answers_open = false;
        std::unique_ptr<gui_trigger> t(GUI.CreateTrigger(c.list));
        ASSERT_EQ(t->Count(), 2u) << c.list;
        EXPECT_EQ(t->Execute(nullptr), c.result) << c.list;
        EXPECT_EQ(GAMEPLAY.answers_open, c.opened) << c.list;
    }
}

TEST_F(GameTriggersTest, EmptyTrophyPlaceOnlySwapsTheDetails)
{
    Seat("H--", GAME_MODE_SINGLE, 3);
    GAMEPLAY.wrap_up_player = P(0);
    control* place = (control*)WRAP_UP_SCREEN[slot::WRAP_UP_SCREEN::WON_TROPHY];
    delete[] place->texture;
    place->texture = nullptr;
    ShowSlot(TROPHY_DETAILS, slot::TROPHY_DETAILS::PANEL, true);
    ShowSlot(TROPHY_DETAILS, slot::TROPHY_DETAILS::NO_TROPHY, false);
    ShowSlot(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::TROPHY_PANEL, false);
    // The details group hangs under the hidden [26], so its controls inherit the hidden flag: what
    // an empty place changes is their own flags.
    for (const char* n : {"0", "4", "-1"})
    {
        EXPECT_TRUE(SelectTrophyWrapUp(nullptr, n));
        EXPECT_TRUE(OwnHidden(TROPHY_DETAILS, slot::TROPHY_DETAILS::PANEL)) << n;
        EXPECT_FALSE(OwnHidden(TROPHY_DETAILS, slot::TROPHY_DETAILS::NO_TROPHY)) << n;
        EXPECT_TRUE(Hidden(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::TROPHY_PANEL)) << n;
    }
}

TEST_F(GameTriggersTest, EndOfGameTexts)
{
    Seat("HH-", GAME_MODE_GROUP, 4);
    Money(1, 12500);
    GAMEPLAY.winner = P(1);
    InitEndGameWin(nullptr, nullptr);
    EXPECT_EQ(Text(END_GAME_WIN_POPUP, slot::END_GAME_WIN_POPUP::WIN_TEXT), "B, you have won $12,500.");
    EXPECT_EQ(GAMEPLAY.state, GS_END_GAME_WIN);
    InitEndGameLost(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.state, GS_END_GAME_LOST);
    GAMEPLAY.advance_popup_seat = 2;
    InitAdvanceToFinalQuandrixPopup(nullptr, nullptr);
    EXPECT_EQ(Text(ADVANCE_TO_FINAL_QUANDRIX_POPUP, slot::ADVANCE_TO_FINAL_QUANDRIX_POPUP::MESSAGE),
              "B did not advance to FINAL QUANDRIX.");
    // Only a seat field of 1 to 3 naming an occupied seat names anyone.
    for (int field : {0, 3, 4, -1})
    {
        GAMEPLAY.advance_popup_seat = field;
        InitAdvanceToFinalQuandrixPopup(nullptr, nullptr);
        EXPECT_EQ(Text(ADVANCE_TO_FINAL_QUANDRIX_POPUP, slot::ADVANCE_TO_FINAL_QUANDRIX_POPUP::MESSAGE), "")
            << field;
    }
}

// ---- The running game's rules over the real windows ----

TEST_F(GameTriggersTest, HoverDetailKeepsItsOwnCopyOfTheCategory)
{
    // The board's category text is replaced when the next round fills the board; the detail must not
    // be left pointing at the freed text (a sanitizer build reports the read otherwise).
    SetSlotText(BOARD_TEXTS, slot::BOARD_TEXTS::CATEGORY, "ALPHA");
    OnHoverBoard(nullptr, nullptr);
    ctrl_text* name = SlotText(BOARD_TEXTS, slot::BOARD_TEXTS::CATEGORY);
    ctrl_text* detail = SlotText(BOARD_SCREENS_DETAILS, slot::BOARD_SCREENS_DETAILS::CATEGORY);
    ASSERT_TRUE(name && detail);
    EXPECT_NE(detail->text_value, name->text_value);
    EXPECT_TRUE(detail->owns_text);
    GAMEPLAY.ResetBoardQuestions();
    EXPECT_EQ(Text(BOARD_SCREENS_DETAILS, slot::BOARD_SCREENS_DETAILS::CATEGORY), "ALPHA");
    // Hovering again takes the new round's name, and the old copy is freed by its owner.
    SetSlotText(BOARD_TEXTS, slot::BOARD_TEXTS::CATEGORY, "BETA");
    OnHoverBoard(nullptr, nullptr);
    EXPECT_EQ(Text(BOARD_SCREENS_DETAILS, slot::BOARD_SCREENS_DETAILS::CATEGORY), "BETA");
}

TEST_F(GameTriggersTest, OneBuzzEntry)
{
    struct Case
    {
        const char* name;
        int mode;
        const char* seats;
        int seat;
        bool latch, open;
        int state;         // the pressing seat's player state
        bool answer;       // the answer window opens for it
        bool locked_after; // the seat is locked out (an early press)
    };
    const Case cases[] = {
        {"accepted", GAME_MODE_GROUP, "HHH", 1, false, true, PLAYER_STATE_MAY_BUZZ, true, false},
        {"latch set", GAME_MODE_GROUP, "HHH", 1, true, true, PLAYER_STATE_MAY_BUZZ, false, false},
        {"latch set early", GAME_MODE_GROUP, "HHH", 1, true, false, PLAYER_STATE_MAY_BUZZ, false, false},
        {"early press", GAME_MODE_GROUP, "HHH", 2, false, false, PLAYER_STATE_MAY_BUZZ, false, true},
        {"locked seat", GAME_MODE_GROUP, "HHH", 1, false, true, PLAYER_STATE_LOCKED, false, true},
        {"answered seat", GAME_MODE_GROUP, "HHH", 1, false, true, PLAYER_STATE_ANSWERED, false, false},
        {"empty seat", GAME_MODE_GROUP, "H-H", 1, false, true, PLAYER_STATE_MAY_BUZZ, false, false},
        {"computer seat", GAME_MODE_MIXED, "HCC", 1, false, true, PLAYER_STATE_MAY_BUZZ, false, false},
        {"no game", 0, "HHH", 0, false, true, PLAYER_STATE_MAY_BUZZ, false, false},
        {"seat 3", GAME_MODE_GROUP, "HHH", 3, false, true, PLAYER_STATE_MAY_BUZZ, false, false},
    };
    for (const Case& c : cases)
    {
        Seat(c.seats, c.mode, 1);
        GAMEPLAY.current_seat = 0;
        GAMEPLAY.buzz_latch = c.latch;
        GAMEPLAY.answers_open = c.open;
        if (c.seat < 3 && P(c.seat)) P(c.seat)->player_state = c.state;
        for (void** w : {QUESTION_POPUP, QUESTION_POPUP_STATIC})
        {
            Timer(w, slot::QUESTION_POPUP::QUESTION_TIMER)->remaining = 6.0f;
            for (unsigned i = 0; i < 3; ++i)
                Timer(w, slot::QUESTION_POPUP::LOCKOUT_TIMER + i)->remaining = 0.25f;
        }
        GAMEPLAY.trace.clear();
        const std::string n = std::to_string(c.seat);
        OnGetPlayerAnswer(nullptr, n.c_str());
        EXPECT_EQ(Traced("replace:ANSWER_POPUP"), c.answer) << c.name;
        EXPECT_EQ(GAMEPLAY.buzz_latch, c.answer || c.latch) << c.name;
        const float question = Timer(QUESTION_POPUP, slot::QUESTION_POPUP::QUESTION_TIMER)->remaining;
        EXPECT_EQ(question, c.answer ? 0.0f : 6.0f) << c.name << ": only an accepted buzz stops the question";
        EXPECT_EQ(GAMEPLAY.current_seat, c.answer ? c.seat : 0) << c.name;
        if (c.seat < 3 && P(c.seat))
        {
            EXPECT_EQ(P(c.seat)->player_state == PLAYER_STATE_LOCKED, c.locked_after) << c.name;
        }
        const bool early = c.name == std::string("early press");
        for (unsigned i = 0; i < 3; ++i)
        {
            // An early press restarts only its own seat's lock-out timers from their full time.
            ctrl_timer* t = Timer(QUESTION_POPUP, slot::QUESTION_POPUP::LOCKOUT_TIMER + i);
            ctrl_timer* ts = Timer(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP::LOCKOUT_TIMER + i);
            const bool restarted = early && (int)i == c.seat;
            const float expected = restarted ? t->start_value : c.answer ? -0.25f : 0.25f;
            EXPECT_EQ(t->remaining, expected) << c.name << " " << i;
            EXPECT_EQ(ts->remaining, restarted ? ts->start_value : c.answer ? -0.25f : 0.25f) << c.name;
        }
    }
    // The respond buttons go through the same entry (seat 0).
    Seat("H--", GAME_MODE_SINGLE, 1);
    GAMEPLAY.buzz_latch = true;
    GAMEPLAY.trace.clear();
    OnPressRespond(nullptr, nullptr);
    OnPressTieBreakRespond(nullptr, nullptr);
    EXPECT_FALSE(Traced("replace:ANSWER_POPUP"));
    GAMEPLAY.buzz_latch = false;
    OnPressRespond(nullptr, nullptr);
    EXPECT_TRUE(Traced("replace:ANSWER_POPUP"));
    Seat("HH-", GAME_MODE_GROUP, 4);
    GAMEPLAY.buzz_latch = false;
    GAMEPLAY.answers_open = true;
    GAMEPLAY.trace.clear();
    OnPressTieBreakRespond(nullptr, nullptr);
    EXPECT_TRUE(Traced("replace:TIEBREAK_ANSWER_POPUP"));
    EXPECT_TRUE(GAMEPLAY.buzz_latch);
    // In a tie-break an early press restarts the tie-break window's lock-out timer.
    Seat("HH-", GAME_MODE_GROUP, 4);
    GAMEPLAY.buzz_latch = false;
    GAMEPLAY.answers_open = false;
    Timer(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::LOCKOUT_TIMER + 1)->remaining = 0.1f;
    OnGetPlayerAnswer(nullptr, "1");
    ctrl_timer* tl = Timer(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::LOCKOUT_TIMER + 1);
    EXPECT_EQ(tl->remaining, tl->start_value);
    EXPECT_EQ(P(1)->player_state, PLAYER_STATE_LOCKED);
}

TEST_F(GameTriggersTest, ComputerBuzzTakesTheLatch)
{
    Seat("HCC", GAME_MODE_MIXED, 1);
    GAMEPLAY.buzz_latch = true;
    GAMEPLAY.trace.clear();
    OnAIAnswer(nullptr, "1");
    EXPECT_FALSE(Traced("replace:ANSWER_POPUP"));
    EXPECT_EQ(GAMEPLAY.current_seat, 0);
    GAMEPLAY.buzz_latch = false;
    OnAIAnswer(nullptr, "1");
    EXPECT_TRUE(Traced("replace:ANSWER_POPUP"));
    EXPECT_TRUE(GAMEPLAY.buzz_latch);
    // The other computer's buzz ending a moment later wins nothing.
    GAMEPLAY.trace.clear();
    OnAIAnswer(nullptr, "2");
    EXPECT_FALSE(Traced("replace:ANSWER_POPUP"));
    EXPECT_EQ(GAMEPLAY.current_seat, 1);
    // A human key after the computer's buzz is ignored too.
    GAMEPLAY.answers_open = true;
    OnGetPlayerAnswer(nullptr, "0");
    EXPECT_FALSE(Traced("replace:ANSWER_POPUP"));
    // Only a question window's opening clears the latch.
    InitQuestionStatic(nullptr, nullptr);
    EXPECT_FALSE(GAMEPLAY.buzz_latch);
    EXPECT_FALSE(GAMEPLAY.answers_open) << "answers reopen through EnablePlayersAnswers";
    EnablePlayersAnswers(nullptr, nullptr);
    EXPECT_TRUE(GAMEPLAY.answers_open);
    InitTieBreakQuestion(nullptr, nullptr);
    EXPECT_FALSE(GAMEPLAY.buzz_latch);
    EXPECT_FALSE(GAMEPLAY.answers_open);
}

TEST_F(GameTriggersTest, QuestionWindowsBindEnablePlayersAnswers)
{
    const std::string gui = ReadBuilt("data/gui/gui.xml");
    for (const char* w : {"QUESTION_POPUP", "QUESTION_POPUP_STATIC"})
    {
        const size_t at = gui.find(std::string("<window name=\"") + w + "\"");
        ASSERT_NE(at, std::string::npos) << w;
        const size_t end = gui.find("</window>", at);
        EXPECT_NE(gui.substr(at, end - at).find("\"EnablePlayersAnswers\""), std::string::npos) << w;
    }
}

TEST_F(GameTriggersTest, EachQuestionTimeEndStopsItsOwnComputerTimers)
{
    Seat("HCC", GAME_MODE_MIXED, 1);
    for (void** w : {QUESTION_POPUP, QUESTION_POPUP_STATIC})
        Timer(w, slot::QUESTION_POPUP::AI_BUZZ_TIMER)->remaining = 1.0f;
    Timer(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER)->remaining = 1.0f;
    OnQuestionTimeEnd(nullptr, nullptr);
    EXPECT_EQ(Timer(QUESTION_POPUP, slot::QUESTION_POPUP::AI_BUZZ_TIMER)->remaining, 0.0f);
    EXPECT_EQ(Timer(QUESTION_POPUP_STATIC, slot::QUESTION_POPUP::AI_BUZZ_TIMER)->remaining, 0.0f);
    EXPECT_EQ(Timer(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER)->remaining, 1.0f);
    GAMEPLAY.buzz_latch = false;
    for (void** w : {QUESTION_POPUP, QUESTION_POPUP_STATIC})
        Timer(w, slot::QUESTION_POPUP::AI_BUZZ_TIMER)->remaining = 1.0f;
    OnTieBreakQuestionTimeEnd(nullptr, nullptr);
    EXPECT_EQ(Timer(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::AI_BUZZ_TIMER)->remaining, 0.0f);
    EXPECT_EQ(Timer(QUESTION_POPUP, slot::QUESTION_POPUP::AI_BUZZ_TIMER)->remaining, 1.0f);
    for (void** w : {QUESTION_POPUP, QUESTION_POPUP_STATIC})
        Timer(w, slot::QUESTION_POPUP::AI_BUZZ_TIMER)->remaining = 0.0f;
}

TEST_F(GameTriggersTest, PassingShowsTheResponseFirst)
{
    Seat("H--", GAME_MODE_SINGLE, 1);
    GAMEPLAY.chooser = 0;
    Timer(QUESTION_POPUP, slot::QUESTION_POPUP::QUESTION_TIMER)->remaining = 4.0f;
    GAMEPLAY.trace.clear();
    EXPECT_FALSE(PassQuestion(nullptr, nullptr));
    EXPECT_TRUE(GAMEPLAY.passed);
    EXPECT_TRUE(GAMEPLAY.buzz_latch);
    EXPECT_TRUE(Traced("replace:PASS_QUESTION_POPUP"));
    EXPECT_NE(GAMEPLAY.state, GS_CLUE_DONE) << "only the popup's close ends the clue";
    // A buzz or a time-out after the pass changes nothing.
    OnPressRespond(nullptr, nullptr);
    OnQuestionTimeEnd(nullptr, nullptr);
    EXPECT_FALSE(Traced("replace:ANSWER_POPUP"));
    EXPECT_FALSE(Traced("replace:QUESTION_TIME_OUT_POPUP"));
    InitPassQuestion(nullptr, nullptr);
    Timer(PASS_QUESTION_POPUP, slot::PASS_QUESTION_POPUP::TIMER)->remaining = 2.0f;
    ClosePassQuestion(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.state, GS_CLUE_DONE);
    EXPECT_EQ(Timer(PASS_QUESTION_POPUP, slot::PASS_QUESTION_POPUP::TIMER)->remaining, 0.0f);
    // The popup's timer and its continue control together close it once.
    GAMEPLAY.state = 0;
    ClosePassQuestion(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.state, 0);
}

TEST_F(GameTriggersTest, ResultPopupsCloseOncePerOpening)
{
    struct Case
    {
        const char* name;
        bool (*init)(void*, const char*);
        bool (*close)(void*, const char*);
        const char* param;
        void** record;
        unsigned timer;
    };
    const Case cases[] = {
        {"good", InitGoodAnswer, GoNext, "GOOD", GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::TIMER},
        {"bad", InitBadAnswer, GoNext, "BAD", BAD_ANSWER_POPUP, slot::BAD_ANSWER_POPUP::TIMER},
        {"question time out", InitQuestionTimeOut, CloseQuestionTimeOut, nullptr, QUESTION_TIME_OUT_POPUP,
         slot::QUESTION_TIME_OUT_POPUP::TIMER},
        {"answer time out", InitAnswerTimeOut, CloseAnswerTimeOut, nullptr, ANSWER_TIME_OUT_POPUP,
         slot::ANSWER_TIME_OUT_POPUP::TIMER},
        {"wrong", InitWrongAnswerPopup, CloseWrongAnserPopup, nullptr, WRONG_ANSWER_POPUP,
         slot::WRONG_ANSWER_POPUP::TIMER},
    };
    for (const Case& c : cases)
    {
        Seat("H--", GAME_MODE_SINGLE, 1);
        c.init(nullptr, nullptr);
        Timer(c.record, c.timer)->remaining = 1.5f;
        GAMEPLAY.state = 0;
        GAMEPLAY.trace.clear();
        c.close(nullptr, c.param);
        EXPECT_EQ(Timer(c.record, c.timer)->remaining, 0.0f) << c.name << ": the close stops its own timer";
        const size_t after_first = GAMEPLAY.trace.size();
        const int state = GAMEPLAY.state;
        c.close(nullptr, c.param);
        EXPECT_EQ(GAMEPLAY.trace.size(), after_first) << c.name << ": a second close does nothing";
        EXPECT_EQ(GAMEPLAY.state, state) << c.name;
        // The next opening is closed again.
        c.init(nullptr, nullptr);
        GAMEPLAY.trace.clear();
        c.close(nullptr, c.param);
        EXPECT_FALSE(GAMEPLAY.trace.empty()) << c.name;
    }
}

TEST_F(GameTriggersTest, AnswerTimersByResponder)
{
    struct Case
    {
        const char* seats;
        int mode;
        int seat;
        bool computer;
    };
    for (Case c : {Case{"H--", GAME_MODE_SINGLE, 0, false}, Case{"HCC", GAME_MODE_MIXED, 1, true},
                   Case{"HCC", GAME_MODE_MIXED, 0, false}})
    {
        Seat(c.seats, c.mode, 1);
        if (c.computer) GAMEPLAY.InitAI(P(c.seat));
        GAMEPLAY.current_seat = c.seat;
        Timer(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER)->remaining = 0.0f;
        Timer(ANSWER_POPUP, slot::ANSWER_POPUP::AI_ANSWER_TIMER)->remaining = 0.0f;
        InitAnswer(nullptr, nullptr);
        ctrl_timer* player = Timer(ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER);
        ctrl_timer* computer = Timer(ANSWER_POPUP, slot::ANSWER_POPUP::AI_ANSWER_TIMER);
        if (c.computer)
        {
            // The computer's own answer time (0.8 to 1.2 of its base response time), not a fixed delay.
            const float base = P(c.seat)->ai->base_response_time;
            EXPECT_EQ(player->remaining, 0.0f);
            EXPECT_GE(computer->remaining, 0.8f * base - 0.01f);
            EXPECT_LE(computer->remaining, 1.2f * base + 0.01f);
        }
        else
        {
            EXPECT_EQ(computer->remaining, 0.0f);
            EXPECT_EQ(player->remaining, c.mode == GAME_MODE_SINGLE ? 10.0f : 10.0f);
        }
        // A response stops the window's timers and counts once.
        OnShowResult(nullptr, "1");
        EXPECT_EQ(player->remaining, 0.0f);
        EXPECT_EQ(computer->remaining, 0.0f);
        const float responses = P(c.seat)->GetTempParameter(TEMP_RESPONSES);
        AnswerTimeOut(nullptr, nullptr);
        ResponseSelect(nullptr, nullptr);
        OnAIGetAnswer(nullptr, nullptr);
        EXPECT_EQ(P(c.seat)->GetTempParameter(TEMP_RESPONSES), responses);
    }
    // The tie-break answer window: the player's [21] for a human, [32] for a computer; disabling the
    // controls pauses only the player's timer.
    Seat("HC-", GAME_MODE_MIXED, 4);
    GAMEPLAY.InitAI(P(1));
    GAMEPLAY.current_seat = 1;
    InitTieBreakAnswer(nullptr, nullptr);
    EXPECT_EQ(Timer(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::ANSWER_TIMER)->remaining, 0.0f);
    EXPECT_GT(Timer(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::SECOND_TIMER)->remaining, 0.0f);
    GAMEPLAY.current_seat = 0;
    InitTieBreakAnswer(nullptr, nullptr);
    EXPECT_GT(Timer(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::ANSWER_TIMER)->remaining, 0.0f);
    EXPECT_EQ(Timer(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::SECOND_TIMER)->remaining, 0.0f);
    GAMEPLAY.DisableTieBreakAnswerControls(true);
    EXPECT_LT(Timer(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::ANSWER_TIMER)->remaining, 0.0f);
    GAMEPLAY.DisableTieBreakAnswerControls(false);
    // The every-seat tie-break's answer counts once and stops both timers.
    Timer(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::ANSWER_TIMER)->remaining = 3.0f;
    GAMEPLAY.trace.clear();
    GetTieBreakAnswer(nullptr, "2");
    EXPECT_EQ(P(0)->chosen_slot, 2);
    EXPECT_EQ(Timer(TIEBREAK_ANSWER_POPUP, slot::TIEBREAK_ANSWER_POPUP::ANSWER_TIMER)->remaining, 0.0f);
    GetTieBreakAnswer(nullptr, "3");
    EXPECT_EQ(P(0)->chosen_slot, 2);
    for (unsigned n : {slot::TIEBREAK_ANSWER_POPUP::ANSWER_TIMER, slot::TIEBREAK_ANSWER_POPUP::SECOND_TIMER})
        Timer(TIEBREAK_ANSWER_POPUP, n)->remaining = 0.0f;
}

TEST_F(GameTriggersTest, TypedWagersAreReadWithBounds)
{
    struct Case
    {
        void** window;
        const char* typed;
        bool ok;
        const char* key; // the error's reason when refused
    };
    const Case cases[] = {
        {FINAL_QUANDRIX_POPUP, "$-500", false, "LESS_THAN"},
        {FINAL_QUANDRIX_POPUP, "$5a", false, "LESS_THAN"},
        {FINAL_QUANDRIX_POPUP, "$ 5", false, "LESS_THAN"},
        {FINAL_QUANDRIX_POPUP, "$99999999999999999999", false, "MORE_THAN"},
        {FINAL_QUANDRIX_POPUP, "$2147483648", false, "MORE_THAN"},
        {FINAL_QUANDRIX_POPUP, "$800", true, ""},
        {FINAL_QUANDRIX_POPUP, "$0", true, ""},
        {ZARUZ_UDIDIZA_POPUP, "$-5", false, "LESS_THAN"},
        {ZARUZ_UDIDIZA_POPUP, "$99999999999", false, "MORE_THAN"},
        {ZARUZ_UDIDIZA_POPUP, "$4", false, "LESS_THAN"},
        {ZARUZ_UDIDIZA_POPUP, "$5", true, ""},
        {ZARUZ_UDIDIZA_POPUP, "$1000", true, ""},
        {ZARUZ_UDIDIZA_POPUP, "$1001", false, "MORE_THAN"},
    };
    for (const Case& c : cases)
    {
        Seat("HHH", GAME_MODE_GROUP, c.window == FINAL_QUANDRIX_POPUP ? 3 : 1);
        Money(0, 800);
        P(0)->wager = 77;
        Type(c.window, c.typed);
        const bool ok = c.window == FINAL_QUANDRIX_POPUP ? VerifyFinalQuandrixWager() : VerifyPlayerWager();
        EXPECT_EQ(ok, c.ok) << c.typed;
        if (!c.ok)
        {
            EXPECT_EQ(P(0)->wager, 77) << c.typed;
            ctrl_text* t = SlotText(ZARUZUDIDIZA_ERROR, slot::ZARUZUDIDIZA_ERROR::REASON);
            ASSERT_TRUE(t && t->text_value);
            EXPECT_STREQ(t->text_value->name, c.key) << c.typed;
        }
    }
}

TEST_F(GameTriggersTest, WagerTriggersCheckFirst)
{
    struct Case
    {
        void** window;
        bool (*accept)(void*, const char*);
        bool (*submit)(void*, const char*);
        const char* typed;
        bool ok;
    };
    const Case cases[] = {
        {ZARUZ_UDIDIZA_POPUP, AcceptPlayerValue, OnSubmitZaruzUdidiza, "$500", true},
        {ZARUZ_UDIDIZA_POPUP, AcceptPlayerValue, OnSubmitZaruzUdidiza, "$3", false},
        {FINAL_QUANDRIX_POPUP, AcceptFinalMoney, OnSubmitFinalQuandrix, "$500", true},
        {FINAL_QUANDRIX_POPUP, AcceptFinalMoney, OnSubmitFinalQuandrix, "$-500", false},
    };
    for (const Case& c : cases)
    {
        const bool zu = c.window == ZARUZ_UDIDIZA_POPUP;
        Seat("H--", GAME_MODE_SINGLE, zu ? 1 : 3);
        Money(0, 800);
        ShowSlot(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::PANEL, true);
        Type(c.window, c.typed);
        GAMEPLAY.trace.clear();
        EXPECT_EQ(c.accept(nullptr, nullptr), c.ok) << c.typed;
        EXPECT_EQ(Traced("open:ZARUZUDIDIZA_ERROR"), !c.ok) << c.typed;
        GAMEPLAY.trace.clear();
        GAMEPLAY.state = 0;
        EXPECT_EQ(c.submit(nullptr, nullptr), c.ok) << c.typed;
        EXPECT_EQ(Traced("open:ZARUZUDIDIZA_ERROR"), !c.ok) << c.typed;
        if (zu)
        {
            // The window changes only after a valid wager.
            EXPECT_EQ(Hidden(ZARUZ_UDIDIZA_POPUP, slot::ZARUZ_UDIDIZA_POPUP::PANEL), c.ok) << c.typed;
        }
        if (!c.ok)
        {
            EXPECT_EQ(GAMEPLAY.state, 0) << c.typed;
        }
    }
}

TEST_F(GameTriggersTest, FinalAnswerTimeEndsWithNoResponse)
{
    Seat("H--", GAME_MODE_SINGLE, 3);
    InitFinalQuandrixAnswer(nullptr, nullptr);
    Timer(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::ANSWER_TIMER)->remaining = 5.0f;
    GetFinalQuandrixAnswer(nullptr, "-1");
    EXPECT_EQ(P(0)->chosen_slot, -1);
    EXPECT_EQ(GAMEPLAY.response_given, 1);
    EXPECT_EQ(Timer(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::ANSWER_TIMER)->remaining,
              0.0f);
    // A key after the time is up is not a second response, and the other way round.
    ResponseSelectFinal(nullptr, "2");
    EXPECT_EQ(P(0)->chosen_slot, -1);
    InitFinalQuandrixAnswer(nullptr, nullptr);
    Timer(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::ANSWER_TIMER)->remaining = 5.0f;
    ResponseSelectFinal(nullptr, "2");
    EXPECT_EQ(P(0)->chosen_slot, 2);
    EXPECT_EQ(Timer(FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::ANSWER_TIMER)->remaining,
              0.0f);
    GetFinalQuandrixAnswer(nullptr, "-1");
    EXPECT_EQ(P(0)->chosen_slot, 2);
}

TEST_F(GameTriggersTest, CloseFinalQuandriShowsTheBoardAgain)
{
    ShowSlot(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::PANEL, true);
    ShowSlot(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY, false);
    CloseFinalQuandri(nullptr, nullptr);
    EXPECT_TRUE(Hidden(FINAL_QUANDRIX_POPUP, slot::FINAL_QUANDRIX_POPUP::PANEL));
    EXPECT_FALSE(Hidden(GAME_SCREEN, slot::GAME_SCREEN::BOARD_OVERLAY));
}

TEST_F(GameTriggersTest, EndOfTheFinalByLeaders)
{
    struct Case
    {
        const char* seats;
        float m0, m1, m2;
        const char* next;
        bool closed_first; // the wrap-up leaves the stack first
    };
    const Case cases[] = {
        {"HCC", 900, 300, 200, "open:END_GAME_WIN_POPUP", false},
        {"HCC", 300, 900, 200, "open:END_GAME_LOST_POPUP", false},
        {"HHC", 300, 900, 200, "open:END_GAME_WIN_POPUP", false},
        {"HCC", -100, -300, -200, "open:END_GAME_LOST_POPUP", false},
        {"HHC", 900, 900, 200, "open:TIEBREAK_MSG_POPUP", true},
    };
    for (const Case& c : cases)
    {
        Seat(c.seats, GAME_MODE_MIXED, 3);
        Money(0, c.m0);
        Money(1, c.m1);
        Money(2, c.m2);
        GAMEPLAY.wrap_up_kind = 1;
        GAMEPLAY.human_among_leaders = 1;
        GAMEPLAY.wrap_up_list.DeleteAll();
        GAMEPLAY.wrap_up_page = 0;
        GAMEPLAY.trace.clear();
        ShowNextPlayer(nullptr, nullptr);
        ASSERT_FALSE(GAMEPLAY.trace.empty()) << c.next;
        EXPECT_TRUE(Traced(c.next)) << c.m0 << " " << c.m1;
        EXPECT_EQ(Traced("close"), c.closed_first) << c.next;
    }
}

TEST_F(GameTriggersTest, WrapUpPagesReplaceEachOther)
{
    Seat("HHH", GAME_MODE_GROUP, 3);
    GAMEPLAY.wrap_up_list.DeleteAll();
    GAMEPLAY.wrap_up_list.New(P(0));
    GAMEPLAY.wrap_up_list.New(P(1));
    GAMEPLAY.wrap_up_page = 1;
    GAMEPLAY.trace.clear();
    ShowNextPlayer(nullptr, nullptr);
    EXPECT_TRUE(Traced("replace:WRAP_UP_SCREEN"));
    EXPECT_FALSE(Traced("open:WRAP_UP_SCREEN"));
    // The every-seat tie-break's leaver: the wrap-up closes and another clue follows.
    Seat("HHH", GAME_MODE_GROUP, 4);
    GAMEPLAY.wrap_up_list.DeleteAll();
    GAMEPLAY.wrap_up_page = 0;
    GAMEPLAY.wrap_up_kind = 3;
    GAMEPLAY.tiebreak_everyone = true;
    GAMEPLAY.current_seat = 2;
    GAMEPLAY.trace.clear();
    ShowNextPlayer(nullptr, nullptr);
    EXPECT_EQ(GAMEPLAY.seats[2], nullptr);
    EXPECT_TRUE(Traced("close"));
    EXPECT_TRUE(Traced("open:TIEBREAK_MSG_POPUP"));
    // The buzz tie-break's leaver: the clue goes on for the others.
    Seat("HHH", GAME_MODE_GROUP, 4);
    GAMEPLAY.tiebreak_everyone = false;
    GAMEPLAY.current_seat = 1;
    GAMEPLAY.trace.clear();
    ShowNextPlayer(nullptr, nullptr);
    EXPECT_TRUE(Traced("replace:TIEBREAK_QUESTION_POPUP"));
}

TEST_F(GameTriggersTest, TrophyDetailsShowThePanelForATrophy)
{
    // Empty place: the alternative shows, the panel hides.
    Seat("H--", GAME_MODE_SINGLE, 3);
    GAMEPLAY.wrap_up_player = P(0);
    SelectTrophyWrapUp(nullptr, "0");
    EXPECT_TRUE(OwnHidden(TROPHY_DETAILS, slot::TROPHY_DETAILS::PANEL));
    EXPECT_FALSE(OwnHidden(TROPHY_DETAILS, slot::TROPHY_DETAILS::NO_TROPHY));
}

TEST_F(GameTriggersTest, WonTrophyOnTheWrapUpShowsItsDetails)
{
    // The details group hangs under the wrap-up's [26]: hidden with it, shown for a won trophy.
    Seat("H--", GAME_MODE_SINGLE, 3);
    TiXmlDocument table;
    table.Parse("<trophy_group><trophy value=\"1\" tex_id=\"TEX_TROPHY_0\"/></trophy_group>");
    GAME.trophies.LoadDocument(&table);
    ASSERT_NE(GAME.trophies.GetTrophy(0), nullptr);
    tPlayerTrophy won;
    won.id = 0;
    P(0)->trophies_this_game.New(&won);
    GAMEPLAY.wrap_up_list.New(P(0));
    InitWrapUpScreen(nullptr, nullptr);
    EXPECT_TRUE(Hidden(TROPHY_DETAILS, slot::TROPHY_DETAILS::NAME)) << "the details show before any trophy";
    SelectTrophyWrapUp(nullptr, "0");
    EXPECT_FALSE(Hidden(WRAP_UP_SCREEN, slot::WRAP_UP_SCREEN::TROPHY_PANEL));
    for (unsigned n :
         {slot::TROPHY_DETAILS::PANEL, slot::TROPHY_DETAILS::NAME, slot::TROPHY_DETAILS::DESCRIPTION})
        EXPECT_FALSE(Hidden(TROPHY_DETAILS, n)) << n;
    EXPECT_TRUE(Hidden(TROPHY_DETAILS, slot::TROPHY_DETAILS::NO_TROPHY));
    SetTrohyIdleWrapUp(nullptr, nullptr);
    EXPECT_TRUE(Hidden(TROPHY_DETAILS, slot::TROPHY_DETAILS::NAME));
    P(0)->trophies_this_game.DeleteAll();
    GAME.trophies.Release();
}

TEST_F(GameTriggersTest, PauseResumesExactlyWhatItPaused)
{
    Seat("HHH", GAME_MODE_GROUP, 1);
    struct Case
    {
        void** record;
        unsigned n;
        float before; // remaining before the pause (negative: paused by the game, 0 stopped)
    };
    const Case cases[] = {
        {QUESTION_POPUP, slot::QUESTION_POPUP::QUESTION_TIMER, 5.0f},
        {QUESTION_POPUP, slot::QUESTION_POPUP::AI_BUZZ_TIMER, -2.0f}, // the buzz paused it
        {QUESTION_POPUP, slot::QUESTION_POPUP::SECOND_TIMER, 0.0f},
        {ANSWER_POPUP, slot::ANSWER_POPUP::ANSWER_TIMER, 7.5f},
        {ANSWER_POPUP, slot::ANSWER_POPUP::AI_ANSWER_TIMER, -1.0f},
        {GOOD_ANSWER_POPUP, slot::GOOD_ANSWER_POPUP::TIMER, 2.0f},
        {TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::LOCKOUT_TIMER, -0.5f},
        {FINAL_QUANDRIX_ANSWER_POPUP, slot::FINAL_QUANDRIX_ANSWER_POPUP::ANSWER_TIMER, 9.0f},
    };
    for (const Case& c : cases)
        Timer(c.record, c.n)->remaining = c.before;
    GAMEPLAY.PauseAllTimers();
    for (const Case& c : cases)
        EXPECT_EQ(Timer(c.record, c.n)->remaining, c.before > 0 ? -c.before : c.before) << c.n;
    GAMEPLAY.ResumeAllTimers();
    for (const Case& c : cases)
        EXPECT_EQ(Timer(c.record, c.n)->remaining, c.before) << c.n << ": only what the pause paused resumes";
    EXPECT_TRUE(GAMEPLAY.paused_timers.empty());
    for (const Case& c : cases)
        Timer(c.record, c.n)->remaining = 0.0f;
    GAMEPLAY.PauseResumeAvatarClock(false);
}

TEST_F(GameTriggersTest, BackToPauseGameDoesNotOpenTheOpenPopup)
{
    GUI.changes.clear();
    GAMEPLAY.trace.clear();
    BackToPauseGame(nullptr, nullptr);
    EXPECT_TRUE(Traced("open:PAUSE_GAME_POPUP"));
    GAMEPLAY.trace.clear();
    // Its opening is queued (or it is on the stack): no second one.
    BackToPauseGame(nullptr, nullptr);
    EXPECT_FALSE(Traced("open:PAUSE_GAME_POPUP"));
    GUI.changes.clear();
}

TEST_F(GameTriggersTest, WrongAnswerLineKeepsTheAmountForLongNames)
{
    Seat("HHH", GAME_MODE_GROUP, 1);
    P(0)->SetName("Bartholomew-Maximilian Featherstonehaugh");
    P(0)->wager = 1200;
    InitWrongAnswerPopup(nullptr, nullptr);
    const std::string line = Text(WRONG_ANSWER_POPUP, slot::WRONG_ANSWER_POPUP::MESSAGE);
    EXPECT_NE(line.find("$1,200."), std::string::npos) << line;
}

// ---- Whole games over the real windows ----

namespace
{
// Plays a running game the way the GUI and its players would: each step takes the window the game
// asked for last, runs that window's opening trigger and the input a player (or the GUI's own timer)
// gives it. The human's answers follow a script; the computers play by themselves.
class WholeGame
{
  public:
    explicit WholeGame(std::function<bool(int)> human_right) : right(std::move(human_right)) {}

    // The last window or screen request of the trace ("" none; "close" when the board is back).
    static std::string Last()
    {
        for (auto it = GAMEPLAY.trace.rbegin(); it != GAMEPLAY.trace.rend(); ++it)
            if (it->rfind("replace:", 0) == 0 || it->rfind("open:", 0) == 0 || it->rfind("screen:", 0) == 0 ||
                *it == "close")
                return *it;
        return "";
    }
    static std::string Name(const std::string& e) { return e.substr(e.find(':') + 1); }

    // The seat whose turn it is at the board picks a clue.
    void Pick()
    {
        tQuandrixPlayer* p = gametrig::SeatPlayer(GAMEPLAY.current_seat);
        if (IsComputerPlayer(p))
        {
            AIPickQuestion(nullptr, nullptr);
            return;
        }
        for (int cell = 0; cell < 30; ++cell)
            if (!GAMEPLAY.VerifyBoardQuestion(cell % 6, cell / 6))
            {
                if (ctrl_board* b = SlotAs<ctrl_board>(GAME_SCREEN, slot::GAME_SCREEN::BOARD))
                {
                    b->cursor_row = cell / 6 + 1;
                    b->cursor_column = cell % 6;
                }
                GAMEPLAY.row = cell / 6;
                GAMEPLAY.column = cell % 6;
                OnSelectBoard(nullptr, nullptr);
                return;
            }
    }

    // One step; false once the game has ended (or nothing moved).
    bool Step()
    {
        const std::string last = Last();
        const std::string w = Name(last);
        GAMEPLAY.trace.clear();
        tQuandrixPlayer* cur = gametrig::SeatPlayer(GAMEPLAY.current_seat);
        if (last == "close" || last == "")
            Pick();
        else if (last == "screen:GAME_SCREEN")
        {
            InitGameScreen(nullptr, nullptr);
            if (GAMEPLAY.round == 1 || GAMEPLAY.round == 2) ++rounds_started;
            InitStartRound(nullptr, nullptr);
            PickMessage(nullptr, nullptr);
        }
        else if (last == "screen:MENU")
            return false;
        else if (w == "HIDDEN_ZARUZ_UDIDIZA_POPUP")
        {
            InitHidden(nullptr, nullptr);
            CloseHidden(nullptr, nullptr);
            GAMEPLAY.SetState(GS_BOARD_FILLED);
        }
        else if (w == "CATEGORY_SCROLL_POPUP")
        {
            InitCategoryScroll(nullptr, nullptr);
            StopAllSounds(nullptr, nullptr);
            CloseCategoryScroll(nullptr, nullptr);
            if (Last() == "") GAMEPLAY.Trace("close");
        }
        else if (w == "QUESTION_POPUP" || w == "QUESTION_POPUP_STATIC")
        {
            if (w == "QUESTION_POPUP")
                InitQuestion(nullptr, nullptr);
            else
                InitQuestionStatic(nullptr, nullptr);
            EnablePlayersAnswers(nullptr, nullptr);
            // The human buzzes first while it may; then the first computer that may.
            int buzz = -1;
            for (int s = 0; s < 3 && buzz < 0; ++s)
                if (gametrig::SeatPlayer(s) && gametrig::SeatPlayer(s)->player_state == PLAYER_STATE_MAY_BUZZ)
                    buzz = s;
            if (buzz < 0)
                OnQuestionTimeEnd(nullptr, nullptr);
            else if (IsComputerPlayer(gametrig::SeatPlayer(buzz)))
                OnAIAnswer(nullptr, std::to_string(buzz).c_str());
            else
                OnGetPlayerAnswer(nullptr, std::to_string(buzz).c_str());
        }
        else if (w == "ANSWER_POPUP")
        {
            InitAnswer(nullptr, nullptr);
            if (IsComputerPlayer(cur))
                OnAIGetAnswer(nullptr, nullptr);
            else
            {
                const int k = human_answers++;
                if (k == timed_out_answer)
                    AnswerTimeOut(nullptr, nullptr);
                else
                {
                    const int slot = right(k) ? GAMEPLAY.right_slot : (GAMEPLAY.right_slot + 1) % 4;
                    OnShowResult(nullptr, std::to_string(slot).c_str());
                }
            }
        }
        else if (w == "GOOD_ANSWER_POPUP")
        {
            ++clues_done;
            InitGoodAnswer(nullptr, nullptr);
            GoNext(nullptr, "GOOD");
        }
        else if (w == "BAD_ANSWER_POPUP")
        {
            ++clues_done;
            InitBadAnswer(nullptr, nullptr);
            GoNext(nullptr, "BAD");
        }
        else if (w == "WRONG_ANSWER_POPUP")
        {
            InitWrongAnswerPopup(nullptr, nullptr);
            CloseWrongAnserPopup(nullptr, nullptr);
        }
        else if (w == "ANSWER_TIME_OUT_POPUP")
        {
            ++timeouts;
            InitAnswerTimeOut(nullptr, nullptr);
            CloseAnswerTimeOut(nullptr, nullptr);
        }
        else if (w == "QUESTION_TIME_OUT_POPUP")
        {
            ++clues_done;
            InitQuestionTimeOut(nullptr, nullptr);
            CloseQuestionTimeOut(nullptr, nullptr);
        }
        else if (w == "ZARUZ_UDIDIZA_ANIMATION")
        {
            ++hidden_wagers;
            OpenZUAnimation(nullptr, nullptr);
            ExitZaruzUdidizaAnimation(nullptr, nullptr);
        }
        else if (w == "ZARUZ_UDIDIZA_POPUP")
        {
            InitZaruzUdidiza(nullptr, nullptr);
            if (IsComputerPlayer(cur))
            {
                AIZaruzUdidizaWager(nullptr, nullptr);
                AIZaruzUdidizaRespond(nullptr, nullptr);
            }
            else
            {
                // A refused wager first: its error window closes back to the entry.
                TypeWager(ZARUZ_UDIDIZA_POPUP, "$3");
                if (!OnSubmitZaruzUdidiza(nullptr, nullptr)) ++refused_wagers;
                TypeWager(ZARUZ_UDIDIZA_POPUP, "$5");
                OnSubmitZaruzUdidiza(nullptr, nullptr);
            }
        }
        else if (w == "ZARUZUDIDIZA_ERROR")
            GAMEPLAY.Trace("close");
        else if (w == "END_ROUND_POPUP")
        {
            InitEndRound(nullptr, nullptr);
            EndRoundOpenEnd(nullptr, nullptr);
            PressContinue(nullptr, nullptr);
        }
        else if (w == "WRAP_UP_SCREEN")
        {
            ++wrap_up_pages;
            InitWrapUpScreen(nullptr, nullptr);
            ShowNextPlayer(nullptr, nullptr);
        }
        else if (w == "CATEGORY_TITLE_POPUP")
        {
            InitCategoryTitle(nullptr, nullptr);
            CloseCategoryTitle(nullptr, nullptr);
        }
        else if (w == "NAMES_POPUP")
        {
            // Its duration ends into the seat's wager window.
            InitNamesPopup(nullptr, nullptr);
            GAMEPLAY.Trace("replace:FINAL_QUANDRIX_POPUP");
        }
        else if (w == "FINAL_QUANDRIX_POPUP")
        {
            InitFinalQuanDrix(nullptr, nullptr);
            TypeWager(FINAL_QUANDRIX_POPUP, "$-500");
            if (!OnSubmitFinalQuandrix(nullptr, nullptr)) ++refused_wagers;
            final_wager = TruncatedMoney(cur) / 2;
            TypeWager(FINAL_QUANDRIX_POPUP, ("$" + std::to_string(final_wager)).c_str());
            OnSubmitFinalQuandrix(nullptr, nullptr);
        }
        else if (w == "FINAL_QUANDRIX_ANSWER_POPUP")
        {
            InitFinalQuandrixAnswer(nullptr, nullptr);
            GetFinalQuandrixAnswer(nullptr, std::to_string(GAMEPLAY.right_slot).c_str());
        }
        else if (w == "FINAL_QUANDRIX_CORRECT")
        {
            InitFinalQuandrixCorrect(nullptr, nullptr);
            ContinueQuanCorrect(nullptr, nullptr);
        }
        else if (w == "FINAL_QUANDRIX_RESULTS")
        {
            ++final_results;
            InitFinalQuandrixResults(nullptr, nullptr);
            for (int i = 0; i < 4 && Last() == ""; ++i)
                ContinueQuanResult(nullptr, nullptr);
        }
        else if (w == "FINAL_QUANDRIX_NO_WINNERS")
        {
            InitFinalQuandrixNoWinners(nullptr, nullptr);
            ContinueQuanNoWinners(nullptr, nullptr);
        }
        else if (w == "TIEBREAK_MSG_POPUP")
        {
            ++tiebreaks;
            InitTieBreakMsg(nullptr, nullptr);
            CloseTieBreakMsg(nullptr, nullptr);
        }
        else if (w == "TIEBREAK_QUESTION_POPUP")
        {
            InitTieBreakQuestion(nullptr, nullptr);
            EnablePlayersAnswers(nullptr, nullptr);
            if (every_seat)
            {
                // The every-seat mechanism: each human's answer window takes its response.
                if (GAMEPLAY.current_seat < 0) GAMEPLAY.current_seat = 0;
                GAMEPLAY.Trace("replace:TIEBREAK_ANSWER_POPUP");
            }
            else
                OnPressTieBreakRespond(nullptr, nullptr);
        }
        else if (w == "TIEBREAK_ANSWER_POPUP")
        {
            InitTieBreakAnswer(nullptr, nullptr);
            const int seat = GAMEPLAY.current_seat;
            const bool r = tiebreak_right(seat);
            const std::string slot = std::to_string(r ? GAMEPLAY.right_slot : (GAMEPLAY.right_slot + 1) % 4);
            if (every_seat)
                GetTieBreakAnswer(nullptr, slot.c_str());
            else
                OnShowResult(nullptr, slot.c_str());
        }
        else if (w == "TIEBREAK_RESULTS")
        {
            InitTieBreakResults(nullptr, nullptr);
            ExitTieBreakResults(nullptr, nullptr);
        }
        else if (w == "END_GAME_WIN_POPUP" || w == "END_GAME_LOST_POPUP")
        {
            end_popup = w;
            if (w == "END_GAME_WIN_POPUP")
                InitEndGameWin(nullptr, nullptr);
            else
                InitEndGameLost(nullptr, nullptr);
            ExitToMenu(nullptr, nullptr);
        }
        else
        {
            unknown = w;
            return false;
        }
        return true;
    }

    static void TypeWager(void** record, const char* s)
    {
        if (ctrl_edit* e = SlotAs<ctrl_edit>(record, slot::ZARUZ_UDIDIZA_POPUP::WAGER_EDIT))
            e->SetValue("%s", s);
    }

    std::function<bool(int)> right;                                      // the human's k-th answer is right
    std::function<bool(int)> tiebreak_right = [](int) { return false; }; // a seat's tie-break answer
    bool every_seat = false;                                             // the tie-break's mechanism
    int timed_out_answer = -1;                                           // the human's answer that times out
    int human_answers = 0, clues_done = 0, timeouts = 0, hidden_wagers = 0, refused_wagers = 0;
    int wrap_up_pages = 0, final_results = 0, tiebreaks = 0, rounds_started = 0, final_wager = 0;
    std::string end_popup, unknown;
};
} // namespace

TEST_F(GameTriggersTest, WholeGameAgainstTwoComputersIsBookedAndSaved)
{
    // Two opponents from the shipped computer-player file, a human with scripted answers, and
    // scripted draws: every run plays the same game.
    std::vector<tQuandrixPlayer*> ai;
    {
        std::ifstream in(std::string(QX_DATA_DIR) + "/Quandrix.ai", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(ParseAIPlayers(bytes.data(), bytes.size(), ai, nullptr));
    }
    ASSERT_GE(ai.size(), 2u);
    GAME.players.DeleteAll(0);
    GAME.players.DeleteAll(1);
    for (tQuandrixPlayer* p : ai)
        GAME.players.AddPlayer(p, 1);
    tQuandrixPlayer* me = new tQuandrixPlayer(0);
    me->SetName("Tess");
    GAME.players.AddPlayer(me, 0);
    GAME.high_scores.Reset();
    qxrandom::Script({}, 20270103u);

    me->ResetTempParameters();
    GAMEPLAY.InitGameModes();
    GAMEPLAY.mode = GAME_MODE_COMPUTER;
    GAMEPLAY.seats[0] = me;
    GAMEPLAY.seats[1] = ai[0];
    GAMEPLAY.seats[2] = ai[1];
    for (int s = 0; s < 3; ++s)
    {
        GAMEPLAY.seats[s]->ResetTempParameters();
        GAMEPLAY.seats[s]->player_state = PLAYER_STATE_MAY_BUZZ;
        GAMEPLAY.seats[s]->trophies_this_game.DeleteAll();
    }
    GAMEPLAY.trace.clear();
    GAMEPLAY.SetState(GS_NEXT_ROUND);

    WholeGame game([](int k) { return k % 4 != 3; });
    game.timed_out_answer = 5;
    int steps = 0;
    while (steps < 5000 && game.Step())
        ++steps;
    EXPECT_EQ(game.unknown, "");
    EXPECT_LT(steps, 5000);
    EXPECT_EQ(GAMEPLAY.state, GS_TO_MAIN_MENU);
    EXPECT_EQ(game.rounds_started, 2);
    EXPECT_EQ(game.hidden_wagers, 3) << "one hidden wager clue in round 1, two in round 2";
    EXPECT_GE(game.refused_wagers, 1);
    EXPECT_GE(game.timeouts, 1);
    EXPECT_GE(game.final_results, 1);
    EXPECT_GE(game.wrap_up_pages, 1);
    EXPECT_NE(game.end_popup, "");
    // The human's career: one game of its mode, its responses, and its score in the high scores.
    EXPECT_EQ(me->GetParameter(17), 1.0f);
    EXPECT_GT(me->GetParameter(20), 0.0f);
    EXPECT_EQ((int)me->GetParameter(11) & 2, 2);
    const bool human_won = game.end_popup == "END_GAME_WIN_POPUP";
    EXPECT_EQ(me->GetParameter(7), human_won ? 1.0f : 0.0f);
    bool listed = false;
    for (int e = 0; e < HIGHSCORE_ENTRIES; ++e)
    {
        const tPlayerHighScore& h = GAME.high_scores.table[HIGHSCORE_GROUP][e];
        if (h.player_list == 0 && h.player_index == GAME.players.GetPlayerPos(me))
        {
            EXPECT_EQ(h.score, TruncatedMoney(me));
            listed = true;
        }
    }
    const float games = me->GetParameter(17), responses = me->GetParameter(20);
    // Saved and read back.
    char tmpl[] = "/tmp/qx-whole-game-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    GAME.SetSavePath((std::string(tmpl) + "/").c_str());
    ASSERT_TRUE(GAME.Save());
    for (int s = 0; s < 3; ++s)
        GAMEPLAY.seats[s] = nullptr;
    GAMEPLAY.winner = nullptr;
    GAMEPLAY.wrap_up_list.DeleteAll();
    GAMEPLAY.wrap_up_player = nullptr;
    GAME.players.SetSelectedPlayer(nullptr, 0);
    GAME.players.DeleteAll(0);
    GAME.high_scores.Reset();
    GAME.players.DeleteAll(1);
    GAME.Load();
    tQuandrixPlayer* back = GAME.players.GetPlayerByName("Tess", 0);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetParameter(17), games);
    EXPECT_EQ(back->GetParameter(20), responses);
    if (listed)
    {
        bool still = false;
        for (int e = 0; e < HIGHSCORE_ENTRIES; ++e)
            still = still || GAME.high_scores.table[HIGHSCORE_GROUP][e].player_list == 0;
        EXPECT_TRUE(still);
    }
    std::filesystem::remove_all(tmpl);
    GAME.SetSavePath(nullptr);
    GAME.players.DeleteAll(0);
    GAME.players.DeleteAll(1);
    qxrandom::Replace(nullptr);
}

TEST_F(GameTriggersTest, TieBreakAfterTheFinalIsDecidedByEachMechanism)
{
    struct Case
    {
        const char* name;
        bool every_seat;
        int winner;
    };
    for (Case c :
         {Case{"buzz", false, 1}, Case{"every seat", true, 1}, Case{"every seat, seat 0 right", true, 0}})
    {
        GAME.high_scores.Reset();
        qxrandom::Script({}, 7u);
        Seat("HHC", GAME_MODE_MIXED, 3);
        GAME.players.DeleteAll(0);
        GAMEPLAY.InitAI(P(2));
        Money(0, 900);
        Money(1, 900);
        Money(2, 200);
        tQuandrixPlayer* seat_profiles[3] = {P(0), P(1), P(2)};
        GAMEPLAY.trace.clear();
        GAMEPLAY.wrap_up_kind = 1;
        GAMEPLAY.WrapUpStats();
        ASSERT_EQ(GAMEPLAY.wrap_up_list.Count(), 1u) << c.name << ": only the seat behind is wrapped up now";
        WholeGame game([](int) { return true; });
        game.every_seat = c.every_seat;
        const int winner = c.winner;
        // Seat `winner` answers right, the other wrong.
        game.tiebreak_right = [winner](int seat) { return seat == winner; };
        int steps = 0;
        while (steps < 500 && game.Step())
            ++steps;
        EXPECT_EQ(game.unknown, "") << c.name;
        EXPECT_EQ(game.tiebreaks, 1) << c.name;
        EXPECT_EQ(GAMEPLAY.state, GS_TO_MAIN_MENU) << c.name;
        EXPECT_EQ(GAMEPLAY.winner, seat_profiles[c.winner]) << c.name;
        EXPECT_EQ(game.end_popup, "END_GAME_WIN_POPUP") << c.name;
        for (int s = 0; s < 3; ++s)
        {
            // Each seat's game is booked once; only the tie-break's winner books a win.
            EXPECT_EQ(seat_profiles[s]->GetParameter(17), s < 2 ? 1.0f : 0.0f) << c.name << " " << s;
            EXPECT_EQ(seat_profiles[s]->GetParameter(7), s == c.winner ? 1.0f : 0.0f) << c.name << " " << s;
            EXPECT_EQ(seat_profiles[s]->GetTempParameter(TEMP_MONEY), s < 2 ? 900.0f : 200.0f) << c.name;
        }
        GAMEPLAY.winner = nullptr;
        GAMEPLAY.wrap_up_list.DeleteAll();
        GAMEPLAY.wrap_up_player = nullptr;
    }
    qxrandom::Replace(nullptr);
}

TEST_F(GameTriggersTest, StopsThatNothingResumesEndTheSounds)
{
    // Where the game stops every sound and nothing will resume them, the sounds are ended too and give
    // their voices back.
    struct Case
    {
        const char* name;
        bool (*trigger)(void*, const char*);
        int mode, round;
    };
    const Case cases[] = {
        {"StopAllSounds", StopAllSounds, GAME_MODE_SINGLE, 1},
        {"CloseCategoryScroll", CloseCategoryScroll, GAME_MODE_SINGLE, 1},
        {"InitFinalQuandrixAnswer", InitFinalQuandrixAnswer, GAME_MODE_SINGLE, 3},
        {"GetFinalQuandrixAnswer", GetFinalQuandrixAnswer, GAME_MODE_SINGLE, 3},
        {"Reactions", Reactions, GAME_MODE_GROUP, 1},
        {"InitGoodAnswer", InitGoodAnswer, GAME_MODE_SINGLE, 1},
        {"InitBadAnswer", InitBadAnswer, GAME_MODE_SINGLE, 1},
        {"InitWrongAnswerPopup", InitWrongAnswerPopup, GAME_MODE_GROUP, 1},
        {"ExitTieBreakResults", ExitTieBreakResults, GAME_MODE_GROUP, 4},
    };
    ReleaseSoundEngine();
    for (const Case& c : cases)
    {
        Seat(c.mode == GAME_MODE_SINGLE ? "H--" : "HHH", c.mode, c.round);
        GAMEPLAY.response_given = 0;
        GAMEPLAY.reactions_played = 0;
        source_sound def;
        def.kind = SOUND_KIND_SOUND;
        def.load_failed = true;
        ASSERT_NE(AUDIO.PlaySoundA(&def, 1.0f, 1), nullptr);
        ASSERT_FALSE(AUDIO.GetLiveSounds().empty()) << c.name;
        c.trigger(nullptr, "0");
        AUDIO.RefreshBuffers();
        EXPECT_TRUE(AUDIO.GetLiveSounds().empty()) << c.name;
        AUDIO.TerminateExistingSounds();
        AUDIO.RefreshBuffers();
    }
    RearmSoundEngine();
}

TEST_F(GameTriggersTest, TieBreakAmongHumansIsAnsweredByEverySeatInTurn)
{
    // The announcement's close chooses the mechanism: humans only answer in turn, a computer seat
    // makes the seats buzz. Each row: the seats, the mechanism, and per seat in turn how it responds
    // ("0".."3" a response, "SELECT" the highlighted one, "TIME" the answer window's time runs out,
    // "QUESTION" the question's time runs out before it goes to its responses), and the slots chosen.
    struct Case
    {
        const char* seats;
        int mode;
        bool every;
        std::vector<std::string> turns;
        std::vector<int> chosen; // per seat, -1 no response (or an empty seat)
    };
    const Case cases[] = {
        {"HH-", GAME_MODE_GROUP, true, {"1", "2"}, {1, 2, -1}},
        {"HHH", GAME_MODE_GROUP, true, {"SELECT", "TIME", "QUESTION"}, {3, -1, -1}},
        {"-HH", GAME_MODE_GROUP, true, {"0", "1"}, {-1, 0, 1}},
        {"H-H", GAME_MODE_MIXED, true, {"QUESTION", "3"}, {-1, -1, 3}},
        {"HC-", GAME_MODE_MIXED, false, {}, {}},
        {"HHC", GAME_MODE_MIXED, false, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seats);
        Seat(c.seats, c.mode, 4);
        GAMEPLAY.current_seat = 1;
        CloseTieBreakMsg(nullptr, nullptr);
        EXPECT_EQ(GAMEPLAY.tiebreak_everyone, c.every);
        EXPECT_EQ(GAMEPLAY.current_seat, -1);
        if (!c.every)
        {
            // The seats buzz: every seat's key goes on, a response is judged at once.
            InitTieBreakQuestion(nullptr, nullptr);
            for (int s = 0; s < 3; ++s)
                EXPECT_TRUE(TieBreakSeatTurn(nullptr, std::to_string(s).c_str())) << s;
            GAMEPLAY.current_seat = 0;
            InitTieBreakAnswer(nullptr, nullptr);
            GAMEPLAY.state = 0;
            EXPECT_FALSE(TieBreakByBuzz(nullptr, "2"));
            EXPECT_EQ(P(0)->chosen_slot, 2);
            EXPECT_EQ(GAMEPLAY.state, GS_JUDGE);
            GUI.changes.clear();
            continue;
        }
        std::vector<int> order;
        for (int s = 0; s < 3; ++s)
            if (P(s)) order.push_back(s);
        ASSERT_EQ(order.size(), c.turns.size());
        for (size_t t = 0; t < order.size(); ++t)
        {
            const int seat = order[t];
            const std::string& how = c.turns[t];
            SCOPED_TRACE(how);
            GAMEPLAY.trace.clear();
            InitTieBreakQuestion(nullptr, nullptr);
            // The first occupied seat begins; each later turn comes back with its seat current.
            ASSERT_EQ(GAMEPLAY.current_seat, seat);
            EXPECT_FALSE(Hidden(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::RESPOND_BUTTON));
            for (int s = 0; s < 3; ++s)
                EXPECT_EQ(TieBreakSeatTurn(nullptr, std::to_string(s).c_str()), s == seat) << s;
            if (how == "QUESTION")
            {
                OnTieBreakQuestionTimeEnd(nullptr, nullptr);
                EXPECT_FALSE(Traced("replace:QUESTION_TIME_OUT_POPUP"));
            }
            else
            {
                EnablePlayersAnswers(nullptr, nullptr);
                // The respond button buzzes the seat whose turn it is.
                OnPressTieBreakRespond(nullptr, nullptr);
                EXPECT_TRUE(Traced("replace:TIEBREAK_ANSWER_POPUP"));
                InitTieBreakAnswer(nullptr, nullptr);
                GAMEPLAY.highlighted_response = 3;
                const bool slot_given = how != "SELECT" && how != "TIME";
                EXPECT_TRUE(TieBreakByBuzz(nullptr, how.c_str()));
                GetTieBreakAnswer(nullptr, slot_given ? how.c_str() : nullptr);
                // A second response in the same window changes nothing.
                EXPECT_FALSE(TieBreakByBuzz(nullptr, "SELECT"));
            }
            if (t + 1 < order.size())
            {
                EXPECT_TRUE(Traced("replace:TIEBREAK_QUESTION_POPUP"));
            }
            GUI.changes.clear();
        }
        // Every seat has answered: the results follow, seat by seat from the first.
        EXPECT_TRUE(Traced("replace:TIEBREAK_RESULTS"));
        EXPECT_EQ(GAMEPLAY.current_seat, order[0]);
        for (int s = 0; s < 3; ++s)
        {
            if (!P(s)) continue;
            EXPECT_EQ(P(s)->chosen_slot, c.chosen[(size_t)s]) << "seat " << s;
        }
        GUI.changes.clear();
    }
}

TEST_F(GameTriggersTest, TieBreakRespondButtonFollowsSeatZero)
{
    struct Case
    {
        const char* seats;
        int seat0_state;
        bool shown;
    };
    const Case cases[] = {
        {"HC-", PLAYER_STATE_MAY_BUZZ, true},
        {"HC-", PLAYER_STATE_ANSWERED, false},
        {"-HC", PLAYER_STATE_MAY_BUZZ, false}, // nobody at the button
        {"HH-", PLAYER_STATE_MAY_BUZZ, false}, // humans only: they buzz with their keys
    };
    for (const Case& c : cases)
    {
        Seat(c.seats, GAME_MODE_MIXED, 4);
        if (P(0)) P(0)->player_state = c.seat0_state;
        ShowSlot(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::RESPOND_BUTTON, true);
        InitTieBreakQuestion(nullptr, nullptr);
        EXPECT_EQ(!Hidden(TIEBREAK_QUESTION_POPUP, slot::TIEBREAK_QUESTION_POPUP::RESPOND_BUTTON), c.shown)
            << c.seats << " " << c.seat0_state;
    }
}
