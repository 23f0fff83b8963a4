#pragma once

// Builds OBJ models for the game's props in world units and writes them in
// the coordinates that the model reader and the prop node map back to those
// world units. Used by gen_models.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mesh/Placement.h"
#include "mesh/Vec3.h"

// A model under construction, held in the file's own coordinates.
class Mesh {
public:
    explicit Mesh(Placement placement) : placement(placement) {}

    // Writes the model turned to face -z instead of +z (mirrored in z, so
    // the windings and normals are turned over to keep facing outward).
    void faceBackwards() { mirrored = true; }

    void group(const std::string& name) { pendingGroup = name; }

    // Rings of points in world units, each going once around; consecutive
    // rings are joined by quads, or by triangles where a ring shrinks to a
    // point. Normals are smooth across the surface. Ring order and the
    // direction around decide the outside (see lathe); flip turns it over.
    void surface(const std::vector<std::vector<Vec3>>& worldRings, bool flip = false);

    // A surface of revolution about the vertical axis through centre; the
    // profile lists (radius, height). Going up the profile faces outward,
    // going down faces the axis (the inside of a bowl seen from above).
    void lathe(const std::vector<std::pair<double, double>>& profile, int segments, Vec3 centre = {});

    void sphere(Vec3 centre, double radius, int segments);

    // A tube along a path with a radius at each point; ends of radius 0
    // close it, other ends stay open (they sit inside other parts). side is
    // any direction not along the path.
    void tube(const std::vector<Vec3>& path, const std::vector<double>& radii, int segments, Vec3 side);

    // A flat polygon given counter-clockwise as seen from outside.
    void flat(const std::vector<Vec3>& world);

    void box(Vec3 lo, Vec3 hi);

    // A raised panel with bevelled edges on a surface facing +z at depth
    // z: the rectangle x0..x1, y0..y1, standing out by depth, its front
    // face inset by bevel on every side.
    void panel(double x0, double x1, double y0, double y1, double z, double depth, double bevel);

    // Writes the file and reports where the game will draw the model.
    bool write(const std::string& path, const std::string& title) const;

private:
    struct Face {
        std::string group;
        std::vector<std::pair<int, int>> corners;  // vertex, normal (0-based)
    };

    Vec3 toFile(Vec3 w) const;
    int addVertex(Vec3 v);
    int addNormal(Vec3 n);
    void addFace(std::vector<std::pair<int, int>> corners, bool reverse);

    // Follows the reader and the prop node to where the model lands in the world.
    void report(const std::string& title) const;

    Placement placement;
    bool mirrored = false;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::map<std::string, int> normalIndex;
    std::vector<Face> faces;
    std::string pendingGroup;
};
