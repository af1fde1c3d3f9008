// The shipped GUI description binds every in-game window so that a game can be played on and left:
// the responses and their keys, the answer timers the game starts itself, the buzz keys and the
// computer seats' delays of the question windows, pause from the clue and popup windows, and a way
// on from every popup. Read from the built description, as the game reads it.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

class InGameBindings : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc.LoadFile((std::string(QX_DATA_DIR) + "/data/gui/gui.xml").c_str()))
            << doc.ErrorDesc();
    }
    TiXmlElement* Window(const std::string& name)
    {
        for (TiXmlElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
            if (e->ValueStr() == "window" && e->Attribute("name") && name == e->Attribute("name")) return e;
        return nullptr;
    }
    // The controls of a window that carry an attribute with this value (a trigger list holds it as
    // one of its parts).
    std::vector<TiXmlElement*> With(const std::string& window, const std::string& attribute,
                                    const std::string& value)
    {
        std::vector<TiXmlElement*> out;
        TiXmlElement* w = Window(window);
        if (!w) return out;
        for (TiXmlElement* c = w->FirstChildElement(); c; c = c->NextSiblingElement())
        {
            const char* a = c->Attribute(attribute.c_str());
            if (!a) continue;
            const std::string list = std::string(";") + a + ";";
            if (list.find(";" + value + ";") != std::string::npos) out.push_back(c);
        }
        return out;
    }
    // A key control of the window with this input code that runs the trigger.
    bool Key(const std::string& window, int code, const std::string& trigger)
    {
        for (TiXmlElement* c : With(window, "OnPress", trigger))
            if (c->ValueStr() == "key" && c->Attribute("value") && std::stoi(c->Attribute("value")) == code)
                return true;
        return false;
    }
    TiXmlDocument doc;
};

constexpr int kEscape = 1, kReturn = 28, kP = 25, kLeft = 203, kRight = 205;
constexpr int kKey1 = 2, kSeatKeys[] = {30, 34, 38};

struct Binding
{
    const char* window;
    const char* tag;       // the control's tag ("" for any)
    const char* attribute; // the trigger list or attribute
    const char* value;     // one trigger of the list, or the attribute's value
};

} // namespace

TEST_F(InGameBindings, EveryPopupHasAWayOn)
{
    const Binding table[] = {
        {"START_ROUND_POPUP", "", "OnPress", "PickMessage"},
        {"HIDDEN_ZARUZ_UDIDIZA_POPUP", "", "OnPress", "CloseHidden"},
        {"CATEGORY_TITLE_POPUP", "", "OnPress", "CloseCategoryTitle"},
        {"PASS_QUESTION_POPUP", "timer", "OnEnd", "ClosePassQuestion"},
        {"QUESTION_TIME_OUT_POPUP", "", "OnPress", "CloseQuestionTimeOut"},
        {"ANSWER_TIME_OUT_POPUP", "", "OnPress", "CloseAnswerTimeOut"},
        {"WRONG_ANSWER_POPUP", "timer", "OnEnd", "CloseWrongAnserPopup"},
        {"GOOD_ANSWER_POPUP", "", "OnPress", "GoNext(GOOD)"},
        {"BAD_ANSWER_POPUP", "", "OnPress", "GoNext(BAD)"},
        {"ZARUZ_UDIDIZA_ANIMATION", "timer", "OnEnd", "ExitZaruzUdidizaAnimation"},
        {"ZARUZUDIDIZA_ERROR", "button", "OnPress", "CloseWindow"},
        {"END_ROUND_POPUP", "button", "OnPress", "PressContinue"},
        {"ADVANCE_TO_FINAL_QUANDRIX_POPUP", "", "OnPress", "EndAdvanceToFinalQuandrixPopup"},
        {"NAMES_POPUP", "timer", "OnEnd", "ChangeWindow(FINAL_QUANDRIX_POPUP)"},
        {"NO_FINAL_QUANDRIX", "", "OnPress", "ChangeWindow(END_GAME_LOST_POPUP)"},
        {"FINAL_QUANDRIX_CORRECT", "", "OnPress", "ContinueQuanCorrect"},
        {"FINAL_QUANDRIX_RESULTS", "", "OnPress", "ContinueQuanResult"},
        {"FINAL_QUANDRIX_NO_WINNERS", "", "OnPress", "ContinueQuanNoWinners"},
        {"TIEBREAK_MSG_POPUP", "", "OnPress", "CloseTieBreakMsg"},
        {"TIEBREAK_RESULTS", "", "OnPress", "ExitTieBreakResults"},
        {"WRAP_UP_SCREEN", "button", "OnPress", "ShowNextPlayer"},
        {"WRAP_UP_SCREEN", "button", "OnPress", "WrapUpRefreshTrophies(-4)"},
        {"WRAP_UP_SCREEN", "button", "OnPress", "WrapUpRefreshTrophies(4)"},
        {"END_GAME_WIN_POPUP", "button", "OnPress", "PlayAgain"},
        {"END_GAME_WIN_POPUP", "button", "OnPress", "ExitToMenu"},
        {"END_GAME_LOST_POPUP", "button", "OnPress", "PlayAgain"},
        {"END_GAME_LOST_POPUP", "button", "OnPress", "ExitToMenu"},
        {"PAUSE_GAME_POPUP", "button", "OnPress", "ResumeGame"},
        {"PAUSE_GAME_POPUP", "button", "OnPress", "ChangeWindow(GAME_OPTIONS)"},
        {"PAUSE_GAME_POPUP", "button", "OnPress", "ChangeWindow(GOTO_MAIN_MENU)"},
        {"PAUSE_GAME_POPUP", "static", "OnOpenEnd", "EnableClosePause"},
        {"GOTO_MAIN_MENU", "button", "OnPress", "GoToMainMenu"},
        {"GOTO_MAIN_MENU", "button", "OnPress", "ChangeWindow(PAUSE_GAME_POPUP)"},
        {"QUESTION_POPUP", "button", "OnPress", "OnPressRespond"},
        {"QUESTION_POPUP", "button", "OnPress", "PassQuestion"},
        {"QUESTION_POPUP_STATIC", "button", "OnPress", "OnPressRespond"},
        {"QUESTION_POPUP_STATIC", "button", "OnPress", "PassQuestion"},
        {"TIEBREAK_QUESTION_POPUP", "button", "OnPress", "OnPressTieBreakRespond"},
    };
    for (const Binding& b : table)
    {
        std::vector<TiXmlElement*> found = With(b.window, b.attribute, b.value);
        bool tagged = false;
        for (TiXmlElement* c : found)
            tagged = tagged || !*b.tag || c->ValueStr() == b.tag;
        EXPECT_TRUE(tagged) << b.window << ": no " << (*b.tag ? b.tag : "control") << " with " << b.attribute
                            << " running " << b.value;
        // A pressed control needs a model, or it can never be hit.
        for (TiXmlElement* c : found)
        {
            if (c->ValueStr() != "button") continue;
            EXPECT_TRUE(c->Attribute("model")) << b.window << "." << c->Attribute("name");
        }
    }
    // Return goes on where the popups say so, and the wrap-up's pages turn with Left and Right.
    EXPECT_TRUE(Key("START_ROUND_POPUP", kReturn, "PickMessage"));
    EXPECT_TRUE(Key("END_ROUND_POPUP", kReturn, "PressContinue"));
    EXPECT_TRUE(Key("ZARUZUDIDIZA_ERROR", kReturn, "CloseWindow"));
    EXPECT_TRUE(Key("ZARUZUDIDIZA_ERROR", kEscape, "CloseWindow"));
    EXPECT_TRUE(Key("WRAP_UP_SCREEN", kReturn, "ShowNextPlayer"));
    EXPECT_TRUE(Key("WRAP_UP_SCREEN", kLeft, "WrapUpRefreshTrophies(-4)"));
    EXPECT_TRUE(Key("WRAP_UP_SCREEN", kRight, "WrapUpRefreshTrophies(4)"));
    EXPECT_TRUE(Key("PAUSE_GAME_POPUP", kEscape, "ResumeGame"));
    EXPECT_TRUE(Key("PAUSE_GAME_POPUP", kP, "ResumeGame"));
    EXPECT_TRUE(Key("GOTO_MAIN_MENU", kEscape, "ChangeWindow(PAUSE_GAME_POPUP)"));
    for (const char* w : {"END_GAME_WIN_POPUP", "END_GAME_LOST_POPUP"})
    {
        EXPECT_TRUE(Key(w, kReturn, "PlayAgain")) << w;
        EXPECT_TRUE(Key(w, kEscape, "ExitToMenu")) << w;
    }
}

TEST_F(InGameBindings, AnswerWindowsTakeEachResponseAndTheirTimersAreStartedByTheGame)
{
    struct Row
    {
        const char* window;
        const char* click;   // a response bar's trigger
        const char* key;     // keys 1 to 4
        const char* on_time; // the player's time has run out
        const char* ai;      // the computer responder's delay (or null)
        bool timer_by_game;  // the game starts the player's timer itself
    };
    const Row rows[] = {
        {"ANSWER_POPUP", "OnShowResult", "OnShowResult", "AnswerTimeOut", "OnAIGetAnswer", true},
        {"TIEBREAK_ANSWER_POPUP", "TieBreakByBuzz", "TieBreakByBuzz", "TieBreakByBuzz(TIME)", "OnAIGetAnswer",
         true},
        {"FINAL_QUANDRIX_ANSWER_POPUP", "GetFinalQuandrixAnswer", "ResponseSelectFinal",
         "GetFinalQuandrixAnswer(-1)", nullptr, false},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.window);
        for (int i = 0; i < 4; ++i)
        {
            const std::string n = std::to_string(i);
            bool bar = false;
            for (TiXmlElement* c : With(r.window, "OnPress", std::string(r.click) + "(" + n + ")"))
                bar = bar || (c->ValueStr() == "button" && c->Attribute("model"));
            EXPECT_TRUE(bar) << "response " << i << " has no bar";
            EXPECT_TRUE(Key(r.window, kKey1 + i, std::string(r.key) + "(" + n + ")")) << "key " << i + 1;
        }
        std::vector<TiXmlElement*> timers = With(r.window, "OnEnd", r.on_time);
        ASSERT_EQ(timers.size(), 1u);
        EXPECT_EQ(timers[0]->ValueStr(), "timer");
        EXPECT_EQ(std::string(timers[0]->Attribute("auto") ? timers[0]->Attribute("auto") : ""),
                  r.timer_by_game ? "false" : "");
        EXPECT_TRUE(timers[0]->Attribute("show")) << "the countdown is not shown";
        if (r.ai)
        {
            std::vector<TiXmlElement*> ai = With(r.window, "OnEnd", r.ai);
            ASSERT_EQ(ai.size(), 1u);
            EXPECT_STREQ(ai[0]->Attribute("auto"), "false");
        }
        EXPECT_TRUE(Key(r.window, kP, "PauseGame"));
        EXPECT_TRUE(Key(r.window, kEscape, "PauseGame"));
    }
}

TEST_F(InGameBindings, QuestionWindowsTakeTheBuzzKeysAndOpenAnswers)
{
    for (const char* w : {"QUESTION_POPUP", "QUESTION_POPUP_STATIC", "TIEBREAK_QUESTION_POPUP"})
    {
        SCOPED_TRACE(w);
        for (int seat = 0; seat < 3; ++seat)
        {
            const std::string s = std::to_string(seat);
            EXPECT_TRUE(Key(w, kSeatKeys[seat], "OnGetPlayerAnswer(" + s + ")")) << "seat " << seat;
            std::vector<TiXmlElement*> lockout = With(w, "OnEnd", "OnEnablePlayers(" + s + ")");
            ASSERT_EQ(lockout.size(), 1u) << "seat " << seat;
            EXPECT_STREQ(lockout[0]->Attribute("auto"), "false");
        }
        for (int seat = 1; seat < 3; ++seat)
        {
            std::vector<TiXmlElement*> buzz = With(w, "OnEnd", "OnAIAnswer(" + std::to_string(seat) + ")");
            ASSERT_EQ(buzz.size(), 1u) << "seat " << seat;
            EXPECT_STREQ(buzz[0]->Attribute("auto"), "false");
        }
        EXPECT_EQ(With(w, "OnOpenEnd", "EnablePlayersAnswers").size(), 1u);
        EXPECT_TRUE(Key(w, kP, "PauseGame"));
        EXPECT_TRUE(Key(w, kEscape, "PauseGame"));
    }
}

TEST_F(InGameBindings, WagerEditsTakeDigitsOnly)
{
    for (const char* w : {"ZARUZ_UDIDIZA_POPUP", "FINAL_QUANDRIX_POPUP"})
    {
        SCOPED_TRACE(w);
        TiXmlElement* win = Window(w);
        ASSERT_NE(win, nullptr);
        int edits = 0;
        for (TiXmlElement* c = win->FirstChildElement("edit"); c; c = c->NextSiblingElement("edit"))
        {
            ++edits;
            EXPECT_STREQ(c->Attribute("chars"), "0123456789");
            ASSERT_TRUE(c->Attribute("max_len"));
            EXPECT_LE(std::stoi(c->Attribute("max_len")), 9);
        }
        EXPECT_EQ(edits, 1);
    }
    EXPECT_EQ(With("ZARUZ_UDIDIZA_POPUP", "OnPress", "OnPressMinAmount").size(), 1u);
    EXPECT_EQ(With("ZARUZ_UDIDIZA_POPUP", "OnPress", "OnPressMaxAmount").size(), 1u);
    EXPECT_EQ(With("ZARUZ_UDIDIZA_POPUP", "OnPress", "OnSubmitZaruzUdidiza").size(), 1u);
    EXPECT_EQ(With("FINAL_QUANDRIX_POPUP", "OnPress", "OnPressMin").size(), 1u);
    EXPECT_EQ(With("FINAL_QUANDRIX_POPUP", "OnPress", "OnPressMax").size(), 1u);
    EXPECT_EQ(With("FINAL_QUANDRIX_POPUP", "OnPress", "OnSubmitFinalQuandrix").size(), 1u);
}

TEST_F(InGameBindings, TieBreakResponsesReachBothMechanisms)
{
    // Every response of the tie-break answer window is judged at once for a seat that buzzed, or
    // goes on to GetTieBreakAnswer when every seat answers in turn: the same list, in that order.
    struct Row
    {
        std::string first, then; // the list's two triggers
        int key;                 // the key that runs it (-1: a response bar, 0: none)
        const char* attribute;
    };
    std::vector<Row> rows;
    for (int i = 0; i < 4; ++i)
    {
        const std::string n = std::to_string(i);
        rows.push_back({"TieBreakByBuzz(" + n + ")", "GetTieBreakAnswer(" + n + ")", -1, "OnPress"});
        rows.push_back({"TieBreakByBuzz(" + n + ")", "GetTieBreakAnswer(" + n + ")", kKey1 + i, "OnPress"});
    }
    rows.push_back({"TieBreakByBuzz(SELECT)", "GetTieBreakAnswer", kReturn, "OnPress"});
    rows.push_back({"TieBreakByBuzz(TIME)", "GetTieBreakAnswer", 0, "OnEnd"});
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.first + " " + std::to_string(r.key));
        bool found = false;
        for (TiXmlElement* c : With("TIEBREAK_ANSWER_POPUP", r.attribute, r.first))
        {
            if (r.key == -1 && (c->ValueStr() != "button" || !c->Attribute("model"))) continue;
            if (r.key > 0 && (c->ValueStr() != "key" || std::stoi(c->Attribute("value")) != r.key)) continue;
            if (r.key == 0 && c->ValueStr() != "timer") continue;
            EXPECT_EQ(std::string(c->Attribute(r.attribute)), r.first + ";" + r.then) << c->Attribute("name");
            found = true;
        }
        EXPECT_TRUE(found);
    }
    // The old single-trigger lists are gone: a response never reaches judging and the every-seat
    // answer both.
    EXPECT_TRUE(With("TIEBREAK_ANSWER_POPUP", "OnPress", "OnShowResult(0)").empty());
    EXPECT_TRUE(With("TIEBREAK_ANSWER_POPUP", "OnEnd", "AnswerTimeOut").empty());
    // The question window: a seat's key and the respond button go on only on that seat's turn.
    for (int seat = 0; seat < 3; ++seat)
    {
        const std::string s = std::to_string(seat);
        EXPECT_TRUE(Key("TIEBREAK_QUESTION_POPUP", kSeatKeys[seat], "TieBreakSeatTurn(" + s + ")")) << seat;
        for (TiXmlElement* c : With("TIEBREAK_QUESTION_POPUP", "OnPress", "OnGetPlayerAnswer(" + s + ")"))
        {
            const std::string list = c->Attribute("OnPress");
            EXPECT_LT(list.find("TieBreakSeatTurn(" + s + ")"), list.find("OnGetPlayerAnswer(" + s + ")"))
                << c->Attribute("name");
        }
    }
}

TEST_F(InGameBindings, WrapUpCarriesTheTrophyDetails)
{
    // The wrap-up's trophy details are the trophies window's details group, attached at its slot 26.
    TiXmlElement* w = Window("WRAP_UP_SCREEN");
    ASSERT_NE(w, nullptr);
    TiXmlElement* c = w->FirstChildElement();
    for (int i = 0; c && i < 26; ++i)
        c = c->NextSiblingElement();
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->Attribute("group"), "TROPHY_DETAILS");
    for (const char* t : {"OnSelect", "OnIdle"})
        for (int i = 0; i < 4; ++i)
        {
            const std::string chain = std::string(t) == "OnSelect"
                                          ? "SelectTrophyWrapUp(" + std::to_string(i) + ")"
                                          : "SetTrohyIdleWrapUp";
            bool found = false;
            for (TiXmlElement* e : With("WRAP_UP_SCREEN", t, chain))
                found = found || e->ValueStr() == "trophy";
            EXPECT_TRUE(found) << t << " " << i;
        }
}

namespace
{
// The z of a "x,y,z" position (0 when absent).
float PosZ(TiXmlElement* e)
{
    const char* p = e ? e->Attribute("pos") : nullptr;
    float x = 0, y = 0, z = 0;
    if (p) std::sscanf(p, "%f,%f,%f", &x, &y, &z);
    return z;
}
} // namespace

TEST_F(InGameBindings, WindowsOpenedOverAnotherStandInFrontOfIt)
{
    // The draw list runs from back to front by z: a window opened over another must stand in front
    // of everything the lower one draws, or the lower one's texts show through its panel.
    struct Pair
    {
        const char* lower;
        const char* upper;
    };
    std::vector<Pair> pairs = {
        {"ZARUZ_UDIDIZA_POPUP", "ZARUZUDIDIZA_ERROR"}, {"FINAL_QUANDRIX_POPUP", "ZARUZUDIDIZA_ERROR"},
        {"WRAP_UP_SCREEN", "END_GAME_WIN_POPUP"},      {"WRAP_UP_SCREEN", "END_GAME_LOST_POPUP"},
        {"WRAP_UP_SCREEN", "NO_FINAL_QUANDRIX"},       {"END_GAME_WIN_POPUP", "END_GAME_LOST_POPUP"},
    };
    // The pause popup opens over every window that has the pause keys.
    for (TiXmlElement* w = doc.RootElement()->FirstChildElement("window"); w;
         w = w->NextSiblingElement("window"))
    {
        const char* name = w->Attribute("name");
        if (name && std::string(name) != "PAUSE_GAME_POPUP" && Key(name, kP, "PauseGame"))
            pairs.push_back({name, "PAUSE_GAME_POPUP"});
    }
    ASSERT_GT(pairs.size(), 10u);
    for (const Pair& p : pairs)
    {
        TiXmlElement* lower = Window(p.lower);
        TiXmlElement* upper = Window(p.upper);
        ASSERT_TRUE(lower && upper) << p.lower << " " << p.upper;
        float front = -1e9f, back = 1e9f;
        for (TiXmlElement* c = lower->FirstChildElement(); c; c = c->NextSiblingElement())
            front = std::max(front, PosZ(c));
        for (TiXmlElement* c = upper->FirstChildElement(); c; c = c->NextSiblingElement())
            back = std::min(back, PosZ(c));
        EXPECT_GT(PosZ(upper) + back, PosZ(lower) + front) << p.upper << " over " << p.lower;
    }
}
