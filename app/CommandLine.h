#pragma once

#include <ostream>
#include <string>

// The two requests a player may make of the program without playing:
// "--help" and "--version", each as the one argument. Every other command
// line is the game's own business.
class CommandLine {
public:
    CommandLine() = delete;

    // Writes the usage or the version to `out` and returns true when the
    // arguments ask for one; otherwise writes nothing and returns false.
    static bool answer(int argc, const char* const* argv, std::ostream& out);

    // True when the one argument asks for the campaign: "--campaign" plays
    // `defaultList`, "--campaign=LIST" the list LIST, which is then `list`.
    static bool campaign(int argc, const char* const* argv, const std::string& defaultList, std::string& list);
    // True when the one argument is "--forget-progress".
    static bool forgetProgress(int argc, const char* const* argv);

    // The usage, naming the folder the data files are read from.
    static std::string usage(const std::string& dataDir);
    // "tarnwick" and the version number.
    static std::string version();
};
