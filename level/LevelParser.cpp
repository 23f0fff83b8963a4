/*
 * Reads a level line by line: readAll fetches a line, readEntry splits it and picks a reader by
 * keyword, and the readers take their arguments one at a time through a shared cursor. Faults
 * travel as ReadError to keep, which rethrows them in a strict read and records them in a tolerant
 * one. The width must come before anything placed, because x is stored as width minus x. Ids and
 * recorded lines both rely on objects being added in file order and never removed while reading.
 */
#include "level/LevelParser.h"

#include <fstream>
#include <istream>
#include <limits>

#include "app/Config.h"
#include "io/TextTokens.h"
#include "level/Level.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"

LevelParser::LevelParser(Level& level, const std::string& path, LevelSource* source)
    : level(level),
      path(path),
      source(source)
{
}

std::unique_ptr<Level> LevelParser::parse(std::istream& in, const std::string& path)
{
    // Whatever was created before an error is released with the level.
    std::unique_ptr<Level> result(new Level());
    LevelParser parser(*result, path, nullptr);
    parser.readAll(in);
    return result;
}

// Differs from parse only in handing over source, whose presence makes keep record faults instead
// of throwing them.
std::unique_ptr<Level> LevelParser::parseAll(std::istream& in, const std::string& path, LevelSource& source)
{
    std::unique_ptr<Level> result(new Level());
    LevelParser parser(*result, path, &source);
    parser.readAll(in);
    return result;
}

std::unique_ptr<Level> LevelParser::parseFileAll(const std::string& path, LevelSource& source)
{
    std::ifstream in(path);
    if (!in.is_open()) {
        source.errors.emplace_back(ReadError::Kind::CANNOT_OPEN, path, 0, "could not be opened for reading");
        return nullptr;
    }
    return parseAll(in, path, source);
}

std::unique_ptr<Level> LevelParser::parseFile(const std::string& path)
{
    std::ifstream in(path);
    if (!in.is_open()) {
        throw ReadError(ReadError::Kind::CANNOT_OPEN, path, 0, "could not be opened for reading");
    }
    return parse(in, path);
}

void LevelParser::readAll(std::istream& in)
{
    // One extra byte holds the terminating null, so a line of exactly 1023 characters still fits
    // and one of 1024 does not.
    char buffer[MAX_LINE_LENGTH + 1];
    for (;;) {
        // Counted before reading, so that faults and recorded lines use numbers starting at 1.
        ++line;
        in.getline(buffer, sizeof buffer);
        try {
            if (in.bad()) {
                fail(ReadError::Kind::READ_FAILED, "the file could not be read");
            }
            // getline fails without reaching the end of the file when the buffer fills before a
            // newline turns up.
            if (in.fail() && !in.eof()) {
                // A tolerant read skips the rest of the long line.
                in.clear();
                // Needs the cleared state above, since a failed stream would skip nothing and the
                // rest of the line would be read as an entry.
                in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
                fail(ReadError::Kind::LINE_TOO_LONG,
                     "line is longer than " + std::to_string(MAX_LINE_LENGTH) + " characters");
            }
            // gcount includes the newline, except on a last line without one: "BOX" gives 3
            // characters whether gcount is 4 or 3.
            std::string text(buffer, in.gcount() > 0 && !in.eof() ? static_cast<std::size_t>(in.gcount()) - 1
                                                                  : static_cast<std::size_t>(in.gcount()));
            bool more = readEntry(text);
            if (source != nullptr && more) {
                source->lastLine = line;
                noteLines(text);
            }
            // A blank line ends the level, and whatever follows it is not read. At the end of the
            // file the last entry has already been handled.
            if (!more || in.eof()) {
                break;
            }
        } catch (const ReadError& error) {
            // In a strict read keep throws from here and leaves readAll. A tolerant read stops if
            // the faulty line was also the last.
            if (!keep(error) || in.eof() || !in.good()) {
                break;
            }
        }
    }
    try {
        // Also runs after a tolerant read has stopped early, so missing entries are still listed.
        checkComplete();
    } catch (const ReadError& error) {
        keep(error);
    }
}

bool LevelParser::keep(const ReadError& error)
{
    if (source == nullptr) {
        throw error;
    }
    source->errors.push_back(error);
    // Missing entries are found after the loop, when line may already count the closing blank
    // line: with three entries and a blank fourth line, lastLine stays 3.
    if (error.getKind() != ReadError::Kind::MISSING_ENTRY) {
        source->lastLine = line;
    }
    // Objects of a line cut short by the dot limit still need their line.
    noteLines("");
    // After a read failure nothing more can be fetched, and past the dot limit each further dot
    // would only repeat the fault.
    return error.getKind() != ReadError::Kind::READ_FAILED && error.getKind() != ReadError::Kind::TOO_MANY_DOTS;
}

void LevelParser::noteLines(const std::string& text)
{
    std::size_t made = level.initPropSpecs.size() + level.dots.size() + level.powerups.size();
    source->lineOfId.resize(made, line);
    source->botLines.resize(level.initNStates.size(), line);
    // keep passes an empty text, so a faulty entry does not claim the player, width or height
    // line.
    const std::vector<std::string> entry = TextTokens::split(text, TextTokens::WHITE_SPACE);
    const std::string keyword = entry.empty() ? std::string() : entry[0];
    if (keyword == "PLAYER_STARTING_ORIENTATION") {
        source->playerLine = line;
    } else if (keyword == "LEVEL_WIDTH") {
        source->widthLine = line;
    } else if (keyword == "LEVEL_HEIGHT") {
        source->heightLine = line;
    }
}

bool LevelParser::readEntry(const std::string& text)
{
    // Restarts the cursor that nextArgument advances. Words left over after an entry's last
    // argument are ignored.
    words = TextTokens::split(text, TextTokens::WHITE_SPACE);
    nextWord = 0;
    if (words.empty()) {
        return false;
    }
    const std::string keyword = words[nextWord++];
    if (keyword == "LEVEL_HEIGHT") {
        // A bad number throws before the flag is set, so a tolerant read also reports the entry as
        // missing unless a good one follows.
        level.height = nextNumber(keyword, "h");
        haveHeight = true;
    } else if (keyword == "LEVEL_WIDTH") {
        // A repeated width affects only later entries; objects already placed keep the x computed
        // from the old one.
        level.width = nextNumber(keyword, "w");
        haveWidth = true;
    } else if (keyword == "PLAYER_STARTING_ORIENTATION") {
        readPlacedDino(keyword, true);
    } else if (keyword == "NPC_STARTING_ORIENTATION") {
        readPlacedDino(keyword, false);
    } else if (keyword == "ISLAND") {
        readProp(keyword, ISLAND);
    } else if (keyword == "BOX") {
        readProp(keyword, BOX);
    } else if (keyword == "TORCH") {
        readProp(keyword, TORCH);
    } else if (keyword == "THRONE") {
        readProp(keyword, THRONE);
    } else if (keyword == "TROPHY") {
        readProp(keyword, TROPHY);
    } else if (keyword == "DOT") {
        readPoint(keyword, DOT, Config::DOT_DIM);
    } else if (keyword == "FEAR_POWERUP") {
        readPoint(keyword, FEAR_POWERUP, Config::POWERUP_DIM);
    } else if (keyword == "FREEZE_POWERUP") {
        readPoint(keyword, FREEZE_POWERUP, Config::POWERUP_DIM);
    } else if (keyword == "SPEED_POWERUP") {
        readPoint(keyword, SPEED_POWERUP, Config::POWERUP_DIM);
    } else if (keyword == "DOT_LINE") {
        readDotLine(keyword);
    } else {
        fail(ReadError::Kind::UNKNOWN_ENTITY, "unknown entity " + keyword);
    }
    return true;
}

void LevelParser::checkComplete()
{
    // The order decides what a strict read reports: a level lacking both width and height is
    // refused for its width.
    const char* required[] = {"LEVEL_WIDTH", "LEVEL_HEIGHT", "PLAYER_STARTING_ORIENTATION"};
    bool present[] = {haveWidth, haveHeight, level.initPCState != nullptr};
    for (int i = 0; i < 3; ++i) {
        if (present[i]) {
            continue;
        }
        try {
            fail(ReadError::Kind::MISSING_ENTRY, std::string("the level ends without ") + required[i]);
        } catch (const ReadError& error) {
            // The game stops at the first; a tolerant read names them all.
            keep(error);
        }
    }
}

void LevelParser::readPlacedDino(const std::string& keyword, bool isPlayer)
{
    requireWidth(keyword);
    double x = nextNumber(keyword, "x");
    double y = nextNumber(keyword, "y");
    double angle = Level::getAngleForChar(nextDirection(keyword));
    // Only x is mirrored: with width 40, an x of 10 becomes 30. All arguments are read first, so a
    // faulty line creates no dinosaur.
    DinoState* state = new DinoState(new Orientation(level.width - x, y, angle), isPlayer ? PLAYER : BOT);
    if (isPlayer) {
        // A later player entry replaces the earlier one, whereas bots add up.
        level.initPCState.reset(state);
    } else {
        level.initNStates.push_back(state);
    }
}

void LevelParser::readProp(const std::string& keyword, PropType type)
{
    requireWidth(keyword);
    double x = nextNumber(keyword, "x");
    double y = nextNumber(keyword, "y");
    double xDim = nextNumber(keyword, "xDim");
    double yDim = nextNumber(keyword, "yDim");
    level.initPropSpecs.push_back(new PropSpec(nextId(), type, level.width - x, y, xDim, yDim));
}

void LevelParser::readPoint(const std::string& keyword, PropType type, double dim)
{
    requireWidth(keyword);
    double x = nextNumber(keyword, "x");
    double y = nextNumber(keyword, "y");
    if (type == DOT) {
        addDot(x, y);
    } else {
        level.powerups.push_back(new PropSpec(nextId(), type, level.width - x, y, dim, dim));
    }
}

void LevelParser::readDotLine(const std::string& keyword)
{
    requireWidth(keyword);
    double x1 = nextNumber(keyword, "x1");
    double y1 = nextNumber(keyword, "y1");
    double x2 = nextNumber(keyword, "x2");
    double y2 = nextNumber(keyword, "y2");
    // A reversed range adds no dots and is not a fault.
    if (x2 < x1 || y2 < y1) {
        return;
    }
    // Every pass of the outer loop adds a dot, so the dot limit also ends
    // ranges too far out for a step of 1 to make progress.
    // The range steps by whole units from its own, maybe fractional, corner.
    for (double i = x1; i <= x2; i += 1) {      // NOLINT(clang-analyzer-security.FloatLoopCounter)
        for (double j = y1; j <= y2; j += 1) {  // NOLINT(clang-analyzer-security.FloatLoopCounter)
            addDot(i, j);
        }
    }
}

void LevelParser::addDot(double x, double y)
{
    // Checked before creating, so 100000 dots pass and the next one is refused. Dots already added
    // by the same line stay in the level.
    if (level.dots.size() >= MAX_DOTS) {
        fail(ReadError::Kind::TOO_MANY_DOTS, "the level holds more than " + std::to_string(MAX_DOTS) + " dots");
    }
    level.dots.push_back(new PropSpec(nextId(), DOT, level.width - x, y, Config::DOT_DIM, Config::DOT_DIM));
}

std::string LevelParser::nextArgument(const std::string& keyword, const char* name)
{
    if (nextWord >= words.size()) {
        fail(ReadError::Kind::MISSING_ARGUMENT, keyword + " is missing its argument " + name);
    }
    return words[nextWord++];
}

double LevelParser::nextNumber(const std::string& keyword, const char* name)
{
    std::string token = nextArgument(keyword, name);
    double value = 0.0;
    if (TextTokens::parseFinite(token, value) != TextTokens::Number::FINITE) {
        fail(ReadError::Kind::BAD_NUMBER, keyword + " argument " + name + " is not a finite number: " + token);
    }
    return value;
}

char LevelParser::nextDirection(const std::string& keyword)
{
    // split yields no empty words, so the first letter exists.
    std::string token = nextArgument(keyword, "d");
    // A word such as North counts by its first letter.
    char c = token[0];
    // Lower case is refused too. Checking here keeps getAngleForChar from meeting a letter it
    // asserts against.
    if (!Level::isDirectionChar(c)) {
        fail(ReadError::Kind::BAD_DIRECTION, keyword + " direction must be E, N, W or S, not " + token.substr(0, 1));
    }
    return c;
}

void LevelParser::requireWidth(const std::string& keyword)
{
    if (!haveWidth) {
        fail(ReadError::Kind::NO_WIDTH_YET, keyword + " comes before LEVEL_WIDTH");
    }
}

int LevelParser::nextId() const
{
    // The count of objects so far is the next free id, shared by all three lists: 2 props and 3
    // dots give 5. It must be taken before the new object is added; dinosaurs use none.
    return static_cast<int>(level.initPropSpecs.size() + level.dots.size() + level.powerups.size());
}

void LevelParser::fail(ReadError::Kind kind, const std::string& reason) const
{
    throw ReadError(kind, path, line, reason);
}
