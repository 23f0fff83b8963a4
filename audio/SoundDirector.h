#pragma once

#include "audio/SoundInput.h"
#include "audio/SoundOutput.h"

#include <array>
#include <cstddef>
#include <vector>

// Turns the game's state, tick by tick, into what to play: it compares each
// tick with the one before and never changes the game.
class SoundDirector {
public:
    // The first tick only sets the scene: no cue, only the loops.
    SoundOutput tick(const SoundInput& now);

    static constexpr int LAST_SECOND_TICKS = 4;     // soft ticks in an effect's last second
    static constexpr double BOT_FULL_VOLUME = 3.0;  // units from the ear within which a bot is heard whole
    static constexpr double BLIPS_WHOLE = 4.5;      // dot blips a second heard whole; a quicker run
                                                    // shares out that much power between them
    static constexpr double BLIP_MEMORY = 1.0;      // seconds over which the run is counted
    static constexpr double NEAR_WARNING = 6.0;     // units from the player at which a bot's warning starts
    static constexpr double NEAR_WHOLE = 2.0;       // and within which it is heard whole
    static constexpr double BOT_BUS = 1.5;          // the most the bots' power adds up to, as this many
                                                    // bots heard whole would sum by power (squared)

    // Each bot's own loop: where in it the bot starts (0 to 1 of its length)
    // and a small pitch of its own, so no two step together.
    static double botPhase(std::size_t bot);
    static double botDetune(std::size_t bot);
    // The share every bot keeps when the square root of the sum of the
    // bots' squared gains is `heard`: 1 up to the bus limit, falling beyond
    // so that the sum of their power holds. Unrelated sounds add by power,
    // so a crowd is no quieter than a pair.
    static double busGain(double heard);
    // How much of the warning a bot `units` from the player gives: 0 beyond
    // NEAR_WARNING, rising smoothly to 1 at NEAR_WHOLE.
    static double nearness(double units);

private:
    // Which quarter of a second of the effect is left, counting from 1.
    static int quarterLeft(const SoundInput& input);
    void addEffectCues(const SoundInput& now, SoundOutput& out) const;

    bool started = false;
    int dotsLeft = 0;
    PowerupEffect effect = NO_EFFECT;
    double effectTicksLeft = 0.0;
    bool invincible = false;
    double frameRate = 0.0;
    int quarter = 0;
    std::vector<std::array<double, 3>> lastBots;  // where each bot stood the tick before
    int blipsOwed = 0;                            // dots eaten but not yet heard: one blip a tick
    bool highNext = true;                         // eaten dots alternate two pitches
    double blipRate = 0.0;                        // blips a second of late, fading with time
};
