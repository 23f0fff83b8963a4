/*
 * Checks the pose type: addToAngle() wraps, while the constructor and setAngle() store the angle
 * as given, and a copy shares nothing with its source.
 */
#include <gtest/gtest.h>

#include "sim/Orientation.h"

namespace {
const double TWO_PI = 6.283185307179586;

struct WrapCase {
    const char* name;
    double start;
    double delta;
    double expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes, so it must stay in the namespace of WrapCase.
void PrintTo(const WrapCase& c, std::ostream* os)
{
    *os << c.name;
}

class OrientationWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(OrientationWrap, AddToAngleWrapsIntoOneTurnWithStrictBounds)
{
    Orientation o(1, 2, GetParam().start);
    o.addToAngle(GetParam().delta);
    EXPECT_DOUBLE_EQ(GetParam().expected, o.getAngle());
    EXPECT_EQ(1, o.getX());
    EXPECT_EQ(2, o.getY());
}

INSTANTIATE_TEST_SUITE_P(Orientation, OrientationWrap,
                         ::testing::Values(WrapCase{"PastOneTurn", 6.2, 0.2, 6.4 - TWO_PI},
                                           WrapCase{"BelowZero", 0.1, -0.2, TWO_PI - 0.1},
                                           WrapCase{"ExactlyOneTurnStays", 0, TWO_PI, TWO_PI},
                                           WrapCase{"ExactlyZeroStays", 1, -1, 0},
                                           WrapCase{"TwoWholeTurnsRemoved", 0, 2 * TWO_PI + 1, 1},
                                           WrapCase{"ManyTurnsBack", 0.5, -3 * TWO_PI, 0.5},
                                           WrapCase{"MinusOneTurnFromZero", 0, -TWO_PI, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Orientation, ConstructorTakesPositionFirstAngleLast)
{
    Orientation o(3, 4, 5);
    EXPECT_EQ(3, o.getX());
    EXPECT_EQ(4, o.getY());
    EXPECT_EQ(5, o.getAngle());
    Orientation zero;
    EXPECT_EQ(0, zero.getX());
    EXPECT_EQ(0, zero.getY());
    EXPECT_EQ(0, zero.getAngle());
}

TEST(Orientation, SetAngleStoresAnyValueUnwrapped)
{
    Orientation o(0, 0, 20);
    EXPECT_EQ(20, o.getAngle());
    o.setAngle(-1);
    EXPECT_EQ(-1, o.getAngle());
}

TEST(Orientation, CopyIsIndependent)
{
    Orientation a(1, 2, 3);
    Orientation b(a);
    b.addToX(1);
    b.addToY(-1);
    b.setAngle(0);
    EXPECT_EQ(1, a.getX());
    EXPECT_EQ(2, b.getX());
    EXPECT_EQ(1, b.getY());
    EXPECT_EQ(3, a.getAngle());
}
}  // namespace
