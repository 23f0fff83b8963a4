#pragma once

class TextImage;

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

    // How much larger than at 600 pixels high text is drawn: it follows the
    // window's height, and never shrinks below its size at 600.
    double textScale() const;
    // Draws the image with its top-left corner at (left, top), in pixels
    // from the viewport's bottom-left: a texture made for this draw and
    // deleted after it, so nothing outlives the context.
    void image(const TextImage& image, int left, int top) const;

private:
    int viewport[4] = {0, 0, 0, 0};
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};
