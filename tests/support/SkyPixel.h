#pragma once

#include <cmath>
#include <cstdlib>

#include "app/Config.h"
#include "scene/ColorSpec.h"
#include "support/XWindowProbe.h"

// Whether a pixel read back from the game's window shows the clear colour,
// within the rounding of an 8-bit channel.
inline bool isSky(const Rgb& p)
{
    auto near = [](int channel, float value) { return std::abs(channel - std::lround(value * 255.0f)) <= 2; };
    return near(p.r, Config::SKY_COLOR->r()) && near(p.g, Config::SKY_COLOR->g()) && near(p.b, Config::SKY_COLOR->b());
}
