// Code control: fires a trigger list when the most recently typed characters spell a secret text.
#include "engine/ctrl_code.h"

#include "engine/GuiCtrl.h"
#include "engine/Input.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>

ctrl_code::ctrl_code() : typed(nullptr), unlock(nullptr), length(0), OnUnlock(nullptr) {}

ctrl_code::~ctrl_code()
{
    delete OnUnlock;
    std::free(typed);
    std::free(unlock);
}

void ctrl_code::Init(TiXmlElement* e)
{
    std::free(typed);
    std::free(unlock);
    typed = nullptr;
    unlock = nullptr;
    length = 0;
    const char* s = e ? e->Attribute("unlock") : nullptr;
    if (!s)
        LogProblem("lacks the required attribute", "unlock");
    else if (!*s)
        // An empty text would leave no room for a typed character.
        LogProblem("has an empty attribute", "unlock");
    else
    {
        size_t n = std::strlen(s);
        unlock = static_cast<char*>(std::malloc(n + 1));
        typed = static_cast<char*>(std::calloc(n + 1, 1));
        if (!unlock || !typed)
        {
            std::free(unlock);
            std::free(typed);
            unlock = typed = nullptr;
        }
        else
        {
            std::memcpy(unlock, s, n + 1);
            length = (uint32_t)n;
        }
    }
    delete OnUnlock;
    OnUnlock = ReadTrigger(e, "OnUnlock");
}

void ctrl_code::Load()
{
    if (typed) std::memset(typed, 0, length);
}

void ctrl_code::RunIdle()
{
    if (!parent || parent != GUI.top) return;
    // Without an unlock text there is nothing to match and no buffer to type into.
    if (!typed || !unlock || length == 0) return;
    int c = INPUT[INPUT_CHAR];
    if (c != 0)
    {
        std::memmove(typed + 1, typed, length - 1);
        typed[0] = (char)c;
    }
    if (std::strcmp(typed, unlock) == 0) CtrlFire(OnUnlock, this);
}
