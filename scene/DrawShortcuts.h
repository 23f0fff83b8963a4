#pragma once

// The drawing shortcuts, each of which keeps the picture: skipping objects
// wholly outside the view, shapes compiled once into display lists, and
// back faces culled on closed opaque shapes. All on in the game; the
// benchmark and the tests switch them off to compare with plain drawing.
struct DrawShortcuts {
    static bool skipHidden;
    static bool compiledShapes;
    static bool cullBackFaces;

    // Turns all three on or off.
    static void setAll(bool on);
};
