#include "app/Tuning.h"

#include "app/Config.h"

namespace {
double* const TUNED[Tuning::COUNT] = {
    &Config::FRAME_RATE,
    &Config::PLAYER_FORWARD_ACCELERATION,
    &Config::PLAYER_MAX_FORWARD_VELOCITY,
    &Config::PLAYER_BACKWARD_ACCELERATION,
    &Config::PLAYER_MAX_BACKWARD_VELOCITY,
    &Config::PLAYER_TURN_VELOCITY,
    &Config::BOT_FORWARD_ACCELERATION,
    &Config::BOT_MAX_FORWARD_VELOCITY,
    &Config::BOT_BACKWARD_ACCELERATION,
    &Config::BOT_MAX_BACKWARD_VELOCITY,
    &Config::BOT_TURN_VELOCITY,
    &Config::POWERUP_DURATION_IN_TICKS,
};

// Config's figures are constants, set before any code runs, so this copy
// taken while the program starts holds them.
const Tuning START_UP = Tuning::current();
}  // namespace

Tuning Tuning::current()
{
    Tuning now;
    for (std::size_t i = 0; i < COUNT; ++i) {
        now.values[i] = *TUNED[i];
    }
    return now;
}

const Tuning& Tuning::startUp()
{
    return START_UP;
}

void Tuning::apply() const
{
    for (std::size_t i = 0; i < COUNT; ++i) {
        *TUNED[i] = values[i];
    }
}
