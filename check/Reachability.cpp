/*
 * Lays a grid over the world, marks the points inside props as solid and floods the free ones into
 * connected regions, so that whether two places connect becomes a comparison of region labels. The
 * constructors run build, which must mark solids before it labels regions, and label regions
 * before it counts what the start can reach. Queries turn a position into a grid index, in most
 * cases moving to a nearby free point if that one is solid. distancesTo runs a second flood
 * outward from targets, and pathTo walks its result back.
 */
#include "check/Reachability.h"

#include <algorithm>
#include <cmath>

#include "level/Level.h"
#include "sim/DinoState.h"
#include "app/MotionRates.h"
#include "sim/Orientation.h"
#include "sim/PropSpec.h"

namespace {

// Index of the grid line nearest v, for lines at 0, step, 2 step ... and the
// last one at the far edge.
int nearestLine(double v, double step, int count)
{
    double i = std::round(v / step);
    // Written this way round so that NaN also gives 0, along with negative positions.
    if (!(i > 0.0)) {
        return 0;
    }
    // Compared as a double, so a position far beyond the grid is clamped before the cast could
    // overflow.
    return i >= count - 1 ? count - 1 : static_cast<int>(i);
}

int lineCount(double extent, double step)
{
    // For an extent of 10 and a step of 3 the lines are 0, 3, 6 and 9, and a fifth stands for the
    // edge at 10; an extent of 9 needs just four.
    double n = std::floor(extent / step);
    int count = static_cast<int>(n) + 1;
    // One more line so that the far edge itself is on the grid.
    return n * step < extent ? count + 1 : count;
}

}  // namespace

Reachability::Reachability(Level& level)
{
    Orientation* start = level.getInitPCState()->getOrientation();
    build(level.getWidth(), level.getHeight(), level.getInitPropSpecs(), GridPoint{start->getX(), start->getY()});
}

Reachability::Reachability(double width, double height, const std::list<PropSpec*>* props, GridPoint start)
{
    build(width, height, props, start);
}

void Reachability::build(double w, double h, const std::list<PropSpec*>* props, GridPoint start)
{
    // The game clips every dinosaur into [0, width] x [0, height].
    width = std::isfinite(w) && w > 0.0 ? w : 0.0;
    height = std::isfinite(h) && h > 0.0 ? h : 0.0;
    step = MotionRates::current().player.maxForwardVelocity;
    // An axis has at most extent / step + 2 lines, so this product is an upper bound on the real
    // number of points.
    double points = (width / step + 2.0) * (height / step + 2.0);
    if (points > static_cast<double>(MAX_POINTS)) {
        // Points shrink roughly with the square of the step: four times too many asks for a step
        // twice as large, 2.02 times with the margin.
        step *= std::sqrt(points / static_cast<double>(MAX_POINTS)) * 1.01;
    }
    // A long thin world keeps too many points after the square root.
    while ((width / step + 2.0) * (height / step + 2.0) > static_cast<double>(MAX_POINTS)) {
        // When one side is near zero, its + 2 stays put and points fall only in proportion to the
        // step, so the step grows until they fit.
        step *= 1.25;
    }
    columns = lineCount(width, step);
    rows = lineCount(height, step);
    std::size_t total = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    free.assign(total, 1);
    if (props != nullptr) {
        for (const PropSpec* prop : *props) {
            markSolid(*prop);
        }
    }
    labelRegions();
    startIndex = nearestFree(indexNearest(start.x, start.y));
    reachableCount = 0;
    // With no free point anywhere, startIndex is itself solid and the count stays 0.
    if (free[startIndex]) {
        std::int32_t home = region[startIndex];
        reachableCount = static_cast<std::size_t>(std::count(region.begin(), region.end(), home));
    }
}

template <typename F>
void Reachability::forEachCovered(const PropSpec& prop, bool forContains, F f) const
{
    double hx = 0.0;
    double hy = 0.0;
    prop.halfExtents(forContains, hx, hy);
    // A band one line wider on each side; the game's own test decides.
    int c0 = nearestLine(prop.getXPos() - hx, step, columns) - 1;
    int c1 = nearestLine(prop.getXPos() + hx, step, columns) + 1;
    int r0 = nearestLine(prop.getYPos() - hy, step, rows) - 1;
    int r1 = nearestLine(prop.getYPos() + hy, step, rows) + 1;
    // Clamped after widening, so a prop over the edge or beyond it cannot index outside the grid.
    c0 = std::max(c0, 0);
    r0 = std::max(r0, 0);
    c1 = std::min(c1, columns - 1);
    r1 = std::min(r1, rows - 1);
    Orientation probe;
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            std::size_t index =
                static_cast<std::size_t>(r) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c);
            GridPoint p = pointAt(index);
            probe.setX(p.x);
            probe.setY(p.y);
            if (prop.contains(&probe)) {
                f(index);
            }
        }
    }
}

template <typename F>
void Reachability::forEachGoal(const PropSpec& target, F f) const
{
    bool any = false;
    forEachCovered(target, true, [&](std::size_t index) {
        // Set for solid points too: an item whose covered points are all inside props has no goal,
        // and the fallback below must not give it one.
        any = true;
        if (free[index]) {
            f(index);
        }
    });
    double hx = 0.0;
    double hy = 0.0;
    target.halfExtents(true, hx, hy);
    if (any || (2.0 * hx >= step && 2.0 * hy >= step)) {
        return;
    }
    std::size_t index = indexNearestFree(target.getXPos(), target.getYPos());
    GridPoint p = pointAt(index);
    // The nearest free point may be far off when props surround the item, so it counts only within
    // one step on both axes.
    if (free[index] && std::abs(p.x - target.getXPos()) <= step && std::abs(p.y - target.getYPos()) <= step) {
        f(index);
    }
}

void Reachability::markSolid(const PropSpec& prop)
{
    forEachCovered(prop, true, [this](std::size_t index) { free[index] = 0; });
}

void Reachability::labelRegions()
{
    region.assign(free.size(), -1);
    std::vector<std::size_t> queue;
    queue.reserve(free.size() / 4);
    std::int32_t next = 0;
    for (std::size_t seed = 0; seed < free.size(); ++seed) {
        if (!free[seed] || region[seed] >= 0) {
            continue;
        }
        region[seed] = next;
        queue.clear();
        queue.push_back(seed);
        for (std::size_t head = 0; head < queue.size(); ++head) {
            forEachMove(queue[head], [&](std::size_t n) {
                // Labelled when queued, not when visited, so a point enters the queue once.
                if (region[n] < 0) {
                    region[n] = next;
                    queue.push_back(n);
                }
            });
        }
        ++next;
    }
}

std::size_t Reachability::nearestFree(std::size_t index) const
{
    if (free[index]) {
        return index;
    }
    // Grow a square ring by ring; the first free point found is near enough.
    int c = static_cast<int>(index % static_cast<std::size_t>(columns));
    int r = static_cast<int>(index / static_cast<std::size_t>(columns));
    int limit = std::max(columns, rows);
    for (int d = 1; d < limit; ++d) {
        std::size_t best = index;
        double bestDistance = 0.0;
        for (int dr = -d; dr <= d; ++dr) {
            // Only the ring itself: its top and bottom rows whole, its sides two points a row.
            int across = dr == -d || dr == d ? 1 : 2 * d;
            for (int dc = -d; dc <= d; dc += across) {
                int cc = c + dc;
                int rr = r + dr;
                if (cc < 0 || rr < 0 || cc >= columns || rr >= rows) {
                    continue;
                }
                std::size_t i =
                    static_cast<std::size_t>(rr) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(cc);
                double distance = static_cast<double>(dr * dr + dc * dc);
                if (free[i] && (best == index || distance < bestDistance)) {
                    best = i;
                    bestDistance = distance;
                }
            }
        }
        // The ring decides before distance does: a corner 3 away each way (squared distance 18) is
        // taken over a point 4 straight away (16).
        if (best != index) {
            return best;
        }
    }
    // Nothing is free, so the solid point comes back; callers that need a free one test free
    // themselves.
    return index;
}

double Reachability::getStep() const
{
    return step;
}
int Reachability::getColumns() const
{
    return columns;
}
int Reachability::getRows() const
{
    return rows;
}
GridPoint Reachability::getStart() const
{
    return pointAt(startIndex);
}
std::size_t Reachability::getReachableCount() const
{
    return reachableCount;
}

std::size_t Reachability::indexNearest(double x, double y) const
{
    return static_cast<std::size_t>(nearestLine(y, step, rows)) * static_cast<std::size_t>(columns) +
           static_cast<std::size_t>(nearestLine(x, step, columns));
}

GridPoint Reachability::pointAt(std::size_t index) const
{
    double c = static_cast<double>(index % static_cast<std::size_t>(columns));
    // NOLINTNEXTLINE(bugprone-integer-division): the whole rows before the index
    double r = static_cast<double>(index / static_cast<std::size_t>(columns));
    return GridPoint{std::min(c * step, width), std::min(r * step, height)};
}

std::size_t Reachability::indexNearestFree(double x, double y) const
{
    return nearestFree(indexNearest(x, y));
}

bool Reachability::isFreeIndex(std::size_t index) const
{
    return free[index] != 0;
}

bool Reachability::isFree(double x, double y) const
{
    return free[indexNearest(x, y)] != 0;
}

bool Reachability::isReachable(double x, double y) const
{
    return isConnectedToStart(x, y);
}

bool Reachability::isConnectedToStart(double x, double y) const
{
    std::size_t index = indexNearestFree(x, y);
    return free[index] && free[startIndex] && region[index] == region[startIndex];
}

bool Reachability::canReach(const PropSpec& target) const
{
    if (!free[startIndex]) {
        return false;
    }
    std::int32_t home = region[startIndex];
    bool found = false;
    forEachGoal(target, [&](std::size_t index) { found = found || region[index] == home; });
    return found;
}

DistanceField Reachability::distancesTo(const std::vector<const PropSpec*>& targets) const
{
    DistanceField field(*this);
    std::vector<std::size_t> queue;
    for (const PropSpec* target : targets) {
        forEachGoal(*target, [&](std::size_t index) {
            // Targets can share a goal point; this test queues it once.
            if (field.steps[index] == DistanceField::UNREACHABLE) {
                field.steps[index] = 0;
                queue.push_back(index);
            }
        });
    }
    for (std::size_t head = 0; head < queue.size(); ++head) {
        std::size_t at = queue[head];
        int next = field.steps[at] + 1;
        forEachMove(at, [&](std::size_t n) {
            // The queue holds points in order of steps, so the first count a point gets is its
            // smallest.
            if (field.steps[n] == DistanceField::UNREACHABLE) {
                field.steps[n] = next;
                queue.push_back(n);
            }
        });
    }
    return field;
}

std::vector<GridPoint> Reachability::pathTo(GridPoint from, const PropSpec& target) const
{
    // A full flood is run for this one path; for many starting positions, one field from
    // distancesTo can be reused.
    return distancesTo({&target}).pathFrom(from);
}
