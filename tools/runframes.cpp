// Plays a recorded run through the game's engine and draws every tick with
// the game's scene, as the game would at 60 frames a second, saving some of
// the frames as PNGs for a clip:
//   runframes <level> <run> <out dir> <first tick> <last tick> <every>
// saves the frame after each tick from first to last, every <every> ticks,
// as <out dir>/frame-00000.png and on. Run it in the folder that holds the
// game's data files, under an X display. Check the run first with
// tarnwick-replay: a run of another level plays as a different game.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "replay/RunLog.h"
#include "replay/ReplayPlayer.h"
#include "io/ReadError.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "scene/GameWindow.h"
#include "scene/Scene.h"
#include "sim/GameState.h"
#include "tools/PngWriter.h"

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: runframes <level> <run> <out dir> <first tick> <last tick> <every>\n");
        return 2;
    }
    const long long first = std::atoll(argv[4]);
    const long long last = std::atoll(argv[5]);
    const long long every = std::atoll(argv[6]);
    if (first < 1 || last < first || every < 1) {
        std::fprintf(stderr, "runframes: ticks run from 1, first to last, every 1 or more\n");
        return 2;
    }
    RunLog run;
    std::unique_ptr<Level> level;
    try {
        run = RunLog::parseFile(argv[2]);
        level = LevelParser::parseFile(argv[1]);
    } catch (const ReadError& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }

    GameWindow::open(argv[0]);
    ReplayPlayer player(std::move(level), std::cout);
    GameState* initial = player.getEngine().getInitialState();
    Scene scene(initial);
    delete initial;

    const std::string outDir = argv[3];
    int saved = 0;
    bool written = true;
    // Frames past the last are not drawn: the rest of the run plays headless.
    player.play(run, [&] {
        long long tick = player.getTick();
        if (tick > last || !written) {
            return;
        }
        GameState* state = player.getEngine().getCurrentState();
        scene.update(state);
        delete state;
        scene.advance();
        GameWindow::draw(scene);
        if (tick >= first && (tick - first) % every == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame-%05d.png", saved++);
            written =
                writeRgbPng(outDir + name, GameWindow::width(), GameWindow::height(), GameWindow::readBack(), true);
        }
    });
    return written ? 0 : 1;
}
