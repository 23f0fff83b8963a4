/*
 * Plays no game but checks that the bundled levels can be played: things to collect lie in the
 * world, outside the props and within reach, and bots start free and at a distance. The fixture
 * parses the level named by the test's parameter. For the reach test, a flood fill over a fine
 * grid first marks where the player can get to, and each dot and powerup is then looked up in the
 * marks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"
#include "sim/PropSpec.h"

namespace {

// Grid step of the free-space flood fill, in world units: far finer than
// any passage a level means the player to use.
const double STEP = 0.05;
// Bots start at least this far from the player.
const double FAIR_DISTANCE = 8.0;

// The positions of a grid over the world that the player can reach from the
// start without entering a prop.
class Reach {
public:
    // Fills outwards from the start in four directions with a stack of its own. If the grid point
    // nearest the start lies in a prop, nothing is marked and canCollect() then answers false for
    // everything.
    explicit Reach(Level& level) : level(level)
    {
        // One more point than steps, so both edges have a point: a width of 20 gives 400 steps and
        // 401 columns.
        nx = static_cast<int>(std::floor(level.getWidth() / STEP)) + 1;
        ny = static_cast<int>(std::floor(level.getHeight() / STEP)) + 1;
        seen.assign(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny), false);
        Orientation* start = level.getInitPCState()->getOrientation();
        int si = static_cast<int>(std::lround(start->getX() / STEP));
        int sj = static_cast<int>(std::lround(start->getY() / STEP));
        if (!isFree(si, sj)) {
            return;
        }
        std::vector<std::pair<int, int>> stack{{si, sj}};
        // Marked when pushed, not when popped, so a position enters the stack once at most.
        seen[index(si, sj)] = true;
        while (!stack.empty()) {
            auto [i, j] = stack.back();
            stack.pop_back();
            const int moves[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& m : moves) {
                int a = i + m[0];
                int b = j + m[1];
                // The bounds come first, since index() does not check them.
                if (a >= 0 && a < nx && b >= 0 && b < ny && !seen[index(a, b)] && isFree(a, b)) {
                    seen[index(a, b)] = true;
                    stack.push_back({a, b});
                }
            }
        }
    }

    // Whether some reachable position lies within the thing's pick-up reach.
    bool canCollect(PropSpec* thing) const
    {
        // The square of half-width r just limits the search, and contains() decides. It has to
        // cover the whole pick-up reach, or reachable positions would be missed. With x 5 and r 1,
        // columns 80 to 121 are tried, cut to the grid at the edges.
        double r = 6 * std::max(thing->getXDim(), thing->getYDim());
        int i0 = std::max(0, static_cast<int>((thing->getXPos() - r) / STEP));
        int i1 = std::min(nx - 1, static_cast<int>((thing->getXPos() + r) / STEP) + 1);
        int j0 = std::max(0, static_cast<int>((thing->getYPos() - r) / STEP));
        int j1 = std::min(ny - 1, static_cast<int>((thing->getYPos() + r) / STEP) + 1);
        for (int i = i0; i <= i1; ++i) {
            for (int j = j0; j <= j1; ++j) {
                Orientation o(i * STEP, j * STEP, 0);
                if (seen[index(i, j)] && thing->contains(&o)) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    std::size_t index(int i, int j) const
    {
        // Column after column: with 321 rows, position (2, 5) is 2 * 321 + 5 = 647.
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(ny) + static_cast<std::size_t>(j);
    }

    bool isFree(int i, int j) const
    {
        Orientation o(i * STEP, j * STEP, 0);
        return !insideAnyProp(level, &o);
    }

public:
    // Static and public, so the tests can ask about a single position without a flood fill.
    static bool insideAnyProp(Level& level, Orientation* o)
    {
        std::list<PropSpec*>* props = level.getInitPropSpecs();
        // A level without props has no list at all, rather than an empty one.
        if (props == nullptr) {
            return false;
        }
        for (PropSpec* prop : *props) {
            if (prop->contains(o)) {
                return true;
            }
        }
        return false;
    }

private:
    Level& level;
    int nx = 0;
    int ny = 0;
    std::vector<bool> seen;
};

class BundledLevel : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        std::string path = std::string(TARNWICK_DATA_DIR) + "/" + GetParam();
        // A fatal failure in SetUp() keeps the test body from running, so the bodies can use the
        // level without checking it.
        ASSERT_NO_THROW(level = LevelParser::parseFile(path));
    }

    std::vector<PropSpec*> collectables()
    {
        std::vector<PropSpec*> all(level->getDots()->begin(), level->getDots()->end());
        all.insert(all.end(), level->getPowerups()->begin(), level->getPowerups()->end());
        return all;
    }

    std::unique_ptr<Level> level;
};

TEST_P(BundledLevel, EveryDotAndPowerupLiesInsideTheWorldAndOutsideTheProps)
{
    for (PropSpec* thing : collectables()) {
        Orientation at(thing->getXPos(), thing->getYPos(), 0);
        EXPECT_TRUE(at.getX() >= 0 && at.getX() <= level->getWidth() && at.getY() >= 0 &&
                    at.getY() <= level->getHeight())
            << "id " << thing->getID() << " lies outside the world";
        EXPECT_FALSE(Reach::insideAnyProp(*level, &at)) << "id " << thing->getID() << " lies inside a prop";
    }
}

TEST_P(BundledLevel, EveryDotAndPowerupCanBeReachedFromTheStart)
{
    Orientation* start = level->getInitPCState()->getOrientation();
    // Stops here with the real cause, instead of reporting each thing as out of reach.
    ASSERT_FALSE(Reach::insideAnyProp(*level, start));
    Reach reach(*level);
    for (PropSpec* thing : collectables()) {
        EXPECT_TRUE(reach.canCollect(thing)) << "id " << thing->getID() << " at (" << thing->getXPos() << ", "
                                             << thing->getYPos() << ") cannot be reached";
    }
}

TEST_P(BundledLevel, BotsStartFreeAndFarFromThePlayer)
{
    Orientation* player = level->getInitPCState()->getOrientation();
    ASSERT_GE(level->getNumNPCs(), 2);
    for (int i = 0; i < level->getNumNPCs(); ++i) {
        Orientation* bot = level->getInitNPCState(i)->getOrientation();
        EXPECT_FALSE(Reach::insideAnyProp(*level, bot)) << "bot " << i;
        // The straight distance, whatever props stand between.
        double d = std::hypot(bot->getX() - player->getX(), bot->getY() - player->getY());
        EXPECT_GE(d, FAIR_DISTANCE) << "bot " << i;
    }
}

// The first three levels show the whole game; the later ones each teach one idea.
class FirstLevel : public BundledLevel {};

TEST_P(FirstLevel, HoldsEveryKindOfPropAndPowerup)
{
    // A set, so a kind counts once however many props have it.
    std::set<PropType> kinds;
    for (PropSpec* prop : *level->getInitPropSpecs()) {
        kinds.insert(prop->getType());
    }
    for (PropSpec* powerup : *level->getPowerups()) {
        kinds.insert(powerup->getType());
    }
    for (PropType kind : {ISLAND, BOX, TORCH, THRONE, TROPHY, FEAR_POWERUP, FREEZE_POWERUP, SPEED_POWERUP}) {
        EXPECT_EQ(1u, kinds.count(kind)) << "no prop of kind " << kind;
    }
    EXPECT_GE(level->getDots()->size(), 50u);
}

// GoogleTest does not allow a dot in a test name, so l1.txt becomes l1.
std::string levelName(const ::testing::TestParamInfo<const char*>& info)
{
    std::string name = info.param;
    return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Data, BundledLevel,
                         ::testing::Values("l1.txt", "l2.txt", "l3.txt", "l4.txt", "l5.txt", "l6.txt", "l7.txt",
                                           "l8.txt", "l9.txt", "l10.txt", "l11.txt", "l12.txt"),
                         levelName);
// These three are listed above as well, because a TEST_P runs just for the fixture it names.
INSTANTIATE_TEST_SUITE_P(Data, FirstLevel, ::testing::Values("l1.txt", "l2.txt", "l3.txt"), levelName);

}  // namespace
