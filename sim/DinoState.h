#pragma once

class Orientation;

enum CharacterType : int { PLAYER = 0, BOT = 1 };

enum MotionState : int { MOVING_FORWARD = 0, MOVING_BACKWARD = 1, NOT_MOVING = 2 };

enum TurningState : int { TURNING_LEFT = 0, TURNING_RIGHT = 1, NOT_TURNING = 2 };

// The one powerup effect in force, handed to every dinosaur each tick.
enum PowerupEffect : int { NO_EFFECT = 0, SPEED_EFFECT = 1, FEAR_EFFECT = 2, FREEZE_EFFECT = 3 };

// The live state of one dinosaur: signed speed and turn rate, this tick's
// intent, and its pose. Speeds are per tick and read from Config at each
// call, so a frame-rate change applies at once.
class DinoState {
public:
    // Takes over the orientation and deletes it with itself.
    DinoState(Orientation* orientation, CharacterType type);
    ~DinoState();
    // Each state owns its pose, so a plain copy would delete it twice.
    DinoState(const DinoState&) = delete;
    DinoState& operator=(const DinoState&) = delete;

    CharacterType getType() const;
    // The live pose, not a copy.
    Orientation* getOrientation() const;
    MotionState getMotionState() const;
    TurningState getTurningState() const;
    double getVelocity() const;
    double getTurnVelocity() const;

    // Movement intent for this tick: accelerate, or drag towards rest.
    void setMovingForward();
    void setMovingBackward();
    void stopMoving();

    // Turning intent for this tick; turning has no acceleration.
    void setTurningLeft();
    void setTurningRight();
    void stopTurning();

    // Turns, then moves along the new heading, as the effect allows.
    void evolve(PowerupEffect effect);
    void clipPosition(double minX, double minY, double maxX, double maxY);
    // True when the two are closer than two dinosaur radii.
    bool isHittingOtherDino(DinoState* other) const;
    // Pushes two touching dinosaurs straight apart, half of d times their
    // offset each; two at the same point stay put.
    void crashWithDino(DinoState* other);

private:
    double velocity = 0.0;
    double turnVelocity = 0.0;
    MotionState motionState = NOT_MOVING;
    TurningState turningState = NOT_TURNING;
    CharacterType type = PLAYER;
    Orientation* orientation = nullptr;
};
