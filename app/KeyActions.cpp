/*
 * Carries out the keys that affect the simulation and writes their messages to the given stream.
 * `perform` sorts a key by its binding: held keys change the input state, the others act once on
 * the engine, the frame rate or the output.
 */
#include "app/KeyActions.h"

#include <ostream>

#include "app/ArrowKeys.h"
#include "app/Config.h"
#include "app/KeyMap.h"
#include "sim/Engine.h"

double KeyActions::speedUp(std::ostream& out)
{
    // The rate printed and returned is the one Config hands back after the change, so message and
    // setting agree.
    double rate = Config::changeFrameRate(-5.0);
    out << "Game speed up (" << rate << " FPS)" << std::endl;
    return rate;
}

double KeyActions::slowDown(std::ostream& out)
{
    double rate = Config::changeFrameRate(5.0);
    out << "Game speed down (" << rate << " FPS)" << std::endl;
    return rate;
}

void KeyActions::sayGoodbye(std::ostream& out)
{
    out << "Thanks for playing." << std::endl;
}

bool KeyActions::perform(const KeyBinding& key, bool pressed, Engine& engine, EngineInput& input, std::ostream& out)
{
    // Held keys are settled here for press and release alike, which is why the movement actions
    // have no case in the switch below.
    if (key.held) {
        if (pressed) {
            ArrowKeys::press(input, key.code);
        } else {
            ArrowKeys::release(input, key.code);
        }
        return true;
    }
    if (!pressed) {
        return false;
    }
    switch (key.action) {
    case KeyAction::INVINCIBLE:
        engine.toggleInvincible();
        return true;
    case KeyAction::PAUSE:
        engine.toggleBlocked();
        return true;
    case KeyAction::FASTER:
        speedUp(out);
        return true;
    case KeyAction::SLOWER:
        slowDown(out);
        return true;
    case KeyAction::QUIT:
        sayGoodbye(out);
        return true;
    default:
        return false;
    }
}
