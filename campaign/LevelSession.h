#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/EngineInput.h"
#include "campaign/TickSchedule.h"
#include "sim/Engine.h"

class GameSound;
class GhostNode;
class GhostRun;
class RunTape;
class Scene;
struct KeyBinding;

// One level in play in a mode that drives the game from outside: its
// engine, scene and held keys, the schedule its ticks keep, and the one
// pause. Ticks follow the clock (TickSchedule); the bobs and spins move
// with the ticks and the dinosaurs' poses with the frames.
class LevelSession {
public:
    // Loads the level and builds its scene, held until it goes; the window's
    // context must be current. A level that cannot be read throws the
    // reader's ReadError. The keys' lines go to `out`.
    LevelSession(const std::string& levelPath, std::ostream& out);
    ~LevelSession();

    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // The sound follows this level from now on; may be null.
    void hear(GameSound* sound);

    // The one pause (Space): the engine blocked, the schedule stopped and
    // the sound held, or all three let go.
    void setPaused(bool paused, TickSchedule::Clock::time_point now);
    bool paused() const { return isPaused; }
    // The world stands behind a screen, or goes on; the sound plays on, for
    // the screen's own sounds. A new level is held until it goes.
    void setHeld(bool held, TickSchedule::Clock::time_point now);
    // Neither paused nor held: ticks fall due.
    bool running() const { return !isPaused && !isHeld; }

    // Ticks due at now, at most TickSchedule::MAX_TICKS_PER_FRAME; a change
    // of the frame rate starts a new schedule first.
    int takeDueTicks(TickSchedule::Clock::time_point now);
    // When the next tick falls due, while running.
    TickSchedule::Clock::time_point nextDue() const { return schedule.nextDue(); }
    // One tick of the world, the scene and the sound.
    TickResult tick();

    // Draws the frame as the game does, the poses moved on first.
    void drawFrame();

    // A game key, pressed or released, for the level: steering, camera,
    // invincibility, frame rate; true when taken. Pause, sound, display and
    // leaving are the mode's.
    bool onKey(const KeyBinding& key, bool pressed);
    // Keys held when the world stopped are let go.
    void releaseKeys() { input = EngineInput(); }

    // Plays a kept run beside this one from its start, drawn as a ghost.
    void setGhost(std::unique_ptr<GhostRun> run);
    // G: the ghost shown or hidden; nothing without one.
    void toggleGhost();
    bool hasGhost() const { return ghost != nullptr; }
    // How far ahead or behind the ghost the player was at the last dot; "" before one.
    const std::string& ghostGap() const { return gap; }
    // This try's keys so far, as a run file keeps them.
    const RunTape& getTape() const { return *tape; }
    GhostNode* getGhostNode() const { return ghostNode; }
    const GhostRun* getGhost() const { return ghost.get(); }

    Engine& getEngine() { return *engine; }
    Scene& getScene() { return *scene; }
    const EngineInput& getInput() const { return input; }

private:
    void keepTime(TickSchedule::Clock::time_point now);

    void noteDots();

    std::unique_ptr<Engine> engine;
    // Before the scene, which holds the ghost's node, and outlives it.
    std::unique_ptr<GhostRun> ghost;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<RunTape> tape;
    GhostNode* ghostNode = nullptr;  // the scene's
    int dotsAtStart = 0;
    int dotsEaten = 0;
    std::string gap;
    EngineInput input;
    TickSchedule schedule;
    std::ostream& out;
    GameSound* sound = nullptr;
    bool isPaused = false;
    bool isHeld = true;
};
