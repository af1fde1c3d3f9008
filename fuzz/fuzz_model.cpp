// Fuzz target: the model-archive loader over arbitrary bytes, then an object over the model.
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Res.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The name to look for: the first directory record's, when there is one, else "body".
    std::string name = "body";
    if (data && size >= 8)
    {
        uint32_t dir;
        memcpy(&dir, data + size - 4, 4);
        if ((size_t)dir + 4 + 68 <= size - 4)
            name.assign((const char*)data + dir + 4, strnlen((const char*)data + dir + 4, 63));
    }
    for (const std::string& n : {name, std::string("body")})
    {
        model3D* m = RES.LoadDMAFromMemory(data, size, n.c_str(), "fuzz");
        if (!m) continue;
        for (uint32_t i = 0; i < m->animations.count; ++i)
        {
            animation& a = m->animations[i];
            for (uint32_t j = 0; j < a.meshes.count; ++j)
            {
                const mesh& me = a.meshes[j];
                volatile float sum = 0;
                for (unsigned k = 0; k < me.count; ++k)
                    sum = sum + me.positions[k].x + me.coords[k].y;
            }
        }
        RES.Free(m);
    }
    return 0;
}
