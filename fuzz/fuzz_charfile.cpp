// Fuzz target: a character element file (skeletons, animations, skins back to back) through the
// registry's reader, then a character that binds and plays what was read.
#include <cstdint>
#include <cstdio>

#include "characters/CharSys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    // Refused skins are reported through the log; keep the fuzzer's output readable.
    cCharSys::s_log = [](const char*) {};
    FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!f) return 0;
    cCharSys sys;
    sys.LoadDataFromStream(f, size);
    std::fclose(f);
    cSkCharacter c;
    c.SetSkeleton(static_cast<cSkeleton*>(sys.GetSkElem(E_SK_SKELETON, 0u)));
    for (int i = 0; i < 6; ++i)
        c.m_parts[i].skin = static_cast<cSkin*>(sys.GetSkElem(E_SK_SKIN, static_cast<unsigned>(i)));
    for (uint32_t a = 0; a < sys.GetSkElemsNo(E_SK_ANIMATION) && a < 4; ++a)
    {
        c.PlayAnimation(static_cast<cSkAnimation*>(sys.GetSkElem(E_SK_ANIMATION, a)),
                        static_cast<E_PLAY_ANIMATION>(a % 3), 0.0f, a ? 0.2f : -1.0f);
        for (float t : {0.0f, 0.1f, 0.35f, 2.5f})
            c.ProcessAnimation(t);
    }
    return 0;
}
