#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

#include "check/DistanceField.h"
#include "check/GridPoint.h"

class Level;
class PropSpec;

// Where the player can go, ignoring the bots. The world is sampled on a grid
// at the player's top step per tick; a point is free when it lies in the
// world rectangle and no prop contains it (the game's own contact test), and
// the player moves between neighbouring free points, diagonally only when
// both side points are free too. Free points are grouped into connected
// regions once, so every question after construction is cheap.
class Reachability {
public:
    // Most grid points; a larger world gets a coarser step to stay within it.
    static constexpr std::size_t MAX_POINTS = std::size_t{4} * 1024 * 1024;

    // Floods from the level's player start. The level must have a player.
    explicit Reachability(Level& level);
    // The same for a world of the given size and props (null for none).
    Reachability(double width, double height, const std::list<PropSpec*>* props, GridPoint start);

    // Distance between neighbouring grid points, in world units.
    double getStep() const;
    int getColumns() const;
    int getRows() const;
    // The grid point where the flood starts: the one nearest the player's
    // start, or the nearest free one when that is solid.
    GridPoint getStart() const;

    // Whether the grid point nearest (x, y) is free.
    bool isFree(double x, double y) const;
    // Whether the player can come to the grid point nearest (x, y).
    bool isReachable(double x, double y) const;
    // Whether (x, y) and the start lie in one region; for a bot's start it
    // says whether that bot can ever come near the player.
    bool isConnectedToStart(double x, double y) const;
    // Whether the player can stand where the prop reaches it: eat the dot or
    // take the powerup.
    bool canReach(const PropSpec& target) const;
    // Free grid points reachable from the start.
    std::size_t getReachableCount() const;

    // Steps from every grid point to the nearest point where one of the
    // targets reaches the player.
    DistanceField distancesTo(const std::vector<const PropSpec*>& targets) const;
    // A shortest path of grid points from `from` to where the target reaches
    // the player; empty when there is none.
    std::vector<GridPoint> pathTo(GridPoint from, const PropSpec& target) const;

    // Grid geometry, shared with DistanceField.
    std::size_t indexNearest(double x, double y) const;
    // The nearest free grid point to (x, y), a position beside a wall
    // included; a solid one only when the whole world is solid.
    std::size_t indexNearestFree(double x, double y) const;
    GridPoint pointAt(std::size_t index) const;
    bool isFreeIndex(std::size_t index) const;
    // Calls f(neighbour) for every point one move away from a free index.
    template <typename F>
    void forEachMove(std::size_t index, F f) const;

private:
    void build(double width, double height, const std::list<PropSpec*>* props, GridPoint start);
    void markSolid(const PropSpec& prop);
    void labelRegions();
    std::size_t nearestFree(std::size_t index) const;
    // Calls f(index) for every grid point the prop's reach contains.
    template <typename F>
    void forEachCovered(const PropSpec& prop, bool forContains, F f) const;
    // Calls f(index) for every free grid point where the target reaches the
    // player; on a grid too coarse to fall inside its reach, the nearest one.
    template <typename F>
    void forEachGoal(const PropSpec& target, F f) const;

    double width = 0.0;
    double height = 0.0;
    double step = 0.0;
    int columns = 1;
    int rows = 1;
    std::vector<std::uint8_t> free;
    // Connected region of each free point; -1 for a solid one.
    std::vector<std::int32_t> region;
    std::size_t startIndex = 0;
    std::size_t reachableCount = 0;
};

template <typename F>
void Reachability::forEachMove(std::size_t index, F f) const
{
    int c = static_cast<int>(index % static_cast<std::size_t>(columns));
    int r = static_cast<int>(index / static_cast<std::size_t>(columns));
    bool west = c > 0 && free[index - 1];
    bool east = c + 1 < columns && free[index + 1];
    bool south = r > 0 && free[index - static_cast<std::size_t>(columns)];
    bool north = r + 1 < rows && free[index + static_cast<std::size_t>(columns)];
    std::size_t cols = static_cast<std::size_t>(columns);
    if (west) {
        f(index - 1);
    }
    if (east) {
        f(index + 1);
    }
    if (south) {
        f(index - cols);
    }
    if (north) {
        f(index + cols);
    }
    // No cutting a corner past a prop.
    if (south && west && free[index - cols - 1]) {
        f(index - cols - 1);
    }
    if (south && east && free[index - cols + 1]) {
        f(index - cols + 1);
    }
    if (north && west && free[index + cols - 1]) {
        f(index + cols - 1);
    }
    if (north && east && free[index + cols + 1]) {
        f(index + cols + 1);
    }
}
