/*
 * Holds a loaded level and hands out its states and prop lists. The path constructor moves the
 * contents out of the level that LevelParser returns, and a refused file ends the program there.
 * The lists hold raw pointers that the destructor deletes, so an object may appear in them only
 * once.
 */
#include "level/Level.h"

#include <cassert>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "level/LevelParser.h"
#include "sim/DinoState.h"
#include "sim/PropSpec.h"

namespace {

// The game cannot run without its level: report and end the program.
std::unique_ptr<Level> loadOrExit(const std::string& path)
{
    try {
        return LevelParser::parseFile(path);
    } catch (const ReadError& e) {
        std::cerr << Level::errorMessage(e) << std::endl;
        std::exit(-1);
    }
}

}  // namespace

Level::Level() = default;

// NOLINTNEXTLINE(performance-unnecessary-value-param): the published constructor takes the path by value
Level::Level(std::string path) : Level(std::move(*loadOrExit(path))) {}

std::string Level::errorMessage(const ReadError& error)
{
    const std::string& path = error.getPath();
    const std::string line = std::to_string(error.getLine());
    // A file that could not be opened has no line to name, so its message leaves the line out.
    switch (error.getKind()) {
    case ReadError::Kind::CANNOT_OPEN:
        return "File " + path + " " + error.getReason() + ".";
    case ReadError::Kind::UNKNOWN_ENTITY:
        return "Encountered " + error.getReason() + " while parsing level file " + path + " at line " + line;
    default:
        return "Error in level file " + path + " at line " + line + ": " + error.getReason();
    }
}

Level::~Level()
{
    initPCState.reset();
    // The parser's level also comes through here after the constructor has moved from it. Its
    // lists must be empty by then, or objects the new level holds would be deleted.
    for (DinoState* state : initNStates) {
        delete state;
    }
    for (PropSpec* prop : initPropSpecs) {
        delete prop;
    }
    // Dots and powerups are ours too; nothing outlives the level that uses them.
    for (PropSpec* dot : dots) {
        delete dot;
    }
    for (PropSpec* powerup : powerups) {
        delete powerup;
    }
}

DinoState* Level::getInitPCState() const
{
    return initPCState.get();
}

int Level::getNumNPCs() const
{
    return static_cast<int>(initNStates.size());
}

DinoState* Level::getInitNPCState(int i) const
{
    assert(i >= 0);
    assert(static_cast<std::size_t>(i) < initNStates.size());
    return initNStates[static_cast<std::size_t>(i)];
}

std::list<PropSpec*>* Level::getInitPropSpecs()
{
    return initPropSpecs.empty() ? nullptr : &initPropSpecs;
}

std::list<PropSpec*>* Level::getDots()
{
    return &dots;
}

std::list<PropSpec*>* Level::getPowerups()
{
    return &powerups;
}

double Level::getWidth() const
{
    return width;
}

double Level::getHeight() const
{
    return height;
}

double Level::getAngleForChar(char c)
{
    switch (c) {
    case 'E':
        return 0.0;
    case 'N':
        // Angles are in radians and grow by a quarter turn from E through N and W to S.
        return 1.5707963267948966;
    case 'W':
        return 3.141592653589793;
    case 'S':
        return 4.71238898038469;
    default:
        // A negated string literal is false, so the assertion fires and shows the text. With
        // assertions disabled, the heading falls back to 0.
        assert(!"direction letter must be E, N, W or S");
        return 0.0;
    }
}

bool Level::isDirectionChar(char c)
{
    return c == 'E' || c == 'N' || c == 'W' || c == 'S';
}
