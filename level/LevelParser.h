#pragma once

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "io/ReadError.h"
#include "level/LevelSource.h"
#include "sim/PropSpec.h"

class Level;

// The level reader's core: reads a whole level from a stream or a file and
// returns it, or throws ReadError naming the file, the line and the fault.
// It never ends the program.
class LevelParser {
public:
    // Longest line accepted, in characters (without the newline).
    static constexpr std::size_t MAX_LINE_LENGTH = 1023;
    // Most dots a level may hold; guards against a runaway DOT_LINE.
    static constexpr std::size_t MAX_DOTS = 100000;

    // path only names the level in error messages.
    static std::unique_ptr<Level> parse(std::istream& in, const std::string& path);
    static std::unique_ptr<Level> parseFile(const std::string& path);

    // The tolerant read for tools: a bad line is recorded in source and
    // skipped, and reading goes on, so one pass finds every fault that a
    // skipped line leaves readable. Returns what could be read (null only when
    // the file could not be opened); never throws ReadError.
    static std::unique_ptr<Level> parseAll(std::istream& in, const std::string& path, LevelSource& source);
    static std::unique_ptr<Level> parseFileAll(const std::string& path, LevelSource& source);

private:
    LevelParser(Level& level, const std::string& path, LevelSource* source);

    void readAll(std::istream& in);
    // False when the line ends the level (it is blank).
    bool readEntry(const std::string& text);
    void checkComplete();
    // Records the line of every object the entry just read created.
    void noteLines(const std::string& keyword);
    // In a tolerant read, keeps the error and says whether reading goes on;
    // otherwise throws it.
    bool keep(const ReadError& error);

    void readPlacedDino(const std::string& keyword, bool isPlayer);
    void readProp(const std::string& keyword, PropType type);
    void readPoint(const std::string& keyword, PropType type, double dim);
    void readDotLine(const std::string& keyword);
    void addDot(double x, double y);

    double nextNumber(const std::string& keyword, const char* name);
    char nextDirection(const std::string& keyword);
    std::string nextArgument(const std::string& keyword, const char* name);
    void requireWidth(const std::string& keyword);
    int nextId() const;

    [[noreturn]] void fail(ReadError::Kind kind, const std::string& reason) const;

    Level& level;
    std::string path;
    int line = 0;
    bool haveWidth = false;
    bool haveHeight = false;
    // The words of the entry being read, and the next one to take.
    std::vector<std::string> words;
    std::size_t nextWord = 0;
    // Null for the game's read, which stops at the first fault.
    LevelSource* source = nullptr;
};
