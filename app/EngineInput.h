#pragma once

// The arrow keys that are held and were accepted, read by the engine once
// per tick.
class EngineInput {
public:
    EngineInput();

    void setPlayerMovingForward(bool value);
    void setPlayerMovingBackward(bool value);
    void setPlayerTurningLeft(bool value);
    void setPlayerTurningRight(bool value);

    bool playerMovingForward() const;
    bool playerMovingBackward() const;
    bool playerTurningLeft() const;
    bool playerTurningRight() const;

private:
    bool movingForward = false;
    bool movingBackward = false;
    bool turningLeft = false;
    bool turningRight = false;
};
