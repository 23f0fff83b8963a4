#pragma once

#include "audio/SoundInput.h"
#include "audio/SoundOutput.h"

// Turns the game's state, tick by tick, into what to play: it compares each
// tick with the one before and never changes the game.
class SoundDirector {
public:
    // The first tick only sets the scene: no cue, only the loops.
    SoundOutput tick(const SoundInput& now);

    static constexpr int LAST_SECOND_TICKS = 4;  // soft ticks in an effect's last second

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
    int blipsOwed = 0;    // dots eaten but not yet heard: one blip a tick
    bool highNext = true;  // eaten dots alternate two pitches
};
