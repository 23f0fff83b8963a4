#pragma once

#include <list>

class DinoState;
class Level;
class PropSpec;

// What the simulation hands to the drawing side: pointers to the live states
// and prop lists, not a copy. It owns only its own list of bot states.
class GameState {
public:
    // An empty snapshot: every pointer null, both sizes 0.
    GameState();
    // The full snapshot of a level. The props list is null when the level has
    // no props; the bot list is never null.
    explicit GameState(Level* level);
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    void addPlayerState(DinoState* state);

    DinoState* getPlayerState() const;
    std::list<PropSpec*>* getPropsAdded() const;
    std::list<DinoState*>* getNPCStates() const;
    std::list<PropSpec*>* getDots() const;
    std::list<PropSpec*>* getPowerups() const;
    double getWorldWidth() const;
    double getWorldHeight() const;

private:
    DinoState* playerState = nullptr;
    std::list<PropSpec*>* propsAdded = nullptr;
    std::list<DinoState*>* npcStates = nullptr;
    std::list<PropSpec*>* dots = nullptr;
    std::list<PropSpec*>* powerups = nullptr;
    double worldHeight = 0.0;
    double worldWidth = 0.0;
};
