/*
 * Answers steering questions from a table of step counts, which starts out all UNREACHABLE and
 * which Reachability::distancesTo fills by flooding outward from the goals.
 */
#include "check/DistanceField.h"

#include "check/Reachability.h"

DistanceField::DistanceField(const Reachability& grid)
    : grid(&grid),
      steps(static_cast<std::size_t>(grid.getColumns()) * static_cast<std::size_t>(grid.getRows()), UNREACHABLE)
{
}

int DistanceField::stepsFrom(double x, double y) const
{
    return steps[grid->indexNearestFree(x, y)];
}

GridPoint DistanceField::downhill(double x, double y) const
{
    std::size_t at = grid->indexNearestFree(x, y);
    std::size_t best = at;
    if (steps[at] > 0) {
        grid->forEachMove(at, [&](std::size_t n) {
            // UNREACHABLE is -1 and would win the comparison, so it is ruled out first.
            if (steps[n] != UNREACHABLE && steps[n] < steps[best]) {
                best = n;
            }
        });
    }
    return grid->pointAt(best);
}

std::vector<GridPoint> DistanceField::pathFrom(GridPoint from) const
{
    std::vector<GridPoint> path;
    std::size_t at = grid->indexNearestFree(from.x, from.y);
    if (steps[at] == UNREACHABLE) {
        return path;
    }
    path.push_back(grid->pointAt(at));
    // Steps fall on each turn, so the walk ends at 0: a start 3 steps away gives 4 points. This
    // relies on a counted point having a neighbour with a lower count.
    while (steps[at] > 0) {
        std::size_t best = at;
        grid->forEachMove(at, [&](std::size_t n) {
            if (steps[n] != UNREACHABLE && steps[n] < steps[best]) {
                best = n;
            }
        });
        at = best;
        path.push_back(grid->pointAt(at));
    }
    return path;
}
