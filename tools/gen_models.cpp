// Generates the three prop models as OBJ files with normals ("vn" and v//vn
// corners), built from triangles and quads:
//   torch.obj.txt   a pole with bands, a flared fire bowl and a tongued flame
//   throne.obj.txt  a dais, a solid seat with cushion, panelled arms, a high
//                   back with posts, finials and a crested orb
//   trophy.obj.txt  a two-handled cup on a knotted stem and round foot, on a
//                   square plinth
// The bundled levels stand thrones, trophies and some torches on islands,
// whose crown is 0.5 above the water: what matters of each model stands above
// that, and what lies below reads as a dais, a plinth or a pole.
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
#include <string>
#include <vector>

#include "look/PropLook.h"
#include "mesh/Mesh.h"

namespace {

// Where the game puts a prop of this type whose sizes are the given
// half-extents: the model is designed in the world units of that placement.
Placement placementFor(PropType type, double halfSize)
{
    const PropLook look = PropLook::of(type);
    return {look.centreHeight, look.verticalScale, halfSize * look.footprint, halfSize * look.footprint};
}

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
    const Placement placement = placementFor(TORCH, 0.3);
    const double bottom = placement.centre - placement.vertical;
    const double top = topFor(placement);
    Mesh mesh(placement);
    const int around = 14;

    mesh.group("pole");
    mesh.lathe({{0, bottom}, {0.05, bottom}}, around);
    mesh.lathe({{0.05, bottom}, {0.048, -0.6}, {0.045, 0.0}, {0.042, 0.52}}, around);
    mesh.group("bands");
    for (double y : {-0.2, 0.1, 0.4}) {
        mesh.lathe({{0.043, y - 0.035}, {0.058, y - 0.02}, {0.064, y}, {0.058, y + 0.02}, {0.043, y + 0.035}}, around);
    }
    mesh.group("bowl");
    // Outside of the bowl from the collar up to the rim, then its inside.
    mesh.lathe({{0.042, 0.5},
                {0.075, 0.54},
                {0.085, 0.57},
                {0.12, 0.61},
                {0.17, 0.66},
                {0.215, 0.72},
                {0.24, 0.77},
                {0.25, 0.8}},
               around * 2);
    mesh.lathe({{0.25, 0.8}, {0.252, 0.82}, {0.238, 0.825}}, around * 2);
    mesh.lathe({{0.238, 0.825}, {0.2, 0.8}, {0.12, 0.775}, {0, 0.765}}, around * 2);

    mesh.group("flame");
    // A tall middle tongue to the top, and a ring of shorter ones leaning out.
    addTongue(mesh, {0, 0.73, 0}, {0, top, 0}, 0.14, 0.03);
    for (int i = 0; i < 5; ++i) {
        const double a = 2 * M_PI * i / 5 + 0.4;
        const double reach = 0.08;
        const double height = 0.2 + 0.06 * ((i * 3) % 5) / 4.0;
        const Vec3 base{0.08 * std::cos(a), 0.75, 0.08 * std::sin(a)};
        const Vec3 tip{(0.08 + reach) * std::cos(a), 0.77 + height, (0.08 + reach) * std::sin(a)};
        addTongue(mesh, base, tip, 0.075, 0.06);
    }
    return mesh;
}

Mesh makeThrone()
{
    const Placement placement = placementFor(THRONE, 0.6);
    const double bottom = placement.centre - placement.vertical;
    const double top = topFor(placement);
    Mesh mesh(placement);
    // Designed facing +z, written facing -z (towards low level y): the
    // bundled levels put thrones near their far edge, facing the middle.
    mesh.faceBackwards();
    const double base = 0.6;  // top of the dais, above an island's crown (0.5)

    mesh.group("dais");
    // From the sea floor, deep enough at the back that the model's depth is
    // centred on the prop.
    mesh.box({-0.5, bottom, -0.52}, {0.5, base - 0.08, 0.52});
    mesh.box({-0.47, base - 0.08, -0.5}, {0.47, base, 0.5});

    mesh.group("seat");
    mesh.box({-0.36, base, -0.3}, {0.36, base + 0.26, 0.4});
    mesh.panel(-0.27, 0.27, base + 0.04, base + 0.22, 0.4, 0.025, 0.035);
    mesh.box({-0.34, base + 0.26, -0.3}, {0.34, base + 0.32, 0.38});  // cushion

    mesh.group("arms");
    const double arm = base + 0.48;
    for (double sx : {-1.0, 1.0}) {
        const double inner = sx * 0.34;
        const double outer = sx * 0.46;
        mesh.box({std::min(inner, outer), base, -0.3}, {std::max(inner, outer), arm, 0.4});
        mesh.box({std::min(inner, outer) - 0.01, arm, -0.3}, {std::max(inner, outer) + 0.01, arm + 0.06, 0.43});
        mesh.sphere({sx * 0.4, arm + 0.06, 0.41}, 0.055, 12);  // knob at the armrest's end
    }

    mesh.group("back");
    const double backTop = 1.48;
    mesh.box({-0.4, base, -0.42}, {0.4, backTop, -0.3});
    mesh.panel(-0.26, 0.26, base + 0.38, backTop - 0.08, -0.3, 0.03, 0.04);
    for (double sx : {-1.0, 1.0}) {
        const double a = sx * 0.4;
        const double b = sx * 0.48;
        mesh.box({std::min(a, b), base, -0.44}, {std::max(a, b), backTop + 0.06, -0.28});  // posts
        mesh.sphere({sx * 0.44, backTop + 0.11, -0.36}, 0.05, 12);
    }
    // Crest: a gable over the back, front and rear faces split into a quad
    // and a triangle, with an orb on its peak.
    const double zf = -0.3;
    const double zb = -0.42;
    const double eave = backTop + 0.05;
    const double peak = 1.61;
    for (double z : {zf, zb}) {
        std::vector<Vec3> quad = {{-0.4, backTop, z}, {0.4, backTop, z}, {0.4, eave, z}, {-0.4, eave, z}};
        std::vector<Vec3> tri = {{-0.4, eave, z}, {0.4, eave, z}, {0, peak, z}};
        if (z == zb) {
            quad = {quad[1], quad[0], quad[3], quad[2]};
            tri = {tri[1], tri[0], tri[2]};
        }
        mesh.flat(quad);
        mesh.flat(tri);
    }
    mesh.flat({{-0.4, eave, zf}, {0, peak, zf}, {0, peak, zb}, {-0.4, eave, zb}});
    mesh.flat({{0.4, eave, zb}, {0, peak, zb}, {0, peak, zf}, {0.4, eave, zf}});
    const double orb = (top - peak + 0.01) / 2;
    mesh.sphere({0, top - orb, -0.36}, orb, 14);
    return mesh;
}

Mesh makeTrophy()
{
    const Placement placement = placementFor(TROPHY, 0.5);
    const double top = topFor(placement);
    Mesh mesh(placement);
    const int around = 32;

    mesh.group("plinth");
    // Tall enough to stand clear of an island's crown (0.5).
    mesh.box({-0.28, 0.0, -0.28}, {0.28, 0.5, 0.28});
    mesh.box({-0.32, 0.5, -0.32}, {0.32, 0.58, 0.32});
    mesh.group("foot");
    mesh.lathe({{0.23, 0.58}, {0.23, 0.61}}, around);
    mesh.lathe({{0.23, 0.61}, {0.19, 0.64}, {0.12, 0.67}, {0.07, 0.73}}, around);
    mesh.group("stem");
    mesh.lathe({{0.07, 0.73},
                {0.05, 0.79},
                {0.055, 0.83},
                {0.095, 0.87},
                {0.055, 0.91},
                {0.048, 0.96},
                {0.06, 1.0},
                {0.12, 1.04}},
               around);
    mesh.group("cup");
    mesh.lathe({{0.12, 1.04},
                {0.22, 1.08},
                {0.29, 1.16},
                {0.335, 1.28},
                {0.355, 1.45},
                {0.375, 1.62},
                {0.4, 1.74},
                {0.43, top - 0.012}},
               around);
    mesh.lathe({{0.43, top - 0.012}, {0.437, top}, {0.422, top}, {0.415, top - 0.012}}, around);
    mesh.lathe({{0.415, top - 0.012}, {0.385, 1.7}, {0.36, 1.52}, {0.325, 1.34}, {0.26, 1.22}, {0.15, 1.17}, {0, 1.15}},
               around);
    mesh.group("handles");
    for (double sx : {-1.0, 1.0}) {
        // A cubic curve from high on the cup, out and down, back to its waist.
        const Vec3 p0{0.36, 1.68, 0};
        const Vec3 p1{0.78, 1.74, 0};
        const Vec3 p2{0.7, 1.2, 0};
        const Vec3 p3{0.32, 1.22, 0};
        std::vector<Vec3> path;
        for (int i = 0; i <= 20; ++i) {
            const double t = i / 20.0;
            const double u = 1 - t;
            Vec3 q = p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
            q.x *= sx;
            path.push_back(q);
        }
        mesh.tube(path, std::vector<double>(path.size(), 0.033), 12, {0, 0, 1});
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
    auto path = [&](PropType type) { return data + "/" + PropLook::of(type).file; };
    const bool ok = makeTorch().write(path(TORCH), "Torch") && makeThrone().write(path(THRONE), "Throne") &&
                    makeTrophy().write(path(TROPHY), "Trophy");
    return ok ? 0 : 1;
}
