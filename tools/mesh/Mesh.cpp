/*
 * Builds a polygon model from simple shapes and writes it as OBJ text. Lathe, sphere and tube make
 * rings of points that surface joins with smooth normals, while box and panel go through flat,
 * which gives a face one normal. Both routes convert world points with toFile straight away and
 * fill the shared vertex, normal and face lists that write prints. The placement and the mirrored
 * flag are read as each shape is added, so they must be settled before the first one.
 */
#include "mesh/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Joins neighbouring rings with quads; a ring closes on itself, but the ends get no caps. At least
// one ring is needed, and all must have the same number of points. Normals are summed within one
// call, so a sharp edge needs two calls that repeat the ring, as the pole's underside and side do.
void Mesh::surface(const std::vector<std::vector<Vec3>>& worldRings, bool flip)
{
    const std::size_t rings = worldRings.size();
    const std::size_t around = worldRings[0].size();
    std::vector<std::vector<Vec3>> p(rings);
    std::vector<bool> point(rings);
    for (std::size_t i = 0; i < rings; ++i) {
        for (const Vec3& w : worldRings[i]) {
            p[i].push_back(toFile(w));
        }
        // A ring whose points coincide, such as a lathe radius of 0, is treated as one point, so
        // the quads touching it shrink to triangles.
        point[i] = true;
        for (const Vec3& q : p[i]) {
            point[i] = point[i] && length(q - p[i][0]) < 1e-9;
        }
    }
    std::vector<std::vector<Vec3>> normal(rings, std::vector<Vec3>(around));
    auto cornersOf = [&](std::size_t i, std::size_t j) {
        const std::size_t k = (j + 1) % around;
        return std::vector<std::pair<std::size_t, std::size_t>>{{i, j}, {i + 1, j}, {i + 1, k}, {i, k}};
    };
    for (std::size_t i = 0; i + 1 < rings; ++i) {
        for (std::size_t j = 0; j < around; ++j) {
            std::vector<Vec3> quad;
            for (auto [a, b] : cornersOf(i, j)) {
                quad.push_back(p[a][b]);
            }
            // Mirroring z reverses the winding of the converted quad; the sign turns its normal
            // back outward.
            const Vec3 n = newell(quad) * (mirrored ? -1.0 : 1.0);
            for (auto [a, b] : cornersOf(i, j)) {
                if (point[a]) {
                    for (Vec3& m : normal[a]) {
                        m = m + n;
                    }
                } else {
                    normal[a][b] = normal[a][b] + n;
                }
            }
        }
    }
    std::vector<std::vector<std::pair<int, int>>> index(rings, std::vector<std::pair<int, int>>(around));
    for (std::size_t i = 0; i < rings; ++i) {
        for (std::size_t j = 0; j < around; ++j) {
            if (point[i] && j > 0) {
                // Sharing one index pair lets the face loop recognise repeated corners, since
                // addVertex numbers equal points separately.
                index[i][j] = index[i][0];
            } else {
                index[i][j] = {addVertex(p[i][j]), addNormal(normal[i][j] * (flip ? -1.0 : 1.0))};
            }
        }
    }
    for (std::size_t i = 0; i + 1 < rings; ++i) {
        if (point[i] && point[i + 1]) {
            continue;
        }
        for (std::size_t j = 0; j < around; ++j) {
            std::vector<std::pair<int, int>> face;
            for (auto [a, b] : cornersOf(i, j)) {
                const auto corner = index[a][b];
                // With the point at ring i the corners run A, B, C, A and the last is popped
                // below; with it at ring i + 1 they run A, B, B, D and the second B is skipped
                // here.
                if (face.empty() || face.back() != corner) {
                    face.push_back(corner);
                }
            }
            if (face.size() == 4 && face.front() == face.back()) {
                face.pop_back();
            }
            // Flipping and mirroring each reverse the winding, so together they cancel out.
            addFace(face, flip != mirrored);
        }
    }
}

// The profile's direction decides the facing: running upward it faces away from the axis, running
// downward towards it, as for the inside of the torch's bowl.
void Mesh::lathe(const std::vector<std::pair<double, double>>& profile, int segments, Vec3 centre)
{
    std::vector<std::vector<Vec3>> rings;
    for (auto [r, y] : profile) {
        std::vector<Vec3> ring;
        for (int s = 0; s < segments; ++s) {
            const double a = 2 * M_PI * s / segments;
            ring.push_back(centre + Vec3{r * std::cos(a), y, r * std::sin(a)});
        }
        rings.push_back(ring);
    }
    surface(rings);
}

// Twelve segments give 6 stacks: seven profile points, 30 degrees apart, from the bottom pole up.
void Mesh::sphere(Vec3 centre, double radius, int segments)
{
    std::vector<std::pair<double, double>> profile;
    const int stacks = segments / 2;
    for (int i = 0; i <= stacks; ++i) {
        const double a = -M_PI / 2 + M_PI * i / stacks;
        profile.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    profile.front().first = 0;
    profile.back().first = 0;
    lathe(profile, segments, centre);
}

// Needs a radius for each path point, a side not parallel to the path, and at least three points:
// 21 points give m = 10 and compare rings 10 and 11, but two would give m = 1 and ask for a ring
// 2.
void Mesh::tube(const std::vector<Vec3>& path, const std::vector<double>& radii, int segments, Vec3 side)
{
    std::vector<std::vector<Vec3>> rings;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vec3 tangent = unit(path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0]);
        const Vec3 b = unit(cross(tangent, side));
        // This is side without its part along the tangent, so angle 0 keeps the same bearing on
        // each ring and the tube does not twist.
        const Vec3 n = cross(b, tangent);
        std::vector<Vec3> ring;
        for (int s = 0; s < segments; ++s) {
            const double a = 2 * M_PI * s / segments;
            ring.push_back(path[i] + n * (radii[i] * std::cos(a)) + b * (radii[i] * std::sin(a)));
        }
        rings.push_back(ring);
    }
    // Face outward: compare a middle quad's normal with the way out.
    const std::size_t m = path.size() / 2;
    const Vec3 n = newell({rings[m][0], rings[m + 1][0], rings[m + 1][1], rings[m][1]});
    surface(rings, dot(n, rings[m][0] - path[m]) < 0);
}

void Mesh::flat(const std::vector<Vec3>& world)
{
    std::vector<Vec3> p;
    for (const Vec3& w : world) {
        p.push_back(toFile(w));
    }
    // Reversing before the normal is computed corrects normal and winding together, so addFace
    // need not reverse again.
    if (mirrored) {
        std::reverse(p.begin(), p.end());
    }
    const int n = addNormal(newell(p));
    std::vector<std::pair<int, int>> face;
    for (const Vec3& q : p) {
        face.push_back({addVertex(q), n});
    }
    addFace(face, false);
}

// lo must be below hi on every axis, or faces turn inward; hence the min and max in makeThrone,
// where the left arm runs from -0.34 to -0.46.
void Mesh::box(Vec3 lo, Vec3 hi)
{
    auto c = [&](int x, int y, int z) { return Vec3{x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z}; };
    flat({c(1, 0, 0), c(1, 1, 0), c(1, 1, 1), c(1, 0, 1)});
    flat({c(0, 0, 0), c(0, 0, 1), c(0, 1, 1), c(0, 1, 0)});
    flat({c(0, 1, 0), c(0, 1, 1), c(1, 1, 1), c(1, 1, 0)});
    flat({c(0, 0, 0), c(1, 0, 0), c(1, 0, 1), c(0, 0, 1)});
    flat({c(0, 0, 1), c(1, 0, 1), c(1, 1, 1), c(0, 1, 1)});
    flat({c(0, 0, 0), c(0, 1, 0), c(1, 1, 0), c(1, 0, 0)});
}

// A raised panel facing +z, with no back. The bevel must stay under half the width and height: x
// from -0.27 to 0.27 with bevel 0.035 leaves a front from -0.235 to 0.235.
void Mesh::panel(double x0, double x1, double y0, double y1, double z, double depth, double bevel)
{
    const double f = z + depth;
    const double a = x0 + bevel;
    const double b = x1 - bevel;
    const double c = y0 + bevel;
    const double d = y1 - bevel;
    flat({{a, c, f}, {b, c, f}, {b, d, f}, {a, d, f}});
    flat({{a, d, f}, {b, d, f}, {x1, y1, z}, {x0, y1, z}});
    flat({{x0, y0, z}, {x1, y0, z}, {b, c, f}, {a, c, f}});
    flat({{x0, y0, z}, {a, c, f}, {a, d, f}, {x0, y1, z}});
    flat({{x1, y0, z}, {x1, y1, z}, {b, d, f}, {b, c, f}});
}

bool Mesh::write(const std::string& path, const std::string& title) const
{
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        std::perror(path.c_str());
        return false;
    }
    std::fprintf(file, "# %s for Tarnwick, made by tools/gen_models\n", title.c_str());
    std::fprintf(file, "# %zu vertices, %zu normals, %zu faces; y up\n", vertices.size(), normals.size(), faces.size());
    for (const Vec3& v : vertices) {
        std::fprintf(file, "v %.5f %.5f %.5f\n", v.x, v.y, v.z);
    }
    for (const Vec3& n : normals) {
        std::fprintf(file, "vn %.4f %.4f %.4f\n", n.x, n.y, n.z);
    }
    for (const Face& face : faces) {
        if (!face.group.empty()) {
            std::fprintf(file, "g %s\n", face.group.c_str());
        }
        std::fprintf(file, "f");
        // OBJ indices count from 1.
        for (auto [v, n] : face.corners) {
            std::fprintf(file, " %d//%d", v + 1, n + 1);
        }
        std::fprintf(file, "\n");
    }
    const bool ok = std::fclose(file) == 0;
    report(title);
    return ok;
}

// Puts the bottom at y = 0, which the reader's enlargement by a tenth leaves in place. A model
// reaching topFor is then vertical / 0.55 high, its enlarged half-height equals vertical, and the
// reader's scaling brings back the designed sizes.
Vec3 Mesh::toFile(Vec3 w) const
{
    const double bottom = placement.centre - placement.vertical;
    const double z = w.z * placement.vertical / placement.halfZ;
    return {w.x * placement.vertical / placement.halfX, w.y - bottom, mirrored ? -z : z};
}

int Mesh::addVertex(Vec3 v)
{
    vertices.push_back(v);
    return static_cast<int>(vertices.size()) - 1;
}

int Mesh::addNormal(Vec3 n)
{
    n = unit(n);
    char key[64];
    // The key has the precision write prints, so normals that would print alike share an index.
    // Adding 0.0 turns a negative zero into a plain one.
    std::snprintf(key, sizeof key, "%.4f %.4f %.4f", n.x + 0.0, n.y + 0.0, n.z + 0.0);
    auto found = normalIndex.find(key);
    if (found != normalIndex.end()) {
        return found->second;
    }
    normals.push_back(n);
    return normalIndex[key] = static_cast<int>(normals.size()) - 1;
}

void Mesh::addFace(std::vector<std::pair<int, int>> corners, bool reverse)
{
    if (corners.size() < 3) {
        return;
    }
    if (reverse) {
        std::vector<std::pair<int, int>> turned(corners.rbegin(), corners.rend());
        corners.swap(turned);
    }
    // Only the first face kept after a group change carries the name; a dropped face leaves it
    // pending.
    faces.push_back({pendingGroup, corners});
    pendingGroup.clear();
}

// Repeats the reader's mapping to print where the model will stand. Needs at least one vertex.
void Mesh::report(const std::string& title) const
{
    Vec3 lo = vertices[0];
    Vec3 hi = vertices[0];
    for (const Vec3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    auto grow = [](double& low, double& high) {
        // Each bound grows by a tenth of its own value, so 0..2 becomes 0..2.2 and its centre
        // moves from 1 to 1.1.
        high += std::fabs(high) * 0.1;
        low -= std::fabs(low) * 0.1;
    };
    grow(lo.x, hi.x);
    grow(lo.y, hi.y);
    grow(lo.z, hi.z);
    const Vec3 centre = (lo + hi) * 0.5;
    const Vec3 half = (hi - lo) * 0.5;
    const double m = std::max(half.x, std::max(half.y, half.z));
    auto world = [&](double value, double c, double scale, double offset) { return offset + scale * (value - c) / m; };
    // The bounds are taken afresh because grow has widened lo and hi.
    Vec3 vlo = vertices[0];
    Vec3 vhi = vertices[0];
    for (const Vec3& v : vertices) {
        vlo = {std::min(vlo.x, v.x), std::min(vlo.y, v.y), std::min(vlo.z, v.z)};
        vhi = {std::max(vhi.x, v.x), std::max(vhi.y, v.y), std::max(vhi.z, v.z)};
    }
    std::printf("%s: %zu faces%s; in the world x %.3f..%.3f, y %.3f..%.3f, z %.3f..%.3f\n", title.c_str(), faces.size(),
                half.y >= half.x && half.y >= half.z ? "" : " (HEIGHT IS NOT THE WIDEST AXIS)",
                world(vlo.x, centre.x, placement.halfX, 0), world(vhi.x, centre.x, placement.halfX, 0),
                world(vlo.y, centre.y, placement.vertical, placement.centre),
                world(vhi.y, centre.y, placement.vertical, placement.centre),
                world(vlo.z, centre.z, placement.halfZ, 0), world(vhi.z, centre.z, placement.halfZ, 0));
}
