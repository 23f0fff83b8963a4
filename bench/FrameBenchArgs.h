#pragma once

#include <cstdlib>
#include <cstring>
#include <vector>

// The frame benchmarks' command line: [--same] [--frames N] [level files...],
// the bundled levels when none is named.
class FrameBenchArgs {
public:
    // False when the count of frames is not a positive number.
    bool parse(int argc, char** argv)
    {
        for (int i = 1; i < argc; ++i) {
            if (std::strcmp(argv[i], "--same") == 0) {
                same = true;
            } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
                frames = std::atoi(argv[++i]);
            } else {
                levels.push_back(argv[i]);
            }
        }
        static char bundled[3][8] = {"l1.txt", "l2.txt", "l3.txt"};
        if (levels.empty()) {
            levels = {bundled[0], bundled[1], bundled[2]};
        }
        return frames >= 1;
    }

    bool same = false;
    int frames = 600;
    std::vector<char*> levels;
};
