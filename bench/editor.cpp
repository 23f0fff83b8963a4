// The level editor's costs: the time from an edit to the checker's verdict
// (one dot moved, the document reread, the whole check run) on the largest
// bundled level and on it laid out ten times side by side; and each edit an
// author makes (open, place, remove, one drag step, undo) on a generated
// 200 x 200 level with 5,000 dots and 300 props, or on the level that
// --level=PATH names. Each reports the median and the worst change.
// The click and the drag step are timed through the editor's controller
// too, as the window hands them on. --print-level writes the generated level to the standard output, to try
// it in the editor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editor/EditSession.h"
#include "editor/EditorController.h"
#include "editor/LevelFile.h"
#include "editor/EntryKind.h"
#include "editor/EntryLine.h"
#include "editor/Verdict.h"
#include "io/SafeFile.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "Lcg.h"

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

// The level that --level names; empty for the generated one.
std::string givenLevel;

// A world of 200 x 200 with 300 props in a loose grid, 5,000 dots (3,000
// single, 100 lines of 20) in the lanes between them, four bots and a
// powerup: 3,408 lines, like a large hand-made level.
std::string generatedLevel()
{
    Lcg random(35);
    std::ostringstream out;
    out << "LEVEL_WIDTH 200\nLEVEL_HEIGHT 200\nPLAYER_STARTING_ORIENTATION 100 1 N\n";
    for (int i = 0; i < 4; ++i) {
        out << "NPC_STARTING_ORIENTATION " << 20 + 50 * i << " 198 S\n";
    }
    const char* kinds[] = {"ISLAND", "BOX", "TORCH"};
    for (int i = 0; i < 300; ++i) {
        // One prop every 10 units, leaving lanes at x = 5, 15, ... free.
        double cx = 10.0 * (i % 19) + 10.0;
        const int row = i / 19;
        double cy = 10.0 * row + 30.0;
        const char* kind = kinds[i % 3];
        double size = kind == kinds[0] ? 1.0 + random.next(2.0) : 0.5 + random.next(1.0);
        out << kind << ' ' << EntryLine::number(cx) << ' ' << EntryLine::number(cy) << ' ' << EntryLine::number(size)
            << ' ' << EntryLine::number(size) << "\n";
    }
    for (int i = 0; i < 3000; ++i) {
        // Two columns beside each lane's middle, where the dot lines run.
        double x = 5.0 + 10.0 * (i % 20) + (i / 20 % 2 == 0 ? -1.5 : 1.5);
        const int step = i / 40;
        double y = 1.0 + 2.6 * step + random.next(0.5);
        out << "DOT " << EntryLine::number(x) << ' ' << EntryLine::number(y) << "\n";
    }
    for (int i = 0; i < 100; ++i) {
        double x = 5.0 + 10.0 * (i % 20);
        const int block = i / 20;
        double y = 2.0 + 20.0 * block;
        out << "DOT_LINE " << EntryLine::number(x) << ' ' << EntryLine::number(y) << ' ' << EntryLine::number(x) << ' '
            << EntryLine::number(y + 19) << "\n";
    }
    out << "FEAR_POWERUP 100 20\n";
    return out.str();
}

const std::string& bigLevel()
{
    static const std::string text = givenLevel.empty() ? generatedLevel() : SafeFile::read(givenLevel);
    return text;
}

// Times one edit per iteration; `before` runs untimed ahead of it, and
// `after` puts the level back, so every iteration meets the same level.
template <typename Before, typename Edit, typename After>
void timeEdits(benchmark::State& state, Before before, Edit edit, After after)
{
    EditSession session("level.txt", bigLevel());
    std::vector<double> millis;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        before(session, i);
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        edit(session, i);
        auto end = std::chrono::steady_clock::now();
        state.PauseTiming();
        after(session, i);
        state.ResumeTiming();
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        ++i;
    }
    std::sort(millis.begin(), millis.end());
    state.counters["lines"] = static_cast<double>(session.getDocument().lineCount());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["worst_ms"] = millis.back();
}

void nothing(EditSession&, int) {}

void undoOnce(EditSession& session, int)
{
    session.undo();
}

// A free spot on a lane for the i-th placement.
double spotX(int i)
{
    return 5.0 + 10.0 * (i % 19);
}

void placeDot(EditSession& session, int i)
{
    session.place(*EntryKind::find("DOT"), spotX(i), 100.5);
}

void BM_BigOpen(benchmark::State& state)
{
    timeEdits(
        state, nothing,
        [](EditSession&, int) {
            EditSession opened("level.txt", bigLevel());
            benchmark::DoNotOptimize(opened.getPlaced().size());
        },
        nothing);
}
BENCHMARK(BM_BigOpen)->Unit(benchmark::kMillisecond);

void BM_BigPlace(benchmark::State& state)
{
    timeEdits(state, nothing, placeDot, undoOnce);
}
BENCHMARK(BM_BigPlace)->Unit(benchmark::kMillisecond);

void BM_BigRemove(benchmark::State& state)
{
    timeEdits(
        state, nothing,
        [](EditSession& session, int) { session.remove(static_cast<int>(session.getDocument().lineCount() / 2)); },
        undoOnce);
}
BENCHMARK(BM_BigRemove)->Unit(benchmark::kMillisecond);

void BM_BigUndo(benchmark::State& state)
{
    timeEdits(state, placeDot, undoOnce, nothing);
}
BENCHMARK(BM_BigUndo)->Unit(benchmark::kMillisecond);

void BM_BigDragStep(benchmark::State& state)
{
    int line = 0;
    timeEdits(
        state,
        [&](EditSession& session, int) {
            if (line == 0) {
                for (const Placed& p : session.getPlaced()) {
                    line = p.keyword == "DOT" ? p.line : line;
                }
                session.beginDrag(line);
            }
        },
        [](EditSession& session, int i) { session.dragBy(0.1 * (i % 20), 0.0); }, nothing);
}
BENCHMARK(BM_BigDragStep)->Unit(benchmark::kMillisecond);

void BM_BigVerdict(benchmark::State& state)
{
    timeEdits(
        state, nothing,
        [](EditSession& session, int) {
            Verdict verdict = Verdict::judge(session.text(), "level.txt", session.getRevision());
            benchmark::DoNotOptimize(verdict.problems.size());
        },
        nothing);
}
BENCHMARK(BM_BigVerdict)->Unit(benchmark::kMillisecond);

// The same edits as the window makes them, through the controller: a click
// that places (the verdict handed to its worker, the recovery clock set)
// and one step of a drag, each timed from the event to its return.
std::unique_ptr<EditorController> bigController(std::string& dir)
{
    char folder[] = "/tmp/bench_editor.XXXXXX";
    dir = mkdtemp(folder) != nullptr ? folder : "/tmp";
    std::string path = dir + "/level.txt";
    SafeFile::write(path, bigLevel());
    auto file = std::make_unique<LevelFile>(path);
    auto session = std::make_unique<EditSession>(path, file->getText());
    EditorController::Paths paths;
    paths.level = path;
    return std::make_unique<EditorController>(paths, std::move(session), std::move(file));
}

void timeEvents(benchmark::State& state, bool dragging)
{
    std::string dir;
    std::unique_ptr<EditorController> editor = bigController(dir);
    std::vector<double> millis;
    int i = 0;
    if (dragging) {
        // Grab the first dot.
        for (const Placed& p : editor->getSession().getPlaced()) {
            if (p.keyword == "DOT") {
                editor->press(EditorController::Button::LEFT, editor->getSession().getWidth() - p.x, p.y, 0);
                break;
            }
        }
    }
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        if (dragging) {
            editor->drag(editor->getPointerX() + (i % 2 == 0 ? 0.5 : -0.5), editor->getPointerY());
        } else {
            editor->press(EditorController::Button::LEFT, spotX(i), 100.5, 0);
            editor->release();
        }
        auto end = std::chrono::steady_clock::now();
        if (!dragging) {
            state.PauseTiming();
            editor->key(26, 2);
            state.ResumeTiming();
        }
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        ++i;
    }
    if (dragging) {
        editor->release();
    }
    std::sort(millis.begin(), millis.end());
    state.counters["lines"] = static_cast<double>(editor->getSession().getDocument().lineCount());
    state.counters["median_ms"] = millis[millis.size() / 2];
    state.counters["worst_ms"] = millis.back();
    editor.reset();
    std::filesystem::remove_all(dir);
}

void BM_BigClickPlaces(benchmark::State& state)
{
    timeEvents(state, false);
}
BENCHMARK(BM_BigClickPlaces)->Unit(benchmark::kMillisecond);

void BM_BigDragEvent(benchmark::State& state)
{
    timeEvents(state, true);
}
BENCHMARK(BM_BigDragEvent)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--print-level") == 0) {
            std::fputs(generatedLevel().c_str(), stdout);
            return 0;
        }
        if (std::strncmp(argv[i], "--level=", 8) == 0) {
            givenLevel = argv[i] + 8;
        } else {
            rest.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
