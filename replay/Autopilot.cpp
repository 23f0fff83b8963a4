#include "replay/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <list>
#include <queue>
#include <utility>

#include "level/Level.h"
#include "app/Angles.h"
#include "sim/ChaserAgent.h"
#include "sim/DinoState.h"
#include "sim/DinoStep.h"
#include "sim/Engine.h"
#include "app/MotionRates.h"
#include "sim/Orientation.h"
#include "sim/PropSpec.h"

namespace {

const double SQRT2 = 1.4142135623730951;
// Ticks between two plans: the bots move little in that time.
const int PLAN_EVERY = 4;
// Ground within this many units of a bot costs more the nearer it lies.
const double WARY_DISTANCE = 3.5;
// How much a step right beside a bot costs, in steps.
const double DANGER_WEIGHT = 40.0;
// Ground this near a bot is all but closed: the bots touch at 0.8.
const double CLOSE_DISTANCE = 1.3;
const double CLOSE_COST = 2000.0;
// Grid steps ahead the dinosaur aims, which smooths the grid's zigzags.
const int AIM_STEPS = 4;
// Walk only when the way lies this close to the heading, in radians; turn
// on the spot otherwise (walking, the dinosaur turns in a wide circle).
const double WALK_ANGLE = 0.35;

// A try that brings no bot nearer than this, in units, is safe (they touch at 0.8).
const double SAFE_CLEARANCE = 1.1;
// A bot nearer than this, in units, is at the dinosaur's heels.
const double HEELS = 2.5;

double wrapAngle(double a)
{
    while (a > PI) {
        a -= 2 * PI;
    }
    while (a <= -PI) {
        a += 2 * PI;
    }
    return a;
}

}  // namespace

Autopilot::Autopilot(Level& level) : Autopilot(level, Settings()) {}

Autopilot::Autopilot(Level& level, Settings settings) : level(level), settings(settings), grid(level) {}

EngineInput Autopilot::decide(const Engine& engine)
{
    // Until its first judgement comes through, a slow player holds nothing.
    pending.push_back(judge(engine));
    if (static_cast<int>(pending.size()) <= settings.reactionDelay) {
        return EngineInput();
    }
    EngineInput keys = pending.front();
    pending.pop_front();
    return keys;
}

EngineInput Autopilot::judge(const Engine& engine)
{
    if (leftToTake(engine) != leftAtPlan || ++ticksSincePlan >= PLAN_EVERY) {
        plan(engine);
    }
    EngineInput input;
    Orientation* me = level.getInitPCState()->getOrientation();
    std::size_t at = grid.indexNearestFree(me->getX(), me->getY());
    if (cost[at] < 0) {
        return input;  // nothing left that can be reached
    }
    GridPoint aim = grid.pointAt(aimFrom(at));
    double dx = aim.x - me->getX();
    double dy = aim.y - me->getY();
    if (dx * dx + dy * dy < 1e-12) {
        return input;
    }
    double heading = me->getAngle();
    double awayX = 0.0;
    double awayY = 0.0;
    if (fleeDirection(awayX, awayY)) {
        return escape(engine);
    }
    double turn = wrapAngle(std::atan2(dy, dx) - heading);
    // What one tick of a turn key does to the heading, as the game moves it.
    DinoState turning(*level.getInitPCState());
    turning.setTurningRight(MotionRates::current());
    double rate = turning.motionUnder(engine.getEffect()).turn;
    // A growing heading is a right turn.
    if (turn > rate / 2) {
        input.setPlayerTurningRight(true);
    } else if (turn < -rate / 2) {
        input.setPlayerTurningLeft(true);
    }
    if (std::abs(turn) < WALK_ANGLE) {
        input.setPlayerMovingForward(true);
    }
    return input;
}

// Tries each way of holding the keys for a second or so on a copy of the
// player and the bots, moved by the game's own movement, steering and
// contact rules, and takes the one that ends nearest a goal among those
// that keep clear of the bots; failing that, the one that keeps farthest.
EngineInput Autopilot::escape(const Engine& engine)
{
    PowerupEffect effect = engine.getEffect();
    EngineInput best;
    double bestCost = 0.0;
    double bestClearance = -1.0;
    bool bestSafe = false;
    for (int move = 0; move < 3; ++move) {
        for (int turn = 0; turn < 3; ++turn) {
            EngineInput keys;
            keys.setPlayerMovingForward(move == 1);
            keys.setPlayerMovingBackward(move == 2);
            keys.setPlayerTurningLeft(turn == 1);
            keys.setPlayerTurningRight(turn == 2);
            double x = 0.0;
            double y = 0.0;
            double clearance = rollOut(keys, effect, x, y);
            std::size_t at = grid.indexNearestFree(x, y);
            double left = cost[at] < 0 ? 1e9 : cost[at];
            bool safe = clearance > SAFE_CLEARANCE;
            if ((safe && (!bestSafe || left < bestCost)) || (!safe && !bestSafe && clearance > bestClearance)) {
                best = keys;
                bestCost = left;
                bestClearance = clearance;
                bestSafe = safe;
            }
        }
    }
    return best;
}

double Autopilot::rollOut(const EngineInput& keys, PowerupEffect effect, double& endX, double& endY) const
{
    DinoState player(*level.getInitPCState());
    std::size_t count = static_cast<std::size_t>(level.getNumNPCs());
    // Reserved up front: the agents and the step hold pointers into them.
    std::vector<DinoState> botCopies;
    std::vector<ChaserAgent> agentCopies;
    botCopies.reserve(count);
    agentCopies.reserve(count);
    std::vector<DinoState*> bots;
    std::vector<ChaserAgent*> agents;
    for (std::size_t b = 0; b < count; ++b) {
        botCopies.push_back(*level.getInitNPCState(static_cast<int>(b)));
        agentCopies.emplace_back(&botCopies.back(), &player);
        bots.push_back(&botCopies.back());
        agents.push_back(&agentCopies.back());
    }
    MotionRates rates = MotionRates::current();
    double width = level.getWidth();
    double height = level.getHeight();
    std::list<PropSpec*>* props = level.getInitPropSpecs();
    double clearance = 1e9;
    for (int t = 0; t < settings.lookAhead; ++t) {
        DinoStep::move(keys, rates, effect, player, bots, agents, props, width, height);
        Orientation* me = player.getOrientation();
        for (DinoState* bot : bots) {
            Orientation* o = bot->getOrientation();
            clearance = std::min(clearance, std::hypot(o->getX() - me->getX(), o->getY() - me->getY()));
        }
    }
    endX = player.getOrientation()->getX();
    endY = player.getOrientation()->getY();
    return clearance;
}

bool Autopilot::fleeDirection(double& x, double& y) const
{
    Orientation* me = level.getInitPCState()->getOrientation();
    x = 0.0;
    y = 0.0;
    bool hunted = false;
    for (int b = 0; b < level.getNumNPCs(); ++b) {
        Orientation* bot = level.getInitNPCState(b)->getOrientation();
        double dx = me->getX() - bot->getX();
        double dy = me->getY() - bot->getY();
        double d = std::hypot(dx, dy);
        if (d < HEELS && d > 0.0) {
            hunted = true;
            // The nearer bot counts more: weight 1 / d, on a unit vector.
            x += dx / (d * d);
            y += dy / (d * d);
        }
    }
    double length = std::hypot(x, y);
    if (length > 0.0) {
        x /= length;
        y /= length;
    }
    return hunted;
}

void Autopilot::plan(const Engine& engine)
{
    ticksSincePlan = 0;
    int left = leftToTake(engine);
    if (left != leftAtPlan || goals.empty()) {
        markGoals();
    }
    leftAtPlan = left;
    weighBots(engine);
    std::size_t total = danger.size();
    cost.assign(total, -1.0);
    using Entry = std::pair<double, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    for (std::size_t g : goals) {
        cost[g] = danger[g];
        open.push({cost[g], g});
    }
    std::size_t columns = static_cast<std::size_t>(grid.getColumns());
    while (!open.empty()) {
        // Plain names, not a structured binding: the lambda below captures at.
        const double c = open.top().first;
        const std::size_t at = open.top().second;
        open.pop();
        if (c > cost[at]) {
            continue;
        }
        grid.forEachMove(at, [&](std::size_t n) {
            std::size_t apart = n > at ? n - at : at - n;
            double length = apart == 1 || apart == columns ? 1.0 : SQRT2;
            double next = c + length * (1.0 + danger[n]);
            if (cost[n] < 0 || next < cost[n]) {
                cost[n] = next;
                open.push({next, n});
            }
        });
    }
}

// A powerup taken counts too: its ground stops being a goal.
int Autopilot::leftToTake(const Engine& engine) const
{
    int left = engine.getDotsLeft();
    for (PropSpec* powerup : *level.getPowerups()) {
        left += powerup->isActive() ? 1 : 0;
    }
    return left;
}

// Goals: the grid points where an active dot or powerup reaches the player,
// as the checker's own search finds them.
void Autopilot::markGoals()
{
    std::vector<const PropSpec*> targets;
    for (PropSpec* dot : *level.getDots()) {
        if (dot->isActive()) {
            targets.push_back(dot);
        }
    }
    for (PropSpec* powerup : *level.getPowerups()) {
        if (powerup->isActive()) {
            targets.push_back(powerup);
        }
    }
    goals.clear();
    DistanceField field = grid.distancesTo(targets);
    std::size_t total = static_cast<std::size_t>(grid.getColumns()) * static_cast<std::size_t>(grid.getRows());
    for (std::size_t i = 0; i < total; ++i) {
        GridPoint p = grid.pointAt(i);
        if (grid.isFreeIndex(i) && field.stepsFrom(p.x, p.y) == 0) {
            goals.push_back(i);
        }
    }
}

void Autopilot::weighBots(const Engine& engine)
{
    std::size_t total = static_cast<std::size_t>(grid.getColumns()) * static_cast<std::size_t>(grid.getRows());
    danger.assign(total, 0.0);
    // Frozen bots stay put: only their touch counts.
    bool frozen = engine.getEffect() == FREEZE_EFFECT;
    double reach = frozen ? CLOSE_DISTANCE : WARY_DISTANCE;
    double step = grid.getStep();
    int span = static_cast<int>(std::ceil(reach / step));
    for (int b = 0; b < level.getNumNPCs(); ++b) {
        Orientation* bot = level.getInitNPCState(b)->getOrientation();
        std::size_t centre = grid.indexNearest(bot->getX(), bot->getY());
        int cc = static_cast<int>(centre % static_cast<std::size_t>(grid.getColumns()));
        int cr = static_cast<int>(centre / static_cast<std::size_t>(grid.getColumns()));
        for (int r = std::max(0, cr - span); r <= std::min(grid.getRows() - 1, cr + span); ++r) {
            for (int c = std::max(0, cc - span); c <= std::min(grid.getColumns() - 1, cc + span); ++c) {
                std::size_t i = static_cast<std::size_t>(r) * static_cast<std::size_t>(grid.getColumns()) +
                                static_cast<std::size_t>(c);
                GridPoint p = grid.pointAt(i);
                double d = std::hypot(p.x - bot->getX(), p.y - bot->getY());
                if (d < CLOSE_DISTANCE) {
                    danger[i] += CLOSE_COST;
                }
                if (!frozen && d < reach) {
                    double near = (reach - d) / reach;
                    danger[i] += DANGER_WEIGHT * near * near;
                }
            }
        }
    }
}

// The point a few steps down the cost slope from `at`.
std::size_t Autopilot::aimFrom(std::size_t at) const
{
    for (int k = 0; k < AIM_STEPS; ++k) {
        std::size_t best = at;
        grid.forEachMove(at, [&](std::size_t n) {
            if (cost[n] >= 0 && cost[n] < cost[best]) {
                best = n;
            }
        });
        if (best == at) {
            break;
        }
        at = best;
    }
    return at;
}
