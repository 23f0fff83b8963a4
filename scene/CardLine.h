#pragma once

#include <string>

// One line of a campaign screen and how it is shown.
struct CardLine {
    enum class Style { TITLE, TEXT, CHOSEN, LOCKED, HINT };

    std::string text;
    Style style = Style::TEXT;
    // The lines of a list share a left edge; the others are centred.
    bool listed = false;
};
