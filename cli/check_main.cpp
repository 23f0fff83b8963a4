// tarnwick-check LEVEL...: tells a level author, before playing, everything
// that would stop the game, make the level unwinnable or lose it at once.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "check/DataChecker.h"
#include "check/LevelChecker.h"

namespace {

const char* const USAGE = "Usage: tarnwick-check [--data DIR] LEVEL...\n";

// The exit statuses promised here are the ones returned by main() and usageError(), so they must
// change together.
const char* const HELP =
    "Checks Tarnwick level files and reports every problem, one a line:\n"
    "  FILE:LINE: error: REASON      the level cannot be played as meant\n"
    "  FILE:LINE: warning: REASON    it plays, but probably not as meant\n"
    "\n"
    "Errors: everything the game refuses; a dot or powerup outside the world,\n"
    "inside a prop, or out of the player's reach (proved by a search over the\n"
    "positions the player can move to, bots left out); the player starting\n"
    "inside a prop; a bot starting within touching distance of the player; a\n"
    "level without dots; a world without area, or with a side of 2^43 or more,\n"
    "too large for the game to hold its positions.\n"
    "Warnings: more than seven powerups; a bot walled in; dots eaten together;\n"
    "a dot eaten at the first tick; an island, box or model of a size not\n"
    "above 0; a world larger than 500 x 500 or more than 10,000 dots.\n"
    "\n"
    "Options:\n"
    "  --data DIR   also check the files the game reads beside the level in DIR:\n"
    "               the four animations, both textures and the three models\n"
    "  --help       show this text\n"
    "\n"
    "Exit status: 0 when no errors were found (warnings allowed), 1 when there\n"
    "were errors, 2 on a usage error.\n";

// Returns the exit status for main() to pass on, and writes to standard error so that standard
// output holds findings and help alone.
int usageError(const std::string& message)
{
    std::cerr << "tarnwick-check: " << message << "\n" << USAGE << "Try tarnwick-check --help.\n";
    return 2;
}

}  // namespace

// Reads the whole command line before checking anything, so a usage error comes without findings.
// Problems are then gathered level by level in the order given, with those of the data folder
// last, and printed together with their totals.
int main(int argc, char** argv)
{
    std::vector<std::string> levels;
    std::string dataDir;
    bool haveData = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes effect as soon as it is reached: an unknown option before it still ends in a usage
        // error, while one after it is not looked at.
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE << "\n" << HELP;
            return 0;
        }
        if (arg == "--data") {
            if (i + 1 >= argc) {
                return usageError("--data needs a folder");
            }
            // Steps over the folder so that the loop does not take it for a level. When the option
            // is repeated, the last folder counts.
            dataDir = argv[++i];
            haveData = true;
        } else if (arg == "--") {
            // Everything after the double dash is a level, even a name that starts with a dash.
            // With nothing after it the range is empty.
            levels.insert(levels.end(), argv + i + 1, argv + argc);
            break;
        } else if (!arg.empty() && arg[0] == '-') {
            // A single dash ends up here too, since it is not taken as a name for standard input.
            return usageError("unknown option " + arg);
        } else {
            levels.push_back(arg);
        }
    }
    // The data folder may be checked on its own, without a level.
    if (levels.empty() && !haveData) {
        return usageError("no level given");
    }

    std::vector<Problem> problems;
    for (const std::string& path : levels) {
        LevelChecker checker(path);
        // Both iterators must belong to one container, so this relies on getProblems() returning a
        // reference and not a fresh copy.
        problems.insert(problems.end(), checker.getProblems().begin(), checker.getProblems().end());
    }
    if (haveData) {
        std::vector<Problem> data = DataChecker::check(dataDir);
        problems.insert(problems.end(), data.begin(), data.end());
    }

    int errors = 0;
    int warnings = 0;
    for (const Problem& p : problems) {
        std::cout << p.format() << "\n";
        (p.severity == Problem::ERROR ? errors : warnings) += 1;
    }
    std::size_t files = levels.size();
    // With two levels, a data folder and a single error this prints "2 levels and the game's data
    // checked: 1 error, 0 warnings".
    std::cout << files << (files == 1 ? " level" : " levels") << (haveData ? " and the game's data" : "")
              << " checked: " << errors << (errors == 1 ? " error, " : " errors, ") << warnings
              << (warnings == 1 ? " warning" : " warnings") << std::endl;
    // Warnings are counted and shown but leave the status at 0.
    return errors > 0 ? 1 : 0;
}
