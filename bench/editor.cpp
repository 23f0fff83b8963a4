// Time from an edit to the checker's verdict in the level editor: one dot
// moved, the document reread by the game's reader, and the whole check run
// on the level in memory. On the largest bundled level and on that level
// laid out ten times side by side. Reports the median and the worst change.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "editor/EditSession.h"
#include "editor/EntryKind.h"
#include "editor/EntryLine.h"
#include "io/SafeFile.h"
#include "editor/Verdict.h"
#include "level/Level.h"
#include "level/LevelParser.h"

namespace {

// The bundled level with the most lines.
std::string largestBundledLevel()
{
    std::string best;
    std::size_t bestLines = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TARNWICK_DATA_DIR)) {
        std::string text = SafeFile::read(entry.path().string());
        try {
            std::istringstream in(text);
            LevelParser::parse(in, "level.txt");
        } catch (const ReadError&) {
            continue;
        }
        std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        if (lines > bestLines) {
            best = text;
            bestLines = lines;
        }
    }
    return best;
}

// The level copied `copies` times along x into one wide world, one player.
std::string tiled(const std::string& text, int copies)
{
    EditSession source("level.txt", text);
    double width = source.getWidth();
    std::ostringstream out;
    out << "LEVEL_WIDTH " << width * copies << "\nLEVEL_HEIGHT " << source.getHeight() << "\n";
    for (int k = 0; k < copies; ++k) {
        for (const std::string& line : source.getDocument().lines()) {
            EntryLine entry;
            if (!EntryLine::read(line, entry) || entry.kind->shape == EntryKind::SIZE ||
                (k > 0 && entry.kind->isSingle())) {
                continue;
            }
            entry.numbers[0] += width * k;
            if (entry.kind->shape == EntryKind::LINE) {
                entry.numbers[2] += width * k;
            }
            out << entry.text() << "\n";
        }
    }
    return out.str();
}

void verdictAfterChange(benchmark::State& state, const std::string& text)
{
    EditSession session("level.txt", text);
    int line = 0;
    for (const Placed& p : session.getPlaced()) {
        if (p.keyword == "DOT") {
            line = p.line;
            break;
        }
    }
    std::vector<double> millis;
    double step = 0.25;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::string refused = session.move(line, step, 0);
        Verdict verdict = Verdict::judge(session.text(), "level.txt", session.getRevision());
        benchmark::DoNotOptimize(verdict.problems.size());
        auto end = std::chrono::steady_clock::now();
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        step = refused.empty() ? -step : step;
    }
    std::sort(millis.begin(), millis.end());
    state.counters["entries"] = static_cast<double>(session.getPlaced().size());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["worst_ms"] = millis.back();
}

void BM_VerdictLargestBundledLevel(benchmark::State& state)
{
    verdictAfterChange(state, largestBundledLevel());
}
BENCHMARK(BM_VerdictLargestBundledLevel)->Unit(benchmark::kMillisecond);

void BM_VerdictTenTimesLargestLevel(benchmark::State& state)
{
    verdictAfterChange(state, tiled(largestBundledLevel(), 10));
}
BENCHMARK(BM_VerdictTenTimesLargestLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
