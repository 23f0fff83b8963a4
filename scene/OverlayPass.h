#pragma once

// Drawing over a finished frame in the viewport's pixels: flat colour, no
// depth, blended. The constructor saves and sets the state; the destructor
// gives every state back as it found it, the current colour included.
class OverlayPass {
public:
    OverlayPass();
    ~OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

    int width() const { return viewport[2]; }
    int height() const { return viewport[3]; }

private:
    int viewport[4] = {0, 0, 0, 0};
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};
