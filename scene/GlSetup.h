#pragma once

// The OpenGL state the game draws under, shared by the shell and by every
// program that draws a frame the way the game does (tools, benchmarks, tests).
class GlSetup {
public:
    GlSetup() = delete;

    // Sky-coloured clear, smooth shading, lighting with colour tracking,
    // depth test, renormalised normals and alpha blending.
    static void applyFixedState();

    // Viewport and the 70-degree perspective for a window of this size; leaves
    // the model-view matrix selected and at identity.
    static void applyProjection(int width, int height);
};
