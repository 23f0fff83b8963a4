#pragma once

#include <vector>

#include "scene/CardLine.h"

// A campaign screen drawn over the paused scene: a dark band across the
// middle of the viewport and the lines centred in it, in GLUT's bitmap
// fonts. Leaves every GL state as it found it.
class CardOverlay {
public:
    CardOverlay() = delete;

    static void draw(const std::vector<CardLine>& lines);
};
