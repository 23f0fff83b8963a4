/*
 * Recognises the options that are a whole command line by themselves and builds the text they
 * print. Each of the three tests wants exactly one argument after the program name and returns
 * false otherwise, so a plain level name falls through to the caller. Nothing is remembered
 * between calls, so the tests can run in any order.
 */
#include "app/CommandLine.h"

#include <unistd.h>

#include <cstring>
#include <vector>

namespace {
// The data folder is wherever the game runs.
std::string currentDir()
{
    // getcwd fails if the path and its terminating zero do not fit in these 4096 bytes, or if the
    // folder has been removed; the usage then shows "." instead.
    std::vector<char> buffer(4096);
    if (getcwd(buffer.data(), buffer.size()) == nullptr) {
        return ".";
    }
    // The string copies the characters up to the terminating zero before the buffer is destroyed.
    return buffer.data();
}
}  // namespace

bool CommandLine::answer(int argc, const char* const* argv, std::ostream& out)
{
    // Checked before argv[1] is read; "--help l1.txt" has two arguments, so it is not answered.
    if (argc != 2) {
        return false;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        out << usage(currentDir());
        return true;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        out << version();
        return true;
    }
    return false;
}

// `list` is written only on the paths that return true; on false it keeps the caller's value.
bool CommandLine::campaign(int argc, const char* const* argv, const std::string& defaultList, std::string& list)
{
    if (argc != 2) {
        return false;
    }
    const std::string arg = argv[1];
    const std::string option = "--campaign";
    if (arg == option) {
        list = defaultList;
        return true;
    }
    // The option has 10 characters, so 11 are compared, the "=" included. "--campaign=my.txt"
    // gives "my.txt", "--campaign=" with nothing after it is refused, and "--campaigns" fails on
    // the "=". An argument shorter than 11 characters simply compares unequal.
    if (arg.compare(0, option.size() + 1, option + "=") == 0 && arg.size() > option.size() + 1) {
        list = arg.substr(option.size() + 1);
        return true;
    }
    return false;
}

bool CommandLine::forgetProgress(int argc, const char* const* argv)
{
    return argc == 2 && std::strcmp(argv[1], "--forget-progress") == 0;
}

std::string CommandLine::usage(const std::string& dataDir)
{
    // The key list repeats the limits 20 and 60 from Config::changeFrameRate, and the file names
    // repeat Config's constants; change them together.
    return "Usage: tarnwick LEVEL\n"
           "       tarnwick --campaign[=LIST]\n"
           "Plays the level file LEVEL: a path, or the name of a level in the data\n"
           "folder (twelve levels come with the game, l1.txt to l12.txt). Eat every\n"
           "dot; a bot that touches you ends the game, even a frozen one.\n"
           "\n"
           "--campaign plays the twelve levels of campaign.txt in the data folder,\n"
           "or the list LIST, in one window: pick a level (Up, Down, Enter), win it\n"
           "to open the next. Levels won and best times are kept in\n"
           "$XDG_DATA_HOME/tarnwick/progress.txt (~/.local/share/tarnwick/), and\n"
           "full screen, sound, the heads-up display and the frame rate in\n"
           "$XDG_CONFIG_HOME/tarnwick/settings.txt (~/.config/tarnwick/);\n"
           "F on the level select forgets the progress. In a level of the campaign,\n"
           "Space or Escape pauses: Space goes on, R restarts, Escape goes back to\n"
           "the level select.\n"
           "\n"
           "Keys:\n"
           "  arrows     walk forward or backward, turn (while held)\n"
           "  Space      pause, and go on\n"
           "  X, Z       camera closer, farther\n"
           "  S, A       camera higher, lower\n"
           "  I          invincibility on, off\n"
           "  M          sound off, on\n"
           "  + or =     5 frames a second fewer, down to 20\n"
           "  - or _     5 frames a second more, up to 60\n"
           "  H          heads-up display on, off: dots left, powerup time, rates\n"
           "  F11        full screen, and back\n"
           "  R          in the campaign, restart the level\n"
           "  Escape     quit; in the campaign, pause, then back to the level select\n"
           "\n"
           "TARNWICK_HUD=1 starts the game with the heads-up display shown.\n"
           "TARNWICK_SOUND=0 in the environment starts the game with sound off.\n"
           "\n"
           "The game reads its data files (mf.txt, mb.txt, tl.txt, tr.txt,\n"
           "of.sgi.txt, wall.sgi.txt, torch.obj.txt, throne.obj.txt, trophy.obj.txt)\n"
           "from the folder it runs in: " +
           dataDir +
           "\n"
           "\n"
           "  tarnwick --help      this text\n"
           "  tarnwick --version   the version\n"
           "  tarnwick --forget-progress   forget the levels won and the best times\n";
}

std::string CommandLine::version()
{
    // Starting from a std::string makes + join text; two bare literals cannot be added.
    return std::string("tarnwick ") + TARNWICK_VERSION + "\n";
}
