// The game's decisions' draws: the C library by default, a test's function, or scripted draws.
#include "game/core/Random.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace
{
qxrandom::DrawFunction g_function = nullptr; // null: rand()
bool g_environment_read = false;

// The scripted draws and the generator that follows them.
std::vector<int> g_script;
size_t g_next = 0;
uint32_t g_state = 1;

// A generator of the game's own (a 31-bit linear congruential one), so its sequence is the same on
// every run and untouched by what else calls rand().
int OwnGenerator()
{
    g_state = g_state * 1103515245u + 12345u;
    return (int)((g_state >> 1) % ((uint32_t)RAND_MAX + 1u));
}

int ScriptedDraw()
{
    if (g_next < g_script.size()) return g_script[g_next++];
    return OwnGenerator();
}

// A whole non-negative number from the start of s (digits only), stored in out; the end in end.
bool ParseNumber(const char* s, long* out, const char** end)
{
    if (!s || *s < '0' || *s > '9') return false;
    errno = 0;
    char* e = nullptr;
    long v = strtol(s, &e, 10);
    if (errno == ERANGE || v < 0 || v > INT_MAX) return false;
    *out = v;
    *end = e;
    return true;
}
} // namespace

namespace qxrandom
{
DrawFunction Current()
{
    return g_function ? g_function : &std::rand;
}

void Replace(DrawFunction f)
{
    g_function = f;
    g_script.clear();
    g_next = 0;
}

void Script(const std::vector<int>& draws, uint32_t seed)
{
    g_script.clear();
    for (int d : draws)
        g_script.push_back(d < 0 ? 0 : d);
    g_next = 0;
    g_state = seed;
    g_function = &ScriptedDraw;
}

bool ScriptFromText(const char* value)
{
    if (!value || !*value) return false;
    long v = 0;
    const char* end = nullptr;
    if (std::strncmp(value, "seed:", 5) == 0)
    {
        if (!ParseNumber(value + 5, &v, &end) || *end) return false;
        Script({}, (uint32_t)v);
        return true;
    }
    std::vector<int> draws;
    const char* p = value;
    for (;;)
    {
        if (!ParseNumber(p, &v, &end)) return false;
        draws.push_back((int)v);
        if (!*end) break;
        if (*end != ',') return false;
        p = end + 1;
    }
    Script(draws, 1u);
    return true;
}

bool ScriptFromEnvironment()
{
    if (g_environment_read) return false;
    g_environment_read = true;
    return ScriptFromText(std::getenv("QX_SCRIPTED_DRAWS"));
}

size_t ScriptedDrawsTaken()
{
    return g_function == &ScriptedDraw ? g_next : 0;
}
} // namespace qxrandom

int GameRand()
{
    qxrandom::ScriptFromEnvironment();
    return qxrandom::Current()();
}

int GameRandBelow(int n)
{
    return n > 0 ? GameRand() % n : 0;
}
