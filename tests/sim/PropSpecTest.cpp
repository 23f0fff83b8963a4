/*
 * Checks the geometry of PropSpec with tables of cases: contains() tells whether a pose touches a
 * prop, and clip() moves a touching pose onto one side of it. The rectangle depends on the prop
 * type and its border counts as outside, so a clipped pose no longer touches the prop, dots
 * excepted.
 */
#include <gtest/gtest.h>

#include "sim/Orientation.h"
#include "sim/PropSpec.h"

namespace {

bool containsPoint(PropSpec& prop, double x, double y)
{
    Orientation o(x, y, 0);
    return prop.contains(&o);
}

// xDim and yDim are read by type: 1 is the full width of a box but half the width of an island.
struct ContainsCase {
    const char* name;
    PropType type;
    double xDim;
    double yDim;
    double x;
    double y;
    bool inside;
};

void PrintTo(const ContainsCase& c, std::ostream* os)
{
    *os << c.name;
}

class PropContains : public ::testing::TestWithParam<ContainsCase> {};

// Every prop below sits at (5, 5).
TEST_P(PropContains, UsesTheContactRectangleOfItsTypeWithStrictBorders)
{
    const ContainsCase& c = GetParam();
    PropSpec prop(0, c.type, 5, 5, c.xDim, c.yDim);
    EXPECT_EQ(c.inside, containsPoint(prop, c.x, c.y));
}

INSTANTIATE_TEST_SUITE_P(PropSpec, PropContains,
                         ::testing::Values(
                             // A box: full sizes plus a 0.28 margin, half-extents 0.78.
                             ContainsCase{"BoxInsideMargin", BOX, 1, 1, 5.7, 5.1, true},
                             ContainsCase{"BoxOnMarginBorder", BOX, 1, 1, 5.78, 5, false},
                             ContainsCase{"BoxOnLowYBorder", BOX, 1, 1, 5, 4.22, false},
                             ContainsCase{"BoxJustOutside", BOX, 1, 1, 5.79, 5, false},
                             // An island: the sizes are half-extents.
                             ContainsCase{"IslandInside", ISLAND, 2, 1, 6.99, 5.99, true},
                             ContainsCase{"IslandOnBorder", ISLAND, 2, 1, 7, 5, false},
                             ContainsCase{"IslandPastY", ISLAND, 2, 1, 5, 6.01, false},
                             ContainsCase{"TorchHalfExtents", TORCH, 0.5, 0.5, 5.49, 5.49, true},
                             // A dot reaches six times its size, 0.36.
                             ContainsCase{"DotWithinReach", DOT, 0.06, 0.06, 5.35, 5, true},
                             ContainsCase{"DotOutOfReach", DOT, 0.06, 0.06, 5.4, 5, false},
                             // A powerup reaches its size.
                             ContainsCase{"PowerupWithinReach", SPEED_POWERUP, 0.2, 0.2, 5.19, 4.81, true},
                             ContainsCase{"PowerupOnBorder", FEAR_POWERUP, 0.2, 0.2, 5.2, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// contains() is pure geometry and ignores the active flag, so a caller that wants to skip eaten
// dots has to test isActive() itself. 3.35 lies within the reach of 3 + 0.36.
TEST(PropSpec, InactivePropStillContains)
{
    PropSpec dot(0, DOT, 3, 3, 0.06, 0.06);
    dot.setActive(false);
    EXPECT_TRUE(containsPoint(dot, 3.35, 3));
}

struct ClipCase {
    const char* name;
    PropType type;
    double xDim;
    double yDim;
    double x;
    double y;
    double expectedX;
    double expectedY;
};

void PrintTo(const ClipCase& c, std::ostream* os)
{
    *os << c.name;
}

class PropClip : public ::testing::TestWithParam<ClipCase> {};

// Every prop below sits at (5, 5).
TEST_P(PropClip, MovesOntoTheNearestSideOnly)
{
    const ClipCase& c = GetParam();
    PropSpec prop(0, c.type, 5, 5, c.xDim, c.yDim);
    // 1.25 is just a recognisable angle, to show below that clip() leaves it alone.
    Orientation o(c.x, c.y, 1.25);
    ASSERT_TRUE(prop.contains(&o));
    prop.clip(&o);
    EXPECT_DOUBLE_EQ(c.expectedX, o.getX());
    EXPECT_DOUBLE_EQ(c.expectedY, o.getY());
    EXPECT_EQ(1.25, o.getAngle());
    // A dot is left out because contains() uses its reach and clip() its size: the dot case ends
    // at x 5.06, still short of 5.36.
    if (c.type != DOT) {
        EXPECT_FALSE(prop.contains(&o)) << "the border counts as outside";
    }
}

// An x side or low y is taken only when strictly nearest; the ties here go to high y. BoxHighX at
// (5.7, 5.1) is 0.08 from high x, 0.68 from high y, 0.88 from low y and 1.48 from low x, so x
// becomes 5.78. LongBoxXTieGoesToHighY is 0.78 from both x sides and 5.28 from both y sides, yet
// ends at 5 + 5.28 = 10.28, because neither x side beats the other.
INSTANTIATE_TEST_SUITE_P(PropSpec, PropClip,
                         ::testing::Values(ClipCase{"BoxHighX", BOX, 1, 1, 5.7, 5.1, 5.78, 5.1},
                                           ClipCase{"BoxLowX", BOX, 1, 1, 4.3, 5.1, 4.22, 5.1},
                                           ClipCase{"BoxLowY", BOX, 1, 1, 5.1, 4.3, 5.1, 4.22},
                                           ClipCase{"BoxHighY", BOX, 1, 1, 5.1, 5.7, 5.1, 5.78},
                                           ClipCase{"IslandLowX", ISLAND, 2, 3, 3.5, 5, 3, 5},
                                           ClipCase{"CentreOfSquareGoesToHighY", ISLAND, 1, 1, 5, 5, 5, 6},
                                           // Equally deep from both x sides and nearer to them: the tie goes to high y.
                                           ClipCase{"LongBoxXTieGoesToHighY", BOX, 1, 10, 5, 5, 5, 10.28},
                                           ClipCase{"LowXAndLowYTieGoesToHighY", ISLAND, 1, 1, 4.5, 4.5, 4.5, 6},
                                           // A dot is clipped to its plain size, not its reach.
                                           ClipCase{"DotUsesPlainSize", DOT, 0.06, 0.06, 5.05, 5.01, 5.06, 5.01}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
