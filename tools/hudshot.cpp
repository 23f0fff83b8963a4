// Replays a recorded run up to a tick and saves that frame, with the
// heads-up display shown, as a PNG:
//   hudshot <level file> <run file> <tick> <output.png>
// Run it in the folder that holds the game's data files, under an X display.
// The display's achieved rate reads the frame-rate setting, as a machine
// that keeps up would show it. Prints the display's lines.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <sstream>
#include <vector>

#include "app/Config.h"
#include "hud/HudFacts.h"
#include "replay/RunLog.h"
#include "replay/ReplayPlayer.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "scene/GameWindow.h"
#include "scene/HudOverlay.h"
#include "scene/Scene.h"
#include "sim/GameState.h"
#include "tools/PngWriter.h"

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: hudshot <level file> <run file> <tick> <output.png>\n");
        return 2;
    }
    const long long lastTick = std::atoll(argv[3]);
    std::unique_ptr<Level> level;
    RunLog run;
    try {
        level = LevelParser::parseFile(argv[1]);
        run = RunLog::parseFile(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hudshot: %s\n", e.what());
        return 1;
    }
    GameWindow::open(argv[0]);
    std::ostringstream said;
    ReplayPlayer player(std::move(level), said);
    Engine& engine = player.getEngine();
    const int dotsTotal = engine.getDotsLeft();
    GameState* initial = engine.getInitialState();
    Scene scene(initial);
    delete initial;

    size_t next = 0;
    while (player.getTick() < lastTick) {
        while (next < run.events.size() && run.events[next].tick <= player.getTick()) {
            player.apply(run.events[next++]);
        }
        if (player.step() != ReplayPlayer::PLAYING) {
            std::fprintf(stderr, "hudshot: the game ended at tick %lld\n", player.getTick());
            return 1;
        }
        GameState* state = engine.getCurrentState();
        scene.update(state);
        delete state;
    }
    // A few frames, so what bobs and spins has moved as in play.
    for (int frame = 0; frame < 30; ++frame) {
        scene.advance();
        GameWindow::draw(scene);
    }
    const HudFacts facts = HudFacts::read(engine, dotsTotal, static_cast<int>(Config::FRAME_RATE), true);
    HudOverlay::draw(facts);
    for (const HudFacts::Line& line : facts.lines()) {
        std::printf("%s\n", line.text.c_str());
    }
    const std::vector<unsigned char> rgb = GameWindow::readBack();
    return writeRgbPng(argv[4], GameWindow::width(), GameWindow::height(), rgb, true) ? 0 : 1;
}
