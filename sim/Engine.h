#pragma once

#include <iosfwd>
#include <list>
#include <vector>

#include "sim/DinoState.h"

class ChaserAgent;
class EngineInput;
class GameState;
class Level;
class PropSpec;
struct MotionRates;

// How a tick ended.
enum class TickResult { PLAYING, WON, LOST };

// The game's rules: advances the world one tick per call of evolve and ends
// the game when every dot is eaten or a bot catches the player.
class Engine {
public:
    // Loads the level; an unreadable or malformed file ends the program.
    explicit Engine(char* levelPath);
    // The first level's file.
    Engine();
    // Plays an already loaded level and takes it over.
    explicit Engine(Level* level);
    // The same, its messages going to `out` rather than the standard output.
    Engine(Level* level, std::ostream& out);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One tick; on a win or a loss prints "YOU WIN!" or "YOU LOSE!" and
    // ends the process with status 0.
    void evolve(EngineInput& input);
    // The same tick, reporting the end of the game instead of exiting. After
    // WON or LOST the rest of that tick has not run.
    TickResult tick(const EngineInput& input);
    // The same tick at the given rates instead of Config's.
    TickResult tick(const EngineInput& input, const MotionRates& rates);

    // New snapshots; the caller deletes them. The initial one is full, the
    // current one carries only the player.
    GameState* getInitialState();
    GameState* getCurrentState();

    // Pausing: while blocked, ticks change nothing.
    void toggleBlocked();
    // Prints "Invincibility ON" or "Invincibility OFF".
    void toggleInvincible();

    bool isBlocked() const;
    bool isInvincible() const;
    PowerupEffect getEffect() const;
    double getEffectTicksLeft() const;
    int getDotsLeft() const;

private:
    void init();
    void eatDots();
    void takePowerups(double duration);
    bool resolveContacts();

    Level* level = nullptr;
    std::ostream* out = nullptr;
    DinoState* player = nullptr;
    std::vector<DinoState*> npcs;
    std::vector<ChaserAgent*> agents;
    std::list<PropSpec*>* props = nullptr;
    std::list<PropSpec*>* dots = nullptr;
    std::list<PropSpec*>* powerups = nullptr;
    int dotsLeft = 0;
    PowerupEffect effect = NO_EFFECT;
    double effectTicksLeft = 0.0;
    bool blocked = false;
    bool invincible = false;
};
