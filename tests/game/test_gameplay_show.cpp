// The contestants' avatar reactions, the staggered delays, the idle tick, the audience sounds and the
// money texts of the running game, without a GUI: each seat's avatar is a control of the test.
#include "test_gameplay_util.h"

#include <climits>
#include <set>

#include "characters/CharSys.h"
#include "game/profile/Game.h"
#include "game/ui/controls/ctrl_animation.h"

namespace
{

// The avatars are members of the fixture, and gtest builds a new fixture for each test, so what a
// character plays cannot carry over from one test to the next. Within a test they live on across
// repeated SeatWithAvatars calls, which is why the loops below reset queued themselves.
class GamePlayShowTest : public GamePlayTest
{
  protected:
    // Every animation name registered, so the avatars' characters can play them.
    static void SetUpTestSuite() { RegisterAvatarAnimations(); }
    static void TearDownTestSuite() { UnregisterAvatarAnimations(); }

    // Seats a game and gives every seated profile its own avatar control.
    void SeatWithAvatars(const char* kinds, int current)
    {
        // Must come first, since the loop below reads the seats this fills. Each character of
        // kinds stands for one seat, and '-' leaves that seat null.
        Seat(kinds, GAME_MODE_GROUP, 1);
        gp->current_seat = current;
        for (int s = 0; s < 3; ++s)
        {
            // The link goes both ways: the control knows its player and the profile knows its
            // avatar. For an empty seat the control gets a null player and there is no profile to
            // link back.
            avatars[s].player = gp->seats[s];
            if (gp->seats[s]) gp->seats[s]->avatar = &avatars[s];
        }
    }
    // Id of the animation a seat's avatar plays now.
    int Playing(int seat) const { return cGamePlay::GetAnimation(avatars[seat].character); }

    ctrl_animation avatars[3];
};

const float kDelays[] = {0.2f, 0.5f, 0.8f, 1.2f, 1.5f};

} // namespace

TEST_F(GamePlayShowTest, StaggeredDelaysAreThreeDifferentOfTheFive)
{
    // The draw is random, so one pass proves little. Three independent picks out of five would all
    // differ in just 60 of 125 cases, so a missing check for repeats would show up almost surely
    // within 500 rounds.
    for (int i = 0; i < 500; ++i)
    {
        float d[3];
        cGamePlay::DesyncAnimations(d);
        std::set<float> seen;
        for (float v : d)
        {
            // The comparison is exact, with no tolerance: the delays must be these very float
            // values, not results of arithmetic that come close.
            EXPECT_NE(std::find(std::begin(kDelays), std::end(kDelays), v), std::end(kDelays)) << v;
            seen.insert(v);
        }
        // The set drops duplicates, so a size of 3 means that no two seats share a delay.
        EXPECT_EQ(seen.size(), 3u);
    }
}

TEST_F(GamePlayShowTest, ReactionsIdleAtOnceAndQueueAGestureOnEverySeat)
{
    struct Case
    {
        const char* name;
        void (cGamePlay::*reaction)();
        std::set<int> current_ids; // gestures the current seat may get
        std::set<int> other_ids;   // gestures the other seats may get
    };
    // The sets list what is allowed, not what must turn up. A gesture that stops being drawn goes
    // unnoticed here, while one from outside the set fails.
    const Case cases[] = {
        {"start round", &cGamePlay::PlayStartRoundAnimations, {6, 11}, {6, 11}},
        {"category reveal", &cGamePlay::PlayAfterCategoryRevealAnimation, {11, 1, 13}, {11, 1, 13}},
        {"right common", &cGamePlay::PlayerCorrectlyCommonAnimation, {3, 11}, {1, 13, 11}},
        {"right special", &cGamePlay::PlayerCorrectlySpecialAnimation, {3, 5, 4, 11}, {11, 7, 1, 13}},
        {"timeout", &cGamePlay::PlayerTimeoutAnimation, {11, 1, 13}, {11, 1, 13}},
        {"round won", &cGamePlay::PlayerAfterWinRoundAnimation, {11, 6, 3}, {7, 11}},
        {"idle now", &cGamePlay::AllPlayersIdleNOW, {12}, {12}},
    };
    for (const Case& c : cases)
        for (int round = 0; round < 40; ++round)
        {
            SeatWithAvatars("HH-", 1);
            // -1 marks an avatar with nothing queued. It is written before each reaction so that a
            // gesture left from the previous round cannot pass for a new one.
            for (ctrl_animation& a : avatars)
                a.queued = -1;
            ((*gp).*c.reaction)();
            for (int s = 0; s < 2; ++s)
            {
                // A reaction does two things: the character switches to an idle (1 or 13) right
                // away, and the gesture itself waits in queued.
                const int idle = Playing(s);
                EXPECT_TRUE(idle == 1 || idle == 13) << c.name << " seat " << s << " idles with " << idle;
                // Seat 1 is the current one, as passed to SeatWithAvatars above.
                const std::set<int>& allowed = s == 1 ? c.current_ids : c.other_ids;
                EXPECT_TRUE(allowed.count(avatars[s].queued))
                    << c.name << " seat " << s << " got " << avatars[s].queued;
                EXPECT_TRUE(avatars[s].forced) << c.name;
            }
            EXPECT_EQ(avatars[2].queued, -1) << c.name << ": the empty seat gets nothing";
        }
}

TEST_F(GamePlayShowTest, WrongResponseReactsOnTheCurrentSeatOnlyAtOnce)
{
    for (void (cGamePlay::*reaction)() :
         {&cGamePlay::PlayerIncorrectlyCommonAnimation, &cGamePlay::PlayerIncorrectlySpecialAnimation})
        for (int i = 0; i < 30; ++i)
        {
            SeatWithAvatars("HHH", 2);
            for (ctrl_animation& a : avatars)
                a.queued = -1;
            ((*gp).*reaction)();
            EXPECT_EQ(avatars[0].queued, -1);
            EXPECT_EQ(avatars[1].queued, -1);
            EXPECT_TRUE(std::set<int>({7, 1, 13, 8, 9, 10}).count(avatars[2].queued)) << avatars[2].queued;
            // No delay here, so the reaction to a wrong response is not held back by one of the
            // staggered delays.
            EXPECT_EQ(avatars[2].queued_delay, 0.0f);
        }
}

TEST_F(GamePlayShowTest, ReactionsOfAnEmptyCurrentSeatDoNothing)
{
    // Two ways to have no current player: 2 is a valid index whose seat is empty, -1 is no seat at
    // all. Both would go wrong if the profile were used unchecked.
    for (int current : {2, -1})
    {
        SeatWithAvatars("HH-", current);
        for (ctrl_animation& a : avatars)
            a.queued = -1;
        gp->PlayerIncorrectlyCommonAnimation();
        gp->PlayerIncorrectlySpecialAnimation();
        gp->PlayerResondControlAnimation();
        for (int s = 0; s < 3; ++s)
        {
            EXPECT_EQ(avatars[s].queued, -1) << s;
            // Not even an idle was started: -1 is what GetAnimation gives for a character that has
            // played nothing yet.
            EXPECT_EQ(Playing(s), -1) << s;
        }
    }
}

TEST_F(GamePlayShowTest, PickingAClueTurnsSomeSeatsToTheBoard)
{
    // With 400 rounds the chooser should turn about 300 times, and the two other seats together
    // about 200 times out of 800. The bounds below lie more than five standard deviations from
    // these means, so a failure by chance is very unlikely.
    int current_turns = 0, other_turns = 0;
    for (int i = 0; i < 400; ++i)
    {
        SeatWithAvatars("HHH", 0);
        for (ctrl_animation& a : avatars)
            a.queued = -1;
        gp->PlayerPickingUpQuestionAnimation();
        for (int s = 0; s < 3; ++s)
        {
            EXPECT_TRUE(avatars[s].queued == -1 || avatars[s].queued == 12) << avatars[s].queued;
            if (avatars[s].queued == 12) (s == 0 ? current_turns : other_turns) += 1;
        }
    }
    // Three in four for the chooser, one in four for each other seat.
    EXPECT_GT(current_turns, 250);
    EXPECT_LT(current_turns, 350);
    EXPECT_GT(other_turns, 130);
    EXPECT_LT(other_turns, 270);
}

TEST_F(GamePlayShowTest, IdleTickNeverInterruptsAGesture)
{
    SeatWithAvatars("HHH", 0);
    for (int i = 0; i < 300; ++i)
    {
        for (int s = 0; s < 3; ++s)
        {
            cGamePlay::SetAnimation(avatars[s].character, 7, 0); // hand slap playing
            // Emptied before each tick, so the check below sees what this one tick queued.
            avatars[s].queued = -1;
        }
        gp->PlayIdleAnimations();
        for (int s = 0; s < 3; ++s)
        {
            EXPECT_EQ(Playing(s), 7);
            EXPECT_EQ(avatars[s].queued, -1);
        }
    }
    // Idling avatars are now and then given an idle or a board turn.
    int queued = 0;
    for (int i = 0; i < 300; ++i)
    {
        for (int s = 0; s < 3; ++s)
        {
            // The state is set anew for each tick, so all 300 ticks start from avatars that loop
            // animation 0 with nothing queued.
            cGamePlay::SetAnimation(avatars[s].character, 0, 1);
            avatars[s].queued = -1;
        }
        gp->PlayIdleAnimations();
        for (int s = 0; s < 3; ++s)
            if (avatars[s].queued != -1)
            {
                ++queued;
                EXPECT_TRUE(std::set<int>({1, 13, 12}).count(avatars[s].queued)) << avatars[s].queued;
            }
    }
    // There are 900 chances, 300 ticks for three seats, so the bounds accept a rate between
    // roughly 2 and 10 percent.
    EXPECT_GT(queued, 20);
    EXPECT_LT(queued, 90);
}

TEST_F(GamePlayShowTest, AnimationHelpers)
{
    ctrl_animation a;
    EXPECT_EQ(cGamePlay::GetAnimation(a.character), -1);
    cGamePlay::SetAnimation(a.character, 13, 1);
    EXPECT_EQ(cGamePlay::GetAnimation(a.character), 13);
    EXPECT_EQ(a.character->m_mode, E_PLAY_LOOP);
    cGamePlay::SetAnimation(a.character, 14, 0);
    EXPECT_EQ(cGamePlay::GetAnimation(a.character), -1) << "id 14 is not reported";
    // This call and the next have no check of their own: id 15 and a null character just have to
    // be accepted without a crash.
    cGamePlay::SetAnimation(a.character, 15, 0);
    cGamePlay::SetAnimation(nullptr, 1, 0);
    EXPECT_STREQ(cGamePlay::CreateAnimLabel(0, 3), "win_3");
    EXPECT_STREQ(cGamePlay::CreateAnimLabel(1, 12), "loose_12");
    // An id of -1 leaves the prefix alone, while a kind other than win or loose, as in the next
    // line, leaves the number alone.
    EXPECT_STREQ(cGamePlay::CreateAnimLabel(1, -1), "loose_");
    EXPECT_STREQ(cGamePlay::CreateAnimLabel(5, 2), "2");

    SeatWithAvatars("H--", 0);
    cGamePlay::ChangeAnim(8, gp->seats[0], 0);
    EXPECT_EQ(Playing(0), 8);
    cGamePlay::ChangeAnim(8, nullptr, 0);
}

TEST_F(GamePlayShowTest, AudienceSoundsByKind)
{
    const struct
    {
        // Also the index into expected below, so the rows and that array must stay in step.
        int kind;
        const char* prefix; // every name played starts so
    } cases[] = {{0, "sound:P_AUD_CLAP_"},
                 {1, "sound:P_AUD_CLAP_"},
                 {2, "sound:P_AUD_DIS_1"},
                 {3, "sound:P_AUD_DIS_GREAT_1"},
                 {4, "sound:P_AUD_EXC_"}};
    for (const auto& c : cases)
    {
        std::set<std::string> names;
        for (int i = 0; i < 200; ++i)
        {
            gp->trace.clear();
            gp->PlaySoundAudience(c.kind);
            // Fatal on purpose, since both entries are read by index right after.
            ASSERT_EQ(gp->trace.size(), 2u);
            EXPECT_EQ(gp->trace[0], "audience:" + std::to_string(c.kind));
            // rfind with start position 0 can match at the very beginning only, so a result of 0
            // means "starts with".
            EXPECT_EQ(gp->trace[1].rfind(c.prefix, 0), 0u) << gp->trace[1];
            names.insert(gp->trace[1]);
        }
        // Number of different names per kind. The check is exact, so the 200 draws must hit each
        // name at least once; for 15 equally likely names the chance of missing one is about 1 in
        // 65,000.
        const size_t expected[] = {4, 15, 1, 1, 7};
        EXPECT_EQ(names.size(), expected[c.kind]) << c.kind;
        EXPECT_FALSE(names.count("sound:P_AUD_CLAP_10")) << "the fifth small applause is never played";
        EXPECT_FALSE(names.count("sound:P_AUD_EXC_8")) << "the eighth excitement is never played";
    }
    // Kinds 2 and 3 still take one random draw.
    srand(5);
    // The same seed repeats the same sequence. If the call below drew nothing, the next rand()
    // would return this value again.
    const int first = rand();
    srand(5);
    gp->PlaySoundAudience(2);
    EXPECT_NE(rand(), first);
    for (int kind : {5, 9, -1})
    {
        gp->trace.clear();
        gp->PlaySoundAudience(kind);
        // A known kind leaves two trace entries, the request and the sound. These unknown kinds
        // leave one.
        EXPECT_EQ(gp->trace.size(), 1u) << kind;
    }
}

TEST_F(GamePlayShowTest, MoneyTexts)
{
    // 1005 shows that zeros inside a group are kept, and INT_MIN that the sign is not removed by a
    // plain negation, as its positive value does not fit in an int.
    const struct
    {
        int amount;
        const char* plain;
        const char* dollars;
    } cases[] = {
        {0, "0", "$0"},
        {999, "999", "$999"},
        {1000, "1,000", "$1,000"},
        {1005, "1,005", "$1,005"},
        {-1500, "-1,500", "-$1,500"},
        {-1234567, "-1,234,567", "-$1,234,567"},
        {1000000, "1,000,000", "$1,000,000"},
        {INT_MAX, "2,147,483,647", "$2,147,483,647"},
        {INT_MIN, "-2,147,483,648", "-$2,147,483,648"},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(cGamePlay::CashConvert(c.amount), c.plain) << c.amount;
        // The longest text here, "-$2,147,483,648", takes 16 bytes with its terminator.
        char out[128];
        EXPECT_TRUE(cGamePlay::CashConvertSDA(c.amount, out));
        EXPECT_STREQ(out, c.dollars) << c.amount;
    }
    EXPECT_FALSE(cGamePlay::CashConvertSDA(5, nullptr));
}

TEST_F(GamePlayShowTest, BoardFillThatHasEndedIsLeftAlone)
{
    // A handle the sound manager no longer holds (the sound ended) is never touched, only forgotten.
    int ended = 0;
    for (bool pause : {true, false})
    {
        // The address of a plain int stands in for a stale handle. There is no sound behind it, so
        // it may be compared with the sounds in play but not read through.
        GAME.board_fill = reinterpret_cast<sound*>(&ended);
        gp->PauseResumeBoardFill(pause);
        EXPECT_EQ(GAME.board_fill, nullptr);
        // The second call runs with the handle already null and must cope with that too.
        gp->PauseResumeBoardFill(pause);
    }
    // Pausing the whole game with no GUI and no sounds changes nothing else.
    gp->PauseAllTimers();
    gp->ResumeAllTimers();
    EXPECT_TRUE(Traced("timers:pause"));
    EXPECT_TRUE(Traced("timers:resume"));
}
