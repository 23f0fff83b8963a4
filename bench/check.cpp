// Cost of proving a big level winnable: a 200 x 200 world with 10,000 dots
// and 500 props (islands, boxes and model props), from its text to the
// answer for every dot and powerup.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "bench/Lcg.h"
#include "check/LevelChecker.h"
#include "check/Reachability.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/PropSpec.h"

namespace {

// Builds one large level as text and times two ways of checking it. The first benchmark parses the
// text from memory and queries the dot list entry by entry; the second writes the text to a
// temporary file and gives the checker its path. Both make the text before their timed loops, so
// generating it is not measured.
const double SIZE = 200.0;

std::string bigLevel()
{
    // The fixed seed gives both benchmarks the same level; adding or reordering draws moves
    // whatever is placed after them.
    Lcg rng(4242);
    std::ostringstream text;
    text << "LEVEL_WIDTH " << SIZE << "\nLEVEL_HEIGHT " << SIZE << "\n";
    text << "PLAYER_STARTING_ORIENTATION 100 100 E\n";
    for (int i = 0; i < 10; ++i) {
        text << "NPC_STARTING_ORIENTATION " << rng.next(SIZE) << " " << rng.next(SIZE) << " N\n";
    }
    const char* kinds[] = {"ISLAND", "BOX", "TORCH", "THRONE", "TROPHY"};
    for (int i = 0; i < 500; ++i) {
        // The kinds take turns, 100 props each: i = 7 gives 7 % 5 = 2, a TORCH. Both sizes run
        // from 0.5 to about 3.
        text << kinds[i % 5] << " " << rng.next(SIZE) << " " << rng.next(SIZE) << " " << 0.5 + rng.next(2.5) << " "
             << 0.5 + rng.next(2.5) << "\n";
    }
    for (int i = 0; i < 10000; ++i) {
        text << "DOT " << rng.next(SIZE) << " " << rng.next(SIZE) << "\n";
    }
    text << "SPEED_POWERUP 20 20\nFEAR_POWERUP 180 180\nFREEZE_POWERUP 20 180\n";
    return text.str();
}

void BM_ReachEveryDot(benchmark::State& state)
{
    std::string text = bigLevel();
    for (auto _ : state) {
        std::istringstream in(text);
        std::unique_ptr<Level> level = LevelParser::parse(in, "big.txt");
        Reachability reach(*level);
        int reachable = 0;
        for (const PropSpec* dot : *level->getDots()) {
            reachable += reach.canReach(*dot) ? 1 : 0;
        }
        // Keeps the compiler from discarding the count as unused.
        benchmark::DoNotOptimize(reachable);
    }
}
BENCHMARK(BM_ReachEveryDot)->Unit(benchmark::kMillisecond);

// The whole check as tarnwick-check runs it, from the file.
void BM_CheckLevelFile(benchmark::State& state)
{
    std::string path = std::string(P_tmpdir) + "/tarnwick-bench-check.txt";
    {
        // The inner block closes the stream, so the whole text is written out before the first
        // check.
        std::ofstream out(path);
        out << bigLevel();
    }
    for (auto _ : state) {
        LevelChecker checker(path);
        benchmark::DoNotOptimize(checker.getProblems().size());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_CheckLevelFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
