// The avatars' reaction table: its odds, read as data, and the reactions of the running game applying
// them. std::rand() is scripted here (this executable defines it), so every roll and every draw of an
// idle or a gesture comes from the case, and each case checks how many draws the reaction made: the
// order of std::rand() calls is part of what the game's random sequences depend on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/play/AvatarReactions.h"
#include "game/play/GamePlay.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_animation.h"
#include "test_gameplay_util.h"

namespace
{

// The scripted values; once they run out std::rand() gives 0 and counts an overrun. Outside a script
// it is a plain generator, so nothing else of the program notices.
struct RandScript
{
    // While this is set, rand() takes its values from the script. Otherwise it runs the generator
    // and leaves draws and overruns untouched, so the counts hold nothing but the reaction's own
    // calls.
    bool on = false;
    std::deque<int> values;
    int draws = 0;    // values taken
    int overruns = 0; // draws past the end of the script
    // Seed of the plain generator. It is a fixed value, so unscripted draws repeat from run to
    // run.
    unsigned state = 1;
};
RandScript g_rand;

} // namespace

// Takes the place of the C library's function for the whole executable, so it has to serve callers
// that know nothing of scripts as well. It keeps the library's signature and C linkage so that
// ordinary std::rand() calls arrive here.
extern "C" int rand() noexcept
{
    if (!g_rand.on)
    {
        // Unsigned arithmetic wraps modulo 2 to the 32nd, so the overflow here is well defined.
        g_rand.state = g_rand.state * 1103515245u + 12345u;
        // The shift drops the lowest bit and leaves 31 bits, so the result can't turn negative as
        // an int. From state 1 the first step gives 1103527590 and the value returned is
        // 551763795.
        return int((g_rand.state >> 1) & 0x7fffffff);
    }
    // Counted before the script is looked at, so a draw past the end counts here and as an
    // overrun: five calls on a script of three values leave draws at 5 and overruns at 2.
    ++g_rand.draws;
    if (g_rand.values.empty())
    {
        ++g_rand.overruns;
        return 0;
    }
    const int v = g_rand.values.front();
    g_rand.values.pop_front();
    return v;
}

namespace
{

// ---- the table as data ----------------------------------------------------------------------------

const char* GestureName(eGestureKind k)
{
    // There is no default case. A kind that isn't listed falls through to "?", which matches none
    // of the expected texts and so shows up as a failed row.
    switch (k)
    {
    case GESTURE_NONE:
        return "";
    case GESTURE_IDLE:
        return "idle";
    case GESTURE_CLAP:
        return "clap";
    case GESTURE_BOARD:
        return "board";
    case GESTURE_TEMBRIO:
        return "tembrio";
    case GESTURE_CHEER:
        return "cheer";
    case GESTURE_WAVE:
        return "wave";
    case GESTURE_SLAP:
        return "slap";
    case GESTURE_LAMENT:
        return "lament";
    }
    return "?";
}

// The odds in words: "75% clap, 25% idle" where each outcome starts a random idle and queues its
// gesture after the seat's delay; "at once" for no delay, "first idle" for animation 1 instead of a
// random idle, "for the finder" for a gesture on the current seat, "nothing" for no change at all.
std::string Describe(const tAvatarOdds& odds)
{
    // A seat without outcomes is "still", which is not the same as an outcome of "nothing": that
    // one has a share of the odds and is picked by a roll.
    if (odds.count == 0) return "still";
    std::string out;
    // Lower bound of the current outcome, which is the previous outcome's upper bound. The table
    // stores cumulative bounds, so a share is the difference of two neighbours.
    int from = 0;
    for (int i = 0; i < odds.count; ++i)
    {
        const tAvatarOutcome& o = odds.outcomes[i];
        if (i) out += ", ";
        // Bounds count in ten-thousandths, so dividing by 100 gives whole percent: bounds of 5000,
        // 7000 and 10000 read as 50%, 20% and 30%. A fraction of a percent would be cut off and
        // not show in the text.
        out += std::to_string((o.below - from) / 100) + "%";
        if (o.idle == IDLE_START_FIRST) out += " first idle";
        if (o.idle == IDLE_START_NONE && o.kind == GESTURE_NONE) out += " nothing";
        if (o.kind != GESTURE_NONE)
        {
            out += std::string(" ") + GestureName(o.kind);
            if (!o.staggered) out += " at once";
            if (o.on_current) out += " for the finder";
        }
        from = o.below;
    }
    return out;
}

// Compares the table with its meaning written out in words. A change to the odds has to be made
// here too, and a failure prints both descriptions side by side.
TEST(AvatarReactionTable, HoldsTheIntendedOdds)
{
    struct Row
    {
        eAvatarEvent event;
        const char* trace;
        bool rolls;
        const char* current; // the seat in control
        const char* others;  // the other seats
    };
    const Row rows[] = {
        {AVATAR_START_ROUND, "anim:start_round", true, "5% wave at once, 95% clap",
         "5% wave at once, 95% clap"},
        {AVATAR_CATEGORY_REVEAL, "anim:category_reveal", true, "50% clap, 50% idle", "50% clap, 50% idle"},
        {AVATAR_PICKING, "anim:picking", true, "75% board, 25% nothing", "25% first idle board, 75% nothing"},
        {AVATAR_RIGHT_COMMON, "anim:right_common", true, "75% clap, 25% tembrio", "50% clap, 50% idle"},
        {AVATAR_RIGHT_SPECIAL, "anim:right_special", true, "50% tembrio, 25% cheer, 25% clap",
         "50% clap, 25% idle, 25% slap"},
        {AVATAR_WRONG_COMMON, "anim:wrong_common", true, "75% slap at once, 25% idle at once", "still"},
        {AVATAR_WRONG_SPECIAL, "anim:wrong_special", true,
         "50% slap at once, 25% lament at once, 25% idle at once", "still"},
        {AVATAR_TIMEOUT, "anim:timeout", true, "75% clap, 25% idle", "75% clap, 25% idle"},
        {AVATAR_ROUND_WON, "anim:round_won", true, "50% clap, 20% tembrio, 30% wave", "75% clap, 25% slap"},
        {AVATAR_ZU_REVEALED, "anim:zu_revealed", true, "75% clap for the finder, 25% first idle",
         "75% clap for the finder, 25% first idle"},
        {AVATAR_CONTROL, "anim:control", true, "100% clap at once", "still"},
        {AVATAR_IDLE_NOW, "anim:idle_now", false, "100% board", "100% board"},
    };
    // An event added to the enum without a row here fails at once instead of going unchecked.
    ASSERT_EQ(std::size(rows), size_t(AVATAR_EVENT_COUNT));
    for (const Row& want : rows)
    {
        // The event serves as the index, and the row's own event is then compared with it, so rows
        // that were swapped or left out in the table are noticed even where their odds are alike.
        const tAvatarReaction& r = kAvatarReactions[want.event];
        SCOPED_TRACE(want.trace);
        EXPECT_EQ(r.event, want.event) << "the rows follow eAvatarEvent";
        EXPECT_STREQ(r.trace, want.trace);
        EXPECT_EQ(r.rolls, want.rolls);
        EXPECT_EQ(Describe(r.current), want.current);
        EXPECT_EQ(Describe(r.others), want.others);
    }
}

// Each outcome covers the rolls from the previous bound up to, but not including, its own. The
// first and the last roll of each range are tried: bounds of 7500 and 10000 are probed with 0 and
// 7499 for the first outcome, 7500 and 9999 for the second.
TEST(AvatarReactionTable, BoundsRiseToTenThousandAndPickTheirOutcome)
{
    for (const tAvatarReaction& r : kAvatarReactions)
        for (const tAvatarOdds* odds : {&r.current, &r.others})
        {
            SCOPED_TRACE(r.trace);
            // The count limits the index into outcomes below, so a bad one ends the test before
            // anything is read with it.
            ASSERT_GE(odds->count, 0);
            ASSERT_LE(odds->count, 3);
            if (odds->count == 0)
            {
                // No outcomes means no pick, whatever the roll, and the caller gets a null
                // pointer.
                EXPECT_EQ(PickAvatarOutcome(*odds, 0), nullptr);
                continue;
            }
            int from = 0;
            for (int i = 0; i < odds->count; ++i)
            {
                const tAvatarOutcome* o = &odds->outcomes[i];
                // Strictly greater, so no outcome has an empty range that a roll could never
                // reach.
                EXPECT_GT(o->below, from);
                // Compares addresses, not contents: the pick has to be the table's own entry, so
                // two outcomes with equal fields can't be confused.
                EXPECT_EQ(PickAvatarOutcome(*odds, from), o) << "roll " << from;
                EXPECT_EQ(PickAvatarOutcome(*odds, o->below - 1), o) << "roll " << o->below - 1;
                from = o->below;
            }
            // The last bound closes the range, so a roll of 0 to 9999 finds an outcome in any row
            // that has some.
            EXPECT_EQ(from, 10000);
        }
}

// ---- the running game applying it --------------------------------------------------------------------

// What a case expects of one seat's avatar afterwards.
struct SeatAfter
{
    int queued;  // the queued gesture's animation id, -1 none
    float delay; // its delay (checked when one is queued)
    int playing; // the animation playing: 0 where nothing started an idle (the case starts every
                 // seated avatar on animation 0), -1 for an empty seat
};

// The first three draws of every reaction give the staggered delays 0.2, 0.5 and 0.8 s for seats 0,
// 1 and 2 (picks 0, 1, 2 of cGamePlay::DesyncAnimations); then the case's draws follow.
const std::initializer_list<int> kDelays = {0, 10, 20};

// One game with three avatars, seated anew for each case. The order is SeatHumans, then Run, then
// the checks on avatars, gp.trace and g_rand.
class AvatarReactionGame : public ::testing::Test
{
  protected:
    static void SetUpTestSuite() { RegisterAvatarAnimations(); }
    static void TearDownTestSuite() { UnregisterAvatarAnimations(); }
    // Run switches the script off itself. This covers a reaction that throws, after which the rest
    // of the program would still be drawing from the script.
    void TearDown() override { g_rand.on = false; }

    // Seats humans where kinds has 'H' ('-' empty), each with an avatar playing animation 0.
    void SeatHumans(const char* kinds, int current)
    {
        // All seats are reset, the empty ones too, because the same avatars serve case after case
        // and a gesture left over from the previous one could pass for a new one.
        for (int s = 0; s < GAMEPLAY_SEATS; ++s)
        {
            gp.seats[s] = nullptr;
            avatars[s].queued = -1;
            // No case expects a negative delay, so a gesture queued without setting its delay is
            // noticed.
            avatars[s].queued_delay = -1.0f;
            avatars[s].forced = false;
            avatars[s].player = nullptr;
            // Idles start animation 1 or 13, so an avatar still on 0 afterwards shows that no idle
            // was started for it.
            cGamePlay::SetAnimation(avatars[s].character, 0, 1);
            // kinds is read once per seat, so it needs a character for each of them.
            if (kinds[s] != 'H') continue;
            profiles.emplace_back(new tQuandrixPlayer(0));
            gp.seats[s] = profiles.back().get();
            // Seat and avatar refer to each other, so both directions are set together.
            gp.seats[s]->avatar = &avatars[s];
            avatars[s].player = gp.seats[s];
        }
        // -1 stands for no seat in control.
        gp.current_seat = current;
    }
    // Runs a reaction over the scripted draws.
    void Run(void (cGamePlay::*reaction)(), std::initializer_list<int> draws)
    {
        // A fresh script also clears the counts of the previous run. They stay readable after this
        // run, as only the switch is turned off at the end.
        g_rand = RandScript();
        g_rand.values.assign(kDelays.begin(), kDelays.end());
        g_rand.values.insert(g_rand.values.end(), draws.begin(), draws.end());
        // Switched on last, so that nothing in the preparation can use up a scripted value.
        g_rand.on = true;
        ((gp).*reaction)();
        g_rand.on = false;
    }

    cGamePlay gp;
    ctrl_animation avatars[GAMEPLAY_SEATS];
    // Owns the players while the seats hold plain pointers. Through unique_ptr each player keeps
    // its address when the vector grows, and those of earlier cases live until the fixture goes.
    std::vector<std::unique_ptr<tQuandrixPlayer>> profiles;
};

// Seats draw one after the other, each finishing its draws before the next one rolls. In the first
// case seat 0 rolls 499 and waves, its idle draw 0 starting animation 1. Seat 1 is empty and draws
// nothing. Seat 2 rolls 500 and claps, its draw 1 starting animation 13. With the delays that
// makes seven draws.
TEST_F(AvatarReactionGame, EachReactionAppliesItsOddsWithItsDraws)
{
    // Draw values: a roll (0..9999) per reacting seat, then a random idle's draw (even: animation 1,
    // odd: 13), then a cheer's or a lament's pick (0..2) or an idle gesture's draw (even 1, odd 13).
    struct Case
    {
        const char* name;
        void (cGamePlay::*reaction)();
        const char* kinds;
        int current;
        // The draws after the three for the delays. Their number is checked as well: a cheer's
        // third pick and a tembrio both queue animation 3, but the cheer takes one draw more.
        std::initializer_list<int> draws;
        SeatAfter seats[3];
    };
    // In the first "revealed" case seat 0 rolls 100 and queues a clap on itself after 0.2 s. Seat
    // 1 rolls 9000 and starts its first idle without a draw. Seat 2 rolls 0 and queues a clap on
    // seat 0 again, so the delay left there is seat 2's 0.8 s.
    const Case cases[] = {
        {"start round: a wave at once below 500, else a clap",
         &cGamePlay::PlayStartRoundAnimations,
         "H-H",
         0,
         {499, 0, 500, 1},
         {{6, 0.0f, 1}, {-1, 0, -1}, {11, 0.8f, 13}}},
        {"category reveal: a clap below 5000, else an idle",
         &cGamePlay::PlayAfterCategoryRevealAnimation,
         "HHH",
         -1,
         {4999, 0, 5000, 1, 0, 9999, 0, 1},
         {{11, 0.2f, 1}, {1, 0.5f, 13}, {13, 0.8f, 1}}},
        {"picking: the chooser looks below 7500, another seat below 2500 from its first idle",
         &cGamePlay::PlayerPickingUpQuestionAnimation,
         "HHH",
         2,
         {2499, 2500, 7499, 1},
         {{12, 0.2f, 1}, {-1, 0, 0}, {12, 0.8f, 13}}},
        {"picking: the chooser from 7500 and the others from 2500 stay as they are",
         &cGamePlay::PlayerPickingUpQuestionAnimation,
         "HHH",
         0,
         {7500, 9999, 2500},
         {{-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}}},
        {"right common: the responder claps below 7500, a tembrio from there; the others clap below 5000",
         &cGamePlay::PlayerCorrectlyCommonAnimation,
         "HHH",
         0,
         {7500, 0, 4999, 1, 5000, 0, 0},
         {{3, 0.2f, 1}, {11, 0.5f, 13}, {1, 0.8f, 1}}},
        {"right common: the responder's clap just below 7500",
         &cGamePlay::PlayerCorrectlyCommonAnimation,
         "-H-",
         1,
         {7499, 1},
         {{-1, 0, -1}, {11, 0.5f, 13}, {-1, 0, -1}}},
        {"right special: tembrio, cheer, clap for the responder; clap, idle, slap for the others",
         &cGamePlay::PlayerCorrectlySpecialAnimation,
         "HHH",
         1,
         {4999, 1, 5000, 0, 1, 7500, 1},
         {{11, 0.2f, 13}, {4, 0.5f, 1}, {7, 0.8f, 13}}},
        {"right special: the others' idles from 5000, the responder's clap from 7500",
         &cGamePlay::PlayerCorrectlySpecialAnimation,
         "HHH",
         2,
         {7499, 0, 1, 5000, 1, 0, 9999, 0},
         {{13, 0.2f, 1}, {1, 0.5f, 13}, {11, 0.8f, 1}}},
        {"right special: a cheer's last pick",
         &cGamePlay::PlayerCorrectlySpecialAnimation,
         "H--",
         0,
         {7499, 1, 2},
         {{3, 0.2f, 13}, {-1, 0, -1}, {-1, 0, -1}}},
        {"wrong common: only the responder, a slap at once below 7500",
         &cGamePlay::PlayerIncorrectlyCommonAnimation,
         "HHH",
         1,
         {7499, 1},
         {{-1, 0, 0}, {7, 0.0f, 13}, {-1, 0, 0}}},
        {"wrong common: an idle at once from 7500",
         &cGamePlay::PlayerIncorrectlyCommonAnimation,
         "HHH",
         0,
         {7500, 0, 1},
         {{13, 0.0f, 1}, {-1, 0, 0}, {-1, 0, 0}}},
        {"wrong special: a lament at once from 5000 (its third pick)",
         &cGamePlay::PlayerIncorrectlySpecialAnimation,
         "HHH",
         2,
         {5000, 0, 2},
         {{-1, 0, 0}, {-1, 0, 0}, {10, 0.0f, 1}}},
        {"wrong special: a slap below 5000",
         &cGamePlay::PlayerIncorrectlySpecialAnimation,
         "HHH",
         2,
         {4999, 1},
         {{-1, 0, 0}, {-1, 0, 0}, {7, 0.0f, 13}}},
        {"wrong special: an idle from 7500",
         &cGamePlay::PlayerIncorrectlySpecialAnimation,
         "HHH",
         2,
         {7500, 1, 1},
         {{-1, 0, 0}, {-1, 0, 0}, {13, 0.0f, 13}}},
        {"wrong response of an empty current seat: no roll",
         &cGamePlay::PlayerIncorrectlyCommonAnimation,
         "HH-",
         2,
         {},
         {{-1, 0, 0}, {-1, 0, 0}, {-1, 0, -1}}},
        {"timeout: a clap below 7500, else an idle, for every seat",
         &cGamePlay::PlayerTimeoutAnimation,
         "HHH",
         0,
         {7499, 0, 7500, 1, 1, 7499, 1},
         {{11, 0.2f, 1}, {13, 0.5f, 13}, {11, 0.8f, 13}}},
        {"round won: the winner claps below 5000, a tembrio below 7000, a wave from there",
         &cGamePlay::PlayerAfterWinRoundAnimation,
         "HHH",
         1,
         {7499, 0, 6999, 1, 7500, 0},
         {{11, 0.2f, 1}, {3, 0.5f, 13}, {7, 0.8f, 1}}},
        {"round won: the winner's clap below 5000, the others' slap from 7500",
         &cGamePlay::PlayerAfterWinRoundAnimation,
         "HHH",
         0,
         {4999, 1, 9999, 0, 0, 0},
         {{11, 0.2f, 13}, {7, 0.5f, 1}, {11, 0.8f, 1}}},
        {"round won: a wave from 7000",
         &cGamePlay::PlayerAfterWinRoundAnimation,
         "-H-",
         1,
         {7000, 1},
         {{-1, 0, -1}, {6, 0.5f, 13}, {-1, 0, -1}}},
        {"revealed: each roll below 7500 gives the finder a clap after the roller's delay",
         &cGamePlay::PlayerRevealedZaruzUdidizaAnimation,
         "HHH",
         0,
         {100, 1, 9000, 0, 0},
         {{11, 0.8f, 13}, {-1, 0, 1}, {-1, 0, 1}}},
        {"revealed with no seat in control: the claps go nowhere",
         &cGamePlay::PlayerRevealedZaruzUdidizaAnimation,
         "HHH",
         -1,
         {0, 1, 7499, 0, 7500},
         {{-1, 0, 13}, {-1, 0, 1}, {-1, 0, 1}}},
        {"control: a roll, then always a clap at once",
         &cGamePlay::PlayerResondControlAnimation,
         "HHH",
         2,
         {1234, 1},
         {{-1, 0, 0}, {-1, 0, 0}, {11, 0.0f, 13}}},
        {"control with no seat in control: no roll",
         &cGamePlay::PlayerResondControlAnimation,
         "HHH",
         -1,
         {},
         {{-1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}}},
        {"idle now: no roll, every seat turns to the board after its delay",
         &cGamePlay::AllPlayersIdleNOW,
         "HH-",
         0,
         {1, 0},
         {{12, 0.2f, 13}, {12, 0.5f, 1}, {-1, 0, -1}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SeatHumans(c.kinds, c.current);
        // The trace grows over all the cases, so its length is noted before the run.
        const size_t traced = gp.trace.size();
        Run(c.reaction, c.draws);
        // Values left in the script show up as too few draws, calls past its end as too many. The
        // three delays are drawn even when nobody reacts, so a case with no draws of its own still
        // expects 3.
        EXPECT_EQ(g_rand.draws, int(kDelays.size() + c.draws.size())) << "draws made";
        EXPECT_EQ(g_rand.overruns, 0);
        for (int s = 0; s < GAMEPLAY_SEATS; ++s)
        {
            const SeatAfter& want = c.seats[s];
            EXPECT_EQ(avatars[s].queued, want.queued) << "seat " << s;
            if (want.queued >= 0)
            {
                EXPECT_FLOAT_EQ(avatars[s].queued_delay, want.delay) << "seat " << s;
                EXPECT_TRUE(avatars[s].forced) << "seat " << s;
            }
            // An empty seat has -1 here, and its avatar's animation is not looked at.
            if (want.playing >= 0)
            {
                EXPECT_EQ(cGamePlay::GetAnimation(avatars[s].character), want.playing) << "seat " << s;
            }
        }
        // One reaction writes exactly one trace entry.
        ASSERT_EQ(gp.trace.size(), traced + 1);
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(gp.trace.back().rfind("anim:", 0), 0u) << gp.trace.back();
    }
}

TEST_F(AvatarReactionGame, EveryReactionTracesItsRow)
{
    // Listed in the order of eAvatarEvent, since the same index picks the function here and its
    // row in the table.
    void (cGamePlay::*const reactions[AVATAR_EVENT_COUNT])() = {
        &cGamePlay::PlayStartRoundAnimations,          &cGamePlay::PlayAfterCategoryRevealAnimation,
        &cGamePlay::PlayerPickingUpQuestionAnimation,  &cGamePlay::PlayerCorrectlyCommonAnimation,
        &cGamePlay::PlayerCorrectlySpecialAnimation,   &cGamePlay::PlayerIncorrectlyCommonAnimation,
        &cGamePlay::PlayerIncorrectlySpecialAnimation, &cGamePlay::PlayerTimeoutAnimation,
        &cGamePlay::PlayerAfterWinRoundAnimation,      &cGamePlay::PlayerRevealedZaruzUdidizaAnimation,
        &cGamePlay::PlayerResondControlAnimation,      &cGamePlay::AllPlayersIdleNOW};
    for (int e = 0; e < AVATAR_EVENT_COUNT; ++e)
    {
        SeatHumans("---", -1);
        // With nobody seated there is no roll and no idle, so the script needs nothing beyond the
        // delays.
        Run(reactions[e], {});
        ASSERT_FALSE(gp.trace.empty());
        // The trace is not cleared between runs. A reaction that wrote nothing would leave the
        // previous one's label at the end, which differs from the one wanted here.
        EXPECT_EQ(gp.trace.back(), kAvatarReactions[e].trace);
        EXPECT_EQ(g_rand.draws, 3) << kAvatarReactions[e].trace << ": only the delays with no one seated";
    }
}

} // namespace
