// tarnwick-map LEVEL OUT.png|OUT.svg: a top-down picture of a level, to review
// it without playing; what the checker finds unreachable is ringed in red.
#include <iostream>
#include <string>
#include <vector>

#include "check/LevelChecker.h"
#include "map/MapPainter.h"

namespace {

const char* const USAGE = "Usage: tarnwick-map LEVEL OUT.png|OUT.svg\n";

// The exit statuses listed here must agree with what main() returns.
const char* const HELP =
    "Draws a Tarnwick level from above into a PNG or SVG picture: the world's\n"
    "outline, islands, boxes and model props to scale, dots, the three powerups\n"
    "in their colours (speed green, freeze blue, fear red), the player (blue)\n"
    "and each bot (dark red) with an arrow for its facing.\n"
    "\n"
    "North is up and x runs as the level file writes it, which is how the\n"
    "player sees the world; since the game mirrors x, a dinosaur facing E\n"
    "points to the left. Dots and powerups that tarnwick-check finds\n"
    "unreachable are ringed in red.\n"
    "\n"
    "Options:\n"
    "  --help   show this text\n"
    "\n"
    "What tarnwick-check finds is listed on standard error, and the map shows\n"
    "what could be read even when the game would refuse the level.\n"
    "\n"
    "Exit status: 0 when the map was written and tarnwick-check finds no\n"
    "errors; 1 when it finds errors (the map is still written when it can be)\n"
    "or the map could not be drawn or written; 2 on a usage error.\n";

int usageError(const std::string& message)
{
    std::cerr << "tarnwick-map: " << message << "\n" << USAGE << "Try tarnwick-map --help.\n";
    return 2;
}

// The length is compared first because the subtraction is unsigned: for a string shorter than the
// ending it would wrap to a huge position.
bool endsWith(const std::string& s, const std::string& end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// Settles the arguments first, then checks the level, lists the findings and draws the map. The
// order matters for the last two: the findings are on standard error even when the picture cannot
// be written.
int main(int argc, char** argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE << "\n" << HELP;
            return 0;
        }
        // A single dash passes as a plain argument, while a double dash is refused as an unknown
        // option.
        if (arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option " + arg);
        }
        args.push_back(arg);
    }
    if (args.size() != 2) {
        return usageError("give one level and one picture to write");
    }
    const std::string& out = args[1];
    // Looked at before the level is loaded, so a wrong ending costs no work. The comparison is by
    // exact case: "map.PNG" is refused.
    if (!endsWith(out, ".png") && !endsWith(out, ".svg")) {
        return usageError("the picture must end in .png or .svg: " + out);
    }

    LevelChecker checker(args[0]);
    std::string error;
    std::string title = args[0];
    // The title is the file name without its folders: "levels/a.txt" becomes "a.txt", and a name
    // without a slash stays whole.
    std::size_t slash = title.find_last_of('/');
    if (slash != std::string::npos) {
        title = title.substr(slash + 1);
    }
    for (const Problem& p : checker.getProblems()) {
        std::cerr << p.format() << "\n";
    }
    // The checker is passed on whatever it found, because a level with errors is still drawn as
    // far as possible.
    if (!MapPainter::write(checker, title, out, error)) {
        std::cerr << "tarnwick-map: " << error << std::endl;
        return 1;
    }
    // Reached with the picture written; errors in the level still give status 1, so a script
    // notices them.
    return checker.hasErrors() ? 1 : 0;
}
