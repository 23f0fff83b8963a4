#pragma once

class HudFacts;

// The heads-up display: a small translucent panel of text, drawn by Pango,
// in the top-left corner of the viewport, over a finished frame.
class HudOverlay {
public:
    HudOverlay() = delete;

    // Draws the facts in pixel units of the current viewport, so the panel
    // keeps its corner whatever the window's size, and its size up to 600
    // pixels high; taller, it grows with the window. Leaves every GL
    // state as it found it, the current colour included.
    static void draw(const HudFacts& facts);

    // The colour of the plain text lines.
    static const float TEXT_COLOR[4];
};
