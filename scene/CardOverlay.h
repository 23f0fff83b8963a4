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

    static void draw(const std::vector<CardLine>& lines);
};
