// The contestants' avatar reactions to the moments of a game, as one table: for each moment, the odds
// with which the seat in control and the other seats pick each gesture. Every seat that reacts draws
// one roll of 0..9999 (std::rand() % 10000); the roll picks an outcome, which may start an idle loop
// and then queue a gesture, at once or after the seat's staggered delay.
#pragma once

#include "game/play/GamePlay.h"

struct tQuandrixPlayer;

// The moments the avatars react to (the rows of kAvatarReactions, in this order).
enum eAvatarEvent
{
    AVATAR_START_ROUND,     // a round starts
    AVATAR_CATEGORY_REVEAL, // the category names have been revealed
    AVATAR_PICKING,         // a clue is being picked
    AVATAR_RIGHT_COMMON,    // a right response to an ordinary clue
    AVATAR_RIGHT_SPECIAL,   // a right response to a special clue
    AVATAR_WRONG_COMMON,    // a wrong response to an ordinary clue (the current seat alone)
    AVATAR_WRONG_SPECIAL,   // a wrong response to a special clue (the current seat alone)
    AVATAR_TIMEOUT,         // the question time ran out
    AVATAR_ROUND_WON,       // the end of a round
    AVATAR_ZU_REVEALED,     // a Zaruz Udidiza has been revealed
    AVATAR_CONTROL,         // the current seat takes control (the current seat alone)
    AVATAR_IDLE_NOW,        // every seat idles at once and turns to the board (no roll)
    AVATAR_EVENT_COUNT
};

// Gesture kinds, as ctrl_animation::GetRandomAnimationIdByType takes them (the idle, cheer and lament
// kinds draw one more std::rand() to pick among their animations).
enum eGestureKind
{
    GESTURE_NONE = 0,    // no gesture
    GESTURE_IDLE = 1,    // an idle
    GESTURE_CLAP = 2,    // clap
    GESTURE_BOARD = 3,   // turn to the board
    GESTURE_TEMBRIO = 4, // "tembrio"
    GESTURE_CHEER = 5,   // a cheer
    GESTURE_WAVE = 6,    // wave
    GESTURE_SLAP = 7,    // hand slap
    GESTURE_LAMENT = 8   // a lament
};

// The idle loop an outcome starts on the seat's avatar before its gesture.
enum eIdleStart
{
    IDLE_START_NONE,   // none
    IDLE_START_RANDOM, // a random idle (one more std::rand())
    IDLE_START_FIRST   // the first idle, "avatar_idle_02" (animation 1)
};

// One outcome of a seat's roll.
struct tAvatarOutcome
{
    int below;         // picked when the roll is below this bound and not below the previous outcome's
    eIdleStart idle;   // the idle loop started first
    eGestureKind kind; // the gesture queued (forced) after it
    bool staggered;    // the gesture waits for the seat's staggered delay; else it starts at once
    bool on_current;   // the gesture goes to the current seat's avatar instead of this seat's
};

// The outcomes of one kind of seat, by rising bound; the last bound is 10000. No outcomes: those
// seats draw no roll and do nothing.
struct tAvatarOdds
{
    int count;                  // outcomes used
    tAvatarOutcome outcomes[3]; // by rising bound
};

// The reaction to one moment.
struct tAvatarReaction
{
    eAvatarEvent event;  // the moment (its row in the table)
    const char* trace;   // the running game's trace entry ("anim:...")
    bool rolls;          // every reacting seat draws its roll (false: the first outcome always)
    tAvatarOdds current; // the seat in control
    tAvatarOdds others;  // every other seated profile (all of them when no seat is in control)
};

// The table, one row per moment in eAvatarEvent order.
extern const tAvatarReaction kAvatarReactions[AVATAR_EVENT_COUNT];

// The outcome a roll (0..9999) picks, null when the odds have no outcomes.
const tAvatarOutcome* PickAvatarOutcome(const tAvatarOdds& odds, int roll);

// Plays a reaction on the seated profiles' avatars: seat by seat, each seated profile's roll (when
// the reaction rolls) picks its outcome, which starts its idle loop and queues its gesture with the
// seat's delay from delays (see cGamePlay::DesyncAnimations) or at once.
void PlayAvatarReaction(const tAvatarReaction& reaction, tQuandrixPlayer* const seats[GAMEPLAY_SEATS],
                        int current_seat, const float delays[GAMEPLAY_SEATS]);
