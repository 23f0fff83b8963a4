/*
 * Walks one table of pointers to Config doubles twice, copying the values out on construction and
 * writing them back on destruction; a setting missing from the table is not restored.
 */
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
}  // namespace

ConfigRestorer::ConfigRestorer()
{
    for (double* value : motionValues) {
        saved.push_back(*value);
    }
}

ConfigRestorer::~ConfigRestorer()
{
    // Same table order as in the constructor, so saved[0] returns to FRAME_RATE.
    std::size_t i = 0;
    for (double* value : motionValues) {
        *value = saved[i++];
    }
}
