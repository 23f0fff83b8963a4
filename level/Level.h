#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "io/ReadError.h"
#include "sim/DinoState.h"

class PropSpec;

// The loaded level: the initial dinosaur states and the three prop lists,
// which the simulation then changes in place. Owns every object in them.
class Level {
public:
    // Loads the file; on any error prints one line on stderr and ends the
    // program with status -1.
    explicit Level(std::string path);
    // The line the game prints for a level it refuses.
    static std::string errorMessage(const ReadError& error);
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    DinoState* getInitPCState() const;
    int getNumNPCs() const;
    // i must lie in [0, getNumNPCs()).
    DinoState* getInitNPCState(int i) const;
    // Islands, boxes and model props, or null when there are none.
    std::list<PropSpec*>* getInitPropSpecs();
    // Never null; may be empty.
    std::list<PropSpec*>* getDots();
    std::list<PropSpec*>* getPowerups();
    double getWidth() const;
    double getHeight() const;

    // Heading of a direction letter E, N, W or S; any other letter is a
    // programming error (the loader checks letters first).
    static double getAngleForChar(char c);
    // Whether c is one of the four direction letters.
    static bool isDirectionChar(char c);

private:
    friend class LevelParser;
    Level();
    // Takes over everything other holds and leaves it empty.
    Level(Level&& other) = default;

    std::unique_ptr<DinoState> initPCState;
    std::vector<DinoState*> initNStates;
    std::list<PropSpec*> initPropSpecs;
    std::list<PropSpec*> dots;
    std::list<PropSpec*> powerups;
    double height = 0.0;
    double width = 0.0;
};
