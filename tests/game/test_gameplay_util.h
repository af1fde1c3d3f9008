// Shared set-up of the running-game tests: a fresh game record with seats of human and computer
// profiles and a puzzle whose tiles hold plain values, without a loaded GUI (every control helper
// then does nothing, and window changes show in the record's trace).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharSys.h"
#include "engine/Utils.h"
#include "game/play/GamePlay.h"
#include "game/profile/Players.h"
#include "game/ui/controls/ctrl_animation.h"

// Computer parameters of a test opponent.
struct tTestAI
{
    float level = 0, bluff = 0, guess = 0, answer = 50, greed = 0;
};

class GamePlayTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        srand(1234);
        gp = std::make_unique<cGamePlay>();
        for (int ph = 0; ph < 3; ++ph)
            for (int c = 0; c < 6; ++c)
            {
                char name[32];
                snprintf(name, sizeof name, "CAT%d_%d", ph, c);
                strcopy(gp->puzzle.phases[ph].categories[c].name, name);
                for (int r = 0; r < 5; ++r)
                {
                    char v[16];
                    snprintf(v, sizeof v, "%d", (r + 1) * 200 * (ph == 1 ? 2 : 1));
                    strcopy(gp->puzzle.phases[ph].categories[c].tiles[r].value, v);
                }
            }
    }

    // A new human (computer when ai) profile owned by the test.
    tQuandrixPlayer* Make(bool computer, const tTestAI& a = tTestAI())
    {
        profiles.emplace_back(new tQuandrixPlayer(computer ? 1 : 0));
        tQuandrixPlayer* p = profiles.back().get();
        p->ResetTempParameters();
        p->player_state = PLAYER_STATE_MAY_BUZZ;
        if (computer)
        {
            p->ai->SetParameter(AI_LEVEL, a.level);
            p->ai->SetParameter(AI_BLUFF, a.bluff);
            p->ai->SetParameter(AI_GUESS, a.guess);
            p->ai->SetParameter(AI_ANSWER, a.answer);
            p->ai->SetParameter(AI_GREED, a.greed);
        }
        return p;
    }

    // Seats a game: 'H' human, 'C' computer, '-' empty, with the mode and round given.
    void Seat(const char* kinds, int mode, int round, const tTestAI& a = tTestAI())
    {
        for (int s = 0; s < 3; ++s)
            gp->seats[s] = kinds[s] == '-' ? nullptr : Make(kinds[s] == 'C', a);
        gp->mode = mode;
        gp->round = round;
        gp->current_seat = 0;
    }

    // Money of a seat.
    void Money(int seat, float m) { gp->seats[seat]->SetTempParameter(TEMP_MONEY, m); }
    float MoneyOf(int seat) const { return gp->seats[seat]->GetTempParameter(TEMP_MONEY); }

    // Whether the trace holds an entry.
    bool Traced(const std::string& e) const
    {
        return std::find(gp->trace.begin(), gp->trace.end(), e) != gp->trace.end();
    }
    // The last window request of the trace ("" for none).
    std::string LastWindow() const
    {
        for (auto it = gp->trace.rbegin(); it != gp->trace.rend(); ++it)
            if (it->rfind("replace:", 0) == 0 || it->rfind("open:", 0) == 0) return *it;
        return "";
    }

    std::unique_ptr<cGamePlay> gp;
    std::vector<std::unique_ptr<tQuandrixPlayer>> profiles;
};

// Registers every avatar animation name with the character system (a name already there is kept), so
// that the avatars' characters of a test can play them; UnregisterAvatarAnimations removes them.
inline void RegisterAvatarAnimations()
{
    for (const char* name : AnimationStr)
    {
        cSkAnimation* a = new cSkAnimation();
        a->SetName(name);
        if (g_char_sys.AddSkElem(a) != 0) delete a;
    }
}
inline void UnregisterAvatarAnimations()
{
    for (const char* name : AnimationStr)
        g_char_sys.DeleteSkElem(E_SK_ANIMATION, name);
}
