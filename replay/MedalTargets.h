#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// What a finished level earns, lowest first: AUTOPILOT is matching the
// machine's own best game.
enum class Medal { NONE, BRONZE, SILVER, GOLD, AUTOPILOT };

// The times to beat on one level, in ticks at 60 a second, known by its
// file's hash; the name is only for the reader of the file.
struct LevelTargets {
    std::string hash;
    std::string fileName;
    long long autopilot = 0;
    long long gold = 0;
    long long silver = 0;
    long long bronze = 0;
};

// The targets of the bundled levels, written by `tarnwick-replay --targets`
// from the autopilot's best games. As text:
//
//   tarnwick-targets 1
//   level HASH AUTOPILOT GOLD SILVER BRONZE NAME
//
// one line a level, the four targets in ticks; blank lines and lines
// starting with # are skipped.
class MedalTargets {
public:
    // The ticks a second that targets are counted in.
    static constexpr double TICKS_PER_SECOND = 60.0;

    // The medals' margins over the autopilot's time, each rounded up to a
    // whole second.
    static LevelTargets fromAutopilot(long long ticks);
    // A target in milliseconds of game time, as the campaign counts a try.
    static long msOf(long long ticks);
    // The ticks a medal asks for; 0 for NONE.
    static long long ticksFor(const LevelTargets& targets, Medal medal);
    // The best medal a time of `ms` earns.
    static Medal earned(const LevelTargets& targets, long ms);
    // The medal above, or NONE above the top one.
    static Medal next(Medal medal);
    // "gold"; "" for NONE.
    static const char* name(Medal medal);
    // "Gold"; "" for NONE.
    static const char* title(Medal medal);
    // The medal of a name; false for a word that names none.
    static bool fromName(const std::string& word, Medal& medal);

    // The targets file of a campaign list: "targets.txt" in its folder.
    static std::string besideList(const std::string& listPath);
    // Reads the targets; throws ReadError naming the file and line of the first fault.
    static MedalTargets parse(std::istream& in, const std::string& path);
    // The targets file, or none when there is no file; a damaged file is
    // said once on err and gives none.
    static MedalTargets load(const std::string& path, std::ostream& err);
    std::string text() const;

    // The targets of the level with this hash, or null.
    const LevelTargets* find(const std::string& hash) const;
    void add(const LevelTargets& targets);
    const std::vector<LevelTargets>& levels() const { return entries; }

private:
    std::vector<LevelTargets> entries;
};
