// The running game's music operation.
#include "game/profile/GameMusic.h"

#include "game/profile/Game.h"
#include "sound/Audio.h"

void StopMusic()
{
    if (GAME.music && AUDIO.ValidateSound(GAME.music)) GAME.music->Terminate();
    GAME.music = nullptr;
}

void PlayMusic(const char* name, bool loop)
{
    // This runs before the name is checked, so a null name still ends the current music and starts
    // nothing.
    StopMusic();
    if (!name) return;
    GAME.music = AUDIO.PlaySoundA(name, GAME.settings.Get(1), loop ? 1u : 0u);
}
