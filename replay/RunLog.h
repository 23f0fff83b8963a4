#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/KeyMap.h"

// A recorded run: the level it was played on (name and a hash of its bytes),
// every key the game acted on with the tick it came after, and the tick at
// which the game ended, when it ended normally. As text:
//
//   tarnwick-run 1
//   level l1.txt
//   hash 0123456789abcdef
//   0 press up
//   75 release up
//   75 press i
//   1234 end
//
// A key stamped with tick N came after N ticks had run and before tick N+1.
// Keys are named as KeyMap names them; keys without a run-file name change
// nothing the engine does and are not recorded.
class RunLog {
public:
    struct Event {
        long long tick = 0;
        // Always an action with a run-file name.
        KeyAction key = KeyAction::MOVE_FORWARD;
        // False for a release; only held keys are released.
        bool pressed = true;
    };

    // The first line of every run file.
    static const char* const MAGIC;
    // No more than this many ticks (a year at 60 a second) is taken from a file.
    static constexpr long long MAX_TICK = 60LL * 60 * 24 * 366;

    std::string levelName;
    // 16 lower-case hex digits.
    std::string levelHash;
    std::vector<Event> events;
    // The tick at which the game ended, or -1 when the file does not say.
    long long endTick = -1;

    // Reads a run; throws ReadError naming the file and line of the first fault.
    static RunLog parse(std::istream& in, const std::string& path);
    static RunLog parseFile(const std::string& path);

    // FNV-1a over every byte of the stream, as 16 hex digits.
    static std::string hashOf(std::istream& in);
    // The hash of a file's bytes; throws ReadError when it cannot be read.
    static std::string hashOfFile(const std::string& path);
    // Whether text is such a hash.
    static bool isHash(const std::string& text);

    // The lines of the file.
    static std::string headerText(const std::string& levelName, const std::string& levelHash);
    static std::string eventText(const Event& event);
    static std::string endText(long long tick);
};
