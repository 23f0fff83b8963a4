#pragma once

#include <vector>

#include "level/LevelError.h"

// What a tolerant read of a level found besides the level: every fault, in
// file order, and the line each object came from, so that a tool can name it.
struct LevelSource {
    std::vector<LevelError> errors;
    // Line of each prop, dot and powerup, indexed by its id.
    std::vector<int> lineOfId;
    // Line of the player entry in force; 0 when there is none.
    int playerLine = 0;
    // Line of each bot, in the level's order.
    std::vector<int> botLines;
    int widthLine = 0;
    int heightLine = 0;
    // The last line read: where the level ends.
    int lastLine = 0;
};
