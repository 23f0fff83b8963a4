#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "replay/Autopilot.h"

// tarnwick-replay's command line: plays a recorded run headless, or lets the
// autopilot play a level. Returns the exit status: 0 when the run replays to
// the game's own ending at the recorded tick or the autopilot wins, 1 when it
// does not (or a file is refused), 2 on a usage error.
class ReplayCommand {
public:
    static constexpr int OK = 0;
    static constexpr int PROBLEMS = 1;
    static constexpr int USAGE = 2;

    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static void printHelp(std::ostream& out);

private:
    static int replay(const std::string& levelPath, const std::string& runPath, std::ostream& out, std::ostream& err);
    static int autopilot(const std::string& levelPath, const std::string& recordPath, long long maxTicks,
                         Autopilot::Settings settings, std::ostream& out, std::ostream& err);
    static int difficulty(const std::string& levelPath, std::ostream& out, std::ostream& err);
    static int targets(const std::vector<std::string>& levelPaths, std::ostream& out, std::ostream& err);
};
