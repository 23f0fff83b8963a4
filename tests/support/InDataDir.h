#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

// Runs a test in the folder that holds the game's data files, where the
// scene finds its animations, textures and models, and goes back afterwards.
class InDataDir {
public:
    InDataDir() : InDataDir(TARNWICK_DATA_DIR) {}
    explicit InDataDir(const std::string& dir)
    {
        char buffer[4096];
        if (getcwd(buffer, sizeof buffer) != nullptr) {
            previous = buffer;
        }
        if (chdir(dir.c_str()) != 0) {
            std::abort();
        }
    }
    ~InDataDir()
    {
        if (!previous.empty() && chdir(previous.c_str()) != 0) {
            std::abort();
        }
    }
    InDataDir(const InDataDir&) = delete;
    InDataDir& operator=(const InDataDir&) = delete;

private:
    std::string previous;
};
