#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/Config.h"
#include "app/EngineInput.h"
#include "app/KeyActions.h"
#include "app/KeyMap.h"
#include "replay/RunLog.h"
#include "replay/RunRecorder.h"
#include "replay/ReplayPlayer.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/Engine.h"
#include "support/ConfigRestorer.h"
#include "support/Process.h"

namespace {

const char* const LEVEL = "LEVEL_WIDTH 10\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 5 5 N\nDOT 1 1\n";

std::unique_ptr<Level> level()
{
    std::istringstream in(LEVEL);
    return LevelParser::parse(in, "keys.txt");
}

// Everything a key can change that the engine or the replay sees.
struct Seen {
    bool forward = false;
    bool backward = false;
    bool left = false;
    bool right = false;
    bool blocked = false;
    bool invincible = false;
    double frameRate = 0.0;
    std::string said;

    bool operator==(const Seen& o) const
    {
        return forward == o.forward && backward == o.backward && left == o.left && right == o.right &&
               blocked == o.blocked && invincible == o.invincible && frameRate == o.frameRate && said == o.said;
    }
};

Seen seen(const EngineInput& input, const Engine& engine, const std::string& said)
{
    return Seen{input.playerMovingForward(), input.playerMovingBackward(),
                input.playerTurningLeft(),   input.playerTurningRight(),
                engine.isBlocked(),          engine.isInvincible(),
                Config::FRAME_RATE,          said};
}

std::string describe(const KeyBinding& key)
{
    return (key.special ? "special key " : "character ") + std::to_string(key.code);
}

// What the game does on a key's press (and release, for a held key).
Seen inTheGame(const KeyBinding& key, bool& acted)
{
    std::ostringstream said;
    Engine engine(level().release(), said);
    EngineInput input;
    acted = KeyActions::perform(key, true, engine, input, said);
    Seen pressed = seen(input, engine, said.str());
    if (key.held) {
        KeyActions::perform(key, false, engine, input, said);
        EXPECT_FALSE(seen(input, engine, said.str()) == pressed) << describe(key) << ": release does nothing";
    }
    return pressed;
}

// What the replay does on the lines the recorder wrote for the key's press.
Seen inTheReplay(const KeyBinding& key)
{
    std::string dir = makeTempDir();
    std::ofstream(dir + "/keys.txt") << LEVEL;
    RunRecorder recorder;
    std::string error;
    EXPECT_TRUE(recorder.start(dir + "/keys.txt", dir + "/run.txt", error)) << error;
    recorder.key(key, true);
    recorder.finish();
    RunLog run = RunLog::parseFile(dir + "/run.txt");
    std::ostringstream out;
    ReplayPlayer player(level(), out);
    for (const RunLog::Event& event : run.events) {
        player.apply(event);
    }
    // The replay stamps each line with its tick; the game does not.
    std::string said = out.str();
    for (std::string::size_type at; (at = said.find(" at tick 0")) != std::string::npos;) {
        said.erase(at, 10);
    }
    return seen(player.getInput(), player.getEngine(), said);
}

// Every key the game acts on is recorded, and replays to what the game did;
// a key left out of the recording changes nothing the engine sees.
TEST(KeyMap, EveryKeyTheGameActsOnRecordsAndReplaysToTheSameAction)
{
    std::ostringstream nothing;
    Engine idle(level().release(), nothing);
    const Seen before = seen(EngineInput(), idle, "");
    for (const KeyBinding& key : KeyMap::bindings()) {
        bool acted = false;
        Seen game;
        {
            ConfigRestorer restorer;
            game = inTheGame(key, acted);
        }
        if (key.runName == nullptr) {
            EXPECT_FALSE(acted) << describe(key);
            EXPECT_TRUE(game == before) << describe(key) << " changes the game but is not recorded";
            continue;
        }
        EXPECT_TRUE(acted) << describe(key);
        EXPECT_FALSE(game == before) << describe(key) << " is recorded but does nothing";
        ConfigRestorer restorer;
        EXPECT_TRUE(inTheReplay(key) == game) << describe(key) << " replays otherwise than the game acts";
    }
}

}  // namespace
