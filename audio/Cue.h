#pragma once

// Every sound the game makes, one buffer each. The loops play for as long as
// what they stand for lasts; the rest play once.
enum class Cue : int {
    DOT_HIGH,
    DOT_LOW,
    SPEED_TAKEN,
    FREEZE_TAKEN,
    FEAR_TAKEN,
    EFFECT_TICK,
    EFFECT_END,
    INVINCIBLE_ON,
    INVINCIBLE_OFF,
    RATE_UP,
    RATE_DOWN,
    BOT_STEPS,   // loop
    BOT_SCARED,  // loop
    BOT_NEAR,    // loop: a bot at the player's heels, over its steps
    SEA,         // loop: the surf, one of three layers of unequal lengths
    SEA_SWELL,   // loop
    SEA_DEEP,    // loop
    WIN,         // a level won
    CAUGHT,
    CAMPAIGN_WON,  // the last level of the campaign won
    COUNT
};
