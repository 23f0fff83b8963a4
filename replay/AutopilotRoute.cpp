/*
 * Records the key events of one full-strength autopilot game, tied to the level file by its hash,
 * and returns them only if that game was won.
 */
#include "replay/AutopilotRoute.h"

#include <sstream>

#include "level/Level.h"
#include "level/LevelParser.h"
#include "replay/PilotedGame.h"
#include "app/Tuning.h"

std::optional<RunLog> AutopilotRoute::play(const std::string& levelPath, long long maxTicks)
{
    RunLog run;
    run.levelName = levelPath;
    run.levelHash = RunLog::hashOfFile(levelPath);
    const Tuning live = Tuning::current();
    // Tuning is global, so the live figures are saved before this overwrites them.
    Tuning::startUp().apply();
    std::ostringstream quiet;
    PilotedGame game(LevelParser::parseFile(levelPath), Autopilot::Settings(), quiet);
    const ReplayPlayer::Outcome outcome =
        game.play(maxTicks, [&run](const RunLog::Event& event) { run.events.push_back(event); });
    run.endTick = game.getPlayer().getTick();
    live.apply();
    if (outcome != ReplayPlayer::WON) {
        return std::nullopt;
    }
    return run;
}
