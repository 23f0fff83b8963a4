#pragma once

#include <vector>

#include "scene/CardLine.h"

// A campaign screen drawn over the paused scene: a dark band across the
// middle of the viewport and the lines centred in it, drawn by Pango from
// UTF-8 in a size that follows the window's height; a line too wide for the
// window ends in an ellipsis. Leaves every GL state as it found it.
class CardOverlay {
public:
    CardOverlay() = delete;

    // Where a line landed, in window pixels from the bottom edge.
    struct Span {
        int bottom = 0;
        int top = 0;
    };

    // Draws the lines; returns where each landed, for the mouse.
    static std::vector<Span> draw(const std::vector<CardLine>& lines);
};
