#include "support/ConfigRestorer.h"

namespace {
double* const motionValues[] = {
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
const int valueCount = sizeof motionValues / sizeof motionValues[0];
}  // namespace

ConfigRestorer::ConfigRestorer() : saved()
{
    for (int i = 0; i < valueCount; ++i) {
        saved[i] = *motionValues[i];
    }
}

ConfigRestorer::~ConfigRestorer()
{
    for (int i = 0; i < valueCount; ++i) {
        *motionValues[i] = saved[i];
    }
}
