#pragma once

// The drawing shortcuts, each of which keeps the picture: skipping objects
// wholly outside the view or wholly behind a wall, shapes compiled once into
// display lists, back faces culled on closed opaque shapes, and no blending
// for opaque objects. All on in the game; the benchmark and the tests switch
// them off to compare with plain drawing.
struct DrawShortcuts {
    static bool skipHidden;
    // Objects wholly behind a wall skipped as well.
    static bool skipOccluded;
    // GLUT's and GLU's shapes compiled once, and a model's triangles
    // recorded as one primitive.
    static bool compiledShapes;
    static bool cullBackFaces;
    // Opaque objects drawn with blending off: at alpha 1 it changes nothing.
    static bool opaqueUnblended;
    // A run of nodes that draw alike (dots, islands, walls) sets its shared
    // material, colour and texture once, not once per node.
    static bool sharedState;

    // Turns all of them on or off.
    static void setAll(bool on);
};
