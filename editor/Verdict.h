#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "check/Problem.h"

// What tarnwick-check says about a level, in the form the editor shows: the
// findings, the dots and powerups the player cannot reach, and the lines
// that a finding names.
struct Verdict {
    struct Mark {
        int line = 0;
        // World position (x mirrored from the file's).
        double x = 0.0;
        double y = 0.0;
    };

    // The document revision the verdict is about.
    std::uint64_t revision = 0;
    std::vector<Problem> problems;
    std::vector<Mark> unreachable;
    // Lines with a finding, in order, each once.
    std::vector<int> flaggedLines;

    // Runs the checker's own code on the level text; path only names it.
    static Verdict judge(const std::string& text, const std::string& path, std::uint64_t revision);

    bool flags(int line) const;
};
