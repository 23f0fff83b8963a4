#pragma once

#include <string>
#include <vector>

#include "check/Problem.h"

// Checks the files the game reads from its folder beside the level: the four
// animations, the two textures and the three models, through the game's own
// readers, so each fault reads as the game would report it.
class DataChecker {
public:
    // Every fault of the nine files in dir; empty when all load.
    static std::vector<Problem> check(const std::string& dir);
};
