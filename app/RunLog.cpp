/*
 * Reads and writes the text form of a recorded run: a magic line, a level line, a hash line, then
 * key events in tick order and an end line. Parsing is strict and throws RunError with the path
 * and line number at the first thing it does not accept. The text builders produce the same format
 * that the parser reads, so the two must change together. The hash functions give a level's
 * contents as 16 hex digits, the form the hash line requires.
 */
#include "app/RunLog.h"

#include <cstdio>
#include <fstream>
#include <istream>
#include <sstream>

#include "app/ArrowKeys.h"
#include "app/RunError.h"

const char* const RunLog::MAGIC = "tarnwick-run 1";

namespace {

// The position of a name is the numeric value of its Key: keyNamed casts the index to a Key and
// nameOf indexes with one. Reordering this list without the enum would swap keys in run files.
const char* const NAMES[] = {"up", "down", "left", "right", "i", "space", "plus", "minus", "escape"};
const int KEY_COUNT = sizeof(NAMES) / sizeof(NAMES[0]);
// Longer lines are no run of ours.
const std::size_t MAX_LINE = 4096;

// Returns false when no line is left. The number goes up before the length check, so the error
// names the long line itself; carriage returns still count towards that length.
bool readLine(std::istream& in, std::string& line, int& number, const std::string& path)
{
    if (!std::getline(in, line)) {
        return false;
    }
    ++number;
    if (line.size() > MAX_LINE) {
        throw RunError(path, number, "line longer than " + std::to_string(MAX_LINE) + " characters");
    }
    // A file converted to CRLF twice ends its lines in CR CR LF.
    while (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

std::string field(const std::string& line, const std::string& keyword, int number, const std::string& path)
{
    // The keyword must open the line and be followed by a space and at least one more character.
    // "level l1.txt" gives "l1.txt", and spaces further on are kept as part of the value.
    if (line.rfind(keyword + " ", 0) != 0 || line.size() == keyword.size() + 1) {
        throw RunError(path, number, "expected \"" + keyword + " ...\", found \"" + line + "\"");
    }
    return line.substr(keyword.size() + 1);
}

bool isHash(const std::string& text)
{
    if (text.size() != 16) {
        return false;
    }
    for (char c : text) {
        // Capital A to F are refused, as hashOf writes lower case.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// A tick: plain decimal digits, at most MAX_TICK.
bool parseTick(const std::string& text, long long& tick)
{
    // Twelve digits at most keep the sum below far below what long long can hold, so it cannot
    // overflow before the MAX_TICK test. Leading zeros count as digits, and signs are refused.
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

// Leaves the key untouched when the name is unknown.
bool keyNamed(const std::string& name, RunLog::Key& key)
{
    for (int i = 0; i < KEY_COUNT; ++i) {
        if (name == NAMES[i]) {
            key = static_cast<RunLog::Key>(i);
            return true;
        }
    }
    return false;
}

}  // namespace

// The three header lines must come first and in order. A run without an end line is accepted, and
// its endTick then keeps its initial value.
RunLog RunLog::parse(std::istream& in, const std::string& path)
{
    RunLog run;
    std::string line;
    int number = 0;
    if (!readLine(in, line, number, path) || line != MAGIC) {
        throw RunError(path, 1, std::string("not a recorded run: the first line must be \"") + MAGIC + "\"");
    }
    if (!readLine(in, line, number, path)) {
        throw RunError(path, number + 1, "the level line is missing");
    }
    run.levelName = field(line, "level", number, path);
    if (!readLine(in, line, number, path)) {
        throw RunError(path, number + 1, "the hash line is missing");
    }
    run.levelHash = field(line, "hash", number, path);
    if (!isHash(run.levelHash)) {
        throw RunError(path, number, "the level hash must be 16 hex digits, not \"" + run.levelHash + "\"");
    }
    long long last = 0;
    while (readLine(in, line, number, path)) {
        if (line.empty()) {
            continue;
        }
        // Zero or more means an end line was read. Blank lines are skipped before this test, so
        // they may still follow it.
        if (run.endTick >= 0) {
            throw RunError(path, number, "nothing may follow the end line");
        }
        std::istringstream words(line);
        std::string tickText;
        std::string what;
        std::string name;
        std::string extra;
        // Missing words stay empty, and a fourth word lands in extra, so "12 press up now" is
        // refused below.
        words >> tickText >> what >> name >> extra;
        long long tick = 0;
        if (!parseTick(tickText, tick)) {
            throw RunError(path, number, "\"" + tickText + "\" is not a tick from 0 to " + std::to_string(MAX_TICK));
        }
        // Equal ticks are allowed, since several keys can change within one tick.
        if (tick < last) {
            throw RunError(path, number, "tick " + tickText + " comes before tick " + std::to_string(last));
        }
        last = tick;
        // "90 end up" has a name, so it falls through and is refused as a malformed event.
        if (what == "end" && name.empty()) {
            run.endTick = tick;
            continue;
        }
        Event event;
        event.tick = tick;
        // keyNamed comes last because it also fills in event.key, which the checks after this rely
        // on.
        if ((what != "press" && what != "release") || !extra.empty() || !keyNamed(name, event.key)) {
            throw RunError(path, number, "expected \"TICK press KEY\", \"TICK release KEY\" or \"TICK end\", found \"" +
                                             line + "\"");
        }
        event.pressed = what == "press";
        // Other keys act on the press alone, so "5 release space" is an error.
        if (!event.pressed && !isArrow(event.key)) {
            throw RunError(path, number, "only arrow keys are released, not " + name);
        }
        run.events.push_back(event);
    }
    // getline stops the loop both at the end of the file and on a failed read; this tells them
    // apart.
    if (in.bad()) {
        throw RunError(path, number, "read error");
    }
    return run;
}

RunLog RunLog::parseFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Line number 0 goes with errors that concern the file as a whole.
        throw RunError(path, 0, "cannot be opened for reading");
    }
    return parse(in, path);
}

std::string RunLog::hashOf(std::istream& in)
{
    std::uint64_t hash = 14695981039346656037ULL;
    char buffer[4096];
    // The last short block makes read fail but still leaves a count: 5000 bytes arrive as 4096 and
    // then 904.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        std::streamsize n = in.gcount();
        for (std::streamsize i = 0; i < n; ++i) {
            // Each byte is mixed in before the multiplication, which wraps at 64 bits. Changing
            // the order or either constant would make the hashes in existing run files stop
            // matching.
            hash ^= static_cast<unsigned char>(buffer[i]);
            hash *= 1099511628211ULL;
        }
    }
    // Room for 16 digits and the terminating null; the format pads with zeros, so the length is
    // fixed.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string RunLog::hashOfFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw RunError(path, 0, "cannot be opened for reading");
    }
    std::string hash = hashOf(in);
    // hashOf cannot tell a read failure from the end of the file, so a partial hash is caught
    // here.
    if (in.bad()) {
        throw RunError(path, 0, "read error");
    }
    return hash;
}

// Returns false and leaves the key untouched for anything but an arrow.
bool RunLog::keyForSpecial(int glutKey, Key& key)
{
    switch (glutKey) {
    case ArrowKeys::KEY_UP:
        key = UP;
        return true;
    case ArrowKeys::KEY_DOWN:
        key = DOWN;
        return true;
    case ArrowKeys::KEY_LEFT:
        key = LEFT;
        return true;
    case ArrowKeys::KEY_RIGHT:
        key = RIGHT;
        return true;
    default:
        return false;
    }
}

bool RunLog::keyForCharacter(unsigned char c, Key& key)
{
    switch (c) {
    case 'I':
    case 'i':
        key = INVINCIBLE;
        return true;
    case ' ':
        key = PAUSE;
        return true;
    case '+':
    case '=':
        key = FASTER;
        return true;
    case '-':
    case '_':
        key = SLOWER;
        return true;
    case 27:
        key = QUIT;
        return true;
    default:
        return false;
    }
}

// The reverse of keyForSpecial; -1 means the key is typed as a character.
int RunLog::specialCodeOf(Key key)
{
    switch (key) {
    case UP:
        return ArrowKeys::KEY_UP;
    case DOWN:
        return ArrowKeys::KEY_DOWN;
    case LEFT:
        return ArrowKeys::KEY_LEFT;
    case RIGHT:
        return ArrowKeys::KEY_RIGHT;
    default:
        return -1;
    }
}

bool RunLog::isArrow(Key key) { return key == UP || key == DOWN || key == LEFT || key == RIGHT; }

const char* RunLog::nameOf(Key key) { return NAMES[key]; }

// The level name must be non-empty and hold no newline, or parse will not read it back.
std::string RunLog::headerText(const std::string& levelName, const std::string& levelHash)
{
    return std::string(MAGIC) + "\nlevel " + levelName + "\nhash " + levelHash + "\n";
}

// An up arrow pressed at tick 42 gives "42 press up".
std::string RunLog::eventText(const Event& event)
{
    return std::to_string(event.tick) + (event.pressed ? " press " : " release ") + nameOf(event.key) + "\n";
}

std::string RunLog::endText(long long tick) { return std::to_string(tick) + " end\n"; }
