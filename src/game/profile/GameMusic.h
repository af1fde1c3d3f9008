// The running game's music: one current music sound (GAME.music), replaced by name.
#pragma once

// Ends the current music (when its handle is still live) and starts the named sound at the music
// volume (setting 1), looped or once; the new handle becomes the game's music (null when the sound
// definitions hold no such name, so no music plays then).
void PlayMusic(const char* name, bool loop);
// Ends the current music when its handle is still live.
void StopMusic();
