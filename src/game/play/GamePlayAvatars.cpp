// The contestants' avatars and the studio audience: which animation each seat's avatar plays at each
// moment of a game (drawn at random with the odds of one table, kAvatarReactions, and staggered so the
// three do not move in step), and the audience's applause, excitement and disappointment.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "characters/CharSys.h"
#include "game/profile/Game.h"
#include "game/play/AvatarReactions.h"
#include "game/play/GamePlay.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_animation.h"
#include "sound/Audio.h"

namespace
{

// The small applause sounds (the first four are played).
const char vsApplauseSmall[5][20] = {"P_AUD_CLAP_1", "P_AUD_CLAP_2", "P_AUD_CLAP_8", "P_AUD_CLAP_9",
                                     "P_AUD_CLAP_10"};
// The big applause sounds.
const char vsApplauseBig[15][20] = {"P_AUD_CLAP_3",       "P_AUD_CLAP_4",       "P_AUD_CLAP_5",
                                    "P_AUD_CLAP_6",       "P_AUD_CLAP_7",       "P_AUD_CLAP_11",
                                    "P_AUD_CLAP_12",      "P_AUD_CLAP_GREAT_1", "P_AUD_CLAP_GREAT_2",
                                    "P_AUD_CLAP_GREAT_3", "P_AUD_CLAP_GREAT_4", "P_AUD_CLAP_GREAT_5",
                                    "P_AUD_CLAP_GREAT_6", "P_AUD_CLAP_GREAT_7", "P_AUD_CLAP_GREAT_8"};
// The excited audience sounds (the first seven are played).
const char vsExcitment[8][20] = {"P_AUD_EXC_1", "P_AUD_EXC_2", "P_AUD_EXC_3", "P_AUD_EXC_4",
                                 "P_AUD_EXC_5", "P_AUD_EXC_6", "P_AUD_EXC_7", "P_AUD_EXC_8"};
// The small disappointment.
const char vsDissapointSmall[1][20] = {"P_AUD_DIS_1"};
// The big disappointment.
const char vsDissapointBig[1][20] = {"P_AUD_DIS_GREAT_1"};

// The five staggering delays in seconds.
const float kDelays[5] = {0.2f, 0.5f, 0.8f, 1.2f, 1.5f};

// The character of a profile's avatar, or null.
cSkCharacter* CharacterOf(tQuandrixPlayer* p)
{
    return p && p->avatar ? p->avatar->character : nullptr;
}

// Starts an idle loop on the profile's character at once: the fixed id, or a random idle for -1.
void IdleLoop(tQuandrixPlayer* p, int id = -1)
{
    if (id < 0) id = ctrl_animation::GetRandomAnimationIdByType(GESTURE_IDLE);
    cGamePlay::SetAnimation(CharacterOf(p), id, E_PLAY_LOOP);
}

// Queues a gesture of a kind on the profile's avatar (forced: it replaces any waiting gesture).
void QueueKind(tQuandrixPlayer* p, eGestureKind kind, float delay)
{
    const int id = ctrl_animation::GetRandomAnimationIdByType(kind);
    if (p && p->avatar) p->avatar->Play(id, delay, true);
}

// Outcomes of a roll: a random idle, then the gesture after the seat's staggered delay ...
constexpr tAvatarOutcome Gesture(int below, eGestureKind kind)
{
    return {below, IDLE_START_RANDOM, kind, true, false};
}
// ... or at once ...
constexpr tAvatarOutcome AtOnce(int below, eGestureKind kind)
{
    return {below, IDLE_START_RANDOM, kind, false, false};
}
// ... or the avatar stays as it is.
constexpr tAvatarOutcome Nothing(int below)
{
    return {below, IDLE_START_NONE, GESTURE_NONE, false, false};
}
// Odds of one, two or three outcomes, and none (the seats do not react).
constexpr tAvatarOdds Odds(tAvatarOutcome a)
{
    return {1, {a, {}, {}}};
}
constexpr tAvatarOdds Odds(tAvatarOutcome a, tAvatarOutcome b)
{
    return {2, {a, b, {}}};
}
constexpr tAvatarOdds Odds(tAvatarOutcome a, tAvatarOutcome b, tAvatarOutcome c)
{
    return {3, {a, b, c}};
}
constexpr tAvatarOdds kStill = {0, {}};
// A revealed Zaruz Udidiza: each seat's roll may give the one who found it a clap; a seat that does
// not clap goes back to its first idle.
constexpr tAvatarOdds kClapForTheFinder = Odds({7500, IDLE_START_RANDOM, GESTURE_CLAP, true, true},
                                               {10000, IDLE_START_FIRST, GESTURE_NONE, false, false});

// Starts a reaction on the running game's seats: its trace entry, fresh staggered delays, then the
// seats' outcomes.
void React(cGamePlay& game, eAvatarEvent event)
{
    const tAvatarReaction& r = kAvatarReactions[event];
    game.Trace(r.trace);
    float d[GAMEPLAY_SEATS];
    cGamePlay::DesyncAnimations(d);
    PlayAvatarReaction(r, game.seats, game.current_seat, d);
}

} // namespace

// Rolls are out of 10000: an outcome "below 7500" has three chances in four.
const tAvatarReaction kAvatarReactions[AVATAR_EVENT_COUNT] = {
    {AVATAR_START_ROUND, "anim:start_round", true,
     Odds(AtOnce(500, GESTURE_WAVE), Gesture(10000, GESTURE_CLAP)),
     Odds(AtOnce(500, GESTURE_WAVE), Gesture(10000, GESTURE_CLAP))},
    {AVATAR_CATEGORY_REVEAL, "anim:category_reveal", true,
     Odds(Gesture(5000, GESTURE_CLAP), Gesture(10000, GESTURE_IDLE)),
     Odds(Gesture(5000, GESTURE_CLAP), Gesture(10000, GESTURE_IDLE))},
    // The chooser looks at the board; now and then another seat stops idling and looks too.
    {AVATAR_PICKING, "anim:picking", true, Odds(Gesture(7500, GESTURE_BOARD), Nothing(10000)),
     Odds({2500, IDLE_START_FIRST, GESTURE_BOARD, true, false}, Nothing(10000))},
    {AVATAR_RIGHT_COMMON, "anim:right_common", true,
     Odds(Gesture(7500, GESTURE_CLAP), Gesture(10000, GESTURE_TEMBRIO)),
     Odds(Gesture(5000, GESTURE_CLAP), Gesture(10000, GESTURE_IDLE))},
    {AVATAR_RIGHT_SPECIAL, "anim:right_special", true,
     Odds(Gesture(5000, GESTURE_TEMBRIO), Gesture(7500, GESTURE_CHEER), Gesture(10000, GESTURE_CLAP)),
     Odds(Gesture(5000, GESTURE_CLAP), Gesture(7500, GESTURE_IDLE), Gesture(10000, GESTURE_SLAP))},
    {AVATAR_WRONG_COMMON, "anim:wrong_common", true,
     Odds(AtOnce(7500, GESTURE_SLAP), AtOnce(10000, GESTURE_IDLE)), kStill},
    {AVATAR_WRONG_SPECIAL, "anim:wrong_special", true,
     Odds(AtOnce(5000, GESTURE_SLAP), AtOnce(7500, GESTURE_LAMENT), AtOnce(10000, GESTURE_IDLE)), kStill},
    {AVATAR_TIMEOUT, "anim:timeout", true, Odds(Gesture(7500, GESTURE_CLAP), Gesture(10000, GESTURE_IDLE)),
     Odds(Gesture(7500, GESTURE_CLAP), Gesture(10000, GESTURE_IDLE))},
    {AVATAR_ROUND_WON, "anim:round_won", true,
     Odds(Gesture(5000, GESTURE_CLAP), Gesture(7000, GESTURE_TEMBRIO), Gesture(10000, GESTURE_WAVE)),
     Odds(Gesture(7500, GESTURE_CLAP), Gesture(10000, GESTURE_SLAP))},
    {AVATAR_ZU_REVEALED, "anim:zu_revealed", true, kClapForTheFinder, kClapForTheFinder},
    // The roll is drawn, but the gesture is always a clap.
    {AVATAR_CONTROL, "anim:control", true, Odds(AtOnce(10000, GESTURE_CLAP)), kStill},
    {AVATAR_IDLE_NOW, "anim:idle_now", false, Odds(Gesture(10000, GESTURE_BOARD)),
     Odds(Gesture(10000, GESTURE_BOARD))},
};

const tAvatarOutcome* PickAvatarOutcome(const tAvatarOdds& odds, int roll)
{
    if (odds.count <= 0) return nullptr;
    for (int i = 0; i < odds.count; ++i)
        if (roll < odds.outcomes[i].below) return &odds.outcomes[i];
    return &odds.outcomes[odds.count - 1];
}

void PlayAvatarReaction(const tAvatarReaction& reaction, tQuandrixPlayer* const seats[GAMEPLAY_SEATS],
                        int current_seat, const float delays[GAMEPLAY_SEATS])
{
    tQuandrixPlayer* current =
        current_seat >= 0 && current_seat < GAMEPLAY_SEATS ? seats[current_seat] : nullptr;
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        if (!seats[s]) continue;
        const tAvatarOdds& odds = s == current_seat ? reaction.current : reaction.others;
        if (odds.count == 0) continue;
        const tAvatarOutcome* o = PickAvatarOutcome(odds, reaction.rolls ? std::rand() % 10000 : 0);
        if (o->idle == IDLE_START_RANDOM)
            IdleLoop(seats[s]);
        else if (o->idle == IDLE_START_FIRST)
            IdleLoop(seats[s], 1);
        if (o->kind != GESTURE_NONE)
            QueueKind(o->on_current ? current : seats[s], o->kind, o->staggered ? delays[s] : 0.0f);
    }
}

void cGamePlay::SetAnimation(cSkCharacter* character, int id, int mode)
{
    if (!character || id < 0 || id > 14) return;
    cSkAnimation* a = static_cast<cSkAnimation*>(g_char_sys.GetSkElem(E_SK_ANIMATION, AnimationStr[id]));
    if (!a) return;
    character->PlayAnimation(a, mode == 1 ? E_PLAY_LOOP : E_PLAY_ONCE, -1.0f, -1.0f);
}

void cGamePlay::ChangeAnim(int id, tQuandrixPlayer* profile, int mode)
{
    ctrl_animation::PlayOnProfileAvatar(profile, id, mode);
}

int cGamePlay::GetAnimation(cSkCharacter* character)
{
    if (!character || !character->m_anim || !character->m_anim->GetName()) return -1;
    for (int id = 0; id <= 13; ++id)
        if (std::strcmp(character->m_anim->GetName(), AnimationStr[id]) == 0) return id;
    return -1;
}

const char* cGamePlay::CreateAnimLabel(int kind, int n)
{
    static char label[256];
    label[0] = '\0';
    if (kind == 0)
        std::snprintf(label, sizeof label, "win_");
    else if (kind == 1)
        std::snprintf(label, sizeof label, "loose_");
    if (n >= 0)
    {
        const size_t used = std::strlen(label);
        std::snprintf(label + used, sizeof label - used, "%d", n);
    }
    return label;
}

void cGamePlay::DesyncAnimations(float delays[GAMEPLAY_SEATS])
{
    int pick[GAMEPLAY_SEATS];
    pick[0] = (std::rand() % 50) / 10;
    do
        pick[1] = (std::rand() % 50) / 10;
    while (pick[1] == pick[0]);
    do
        pick[2] = (std::rand() % 50) / 10;
    while (pick[2] == pick[0] || pick[2] == pick[1]);
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
        delays[s] = kDelays[pick[s]];
}

void cGamePlay::PlayStartRoundAnimations()
{
    React(*this, AVATAR_START_ROUND);
}

void cGamePlay::PlayAfterCategoryRevealAnimation()
{
    React(*this, AVATAR_CATEGORY_REVEAL);
}

void cGamePlay::PlayerPickingUpQuestionAnimation()
{
    React(*this, AVATAR_PICKING);
}

void cGamePlay::PlayerCorrectlyCommonAnimation()
{
    React(*this, AVATAR_RIGHT_COMMON);
}

void cGamePlay::PlayerCorrectlySpecialAnimation()
{
    React(*this, AVATAR_RIGHT_SPECIAL);
}

void cGamePlay::PlayerIncorrectlyCommonAnimation()
{
    React(*this, AVATAR_WRONG_COMMON);
}

void cGamePlay::PlayerIncorrectlySpecialAnimation()
{
    React(*this, AVATAR_WRONG_SPECIAL);
}

void cGamePlay::PlayerTimeoutAnimation()
{
    React(*this, AVATAR_TIMEOUT);
}

void cGamePlay::PlayerAfterWinRoundAnimation()
{
    React(*this, AVATAR_ROUND_WON);
}

void cGamePlay::PlayerRevealedZaruzUdidizaAnimation()
{
    React(*this, AVATAR_ZU_REVEALED);
}

void cGamePlay::PlayerResondControlAnimation()
{
    React(*this, AVATAR_CONTROL);
}

void cGamePlay::AllPlayersIdleNOW()
{
    React(*this, AVATAR_IDLE_NOW);
}

void cGamePlay::PlayIdleAnimations()
{
    float d[GAMEPLAY_SEATS];
    bool drawn = false;
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        tQuandrixPlayer* p = seats[s];
        if (!p) continue;
        if (std::rand() % 100 > 9) continue;
        // Avatars busy with a gesture are left alone.
        const int playing = p->avatar ? p->avatar->GetPlayingAnimation() : -1;
        if (playing != 0 && playing != 1 && playing != 13) continue;
        const int second = std::rand() % 100;
        if (second >= 50) continue;
        if (!drawn)
        {
            DesyncAnimations(d);
            drawn = true;
        }
        IdleLoop(p);
        QueueKind(p, second < 25 ? GESTURE_IDLE : GESTURE_BOARD, d[s]);
    }
}

void cGamePlay::PlaySoundAudience(int kind)
{
    Trace("audience:" + std::to_string(kind));
    const char* name = nullptr;
    switch (kind)
    {
    case 0:
        name = vsApplauseSmall[std::rand() % 4];
        break;
    case 1:
        name = vsApplauseBig[std::rand() % 15];
        break;
    case 2:
        std::rand();
        name = vsDissapointSmall[0];
        break;
    case 3:
        std::rand();
        name = vsDissapointBig[0];
        break;
    case 4:
        name = vsExcitment[std::rand() % 7];
        break;
    default:
        return;
    }
    Trace(std::string("sound:") + name);
    AUDIO.PlaySoundA(name, GAME.settings.Get(0), 0);
}
