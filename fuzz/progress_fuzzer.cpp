// Feeds arbitrary bytes to the progress file's reader. The file is the
// player's own and may be damaged by hand or by a disk: a refusal or a
// skipped line must name its line and say something, what is kept must keep
// the reader's promises, and what is kept must read back the same when
// written out again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "campaign/Progress.h"
#include "io/ReadError.h"
#include "replay/RunLog.h"

namespace {

const long YEAR_MS = 1000L * 60 * 60 * 24 * 365;

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool blank(char c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<ReadError> skipped;
    Progress progress;
    try {
        progress = Progress::parse(in, "fuzz-progress.txt", skipped);
    } catch (const ReadError& e) {
        require(e.getLine() >= 0 && e.getPath() == "fuzz-progress.txt" && !e.getReason().empty());
        return 0;
    }
    // Skipped lines come after the header, each once, in order.
    int lastLine = 1;
    for (const ReadError& e : skipped) {
        require(e.getLine() > lastLine && e.getPath() == "fuzz-progress.txt" && !e.getReason().empty());
        lastLine = e.getLine();
    }
    std::set<std::string> names;
    for (const Progress::Record& r : progress.records()) {
        require(RunLog::isHash(r.hash));
        require(r.bestMs >= 0 && r.bestMs <= YEAR_MS);
        require(!r.fileName.empty() && !blank(r.fileName.front()) && !blank(r.fileName.back()));
        require(names.insert(r.fileName).second);
        require(progress.won(r.fileName) && progress.best(r.fileName, r.hash) == r.bestMs);
    }

    // What a save would write reads back as the same progress, whole.
    std::istringstream again(progress.text());
    std::vector<ReadError> none;
    Progress reread;
    try {
        reread = Progress::parse(again, "again.txt", none);
    } catch (const ReadError&) {
        require(false);
    }
    require(none.empty() && reread.text() == progress.text());
    return 0;
}
