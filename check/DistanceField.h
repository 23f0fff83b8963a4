#pragma once

#include <cstddef>
#include <vector>

#include "check/GridPoint.h"

class Reachability;

// Grid steps from every point of a Reachability grid to the nearest goal
// point, following only moves the player can make. Lets a driver steer: from
// any position, downhill leads to the goal along a shortest path. Positions
// are taken at their nearest free grid point. Valid while its grid lives.
class DistanceField {
public:
    // No path: the point is solid or cut off from every goal.
    static constexpr int UNREACHABLE = -1;

    // Steps from the grid point nearest (x, y) to a goal, or UNREACHABLE.
    int stepsFrom(double x, double y) const;
    // The neighbouring grid point one step nearer a goal; the point itself
    // when it is a goal or cut off.
    GridPoint downhill(double x, double y) const;
    // Grid points from the one nearest `from` to a goal, both ends included;
    // empty when no goal can be reached.
    std::vector<GridPoint> pathFrom(GridPoint from) const;

private:
    friend class Reachability;
    explicit DistanceField(const Reachability& grid);

    const Reachability* grid = nullptr;
    std::vector<int> steps;
};
