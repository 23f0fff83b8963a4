#pragma once

#include <optional>
#include <string>

#include "replay/RunLog.h"

// The autopilot's game of a level at its best, kept as a run: the keys it
// pressed, played headless with the start-up tuning whatever the live game
// holds, which it gets back after.
class AutopilotRoute {
public:
    AutopilotRoute() = delete;

    // The winning run, or none when the autopilot loses or gives up within
    // maxTicks. Throws ReadError when the level cannot be read.
    static std::optional<RunLog> play(const std::string& levelPath, long long maxTicks);
};
