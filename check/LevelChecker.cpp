/*
 * Parses a level, then judges whether it can be played, turning parse errors and its own findings
 * into one list sorted by line. The constructors do all the work: the parser fills source with
 * errors and line numbers, and checkRead passes a complete level on to checkLevel. There a
 * Reachability grid is built and checkWorld decides whether its answers count, which later checks
 * consult through floodable. Positions are held mirrored in x, so messages turn them back through
 * where, and lineOf ties a prop to its line by ID.
 */
#include "check/LevelChecker.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "app/Config.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"
#include "sim/PropSpec.h"

namespace {

const char* keywordOf(PropType type)
{
    switch (type) {
    case ISLAND:
        return "ISLAND";
    case TROPHY:
        return "TROPHY";
    case THRONE:
        return "THRONE";
    case TORCH:
        return "TORCH";
    case BOX:
        return "BOX";
    case DOT:
        return "dot";
    case FEAR_POWERUP:
        return "FEAR_POWERUP";
    case FREEZE_POWERUP:
        return "FREEZE_POWERUP";
    case SPEED_POWERUP:
        return "SPEED_POWERUP";
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // here when PropType grows; a value outside the list gives "prop".
    return "prop";
}

std::string number(double v)
{
    // Default stream formatting keeps six significant digits and drops trailing zeros: 2.50 reads
    // 2.5, and 1234567 reads 1.23457e+06.
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

LevelChecker::LevelChecker(const std::string& path) : path(path)
{
    level = LevelParser::parseFileAll(path, source);
    checkRead();
}

LevelChecker::LevelChecker(std::istream& in, const std::string& path) : path(path)
{
    level = LevelParser::parseAll(in, path, source);
    checkRead();
}

void LevelChecker::checkRead()
{
    for (const ReadError& error : source.errors) {
        add(Problem::ERROR, error.getLine(), error.getReason());
    }
    // A missing entry means the level lacks something the checks would use, so only the parse
    // errors are reported then. Errors of other kinds do not stop the checks.
    bool complete = level != nullptr &&
                    std::none_of(source.errors.begin(), source.errors.end(),
                                 [](const ReadError& e) { return e.getKind() == ReadError::Kind::MISSING_ENTRY; });
    if (complete) {
        checkLevel();
    }
    // Stable, so findings on the same line stay in the order they were made, parse errors first.
    std::stable_sort(problems.begin(), problems.end(),
                     [](const Problem& a, const Problem& b) { return a.line < b.line; });
}

// Defined here because the header only declares Level, and unique_ptr needs the whole type to
// delete it.
LevelChecker::~LevelChecker() = default;

const std::vector<Problem>& LevelChecker::getProblems() const
{
    return problems;
}

bool LevelChecker::hasErrors() const
{
    return std::any_of(problems.begin(), problems.end(), [](const Problem& p) { return p.severity == Problem::ERROR; });
}

Level* LevelChecker::getLevel() const
{
    return level.get();
}

const Reachability* LevelChecker::getReachability() const
{
    return reach.get();
}

bool LevelChecker::isUnreachable(const PropSpec& prop) const
{
    // Filled by checkCollectible. In a world that is not floodable, an item merely cut off from
    // the player is not in the set.
    return unreachableIds.count(prop.getID()) > 0;
}

void LevelChecker::checkLevel()
{
    // The grid and then floodable must be set before the rest, since checkSize, checkBots and
    // checkCollectibles read floodable and the last two also query reach.
    reach.reset(new Reachability(*level));
    floodable = checkWorld();
    checkSize();
    checkProps();
    checkPlayer();
    checkBots();
    checkCollectibles();
    checkCrowdedDots();
}

bool LevelChecker::checkWorld()
{
    double w = level->getWidth();
    double h = level->getHeight();
    int line = std::max(source.widthLine, source.heightLine);
    std::string size = "the world is " + number(w) + " x " + number(h);
    // Written as a negated test so that NaN fails it too. The product is tested as well because
    // two tiny sides can underflow: 1e-200 x 1e-200 gives 0.
    if (!(w > 0.0 && h > 0.0 && w * h > 0.0)) {
        add(Problem::ERROR, line, size + ": it has no area, so nothing can move in it");
        return false;
    }
    double side = std::max(w, h);
    if (side >= LARGEST_EXACT_SIDE) {
        // The gap to the next larger double: for a side of 2^43 it is 2^-9, about 0.00195.
        double spacing = std::nextafter(side, HUGE_VAL) - side;
        add(Problem::ERROR, line,
            size + ": the game rounds its positions to steps of " + number(spacing) +
                ", so things do not stand where the file puts them (keep each side below " +
                number(LARGEST_EXACT_SIDE) + ")");
        return false;
    }
    return true;
}

void LevelChecker::checkSea()
{
    if (!floodable) {
        return;
    }
    double w = level->getWidth();
    double h = level->getHeight();
    // The file's x runs from the world's far edge: the sea's edge at world
    // x SEA_HALF_SIDE is file x w - SEA_HALF_SIDE.
    if (w > Config::SEA_HALF_SIDE) {
        // Were the sea's half side 300, a world 500 wide would be dry where the file's x is below
        // 200.
        add(Problem::WARNING, source.widthLine,
            "the world is " + number(w) + " wide, but the sea reaches only " + number(Config::SEA_HALF_SIDE) +
                " into it: there is no water where x is below " + number(w - Config::SEA_HALF_SIDE));
    }
    if (h > Config::SEA_HALF_SIDE) {
        // y is not mirrored, so here the dry part is at the high end.
        add(Problem::WARNING, source.heightLine,
            "the world is " + number(h) + " high, but the sea reaches only " + number(Config::SEA_HALF_SIDE) +
                " into it: there is no water where y is above " + number(Config::SEA_HALF_SIDE));
    }
}

void LevelChecker::checkSize()
{
    double w = level->getWidth();
    double h = level->getHeight();
    if (floodable && (w > LARGE_WORLD_SIDE || h > LARGE_WORLD_SIDE)) {
        add(Problem::WARNING, std::max(source.widthLine, source.heightLine),
            "the world is " + number(w) + " x " + number(h) + ", larger than " + number(LARGE_WORLD_SIDE) + " x " +
                number(LARGE_WORLD_SIDE) + ": slow to draw");
    }
    checkSea();
    std::size_t dots = level->getDots()->size();
    if (dots == 0) {
        add(Problem::ERROR, source.lastLine, "the level has no dots: it is won at once");
    } else if (dots > MANY_DOTS) {
        // Counting from zero, this is the first dot past the limit, number 10001, so the warning
        // points at where the excess begins.
        auto first = std::next(level->getDots()->begin(), static_cast<long>(MANY_DOTS));
        add(Problem::WARNING, lineOf(**first),
            "the level has " + std::to_string(dots) + " dots, more than " + std::to_string(MANY_DOTS) +
                ": slow to draw");
    }
}

void LevelChecker::checkProps()
{
    std::list<PropSpec*>* props = level->getInitPropSpecs();
    if (props == nullptr) {
        return;
    }
    for (const PropSpec* prop : *props) {
        double w = prop->getXDim();
        double h = prop->getYDim();
        if (w > 0.0 && h > 0.0) {
            continue;
        }
        // Drawing scales the shape by the sizes; contact uses the game's own rectangle.
        std::string drawn = w == 0.0 || h == 0.0 ? "draws it flat" : "draws it inside out";
        double hx = 0.0;
        double hy = 0.0;
        prop->halfExtents(true, hx, hy);
        // halfExtents gives half sizes, so they are doubled for the message; both must be above
        // zero for the prop to count as blocking.
        std::string contact = hx > 0.0 && hy > 0.0 ? ", yet dinosaurs bump into a " + number(2 * hx) + " x " +
                                                         number(2 * hy) + " rectangle there"
                                                   : ", and dinosaurs pass through it";
        add(Problem::WARNING, lineOf(*prop),
            "the " + std::string(keywordOf(prop->getType())) + where(prop->getXPos(), prop->getYPos()) +
                " has the size " + number(w) + " x " + number(h) + ": the game " + drawn + contact);
    }
}

void LevelChecker::checkPlayer()
{
    Orientation* start = level->getInitPCState()->getOrientation();
    const PropSpec* prop = propAt(start->getX(), start->getY());
    if (prop != nullptr) {
        add(Problem::ERROR, source.playerLine, "the player starts inside " + describeProp(*prop));
    }
    for (const PropSpec* dot : *level->getDots()) {
        if (dot->contains(start)) {
            add(Problem::WARNING, lineOf(*dot),
                "the dot" + where(dot->getXPos(), dot->getYPos()) +
                    " is within eating reach of the player's start: it is eaten at the first tick");
        }
    }
}

void LevelChecker::checkBots()
{
    DinoState* player = level->getInitPCState();
    for (int i = 0; i < level->getNumNPCs(); ++i) {
        DinoState* bot = level->getInitNPCState(i);
        // botLines is indexed in step with the level's bots, so it must hold a line for each of
        // them.
        int line = source.botLines[static_cast<std::size_t>(i)];
        Orientation* o = bot->getOrientation();
        // Touching is tested first, so a bot gets at most one finding and the worse one wins.
        if (bot->isHittingOtherDino(player)) {
            Orientation* p = player->getOrientation();
            double d = std::hypot(o->getX() - p->getX(), o->getY() - p->getY());
            add(Problem::ERROR, line,
                "the bot starts " + number(d) + " from the player, within touching distance: the game is lost at once");
        } else if (floodable && !reach->isConnectedToStart(o->getX(), o->getY())) {
            add(Problem::WARNING, line, "the bot is walled in: it can never reach the player");
        }
    }
}

void LevelChecker::checkCollectibles()
{
    for (const PropSpec* dot : *level->getDots()) {
        checkCollectible(*dot, "dot");
    }
    std::size_t count = 0;
    for (const PropSpec* powerup : *level->getPowerups()) {
        checkCollectible(*powerup, keywordOf(powerup->getType()));
        ++count;
        // Equality makes the warning appear once, at the eighth powerup, however many follow.
        if (count == LIT_POWERUPS + 1) {
            add(Problem::WARNING, lineOf(*powerup),
                "the level has " + std::to_string(level->getPowerups()->size()) + " powerups, more than " +
                    std::to_string(LIT_POWERUPS) + ": this one and the rest get no light");
        }
    }
}

void LevelChecker::checkCollectible(const PropSpec& item, const char* name)
{
    double x = item.getXPos();
    double y = item.getYPos();
    std::string what = std::string(name) + where(x, y);
    // This comes before the grid test because the grid pulls outside positions to its edge, where
    // they could pass as reachable. The early returns keep an item to one finding, the most direct
    // cause. Mirroring x maps 0 to width onto itself, so the stored x serves as well as the
    // file's.
    if (x < 0.0 || x > level->getWidth() || y < 0.0 || y > level->getHeight()) {
        unreachableIds.insert(item.getID());
        add(Problem::ERROR, lineOf(item), "the " + what + " lies outside the world");
        return;
    }
    const PropSpec* prop = propAt(x, y);
    if (prop != nullptr) {
        unreachableIds.insert(item.getID());
        add(Problem::ERROR, lineOf(item), "the " + what + " lies inside " + describeProp(*prop));
        return;
    }
    if (floodable && !reach->canReach(item)) {
        unreachableIds.insert(item.getID());
        add(Problem::ERROR, lineOf(item), "the " + what + " cannot be reached from the player's start");
    }
}

void LevelChecker::checkCrowdedDots()
{
    // Dots bucketed by unit cell; a dot's reach is well under a unit. Cells
    // stay doubles: a dot may lie far beyond any integer type.
    using Cell = std::pair<double, double>;
    auto hashCell = [](const Cell& c) { return std::hash<double>()(c.first) * 31u + std::hash<double>()(c.second); };
    std::unordered_map<Cell, std::vector<const PropSpec*>, decltype(hashCell)> cells(16, hashCell);
    for (const PropSpec* dot : *level->getDots()) {
        double hx = 0.0;
        double hy = 0.0;
        dot->halfExtents(true, hx, hy);
        double cx = std::floor(dot->getXPos());
        double cy = std::floor(dot->getYPos());
        const PropSpec* twin = nullptr;
        // Neighbouring cells are searched too, as close dots can straddle a border: 3.9 and 4.1
        // fall in cells 3 and 4.
        for (int dx = -1; dx <= 1 && twin == nullptr; ++dx) {
            for (int dy = -1; dy <= 1 && twin == nullptr; ++dy) {
                auto found = cells.find(Cell{cx + dx, cy + dy});
                if (found == cells.end()) {
                    continue;
                }
                for (const PropSpec* other : found->second) {
                    if (std::abs(other->getXPos() - dot->getXPos()) < hx &&
                        std::abs(other->getYPos() - dot->getYPos()) < hy) {
                        twin = other;
                        break;
                    }
                }
            }
        }
        if (twin != nullptr) {
            add(Problem::WARNING, lineOf(*dot),
                "the dot" + where(dot->getXPos(), dot->getYPos()) + " is within eating reach of the dot" +
                    where(twin->getXPos(), twin->getYPos()) + " of line " + std::to_string(lineOf(*twin)) +
                    ": both are eaten together");
        }
        // Added only after the search, so a dot is never its own twin and a pair is reported once,
        // at the later dot. Three dots on one spot give two warnings.
        cells[Cell{cx, cy}].push_back(dot);
    }
}

const PropSpec* LevelChecker::propAt(double x, double y) const
{
    std::list<PropSpec*>* props = level->getInitPropSpecs();
    if (props == nullptr) {
        return nullptr;
    }
    Orientation probe(x, y, 0.0);
    // Where props overlap, the first in the list is the one named.
    for (const PropSpec* prop : *props) {
        if (prop->contains(&probe)) {
            return prop;
        }
    }
    return nullptr;
}

// With a width of 100, a stored x of 30 is printed as 70.
std::string LevelChecker::where(double x, double y) const
{
    // Positions are stored mirrored in x; say them as the file has them.
    return " at (" + number(level->getWidth() - x) + ", " + number(y) + ")";
}

std::string LevelChecker::describeProp(const PropSpec& prop) const
{
    return std::string("the ") + keywordOf(prop.getType()) + " of line " + std::to_string(lineOf(prop));
}

int LevelChecker::lineOf(const PropSpec& prop) const
{
    std::size_t id = static_cast<std::size_t>(prop.getID());
    // A negative ID turns into a huge size_t and fails this test, so it gives 0 like an ID past
    // the table.
    return id < source.lineOfId.size() ? source.lineOfId[id] : 0;
}

void LevelChecker::add(Problem::Severity severity, int line, const std::string& reason)
{
    problems.push_back(Problem{severity, path, line, reason});
}
