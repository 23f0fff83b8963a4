#pragma once

// GLUT's and GLU's solid shapes, compiled once per shape and tessellation
// into a display list shared by every node that draws them: freeglut and GLU
// recompute every vertex on each call. The lists are the GL objects of the
// scene being built or drawn (DrawContext), so they belong to its context.
// With the compiled shapes switched off (DrawShortcuts), or outside a scene,
// each call draws the shape directly, as the list would. With detail by
// size on (DrawShortcuts), a solid sphere or cone at most a pixel and a half in radius on
// screen, and beyond a few units of the eye, takes fewer slices and stacks.
// Under a cap on round shapes' slices (DrawShortcuts), solid spheres and
// cones take no more than it.
class ShapeLists {
public:
    ShapeLists() = delete;

    // glutSolidSphere.
    static void solidSphere(double radius, int slices, int stacks);
    // Compiles the sphere's list now, so that a list being recorded later
    // calls it rather than copying the shape.
    static void prepareSolidSphere(double radius, int slices, int stacks);
    // glutSolidCone.
    static void solidCone(double base, double height, int slices, int stacks);
    // gluSphere of a filled quadric with texture coordinates.
    static void texturedSphere(double radius, int slices, int stacks);
};
