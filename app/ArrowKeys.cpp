/*
 * Maps key codes to four movement flags in EngineInput. A press first looks at the opposite flag,
 * so these key events alone do not set both directions of a pair. With Up held, pressing Down
 * changes nothing, and releasing Up later does not start backward movement until another Down
 * press arrives.
 */
#include "app/ArrowKeys.h"

#include "app/EngineInput.h"

void ArrowKeys::press(EngineInput& input, int key)
{
    switch (key) {
    case KEY_UP:
        if (!input.playerMovingBackward()) {
            input.setPlayerMovingForward(true);
        }
        break;
    case KEY_DOWN:
        if (!input.playerMovingForward()) {
            input.setPlayerMovingBackward(true);
        }
        break;
    case KEY_LEFT:
        if (!input.playerTurningRight()) {
            input.setPlayerTurningLeft(true);
        }
        break;
    case KEY_RIGHT:
        if (!input.playerTurningLeft()) {
            input.setPlayerTurningRight(true);
        }
        break;
    default:
        break;
    }
}

void ArrowKeys::release(EngineInput& input, int key)
{
    switch (key) {
    case KEY_UP:
        input.setPlayerMovingForward(false);
        break;
    case KEY_DOWN:
        input.setPlayerMovingBackward(false);
        break;
    case KEY_LEFT:
        input.setPlayerTurningLeft(false);
        break;
    case KEY_RIGHT:
        input.setPlayerTurningRight(false);
        break;
    default:
        break;
    }
}
