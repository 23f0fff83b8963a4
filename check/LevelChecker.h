#pragma once

#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "check/Problem.h"
#include "check/Reachability.h"
#include "level/LevelSource.h"

class Level;
class PropSpec;

// Reads a level as the game does, but on to its end, and checks that it can
// be played as meant: the game's own refusals, then what would make the level
// unwinnable, lost at once or slow, each with the line it comes from.
class LevelChecker {
public:
    // Beyond these a level still plays but draws slowly.
    static constexpr double LARGE_WORLD_SIDE = 500.0;
    static constexpr std::size_t MANY_DOTS = 10000;
    // The game gives a light to this many powerups; the rest stay dark.
    static constexpr std::size_t LIT_POWERUPS = 7;
    // From 2^43 on, neighbouring doubles lie more than 1/1000 of a unit
    // apart: mirroring x (width - x) no longer gives back what the file says.
    static constexpr double LARGEST_EXACT_SIDE = 8796093022208.0;

    explicit LevelChecker(const std::string& path);
    // Checks a level read from a stream; path only names it in the findings.
    LevelChecker(std::istream& in, const std::string& path);
    ~LevelChecker();
    LevelChecker(const LevelChecker&) = delete;
    LevelChecker& operator=(const LevelChecker&) = delete;

    // Every finding, in line order.
    const std::vector<Problem>& getProblems() const;
    bool hasErrors() const;
    // What was read; null when the file could not be opened.
    Level* getLevel() const;
    // Null when the level lacks a size or a player.
    const Reachability* getReachability() const;
    // Whether a dot or powerup can never be taken from the player's start.
    bool isUnreachable(const PropSpec& prop) const;
    // The line a prop, dot or powerup of the level comes from; 0 when unknown.
    int lineOf(const PropSpec& prop) const;

private:
    // Reports what the read found and, when the level is whole, checks it.
    void checkRead();
    void checkLevel();
    void checkSize();
    // Warns, per side, where the world reaches past the sea.
    void checkSea();
    // False, with an error, when the world has no area or is too large for
    // its positions to hold: a flood over it says nothing.
    bool checkWorld();
    void checkProps();
    void checkPlayer();
    void checkBots();
    void checkCollectibles();
    void checkCollectible(const PropSpec& item, const char* name);
    void checkCrowdedDots();
    // The prop that contains (x, y), or null.
    const PropSpec* propAt(double x, double y) const;
    // " at (x, y)" with x as the file writes it.
    std::string where(double x, double y) const;
    std::string describeProp(const PropSpec& prop) const;
    void add(Problem::Severity severity, int line, const std::string& reason);

    std::string path;
    LevelSource source;
    std::unique_ptr<Level> level;
    std::unique_ptr<Reachability> reach;
    // Whether the flood's verdicts mean anything for this world.
    bool floodable = false;
    std::set<int> unreachableIds;
    std::vector<Problem> problems;
};
