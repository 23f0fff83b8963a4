#pragma once

#include <string>

// One line of a campaign screen and how it is shown.
struct CardLine {
    // NOTICE is what the player must read: a save that failed, a file set aside.
    enum class Style { TITLE, TEXT, CHOSEN, LOCKED, HINT, NOTICE };

    std::string text;
    Style style = Style::TEXT;
    // The lines of a list share a left edge; the others are centred.
    bool listed = false;
    // The level a row of the level select stands for, or -1.
    int level = -1;
};
