// Feeds arbitrary bytes to the run-file reader. Run files are shared between
// players, so a refusal must name a line and say something, and whatever the
// reader accepts must keep its promises and read back the same when written
// out again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/KeyMap.h"
#include "replay/RunLog.h"
#include "io/ReadError.h"

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool sameRun(const RunLog& a, const RunLog& b)
{
    if (a.levelName != b.levelName || a.levelHash != b.levelHash || a.endTick != b.endTick ||
        a.events.size() != b.events.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.events.size(); ++i) {
        const RunLog::Event& x = a.events[i];
        const RunLog::Event& y = b.events[i];
        if (x.tick != y.tick || x.key != y.key || x.pressed != y.pressed) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    RunLog run;
    try {
        run = RunLog::parse(in, "fuzz.run.txt");
    } catch (const ReadError& e) {
        require(e.getLine() >= 1 && e.getPath() == "fuzz.run.txt" && !e.getReason().empty());
        return 0;
    }
    require(run.levelHash.size() == 16 && !run.levelName.empty());
    long long last = 0;
    for (const RunLog::Event& event : run.events) {
        require(event.tick >= last && event.tick <= RunLog::MAX_TICK);
        require(event.pressed || KeyMap::forAction(event.key).held);
        require(run.endTick < 0 || event.tick <= run.endTick);
        last = event.tick;
    }
    require(run.endTick <= RunLog::MAX_TICK);

    // What the recorder would write for this run reads back as the same run.
    std::string text = RunLog::headerText(run.levelName, run.levelHash);
    for (const RunLog::Event& event : run.events) {
        text += RunLog::eventText(event);
    }
    if (run.endTick >= 0) {
        text += RunLog::endText(run.endTick);
    }
    std::istringstream again(text);
    RunLog reread;
    try {
        reread = RunLog::parse(again, "again.run.txt");
    } catch (const ReadError&) {
        require(false);
    }
    require(sameRun(run, reread));
    return 0;
}
