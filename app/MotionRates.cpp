/*
 * Builds the per-tick motion figures, either copied from Config as it stands or worked out for a
 * given frame rate.
 */
#include "app/MotionRates.h"

#include "app/Config.h"
#include "app/Angles.h"

MotionRates MotionRates::current()
{
    MotionRates rates;
    rates.player = {Config::PLAYER_FORWARD_ACCELERATION, Config::PLAYER_MAX_FORWARD_VELOCITY,
                    Config::PLAYER_BACKWARD_ACCELERATION, Config::PLAYER_MAX_BACKWARD_VELOCITY,
                    Config::PLAYER_TURN_VELOCITY};
    rates.bot = {Config::BOT_FORWARD_ACCELERATION, Config::BOT_MAX_FORWARD_VELOCITY, Config::BOT_BACKWARD_ACCELERATION,
                 Config::BOT_MAX_BACKWARD_VELOCITY, Config::BOT_TURN_VELOCITY};
    rates.drag = Config::PLAYER_DRAG;
    rates.powerupDurationInTicks = Config::POWERUP_DURATION_IN_TICKS;
    return rates;
}

// Per-second figures are divided by the rate, while the powerup's five seconds are multiplied by
// it: at 20 the player tops out at 0.5 a tick and a powerup lasts 100 ticks. Drag is not rescaled.
// The rate must not be zero.
MotionRates MotionRates::forFrameRate(double rate)
{
    MotionRates rates;
    rates.player = {0.2 / rate, 10.0 / rate, -0.2 / rate, -10.0 / rate, PI / rate};
    rates.bot = {0.2 / rate, 5.0 / rate, -0.2 / rate, -5.0 / rate, TWO_PI_THIRDS / rate};
    rates.drag = Config::PLAYER_DRAG;
    rates.powerupDurationInTicks = 5.0 * rate;
    return rates;
}
