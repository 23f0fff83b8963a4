#pragma once

#include <cstdint>
#include <vector>

// A bot's walk as a loop of footfalls on the shallows: each a short burst
// of filtered noise, a soft low body under a brighter slap, and no two in a
// row alike in weight, colour or timing. Noise, not a tone, so that many
// bots blur into a crowd instead of a drone, and most of the power sits
// where small speakers still play it.
class Footfalls {
public:
    Footfalls() = delete;

    static constexpr int STEPS = 20;             // footfalls in one loop
    static constexpr double STEP_SECONDS = 0.3;  // between footfalls at full pace
    static constexpr double PEAK = 0.11;         // the loudest footfall's peak, 0 to 1

    // A bot at the player's heels: a run of quick, bright footfalls over a
    // rough panting, heard on top of the walk as the warning. Breath, not
    // only steps, so it carries without standing over the blips' peaks.
    static constexpr int NEAR_STEPS = 12;               // footfalls in the near loop
    static constexpr double NEAR_STEP_SECONDS = 0.175;  // between them: a run
    static constexpr int NEAR_BREATHS = 6;              // in and out breaths in the near loop
    static constexpr double NEAR_PEAK = 0.115;          // the near loop's loudest sample, 0 to 1

    // STEPS * STEP_SECONDS of mono samples at `rate`; starts and ends
    // silent, so it loops without a seam. The same on every call.
    static std::vector<int16_t> render(int rate);
    // Where footfall k starts, in samples from the loop's start.
    static std::size_t stepStart(int k, int rate);
    // NEAR_STEPS * NEAR_STEP_SECONDS of the near loop, silent at both ends
    // like the walk's. The same on every call.
    static std::vector<int16_t> renderNear(int rate);
};
