// Art of the game-control drawing tests: model animations that each show one 16-pixel stripe of a
// texture, so that a control's look can be told from the colour it draws.
#pragma once

#include <cstdint>
#include <string>

#include "engine/support/gui_harness.h"

namespace ctrlstest
{

// One animation showing stripe i of a texture texture_width pixels wide (2 pixels kept clear on each
// side of the stripe), from v0 to v1 down the texture.
inline guitest::AnimSpec StripeAnim(const std::string& name, unsigned i, float texture_width, float v0,
                                    float v1)
{
    guitest::AnimSpec a{name, 1};
    a.own_uv = true;
    a.u0 = (16.0f * (float)i + 2.0f) / texture_width;
    a.u1 = (16.0f * (float)i + 14.0f) / texture_width;
    a.v0 = v0;
    a.v1 = v1;
    return a;
}

// A 32-pixel high RGBA PNG of 16-pixel stripes of the colours (0xRRGGBBAA), each framed in a darker
// shade (2 pixels at the sides, frame_rows at the top and bottom) and, when asked, crossed by a white
// diagonal.
inline std::string StripeTexture(const uint32_t* colours, unsigned count, unsigned frame_rows, bool diagonal)
{
    return guitest::MakeRgbaPng(16 * count, 32,
                                [=](unsigned x, unsigned y)
                                {
                                    uint32_t c = colours[x / 16];
                                    const unsigned lx = x % 16;
                                    if (lx < 2 || lx > 13 || y < frame_rows || y > 31 - frame_rows)
                                        c = (c >> 1 & 0x7f7f7f00u) | 0xff;
                                    else if (diagonal && (lx * 2 == y || lx * 2 + 1 == y))
                                        c = 0xffffffffu;
                                    return c;
                                });
}

} // namespace ctrlstest
