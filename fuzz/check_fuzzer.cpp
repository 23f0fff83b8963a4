// Feeds arbitrary bytes to the level checker: the tolerant read, the flood
// over where the player can go and every check after it. The checker must
// agree with the game on what it refuses and report every finding on a line
// of the file. Worlds are kept small here so that each run stays fast.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "check/LevelChecker.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "level/LevelSource.h"

namespace {

// Larger worlds make a fine flood; they teach the fuzzer nothing new.
const double MAX_AREA = 64.0;
const double MAX_SIDE = 100.0;
const std::size_t MAX_OBJECTS = 2000;

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// Sides that are no positive finite number flood as a world of no size.
double floodedSide(double v)
{
    return std::isfinite(v) && v > 0.0 ? v : 0.0;
}

bool small(const Level& level)
{
    const double w = floodedSide(level.getWidth());
    const double h = floodedSide(level.getHeight());
    return w <= MAX_SIDE && h <= MAX_SIDE && w * h <= MAX_AREA;
}

std::size_t objectCount(Level& level)
{
    std::size_t props = level.getInitPropSpecs() ? level.getInitPropSpecs()->size() : 0;
    return props + level.getDots()->size() + level.getPowerups()->size() + static_cast<std::size_t>(level.getNumNPCs());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    LevelSource source;
    std::unique_ptr<Level> level;
    {
        std::istringstream in(bytes);
        level = LevelParser::parseAll(in, "fuzz.txt", source);
    }
    require(level != nullptr);
    if (!small(*level) || objectCount(*level) > MAX_OBJECTS) {
        return 0;
    }

    // The tolerant read finds a fault exactly when the game's read refuses.
    bool refused = false;
    try {
        std::istringstream in(bytes);
        LevelParser::parse(in, "fuzz.txt");
    } catch (const ReadError&) {
        refused = true;
    }
    require(refused == !source.errors.empty());

    std::istringstream in(bytes);
    LevelChecker checker(in, "fuzz.txt");
    require(!refused || checker.hasErrors());
    // A finding names a line of the file, or the line just past its end.
    const long lines = static_cast<long>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    int previous = 0;
    for (const Problem& p : checker.getProblems()) {
        require(p.path == "fuzz.txt" && !p.reason.empty() && p.reason.find('\n') == std::string::npos);
        require(p.line >= previous && p.line <= lines);
        previous = p.line;
    }
    return 0;
}
