#pragma once

// The drawing shortcuts, each of which keeps the picture: skipping objects
// wholly outside the view or wholly behind a wall, shapes compiled once into
// display lists, back faces culled on closed opaque shapes, and no blending
// for opaque objects; and detail that follows projected size. A value each
// Scene holds, all on unless its owner says otherwise; the benchmark and the
// tests switch them off to compare with plain drawing.
struct DrawShortcuts {
    bool skipHidden = true;
    // Objects wholly behind a wall skipped as well.
    bool skipOccluded = true;
    // GLUT's and GLU's shapes compiled once, and a model's triangles
    // recorded as one primitive.
    bool compiledShapes = true;
    bool cullBackFaces = true;
    // Opaque objects drawn with blending off: at alpha 1 it changes nothing.
    bool opaqueUnblended = true;
    // A run of nodes that draw alike (dots, islands, walls) sets its shared
    // material, colour and texture once, not once per node.
    bool sharedState = true;
    // Unlike the others, changes the picture, a little: spheres and cones
    // that cover few pixels, and lie beyond a few units of the eye, drawn
    // with fewer slices and stacks (ShapeLists). Off here, so that a node
    // drawn alone shows its full detail; a Scene turns it on.
    bool detailBySize = false;

    // Turns all of them on or off.
    void setAll(bool on);
    // All on, or all off.
    static DrawShortcuts all(bool on);
    // Those of the scene being built or drawn (DrawContext); all on outside one.
    static const DrawShortcuts& current();
};
