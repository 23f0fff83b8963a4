// Cost of one engine tick and of loading a level, on generated levels of
// growing size. The levels can be neither won nor lost: the dots lie beyond
// the world's edge and the player is invincible.
#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>
#include <string>

#include "app/EngineInput.h"
#include "bench/Lcg.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/Engine.h"

namespace {

const double SIZE = 100.0;

std::string generateLevel(int dots, int bots, int props)
{
    Lcg rng(12345);
    std::ostringstream text;
    text << "LEVEL_WIDTH " << SIZE << "\nLEVEL_HEIGHT " << SIZE << "\n";
    text << "PLAYER_STARTING_ORIENTATION 50 50 E\n";
    for (int i = 0; i < bots; ++i) {
        text << "NPC_STARTING_ORIENTATION " << rng.next(SIZE) << " " << rng.next(SIZE) << " N\n";
    }
    for (int i = 0; i < props; ++i) {
        // Of five props in a row, one is a box, one a torch and three are islands: 10 props make
        // 2, 2 and 6.
        const char* kind = i % 5 == 0 ? "BOX" : i % 5 == 1 ? "TORCH" : "ISLAND";
        text << kind << " " << rng.next(SIZE) << " " << rng.next(SIZE) << " " << 0.2 + rng.next(1.0) << " "
             << 0.2 + rng.next(1.0) << "\n";
    }
    for (int i = 0; i < dots; ++i) {
        // x lies within the width, but y runs from 110 up to 210 in a world 100 high.
        text << "DOT " << rng.next(SIZE) << " " << SIZE + 10 + rng.next(SIZE) << "\n";
    }
    text << "SPEED_POWERUP 10 " << SIZE + 5 << "\nFREEZE_POWERUP 20 " << SIZE + 5 << "\nFEAR_POWERUP 30 " << SIZE + 5
         << "\n";
    return text.str();
}

// The arguments are read back by position as range(0) to range(2), so their order must match the
// names. From 100 dots, 1 bot and 10 props, one count grows at a time, so that a slower row points
// to that count; the last row sets all three to their largest.
void sizeArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"dots", "bots", "props"});
    for (int dots : {100, 1000, 10000}) {
        b->Args({dots, 1, 10});
    }
    for (int bots : {10, 100}) {
        b->Args({100, bots, 10});
    }
    for (int props : {100, 1000}) {
        b->Args({100, 1, props});
    }
    b->Args({10000, 100, 1000});
}

void BM_EngineEvolve(benchmark::State& state)
{
    std::istringstream in(generateLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                        static_cast<int>(state.range(2))));
    Engine engine(LevelParser::parse(in, "generated").release());
    std::ostringstream quiet;
    // Whatever toggling prints to cout goes to a throwaway buffer. The old buffer must be put back
    // before `quiet` goes out of scope, or cout would write to a destroyed one.
    std::streambuf* saved = std::cout.rdbuf(quiet.rdbuf());
    engine.toggleInvincible();
    std::cout.rdbuf(saved);

    EngineInput input;
    input.setPlayerMovingForward(true);
    input.setPlayerTurningLeft(true);
    // One engine runs through the whole loop without a reset, so each pass goes on from the state
    // the last one left.
    for (auto _ : state) {
        engine.evolve(input);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EngineEvolve)->Apply(sizeArgs)->Unit(benchmark::kMicrosecond);

void BM_LevelLoad(benchmark::State& state)
{
    std::string text = generateLevel(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                     static_cast<int>(state.range(2)));
    // Freeing the level is timed along with parsing it, as the pointer is destroyed at the end of
    // each pass.
    for (auto _ : state) {
        std::istringstream in(text);
        std::unique_ptr<Level> level = LevelParser::parse(in, "generated");
        benchmark::DoNotOptimize(level.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LevelLoad)->Apply(sizeArgs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
