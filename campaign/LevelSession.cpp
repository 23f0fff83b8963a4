/*
 * Joins the simulation, its picture, its sound and its recording for one level. The owner passes
 * in the clock: takeDueTicks says how many ticks are owed, tick moves the world one step, and
 * drawFrame shows it. Both setPaused and setHeld go through keepTime, so the schedule runs just
 * when neither stop is on. Keys reach the engine through the held input that tick hands over, and
 * are put on the tape on the way.
 */
#include "campaign/LevelSession.h"

#include <array>
#include <ostream>
#include <vector>

#include "app/Config.h"
#include "app/KeyActions.h"
#include "app/KeyMap.h"
#include "audio/Listener.h"
#include "audio/al/GameSound.h"
#include "campaign/Progress.h"
#include "replay/GhostRun.h"
#include "replay/RunTape.h"
#include "scene/CameraNode.h"
#include "scene/GameWindow.h"
#include "scene/GhostNode.h"
#include "scene/Scene.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/GameState.h"

LevelSession::LevelSession(const std::string& levelPath, std::ostream& output) : out(output)
{
    engine = std::make_unique<Engine>(LevelParser::parseFile(levelPath).release());
    // The window is started from the engine, so the level has to be parsed first; the session
    // takes over the scene returned.
    scene.reset(GameWindow::start(*engine));
    tape = std::make_unique<RunTape>(levelPath, Progress::hashOfFile(levelPath));
    dotsAtStart = engine->getDotsLeft();
}

void LevelSession::setGhost(std::unique_ptr<GhostRun> run)
{
    ghost = std::move(run);
    // The node is given the ghost's own player by pointer, so the run has to stay alive as long as
    // the node does.
    ghostNode = new GhostNode(&ghost->player());
    scene->getCamera()->addChild(ghostNode);
}

void LevelSession::toggleGhost()
{
    if (ghostNode != nullptr) {
        ghostNode->setShown(!ghostNode->isShown());
    }
}

// At each dot, the ticks since the start against the ghost's for its same count.
void LevelSession::noteDots()
{
    // With 100 dots at the start and 97 left, 3 are eaten, and the current tick is set against the
    // ghost's tick for 3.
    const int eaten = dotsAtStart - engine->getDotsLeft();
    if (eaten == dotsEaten) {
        return;
    }
    dotsEaten = eaten;
    const long long ghostTick = ghost->tickOfDots(eaten);
    // A negative tick means there is none to compare with, so the last gap stays.
    if (ghostTick >= 0) {
        gap = GhostRun::gapText(tape->getTick(), ghostTick);
    }
}

// Defaulted here, where the types only declared in the header are complete, as unique_ptr needs to
// delete them.
LevelSession::~LevelSession() = default;

void LevelSession::hear(GameSound* heard)
{
    sound = heard;
    if (sound != nullptr) {
        sound->follow(*engine);
    }
}

void LevelSession::setPaused(bool pause, TickSchedule::Clock::time_point now)
{
    if (pause == isPaused) {
        return;
    }
    isPaused = pause;
    // The engine offers only a toggle, so it is flipped only when it differs from the wanted
    // state.
    if (engine->isBlocked() != pause) {
        engine->toggleBlocked();
    }
    keepTime(now);
    if (sound != nullptr) {
        sound->setPaused(pause);
    }
}

void LevelSession::setHeld(bool held, TickSchedule::Clock::time_point now)
{
    // A session begins held, so the first call that changes anything is the one that lets it go
    // and starts the schedule.
    if (held == isHeld) {
        return;
    }
    isHeld = held;
    if (held) {
        releaseKeys();
    }
    keepTime(now);
}

// A run of the world starts afresh from now, without a burst of the ticks
// the stop missed.
void LevelSession::keepTime(TickSchedule::Clock::time_point now)
{
    if (running()) {
        schedule.start(now, Config::FRAME_RATE);
    } else {
        schedule.stop();
    }
}

int LevelSession::takeDueTicks(TickSchedule::Clock::time_point now)
{
    if (!running()) {
        return 0;
    }
    if (schedule.rate() != Config::FRAME_RATE) {
        schedule.start(now, Config::FRAME_RATE);
    }
    return schedule.takeDue(now);
}

TickResult LevelSession::tick()
{
    // The tape is ticked ahead of the engine and the ghost after it, so noteDots compares once all
    // three have had this tick.
    tape->tick();
    const TickResult result = engine->tick(input);
    if (ghost != nullptr) {
        ghost->step();
        noteDots();
    }
    GameState* state = engine->getCurrentState();
    scene->update(state);
    // The state is handed over to this method, which deletes it once the scene has taken it in.
    delete state;
    scene->step();
    if (sound != nullptr) {
        std::array<double, 3> eye;
        std::array<double, 3> centre;
        // The ears are where the camera is, read after the scene has moved on.
        scene->getCamera()->viewPoints(eye, centre);
        sound->tick(Listener(eye, centre));
    }
    return result;
}

void LevelSession::drawFrame()
{
    scene->advancePoses();
    if (ghostNode != nullptr) {
        ghostNode->advance();
    }
    GameWindow::draw(*scene);
}

bool LevelSession::onKey(const KeyBinding& key, bool pressed)
{
    if (pressed) {
        switch (key.action) {
        case KeyAction::ZOOM_IN:
            scene->zoomIn();
            return true;
        case KeyAction::ZOOM_OUT:
            scene->zoomOut();
            return true;
        case KeyAction::LIFT_CAMERA:
            scene->liftCam();
            return true;
        case KeyAction::DROP_CAMERA:
            scene->dropCam();
            return true;
        case KeyAction::TOGGLE_GHOST:
            toggleGhost();
            return true;
        case KeyAction::PAUSE:
        case KeyAction::QUIT:
        case KeyAction::TOGGLE_HUD:
        case KeyAction::TOGGLE_SOUND:
        case KeyAction::FULL_SCREEN:
            // These are left to the caller and do not reach the tape.
            return false;
        default:
            break;
        }
    }
    // The tape gets the key before the engine acts on it; camera and ghost presses have returned
    // above and are not recorded.
    tape->key(key, pressed);
    return KeyActions::perform(key, pressed, *engine, input, out);
}
