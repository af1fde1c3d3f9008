// The contestants' avatars and the studio audience: which animation each seat's avatar plays at each
// moment of a game (drawn at random with fixed odds and staggered so the three do not move in step),
// and the audience's applause, excitement and disappointment.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "characters/CharSys.h"
#include "game/profile/Game.h"
#include "game/play/GamePlay.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_animation.h"
#include "sound/Audio.h"

namespace
{

// Reaction kinds, as ctrl_animation::GetRandomAnimationIdByType takes them.
enum eReactionKind
{
    KIND_IDLE = 1,    // an idle
    KIND_CLAP = 2,    // clap
    KIND_BOARD = 3,   // turn to the board
    KIND_TEMBRIO = 4, // "tembrio"
    KIND_CHEER = 5,   // a cheer
    KIND_WAVE = 6,    // wave
    KIND_SLAP = 7,    // hand slap
    KIND_LAMENT = 8   // a lament
};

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
    if (id < 0) id = ctrl_animation::GetRandomAnimationIdByType(KIND_IDLE);
    cGamePlay::SetAnimation(CharacterOf(p), id, E_PLAY_LOOP);
}

// Queues a gesture of a kind on the profile's avatar (forced: it replaces any waiting gesture).
void QueueKind(tQuandrixPlayer* p, int kind, float delay)
{
    const int id = ctrl_animation::GetRandomAnimationIdByType(kind);
    if (p && p->avatar) p->avatar->Play(id, delay, true);
}

} // namespace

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
    Trace("anim:start_round");
    float d[GAMEPLAY_SEATS];
    DesyncAnimations(d);
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        if (!seats[s]) continue;
        const int r = std::rand() % 10000;
        IdleLoop(seats[s]);
        if (r < 500)
            QueueKind(seats[s], KIND_WAVE, 0.0f);
        else
            QueueKind(seats[s], KIND_CLAP, d[s]);
    }
}

void cGamePlay::PlayAfterCategoryRevealAnimation()
{
    Trace("anim:category_reveal");
    float d[GAMEPLAY_SEATS];
    DesyncAnimations(d);
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        if (!seats[s]) continue;
        const int r = std::rand() % 10000;
        IdleLoop(seats[s]);
        QueueKind(seats[s], r < 5000 ? KIND_CLAP : KIND_IDLE, d[s]);
    }
}

void cGamePlay::PlayerPickingUpQuestionAnimation()
{
    Trace("anim:picking");
    float d[GAMEPLAY_SEATS];
    DesyncAnimations(d);
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        if (!seats[s]) continue;
        const int r = std::rand() % 10000;
        if (s == current_seat)
        {
            if (r < 7500)
            {
                IdleLoop(seats[s]);
                QueueKind(seats[s], KIND_BOARD, d[s]);
            }
        }
        else if (r < 2500)
        {
            IdleLoop(seats[s], 1);
            if (seats[s]->avatar) seats[s]->avatar->Play(12, d[s], true);
        }
    }
}

void cGamePlay::PlayerCorrectlyCommonAnimation()
{
    Trace("anim:right_common");
    float d[GAMEPLAY_SEATS];
    DesyncAnimations(d);
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        if (!seats[s]) continue;
        const int r = std::rand() % 10000;
        IdleLoop(seats[s]);
        if (s == current_seat)
            QueueKind(seats[s], r >= 7500 ? KIND_TEMBRIO : KIND_CLAP, d[s]);
        else
            QueueKind(seats[s], r >= 5000 ? KIND_IDLE : KIND_CLAP, d[s]);
    }
}

void cGamePlay::PlayerCorrectlySpecialAnimation()
{
    Trace("anim:right_special");
    float d[GAMEPLAY_SEATS];
    DesyncAnimations(d);
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        if (!seats[s]) continue;
        const int r = std::rand() % 10000;
        IdleLoop(seats[s]);
        int kind;
        if (s == current_seat)
            kind = r < 5000 ? KIND_TEMBRIO : r < 7500 ? KIND_CHEER : KIND_CLAP;
        else
            kind = r < 5000 ? KIND_CLAP : r >= 7500 ? KIND_SLAP : KIND_IDLE;
        QueueKind(seats[s], kind, d[s]);
    }
}

void cGamePlay::PlayerIncorrectlyCommonAnimation()
{
    Trace("anim:wrong_common");
    float d[GAMEPLAY_SEATS];
    DesyncAnimations(d);
    if (current_seat < 0 || current_seat >= GAMEPLAY_SEATS || !seats[current_seat]) return;
    tQuandrixPlayer* p = seats[current_seat];
    const int r = std::rand() % 10000;
    IdleLoop(p);
    QueueKind(p, r >= 7500 ? KIND_IDLE : KIND_SLAP, 0.0f);
}

void cGamePlay::PlayerIncorrectlySpecialAnimation()
{
    Trace("anim:wrong_special");
    float d[GAMEPLAY_SEATS];
    DesyncAnimations(d);
    if (current_seat < 0 || current_seat >= GAMEPLAY_SEATS || !seats[current_seat]) return;
    tQuandrixPlayer* p = seats[current_seat];
    const int r = std::rand() % 10000;
    IdleLoop(p);
    QueueKind(p, r < 5000 ? KIND_SLAP : r >= 7500 ? KIND_IDLE : KIND_LAMENT, 0.0f);
}

void cGamePlay::PlayerTimeoutAnimation()
{
    Trace("anim:timeout");
    float d[GAMEPLAY_SEATS];
    DesyncAnimations(d);
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        if (!seats[s]) continue;
        const int r = std::rand() % 10000;
        IdleLoop(seats[s]);
        QueueKind(seats[s], r < 7500 ? KIND_CLAP : KIND_IDLE, d[s]);
    }
}

void cGamePlay::PlayerAfterWinRoundAnimation()
{
    Trace("anim:round_won");
    float d[GAMEPLAY_SEATS];
    DesyncAnimations(d);
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        if (!seats[s]) continue;
        const int r = std::rand() % 10000;
        IdleLoop(seats[s]);
        int kind;
        if (s == current_seat)
            kind = r < 5000 ? KIND_CLAP : r >= 7000 ? KIND_WAVE : KIND_TEMBRIO;
        else
            kind = r >= 7500 ? KIND_SLAP : KIND_CLAP;
        QueueKind(seats[s], kind, d[s]);
    }
}

void cGamePlay::PlayerRevealedZaruzUdidizaAnimation()
{
    Trace("anim:zu_revealed");
    float d[GAMEPLAY_SEATS];
    DesyncAnimations(d);
    tQuandrixPlayer* current =
        current_seat >= 0 && current_seat < GAMEPLAY_SEATS ? seats[current_seat] : nullptr;
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        if (!seats[s]) continue;
        const int r = std::rand() % 10000;
        if (r < 7500)
        {
            IdleLoop(seats[s]);
            QueueKind(current, KIND_CLAP, d[s]);
        }
        else
            IdleLoop(seats[s], 1);
    }
}

void cGamePlay::PlayerResondControlAnimation()
{
    Trace("anim:control");
    float d[GAMEPLAY_SEATS];
    DesyncAnimations(d);
    if (current_seat < 0 || current_seat >= GAMEPLAY_SEATS || !seats[current_seat]) return;
    tQuandrixPlayer* p = seats[current_seat];
    std::rand(); // the reaction's draw; the gesture is always a clap
    IdleLoop(p);
    QueueKind(p, KIND_CLAP, 0.0f);
}

void cGamePlay::AllPlayersIdleNOW()
{
    Trace("anim:idle_now");
    float d[GAMEPLAY_SEATS];
    DesyncAnimations(d);
    for (int s = 0; s < GAMEPLAY_SEATS; ++s)
    {
        if (!seats[s]) continue;
        IdleLoop(seats[s]);
        QueueKind(seats[s], KIND_BOARD, d[s]);
    }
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
        QueueKind(p, second < 25 ? KIND_IDLE : KIND_BOARD, d[s]);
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
