#pragma once

// An RGBA colour that can make itself the current OpenGL colour.
// Construction and the accessors need no GL, so the simulation's Config can
// own colours without linking OpenGL; only set() touches GL.
class ColorSpec {
public:
    ColorSpec() : red(0.0f), green(0.0f), blue(0.0f), alpha(1.0f) {}
    ColorSpec(float r, float g, float b) : red(r), green(g), blue(b), alpha(1.0f) {}
    ColorSpec(float r, float g, float b, float a) : red(r), green(g), blue(b), alpha(a) {}

    float r() const { return red; }
    float g() const { return green; }
    float b() const { return blue; }
    float a() const { return alpha; }
    // Full alpha: blending cannot change what is drawn in this colour.
    bool isOpaque() const { return alpha >= 1.0f; }
    // What the game's blending (source alpha over the rest) makes of this
    // colour drawn over an opaque one; opaque itself.
    ColorSpec over(const ColorSpec& below) const
    {
        return ColorSpec(alpha * red + (1.0f - alpha) * below.red, alpha * green + (1.0f - alpha) * below.green,
                         alpha * blue + (1.0f - alpha) * below.blue);
    }

    // Makes this the current OpenGL colour (glColor4f); saves nothing.
    void set() const;

private:
    float red;
    float green;
    float blue;
    float alpha;
};
