// What a wall hides from the eye: only bounds that every sight line reaches
// through the wall, well behind it.
#include <gtest/gtest.h>

#include "scene/Occluders.h"
#include "scene/SceneNode.h"

namespace {

// Takes a centre and half sizes, so an object reaches from x - hx to x + hx, and likewise on the
// other axes.
Bounds box(double x, double y, double z, double hx, double hy, double hz)
{
    Bounds b;
    b.centre[0] = x;
    b.centre[1] = y;
    b.centre[2] = z;
    b.half[0] = hx;
    b.half[1] = hy;
    b.half[2] = hz;
    return b;
}

TEST(OccludersTest, AWallHidesOnlyWhatLiesWhollyAndWellBehindIt)
{
    // The eye at (0, 2, 0); a wall 2 high across x = 5, from z = -5 to 5.
    const double eye[3] = {0.0, 2.0, 0.0};
    SceneNode wallOwner("BOX");
    Occluders walls(eye);
    walls.add(box(5.0, 0.0, 0.0, 0.25, 1.0, 5.0), &wallOwner);
    SceneNode other("DOT");
    struct Case {
        const char* where;
        Bounds bound;
        bool hidden;
    };
    // Take the wall's near face at x = 4.75 and its top at y = 1. The sight line to the first
    // dot's far top edge, (7.06, 0.36), crosses that face at about 0.90, so it is blocked. For the
    // last box the near top edge at x = 7 is covered, at about 0.98, but the far one at x = 9
    // crosses at about 1.21 and stays visible. The sunk dot begins 0.05 behind the face, the one
    // inside the wall 0.29.
    const Case cases[] = {
        {"low, just behind", box(7.0, 0.3, 0.0, 0.06, 0.06, 0.06), true},
        {"inside the wall", box(5.1, 0.3, 0.0, 0.06, 0.06, 0.06), true},
        {"sunk into its face by less than the margin", box(4.86, 0.3, 0.0, 0.06, 0.06, 0.06), false},
        {"peeking over the top", box(20.0, 0.3, 0.0, 0.06, 0.06, 0.06), false},
        {"past the end", box(7.0, 0.3, 7.5, 0.06, 0.06, 0.06), false},
        {"straddling the end", box(7.0, 0.3, 6.0, 0.06, 0.06, 1.5), false},
        {"in front", box(3.0, 0.3, 0.0, 0.06, 0.06, 0.06), false},
        {"large but low and behind", box(7.5, -0.3, 0.0, 0.5, 0.3, 2.0), true},
        {"large, its far top above the sight line", box(8.0, 0.0, 0.0, 1.0, 0.5, 2.0), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.hidden, walls.hides(c.bound, &other)) << c.where;
    }
    // The same box with the wall's own node: the owner passed to add is what exempts it.
    EXPECT_FALSE(walls.hides(box(5.0, 0.0, 0.0, 0.25, 1.0, 5.0), &wallOwner)) << "a wall never hides itself";
}

TEST(OccludersTest, AWallTooNearTheEyeOrTooThinHidesNothing)
{
    const double eye[3] = {0.0, 0.5, 0.0};
    SceneNode owner("BOX");
    SceneNode other("DOT");
    const Bounds behind = box(6.0, 0.3, 0.0, 0.06, 0.06, 0.06);
    Occluders nearEye(eye);
    nearEye.add(box(0.55, 0.0, 0.0, 0.5, 1.0, 5.0), &owner);  // its face 0.05 from the eye
    EXPECT_FALSE(nearEye.hides(behind, &other));
    Occluders thin(eye);
    // Just 0.02 thick from face to face.
    thin.add(box(3.0, 0.0, 0.0, 0.01, 1.0, 5.0), &owner);
    EXPECT_FALSE(thin.hides(behind, &other));
    Occluders fair(eye);
    // The control case: same place and height as the thin wall but 0.5 thick, which shows that the
    // dot is coverable and thickness decided the result above.
    fair.add(box(3.0, 0.0, 0.0, 0.25, 1.0, 5.0), &owner);
    EXPECT_TRUE(fair.hides(behind, &other));
}
}  // namespace
