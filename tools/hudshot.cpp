// Replays a recorded run up to a tick and saves that frame, with the
// heads-up display shown, as a PNG:
//   hudshot <level file> <run file> <tick> <output.png>
// Run it in the folder that holds the game's data files, under an X display.
// Only the arrows and invincibility are replayed; the display's achieved
// rate reads the frame-rate setting, as a machine that keeps up would show.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <vector>

#include "app/ArrowKeys.h"
#include "app/Config.h"
#include "app/EngineInput.h"
#include "app/HudFacts.h"
#include "app/RunLog.h"
#include "scene/GameWindow.h"
#include "scene/HudOverlay.h"
#include "scene/Scene.h"
#include "sim/Engine.h"
#include "sim/GameState.h"
#include "tools/PngWriter.h"

namespace {
void apply(const RunLog::Event& event, EngineInput& input, Engine& engine)
{
    if (RunLog::isArrow(event.key)) {
        if (event.pressed) {
            ArrowKeys::press(input, RunLog::specialCodeOf(event.key));
        } else {
            ArrowKeys::release(input, RunLog::specialCodeOf(event.key));
        }
    } else if (event.key == RunLog::INVINCIBLE) {
        engine.toggleInvincible();
    }
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: hudshot <level file> <run file> <tick> <output.png>\n");
        return 2;
    }
    const long long lastTick = std::atoll(argv[3]);
    RunLog run;
    try {
        run = RunLog::parseFile(argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "hudshot: %s\n", e.what());
        return 1;
    }
    GameWindow::open(argv[0]);
    Engine engine(argv[1]);
    const int dotsTotal = engine.getDotsLeft();
    GameState* initial = engine.getInitialState();
    Scene scene(initial);
    delete initial;

    EngineInput input;
    size_t next = 0;
    for (long long tick = 0; tick < lastTick; ++tick) {
        while (next < run.events.size() && run.events[next].tick <= tick) {
            apply(run.events[next++], input, engine);
        }
        if (engine.tick(input) != TickResult::PLAYING) {
            std::fprintf(stderr, "hudshot: the game ended at tick %lld\n", tick + 1);
            return 1;
        }
        GameState* state = engine.getCurrentState();
        scene.update(state);
        delete state;
    }
    // A few frames, so what bobs and spins has moved as in play.
    for (int frame = 0; frame < 30; ++frame) {
        GameWindow::draw(scene);
    }
    HudOverlay::draw(HudFacts::read(engine, dotsTotal, static_cast<int>(Config::FRAME_RATE), true));
    for (const HudFacts::Line& line : HudFacts::read(engine, dotsTotal, 0, true).lines()) {
        std::printf("%s\n", line.text.c_str());
    }
    const std::vector<unsigned char> rgb = GameWindow::readBack();
    return writeRgbPng(argv[4], GameWindow::width(), GameWindow::height(), rgb, true) ? 0 : 1;
}
