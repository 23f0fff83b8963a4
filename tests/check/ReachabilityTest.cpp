/*
 * Builds small worlds from level text and checks what Reachability says can be walked to from the
 * player's start, and along which points. It works on a grid, so the tests allow for getStep()
 * where they measure distances. Several cases pair something that must be cut off with something
 * that must stay reachable, so that neither a flood that stops too early nor one that leaks can
 * pass. The distance field is tried by walking it downhill to a target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "check/Reachability.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"
#include "sim/PropSpec.h"

namespace {

std::unique_ptr<Level> levelOf(const std::string& text)
{
    std::istringstream in(text);
    return LevelParser::parse(in, "test.txt");
}

// The pointers are borrowed from the level, which must outlive them. Tests index them in the order
// of the DOT lines.
std::vector<const PropSpec*> dotsOf(Level& level)
{
    return std::vector<const PropSpec*>(level.getDots()->begin(), level.getDots()->end());
}

// A 20 x 10 world cut in two by a wall of boxes along x = 10 (file x), with
// an opening between file y gapLow and gapHigh when they differ.
std::string walledWorld(double gapLow, double gapHigh)
{
    std::ostringstream s;
    s << "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\n";
    if (gapHigh > gapLow) {
        // A box is given by its centre and full size. For a gap from 4.5 to 5.5 the lower one is
        // centred on 2.25 and 4.5 high, so it ends at 4.5; the upper one is centred on 7.75 and
        // starts at 5.5.
        s << "BOX 10 " << gapLow / 2 << " 1 " << gapLow << "\n";
        s << "BOX 10 " << (gapHigh + 10) / 2 << " 1 " << 10 - gapHigh << "\n";
    } else {
        s << "BOX 10 5 1 10\n";
    }
    s << "DOT 3 5\nDOT 17 5\n";
    return s.str();
}

}  // namespace

TEST(ReachabilityTest, EveryDotOfAnOpenWorldIsReachableAlongAPathThatEndsAtIt)
{
    auto level = levelOf(
        "LEVEL_WIDTH 10\nLEVEL_HEIGHT 8\nPLAYER_STARTING_ORIENTATION 1 1 N\n"
        "DOT 9 7\nDOT 0 0\nFEAR_POWERUP 5 4\n");
    Reachability reach(*level);
    for (const PropSpec* dot : dotsOf(*level)) {
        EXPECT_TRUE(reach.canReach(*dot)) << dot->getID();
    }
    EXPECT_TRUE(reach.canReach(*level->getPowerups()->front()));

    const PropSpec* far = level->getDots()->front();
    std::vector<GridPoint> path = reach.pathTo(reach.getStart(), *far);
    ASSERT_FALSE(path.empty());
    Orientation end(path.back().x, path.back().y, 0.0);
    EXPECT_TRUE(far->contains(&end));
    // Neighbouring points of the path are one move apart.
    for (std::size_t i = 1; i < path.size(); ++i) {
        double d = std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y);
        // A diagonal move is the longest allowed, one step along both axes; 1e-9 absorbs rounding.
        EXPECT_LE(d, reach.getStep() * std::sqrt(2.0) + 1e-9);
    }
}

TEST(ReachabilityTest, AWallCutsOffTheFarSideAndAGapInItOpensIt)
{
    // Equal bounds ask walledWorld() for a wall with no opening. With 4.72 and 5.28 the margins
    // meet at 5.0 (4.72 + 0.28 and 5.28 - 0.28), so nothing is left to pass although the boxes
    // stand 0.56 apart.
    struct Case {
        double gapLow;
        double gapHigh;
        bool farReachable;
    };
    // A box's reach adds 0.28 on each side, so a 1.0 opening leaves 0.44 to pass.
    const Case cases[] = {{0, 0, false}, {4.5, 5.5, true}, {4.72, 5.28, false}};
    for (const Case& c : cases) {
        auto level = levelOf(walledWorld(c.gapLow, c.gapHigh));
        Reachability reach(*level);
        const PropSpec* near = level->getDots()->front();
        const PropSpec* far = level->getDots()->back();
        EXPECT_TRUE(reach.canReach(*near)) << c.gapLow;
        EXPECT_EQ(reach.canReach(*far), c.farReachable) << c.gapLow;
        // pathTo() reports an unreachable target by an empty path, so it must agree with
        // canReach().
        EXPECT_EQ(reach.pathTo(reach.getStart(), *far).empty(), !c.farReachable) << c.gapLow;
    }
}

TEST(ReachabilityTest, PathThroughAGapStaysOutOfEveryProp)
{
    auto level = levelOf(walledWorld(4.5, 5.5));
    Reachability reach(*level);
    std::vector<GridPoint> path = reach.pathTo(reach.getStart(), *level->getDots()->back());
    ASSERT_FALSE(path.empty());
    for (const GridPoint& p : path) {
        Orientation o(p.x, p.y, 0.0);
        // The last point of the path lies within the dot's reach, so this list cannot hold the
        // dots themselves.
        for (PropSpec* prop : *level->getInitPropSpecs()) {
            EXPECT_FALSE(prop->contains(&o)) << p.x << "," << p.y;
        }
    }
}

TEST(ReachabilityTest, DiagonalMovesDoNotSlipBetweenPropsThatMeetAtACorner)
{
    // Islands filling two opposite quarters of the world meet only at
    // the world's centre: that point is a pinhole, not a passage.
    auto level = levelOf(
        "LEVEL_WIDTH 10\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 9 1 N\n"
        "ISLAND 2 2 3 3\nISLAND 8 8 3 3\nDOT 1 9\nDOT 8 2\n");
    // An island's sizes count from its centre outwards: 2 + 3 and 8 - 3 both give 5, so the
    // corners touch at (5, 5). The second dot shares the start's quarter and shows that the flood
    // did run.
    Reachability reach(*level);
    EXPECT_FALSE(reach.canReach(*level->getDots()->front()));
    EXPECT_TRUE(reach.canReach(*level->getDots()->back()));
}

TEST(ReachabilityTest, TheWorldsBorderIsWalkableAndNothingBeyondIt)
{
    auto level = levelOf(
        "LEVEL_WIDTH 10\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 5 5 N\n"
        "DOT 0 10\nDOT 10.3 5\nDOT 11 5\n");
    Reachability reach(*level);
    auto dots = dotsOf(*level);
    EXPECT_TRUE(reach.canReach(*dots[0]));
    // 0.3 outside the world is still within a dot's reach of the border.
    EXPECT_TRUE(reach.canReach(*dots[1]));
    EXPECT_FALSE(reach.canReach(*dots[2]));
}

TEST(ReachabilityTest, AStartInsideAPropFloodsFromTheNearestFreePoint)
{
    auto level = levelOf(
        "LEVEL_WIDTH 10\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 5 5 N\n"
        "ISLAND 5 5 1 1\nDOT 1 1\n");
    Reachability reach(*level);
    GridPoint start = reach.getStart();
    EXPECT_TRUE(reach.isFree(start.x, start.y));
    // The island reaches 1.0 from its centre, where the player stands. The start must be a grid
    // point, so it may be off by about a cell's diagonal, 1.41 steps.
    EXPECT_NEAR(std::hypot(start.x - 5.0, start.y - 5.0), 1.0, reach.getStep() * 1.5);
    EXPECT_TRUE(reach.canReach(*level->getDots()->front()));
}

TEST(ReachabilityTest, ABotInAClosedPenIsNotConnectedToThePlayer)
{
    auto level = levelOf(
        "LEVEL_WIDTH 20\nLEVEL_HEIGHT 20\nPLAYER_STARTING_ORIENTATION 2 2 N\n"
        "NPC_STARTING_ORIENTATION 15 15 S\nNPC_STARTING_ORIENTATION 5 15 S\n"
        "BOX 15 12 6 0.5\nBOX 15 18 6 0.5\nBOX 12 15 0.5 6\nBOX 18 15 0.5 6\nDOT 3 3\n");
    Reachability reach(*level);
    Orientation* penned = level->getInitNPCState(0)->getOrientation();
    Orientation* loose = level->getInitNPCState(1)->getOrientation();
    EXPECT_FALSE(reach.isConnectedToStart(penned->getX(), penned->getY()));
    EXPECT_TRUE(reach.isConnectedToStart(loose->getX(), loose->getY()));
    // Points inside the pen and under the boxes are not counted.
    EXPECT_LT(reach.getReachableCount(), static_cast<std::size_t>(reach.getColumns() * reach.getRows()));
}

TEST(ReachabilityTest, DownhillLeadsFromAnyReachablePointToTheNearestTarget)
{
    auto level = levelOf(walledWorld(4.5, 5.5));
    Reachability reach(*level);
    DistanceField field = reach.distancesTo(dotsOf(*level));
    GridPoint at = reach.getStart();
    // Start on the far side of the wall: the walk must come through the gap.
    at = GridPoint{2.0, 9.0};
    int steps = field.stepsFrom(at.x, at.y);
    ASSERT_GT(steps, 0);
    for (int i = 0; i < steps; ++i) {
        GridPoint next = field.downhill(at.x, at.y);
        // Each downhill move must shorten the way by exactly one, so the walk ends after the
        // promised number of moves and cannot circle.
        EXPECT_EQ(field.stepsFrom(next.x, next.y), steps - i - 1);
        at = next;
    }
    EXPECT_EQ(field.stepsFrom(at.x, at.y), 0);
    // At a target downhill() stays where it is.
    EXPECT_EQ(field.downhill(at.x, at.y).x, at.x);
}

TEST(ReachabilityTest, AHugeWorldGetsACoarserStepInsteadOfUnboundedMemory)
{
    // Square, long and thin both ways: the dot stays reachable in each.
    const char* worlds[] = {"LEVEL_WIDTH 100000\nLEVEL_HEIGHT 100000\nDOT 99999 99999\n",
                            "LEVEL_WIDTH 10\nLEVEL_HEIGHT 8796093022207\nDOT 5 1e12\n",
                            "LEVEL_WIDTH 1e12\nLEVEL_HEIGHT 2\nDOT 5e11 1.5\n"};
    for (const char* world : worlds) {
        SCOPED_TRACE(world);
        auto level = levelOf(std::string(world) + "PLAYER_STARTING_ORIENTATION 1 1 N\n");
        Reachability reach(*level);
        // The counts are widened before they are multiplied, so the product cannot overflow an
        // int.
        EXPECT_LE(static_cast<std::size_t>(reach.getColumns()) * static_cast<std::size_t>(reach.getRows()),
                  Reachability::MAX_POINTS);
        EXPECT_TRUE(reach.canReach(*level->getDots()->front()));
    }
}
