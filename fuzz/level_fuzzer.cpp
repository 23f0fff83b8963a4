// Feeds arbitrary bytes to the level reader, then plays a few ticks of the
// level it accepts. Refusals are fine; crashes, sanitizer reports and broken
// promises of the reader are not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/EngineInput.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/Engine.h"
#include "sim/GameState.h"
#include "sim/PropSpec.h"

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// Ids run 0, 1, 2, ... over props, dots and powerups together.
void checkIds(Level& level)
{
    std::vector<std::list<PropSpec*>*> lists = {level.getInitPropSpecs(), level.getDots(), level.getPowerups()};
    std::size_t total = 0;
    for (auto* list : lists) {
        total += list ? list->size() : 0;
    }
    std::vector<bool> seen(total, false);
    for (auto* list : lists) {
        if (!list) {
            continue;
        }
        for (PropSpec* prop : *list) {
            const int id = prop->getID();
            require(id >= 0 && static_cast<std::size_t>(id) < total && !seen[static_cast<std::size_t>(id)]);
            seen[static_cast<std::size_t>(id)] = true;
        }
    }
}

// A handful of ticks with the arrow keys in changing combinations; the game
// ending early is as good as playing on.
void play(std::unique_ptr<Level> level)
{
    Engine engine(level.release());
    delete engine.getInitialState();
    EngineInput input;
    for (int tick = 0; tick < 6; ++tick) {
        input.setPlayerMovingForward(tick % 3 != 2);
        input.setPlayerMovingBackward(tick % 3 == 2);
        input.setPlayerTurningLeft(tick % 2 == 0);
        input.setPlayerTurningRight(tick % 2 == 1);
        if (tick == 3) {
            engine.toggleBlocked();
        }
        if (tick == 4) {
            engine.toggleBlocked();
        }
        if (engine.tick(input) != TickResult::PLAYING) {
            break;
        }
        delete engine.getCurrentState();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<Level> level;
    try {
        level = LevelParser::parse(in, "fuzz.txt");
    } catch (const ReadError& e) {
        // A refusal names a line of the file and says something.
        require(e.getLine() >= 1 && e.getPath() == "fuzz.txt" && !e.getReason().empty());
        return 0;
    }
    require(level->getInitPCState() != nullptr);
    require(level->getDots()->size() <= LevelParser::MAX_DOTS);
    checkIds(*level);
    play(std::move(level));
    return 0;
}
