// Generates the three prop models as OBJ files with normals ("vn" and v//vn
// corners), built from triangles and quads:
//   torch.obj.txt   a pole with bands, a flared fire bowl and a tongued flame
//   throne.obj.txt  a dais, a solid seat with cushion, panelled arms, a high
//                   back with posts, finials and a crested orb
//   trophy.obj.txt  a two-handled cup on a knotted stem, round foot, square plinth
//
// Each model is designed in world units as the game shows it at a typical
// footprint (torch 0.3 x 0.3, throne 0.6 x 0.6, trophy 0.5 x 0.5). The
// reader enlarges the bounds by a tenth, centres them and scales the widest
// axis to -1..1, then the prop node scales by (footprint, vertical scale,
// footprint) around its centre height. Writing the file undoes that mapping,
// so the model stands as designed: the torch from below the sea floor to 1.23
// above the water, the throne on the sea floor (-1) up to 1.73, the trophy on
// the water from 0 to 1.82. Height must stay the widest axis in the file.
//
// Usage: gen_models <data directory>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(Vec3 a) { return std::sqrt(dot(a, a)); }
Vec3 unit(Vec3 a)
{
    const double l = length(a);
    return l > 0 ? a * (1.0 / l) : Vec3{0, 1, 0};
}

// How the game places a prop type: the height of the model's centre, the
// vertical scale and the footprint the model is designed for.
struct Placement {
    double centre;
    double vertical;
    double halfX;
    double halfZ;
};

// Newell's normal of a polygon; its length grows with the area.
Vec3 newell(const std::vector<Vec3>& p)
{
    Vec3 n;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec3& a = p[i];
        const Vec3& b = p[(i + 1) % p.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// A model under construction, held in the file's own coordinates.
class Mesh {
public:
    explicit Mesh(Placement placement) : placement(placement) {}

    void group(const std::string& name) { pendingGroup = name; }

    // Rings of points in world units, each going once around; consecutive
    // rings are joined by quads, or by triangles where a ring shrinks to a
    // point. Normals are smooth across the surface. Ring order and the
    // direction around decide the outside (see lathe); flip turns it over.
    void surface(const std::vector<std::vector<Vec3>>& worldRings, bool flip = false)
    {
        const std::size_t rings = worldRings.size();
        const std::size_t around = worldRings[0].size();
        std::vector<std::vector<Vec3>> p(rings);
        std::vector<bool> point(rings);
        for (std::size_t i = 0; i < rings; ++i) {
            for (const Vec3& w : worldRings[i]) {
                p[i].push_back(toFile(w));
            }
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
                const Vec3 n = newell(quad);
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
                    if (face.empty() || face.back() != corner) {
                        face.push_back(corner);
                    }
                }
                if (face.size() == 4 && face.front() == face.back()) {
                    face.pop_back();
                }
                addFace(face, flip);
            }
        }
    }

    // A surface of revolution about the vertical axis through centre; the
    // profile lists (radius, height). Going up the profile faces outward,
    // going down faces the axis (the inside of a bowl seen from above).
    void lathe(const std::vector<std::pair<double, double>>& profile, int segments, Vec3 centre = {})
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

    void sphere(Vec3 centre, double radius, int segments)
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

    // A tube along a path with a radius at each point; ends of radius 0
    // close it, other ends stay open (they sit inside other parts). side is
    // any direction not along the path.
    void tube(const std::vector<Vec3>& path, const std::vector<double>& radii, int segments, Vec3 side)
    {
        std::vector<std::vector<Vec3>> rings;
        for (std::size_t i = 0; i < path.size(); ++i) {
            const Vec3 tangent = unit(path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0]);
            const Vec3 b = unit(cross(tangent, side));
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

    // A flat polygon given counter-clockwise as seen from outside.
    void flat(const std::vector<Vec3>& world)
    {
        std::vector<Vec3> p;
        for (const Vec3& w : world) {
            p.push_back(toFile(w));
        }
        const int n = addNormal(newell(p));
        std::vector<std::pair<int, int>> face;
        for (const Vec3& q : p) {
            face.push_back({addVertex(q), n});
        }
        addFace(face, false);
    }

    void box(Vec3 lo, Vec3 hi)
    {
        auto c = [&](int x, int y, int z) { return Vec3{x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z}; };
        flat({c(1, 0, 0), c(1, 1, 0), c(1, 1, 1), c(1, 0, 1)});
        flat({c(0, 0, 0), c(0, 0, 1), c(0, 1, 1), c(0, 1, 0)});
        flat({c(0, 1, 0), c(0, 1, 1), c(1, 1, 1), c(1, 1, 0)});
        flat({c(0, 0, 0), c(1, 0, 0), c(1, 0, 1), c(0, 0, 1)});
        flat({c(0, 0, 1), c(1, 0, 1), c(1, 1, 1), c(0, 1, 1)});
        flat({c(0, 0, 0), c(0, 1, 0), c(1, 1, 0), c(1, 0, 0)});
    }

    // A raised panel with bevelled edges on a surface facing +z at depth
    // z: the rectangle x0..x1, y0..y1, standing out by depth, its front
    // face inset by bevel on every side.
    void panel(double x0, double x1, double y0, double y1, double z, double depth, double bevel)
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

    // Writes the file and reports where the game will draw the model.
    bool write(const std::string& path, const std::string& title) const
    {
        FILE* file = std::fopen(path.c_str(), "w");
        if (!file) {
            std::perror(path.c_str());
            return false;
        }
        std::fprintf(file, "# %s for Tarnwick, made by tools/gen_models\n", title.c_str());
        std::fprintf(file, "# %zu vertices, %zu normals, %zu faces; y up\n", vertices.size(), normals.size(),
                     faces.size());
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
            for (auto [v, n] : face.corners) {
                std::fprintf(file, " %d//%d", v + 1, n + 1);
            }
            std::fprintf(file, "\n");
        }
        const bool ok = std::fclose(file) == 0;
        report(title);
        return ok;
    }

private:
    struct Face {
        std::string group;
        std::vector<std::pair<int, int>> corners;  // vertex, normal (0-based)
    };

    Vec3 toFile(Vec3 w) const
    {
        const double bottom = placement.centre - placement.vertical;
        return {w.x * placement.vertical / placement.halfX, w.y - bottom, w.z * placement.vertical / placement.halfZ};
    }

    int addVertex(Vec3 v)
    {
        vertices.push_back(v);
        return static_cast<int>(vertices.size()) - 1;
    }

    int addNormal(Vec3 n)
    {
        n = unit(n);
        char key[64];
        std::snprintf(key, sizeof key, "%.4f %.4f %.4f", n.x + 0.0, n.y + 0.0, n.z + 0.0);
        auto found = normalIndex.find(key);
        if (found != normalIndex.end()) {
            return found->second;
        }
        normals.push_back(n);
        return normalIndex[key] = static_cast<int>(normals.size()) - 1;
    }

    void addFace(std::vector<std::pair<int, int>> corners, bool reverse)
    {
        if (corners.size() < 3) {
            return;
        }
        if (reverse) {
            std::vector<std::pair<int, int>> turned(corners.rbegin(), corners.rend());
            corners.swap(turned);
        }
        faces.push_back({pendingGroup, corners});
        pendingGroup.clear();
    }

    // Follows the reader and the prop node to where the model lands in the world.
    void report(const std::string& title) const
    {
        Vec3 lo = vertices[0];
        Vec3 hi = vertices[0];
        for (const Vec3& v : vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        auto grow = [](double& low, double& high) {
            high += std::fabs(high) * 0.1;
            low -= std::fabs(low) * 0.1;
        };
        grow(lo.x, hi.x);
        grow(lo.y, hi.y);
        grow(lo.z, hi.z);
        const Vec3 centre = (lo + hi) * 0.5;
        const Vec3 half = (hi - lo) * 0.5;
        const double m = std::max(half.x, std::max(half.y, half.z));
        auto world = [&](double value, double c, double scale, double offset) {
            return offset + scale * (value - c) / m;
        };
        Vec3 vlo = vertices[0];
        Vec3 vhi = vertices[0];
        for (const Vec3& v : vertices) {
            vlo = {std::min(vlo.x, v.x), std::min(vlo.y, v.y), std::min(vlo.z, v.z)};
            vhi = {std::max(vhi.x, v.x), std::max(vhi.y, v.y), std::max(vhi.z, v.z)};
        }
        std::printf("%s: %zu faces; height is %s the widest axis; in the world x %.3f..%.3f, y %.3f..%.3f, "
                    "z %.3f..%.3f\n",
                    title.c_str(), faces.size(), half.y >= half.x && half.y >= half.z ? "" : "NOT",
                    world(vlo.x, centre.x, placement.halfX, 0), world(vhi.x, centre.x, placement.halfX, 0),
                    world(vlo.y, centre.y, placement.vertical, placement.centre),
                    world(vhi.y, centre.y, placement.vertical, placement.centre),
                    world(vlo.z, centre.z, placement.halfZ, 0), world(vhi.z, centre.z, placement.halfZ, 0));
    }

    Placement placement;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::map<std::string, int> normalIndex;
    std::vector<Face> faces;
    std::string pendingGroup;
};

// The top of a model in world units for its placement: the reader's
// enlargement puts the centre of the file's height range a tenth high.
double topFor(const Placement& p)
{
    return p.centre + p.vertical * (1 / 0.55 - 1);
}

// A flame tongue from base along a gentle outward curve: rounded below,
// widest a third of the way up, drawn to a point at the tip.
void addTongue(Mesh& mesh, Vec3 base, Vec3 tip, double width, double lean)
{
    const Vec3 axis = tip - base;
    const Vec3 out = unit(Vec3{axis.x, 0, axis.z}.x == 0 && axis.z == 0 ? Vec3{1, 0, 0} : Vec3{axis.x, 0, axis.z});
    std::vector<Vec3> path;
    std::vector<double> radii;
    const int steps = 16;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        path.push_back(base + axis * t + out * (lean * std::sin(M_PI * t)));
        radii.push_back(width * std::pow(std::sin(M_PI * std::pow(t, 0.7)), 0.8) * std::pow(1 - t, 0.35));
    }
    mesh.tube(path, radii, 16, {0, 0, 1});
}

Mesh makeTorch()
{
    const Placement placement{0.0, 1.5, 0.3, 0.3};
    const double bottom = placement.centre - placement.vertical;
    const double top = topFor(placement);
    Mesh mesh(placement);
    const int around = 14;

    mesh.group("pole");
    mesh.lathe({{0, bottom}, {0.05, bottom}}, around);
    mesh.lathe({{0.05, bottom}, {0.048, -0.6}, {0.045, 0.0}, {0.042, 0.34}}, around);
    mesh.group("bands");
    for (double y : {-0.3, 0.0, 0.26}) {
        mesh.lathe({{0.043, y - 0.035}, {0.058, y - 0.02}, {0.064, y}, {0.058, y + 0.02}, {0.043, y + 0.035}},
                   around);
    }
    mesh.group("bowl");
    // Outside of the bowl from the collar up to the rim, then its inside.
    mesh.lathe({{0.042, 0.32}, {0.075, 0.36}, {0.085, 0.4}, {0.12, 0.44}, {0.17, 0.49}, {0.215, 0.55},
                {0.24, 0.6}, {0.25, 0.63}},
               around * 2);
    mesh.lathe({{0.25, 0.63}, {0.252, 0.65}, {0.238, 0.655}}, around * 2);
    mesh.lathe({{0.238, 0.655}, {0.2, 0.63}, {0.12, 0.605}, {0, 0.595}}, around * 2);

    mesh.group("flame");
    // A tall middle tongue to the top, and a ring of shorter ones leaning out.
    addTongue(mesh, {0, 0.56, 0}, {0, top, 0}, 0.15, 0.03);
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * M_PI * i / 5 + 0.4;
        const double reach = 0.08;
        const double height = 0.26 + 0.07 * ((i * 3) % 5) / 4.0;
        const Vec3 base{0.08 * std::cos(a), 0.58, 0.08 * std::sin(a)};
        const Vec3 tip{(0.08 + reach) * std::cos(a), 0.6 + height, (0.08 + reach) * std::sin(a)};
        addTongue(mesh, base, tip, 0.085, 0.07);
    }
    return mesh;
}

Mesh makeThrone()
{
    const Placement placement{0.5, 1.5, 0.6, 0.6};
    const double bottom = placement.centre - placement.vertical;
    const double top = topFor(placement);
    Mesh mesh(placement);
    const double base = 0.04;  // top of the dais, just above the water

    mesh.group("dais");
    // Deep enough at the back that the model's depth is centred on the prop.
    mesh.box({-0.5, bottom, -0.52}, {0.5, base - 0.06, 0.52});
    mesh.box({-0.47, base - 0.06, -0.5}, {0.47, base, 0.5});

    mesh.group("seat");
    mesh.box({-0.36, base, -0.3}, {0.36, 0.36, 0.4});
    mesh.panel(-0.28, 0.28, 0.09, 0.31, 0.4, 0.025, 0.035);
    mesh.box({-0.34, 0.36, -0.3}, {0.34, 0.42, 0.38});  // cushion

    mesh.group("arms");
    for (double sx : {-1.0, 1.0}) {
        const double inner = sx * 0.34;
        const double outer = sx * 0.46;
        mesh.box({std::min(inner, outer), base, -0.3}, {std::max(inner, outer), 0.62, 0.4});
        mesh.box({std::min(inner, outer) - 0.01, 0.62, -0.3}, {std::max(inner, outer) + 0.01, 0.68, 0.43});
        mesh.sphere({sx * 0.4, 0.68, 0.41}, 0.055, 12);  // knob at the armrest's end
    }

    mesh.group("back");
    mesh.box({-0.4, base, -0.42}, {0.4, 1.45, -0.3});
    mesh.panel(-0.28, 0.28, 0.5, 1.34, -0.3, 0.03, 0.04);
    for (double sx : {-1.0, 1.0}) {
        const double a = sx * 0.4;
        const double b = sx * 0.48;
        mesh.box({std::min(a, b), base, -0.44}, {std::max(a, b), 1.52, -0.28});  // posts
        mesh.sphere({sx * 0.44, 1.57, -0.36}, 0.05, 12);
    }
    // Crest: a gable over the back, front and rear faces split into a quad
    // and a triangle, with an orb on its peak.
    const double zf = -0.3;
    const double zb = -0.42;
    const double peak = 1.62;
    for (double z : {zf, zb}) {
        std::vector<Vec3> quad = {{-0.4, 1.45, z}, {0.4, 1.45, z}, {0.4, 1.5, z}, {-0.4, 1.5, z}};
        std::vector<Vec3> tri = {{-0.4, 1.5, z}, {0.4, 1.5, z}, {0, peak, z}};
        if (z == zb) {
            quad = {quad[1], quad[0], quad[3], quad[2]};
            tri = {tri[1], tri[0], tri[2]};
        }
        mesh.flat(quad);
        mesh.flat(tri);
    }
    mesh.flat({{-0.4, 1.5, zf}, {0, peak, zf}, {0, peak, zb}, {-0.4, 1.5, zb}});
    mesh.flat({{0.4, 1.5, zb}, {0, peak, zb}, {0, peak, zf}, {0.4, 1.5, zf}});
    const double orb = (top - peak + 0.01) / 2;
    mesh.sphere({0, top - orb, -0.36}, orb, 14);
    return mesh;
}

Mesh makeTrophy()
{
    const Placement placement{1.0, 1.0, 1.4, 1.4};
    const double top = topFor(placement);
    Mesh mesh(placement);
    const int around = 32;

    mesh.group("plinth");
    mesh.box({-0.3, 0.0, -0.3}, {0.3, 0.12, 0.3});
    mesh.group("foot");
    mesh.lathe({{0.25, 0.12}, {0.25, 0.15}}, around);
    mesh.lathe({{0.25, 0.15}, {0.2, 0.18}, {0.12, 0.22}, {0.07, 0.3}}, around);
    mesh.group("stem");
    mesh.lathe({{0.07, 0.3}, {0.05, 0.4}, {0.055, 0.46}, {0.1, 0.52}, {0.055, 0.58}, {0.048, 0.66}, {0.06, 0.72},
                {0.12, 0.78}},
               around);
    mesh.group("cup");
    mesh.lathe({{0.12, 0.78}, {0.22, 0.84}, {0.3, 0.95}, {0.345, 1.12}, {0.365, 1.35}, {0.385, 1.58},
                {0.41, 1.72}, {0.44, top - 0.012}},
               around);
    mesh.lathe({{0.44, top - 0.012}, {0.447, top}, {0.432, top}, {0.425, top - 0.012}}, around);
    mesh.lathe({{0.425, top - 0.012}, {0.395, 1.68}, {0.37, 1.45}, {0.34, 1.22}, {0.27, 1.06}, {0.15, 0.99},
                {0, 0.97}},
               around);
    mesh.group("handles");
    for (double sx : {-1.0, 1.0}) {
        // A cubic curve from high on the cup, out and down, back to its waist.
        const Vec3 p0{0.37, 1.6, 0};
        const Vec3 p1{0.82, 1.66, 0};
        const Vec3 p2{0.74, 1.0, 0};
        const Vec3 p3{0.33, 1.02, 0};
        std::vector<Vec3> path;
        for (int i = 0; i <= 20; ++i) {
            const double t = i / 20.0;
            const double u = 1 - t;
            Vec3 q = p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
            q.x *= sx;
            path.push_back(q);
        }
        mesh.tube(path, std::vector<double>(path.size(), 0.035), 12, {0, 0, 1});
    }
    return mesh;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s <data directory>\n", argv[0]);
        return 2;
    }
    const std::string data = argv[1];
    const bool ok = makeTorch().write(data + "/torch.obj.txt", "Torch") &&
                    makeThrone().write(data + "/throne.obj.txt", "Throne") &&
                    makeTrophy().write(data + "/trophy.obj.txt", "Trophy");
    return ok ? 0 : 1;
}
