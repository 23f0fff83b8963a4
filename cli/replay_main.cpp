// tarnwick-replay: headless replays of recorded runs, and the autopilot.
#include <iostream>
#include <string>
#include <vector>

#include "replay/ReplayCommand.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return ReplayCommand::run(args, std::cout, std::cerr);
}
