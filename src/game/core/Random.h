// The one source of chance for the game's decisions: where the hidden wager clues go, which categories
// are drawn, what the computer players pick, buzz, answer and wager, and any other draw the rules make.
// Animations, audience sounds and idle ticks keep drawing from the C library on their own, so the
// game's decisions never depend on how many frames were drawn.
//
// By default a draw is the C library's rand(). A test may put in a function of its own (for example a
// list of scripted draws), and the program reads QX_SCRIPTED_DRAWS at its first draw:
//   QX_SCRIPTED_DRAWS=seed:N      the game's decisions come from a generator of their own seeded with N
//   QX_SCRIPTED_DRAWS=d1,d2,...   these draws first, in order, then that generator seeded with 1
// so that every run of the same input plays the same game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qxrandom
{
// A draw function: a number from 0 to RAND_MAX, like rand().
using DrawFunction = int (*)();

// The draw function in use (the C library's rand() unless replaced).
DrawFunction Current();
// Replaces the draw function; null puts rand() back. Ends any scripted draws.
void Replace(DrawFunction f);
// Scripted draws: the listed values first (each taken as it is, negatives as 0), then the game's own
// generator seeded with seed.
void Script(const std::vector<int>& draws, uint32_t seed);
// Reads a QX_SCRIPTED_DRAWS value ("seed:N" or a comma list of draws); false (and nothing changed)
// when the text is empty or not of that form.
bool ScriptFromText(const char* value);
// Reads QX_SCRIPTED_DRAWS from the environment once (later calls do nothing); true when it scripted.
bool ScriptFromEnvironment();
// Draws taken from the scripted list so far (0 when nothing is scripted).
size_t ScriptedDrawsTaken();
} // namespace qxrandom

// One draw for a game decision, from 0 to RAND_MAX.
int GameRand();
// A draw below n (GameRand() % n), 0 when n <= 0.
int GameRandBelow(int n);
