/*
 * Reads and writes the text form of a recorded run, and computes the hash that ties a run to its
 * level. A run is a magic line, a level line and a hash line, then one line for each key event in
 * order of ticks, and an optional end line. The parser checks each line as it goes and throws
 * ReadError with the path and line at the first fault. The text writers must stay in step with it,
 * as their output is what it reads.
 */
#include "replay/RunLog.h"

#include <cstdio>
#include <fstream>
#include <istream>

#include "io/ReadError.h"
#include "io/TextTokens.h"

// Both headerText and parse use this, so changing it makes existing run files be refused.
const char* const RunLog::MAGIC = "tarnwick-run 1";

namespace {

// Longer lines are no run of ours.
const std::size_t MAX_LINE = 4096;

bool readLine(std::istream& in, std::string& line, int& number, const std::string& path)
{
    if (!std::getline(in, line)) {
        return false;
    }
    // Only lines really read are counted, which is why a missing line is reported at number + 1.
    ++number;
    if (line.size() > MAX_LINE) {
        throw ReadError(ReadError::Kind::LINE_TOO_LONG, path, number,
                        "line longer than " + std::to_string(MAX_LINE) + " characters");
    }
    // A file converted to CRLF twice ends its lines in CR CR LF.
    while (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

// Returns all that follows the keyword and one space, so a level name may itself contain spaces. A
// keyword with nothing after it is refused.
std::string field(const std::string& line, const std::string& keyword, int number, const std::string& path)
{
    if (line.rfind(keyword + " ", 0) != 0 || line.size() == keyword.size() + 1) {
        throw ReadError(ReadError::Kind::BAD_HEADER, path, number,
                        "expected \"" + keyword + " ...\", found \"" + line + "\"");
    }
    return line.substr(keyword.size() + 1);
}

// A tick: plain decimal digits, at most MAX_TICK.
bool parseTick(const std::string& text, long long& tick)
{
    // Twelve digits fit easily in a long long, so the sum below cannot overflow before it is
    // compared with MAX_TICK. Leading zeros count towards the twelve.
    if (text.empty() || text.size() > 12) {
        return false;
    }
    tick = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        tick = tick * 10 + (c - '0');
    }
    return tick <= RunLog::MAX_TICK;
}

}  // namespace

RunLog RunLog::parse(std::istream& in, const std::string& path)
{
    RunLog run;
    std::string line;
    int number = 0;
    if (!readLine(in, line, number, path) || line != MAGIC) {
        throw ReadError(ReadError::Kind::NOT_A_RUN, path, 1,
                        std::string("not a recorded run: the first line must be \"") + MAGIC + "\"");
    }
    if (!readLine(in, line, number, path)) {
        throw ReadError(ReadError::Kind::MISSING_ENTRY, path, number + 1, "the level line is missing");
    }
    run.levelName = field(line, "level", number, path);
    if (!readLine(in, line, number, path)) {
        throw ReadError(ReadError::Kind::MISSING_ENTRY, path, number + 1, "the hash line is missing");
    }
    run.levelHash = field(line, "hash", number, path);
    if (!isHash(run.levelHash)) {
        throw ReadError(ReadError::Kind::BAD_HEADER, path, number,
                        "the level hash must be 16 hex digits, not \"" + run.levelHash + "\"");
    }
    long long last = 0;
    while (readLine(in, line, number, path)) {
        // Blank lines are skipped before the end check, so they may also follow the end line.
        if (line.empty()) {
            continue;
        }
        if (run.endTick >= 0) {
            throw ReadError(ReadError::Kind::AFTER_END, path, number, "nothing may follow the end line");
        }
        const std::vector<std::string> words = TextTokens::split(line, TextTokens::WHITE_SPACE);
        // Gives an empty string for a word that is not there, so short lines fail the checks below
        // and need no check of their own.
        auto word = [&words](std::size_t i) { return i < words.size() ? words[i] : std::string(); };
        const std::string tickText = word(0);
        const std::string what = word(1);
        const std::string name = word(2);
        const bool extra = words.size() > 3;
        long long tick = 0;
        if (!parseTick(tickText, tick)) {
            throw ReadError(ReadError::Kind::BAD_TICK, path, number,
                            "\"" + tickText + "\" is not a tick from 0 to " + std::to_string(MAX_TICK));
        }
        // Equal ticks are allowed, as several keys can change within one tick; their order in the
        // file is kept.
        if (tick < last) {
            throw ReadError(ReadError::Kind::BAD_TICK, path, number,
                            "tick " + tickText + " comes before tick " + std::to_string(last));
        }
        last = tick;
        // "90 end" is taken here, but "90 end now" goes on to the event check and is refused
        // there, since "end" is neither press nor release.
        if (what == "end" && name.empty()) {
            run.endTick = tick;
            continue;
        }
        Event event;
        event.tick = tick;
        const KeyBinding* binding = KeyMap::forRunName(name);
        if ((what != "press" && what != "release") || extra || binding == nullptr) {
            throw ReadError(ReadError::Kind::BAD_EVENT, path, number,
                            "expected \"TICK press KEY\", \"TICK release KEY\" or \"TICK end\", found \"" + line +
                                "\"");
        }
        event.key = binding->action;
        event.pressed = what == "press";
        if (!event.pressed && !binding->held) {
            throw ReadError(ReadError::Kind::BAD_EVENT, path, number, "only arrow keys are released, not " + name);
        }
        run.events.push_back(event);
    }
    // The loop stops in the same way at the end of the file and on a failed read; only bad tells
    // them apart, so a run cut short by an error is not taken as whole.
    if (in.bad()) {
        throw ReadError(ReadError::Kind::READ_FAILED, path, number, "read error");
    }
    return run;
}

RunLog RunLog::parseFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ReadError(ReadError::Kind::CANNOT_OPEN, path, 0, "cannot be opened for reading");
    }
    return parse(in, path);
}

// This is the 64-bit FNV-1a hash, taking each byte by XOR and then multiplying. It tells level
// files apart but gives no protection against deliberate collisions. Changing it would make the
// hashes in existing runs and target files useless.
std::string RunLog::hashOf(std::istream& in)
{
    std::uint64_t hash = 14695981039346656037ULL;
    char buffer[4096];
    // The last block is usually short, which makes read fail although bytes arrived, so gcount is
    // asked as well: 5000 bytes come as 4096 and then 904.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        std::streamsize n = in.gcount();
        for (std::streamsize i = 0; i < n; ++i) {
            // Without the cast, bytes from 128 up could be negative and, widened to 64 bits, would
            // alter the upper half of the hash.
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 1099511628211ULL;
        }
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string RunLog::hashOfFile(const std::string& path)
{
    // Binary mode keeps line endings as they are, so the hash covers the exact bytes of the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ReadError(ReadError::Kind::CANNOT_OPEN, path, 0, "cannot be opened for reading");
    }
    std::string hash = hashOf(in);
    if (in.bad()) {
        throw ReadError(ReadError::Kind::READ_FAILED, path, 0, "read error");
    }
    return hash;
}

std::string RunLog::headerText(const std::string& levelName, const std::string& levelHash)
{
    return std::string(MAGIC) + "\nlevel " + levelName + "\nhash " + levelHash + "\n";
}

std::string RunLog::eventText(const Event& event)
{
    const char* name = KeyMap::forAction(event.key).runName;
    return std::to_string(event.tick) + (event.pressed ? " press " : " release ") + name + "\n";
}

std::string RunLog::endText(long long tick)
{
    return std::to_string(tick) + " end\n";
}

// Capital letters are refused because hashOf writes small ones and hashes are compared as text.
bool RunLog::isHash(const std::string& text)
{
    if (text.size() != 16) {
        return false;
    }
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}
