/*
 * Stores four independent flags that key handling sets and the engine reads; opposite directions
 * may both be true, as no setter clears another. Assigning a newly made object releases all four
 * at once.
 */
#include "app/EngineInput.h"

EngineInput::EngineInput() = default;

void EngineInput::setPlayerMovingForward(bool value)
{
    movingForward = value;
}
void EngineInput::setPlayerMovingBackward(bool value)
{
    movingBackward = value;
}
void EngineInput::setPlayerTurningLeft(bool value)
{
    turningLeft = value;
}
void EngineInput::setPlayerTurningRight(bool value)
{
    turningRight = value;
}

bool EngineInput::playerMovingForward() const
{
    return movingForward;
}
bool EngineInput::playerMovingBackward() const
{
    return movingBackward;
}
bool EngineInput::playerTurningLeft() const
{
    return turningLeft;
}
bool EngineInput::playerTurningRight() const
{
    return turningRight;
}
