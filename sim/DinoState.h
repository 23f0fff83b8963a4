#pragma once

class Orientation;
struct MotionRates;

enum CharacterType : int { PLAYER = 0, BOT = 1 };

enum MotionState : int { MOVING_FORWARD = 0, MOVING_BACKWARD = 1, NOT_MOVING = 2 };

enum TurningState : int { TURNING_LEFT = 0, TURNING_RIGHT = 1, NOT_TURNING = 2 };

// The one powerup effect in force, handed to every dinosaur each tick.
enum PowerupEffect : int { NO_EFFECT = 0, SPEED_EFFECT = 1, FEAR_EFFECT = 2, FREEZE_EFFECT = 3 };

// The live state of one dinosaur: signed speed and turn rate, this tick's
// intent, and its pose. The intent operations without rates read Config at
// each call, so a frame-rate change applies at once; those given rates read
// nothing else.
class DinoState {
public:
    // The distance along the heading and the turn of one tick.
    struct Motion {
        double distance = 0.0;
        double turn = 0.0;
    };

    // Takes over the orientation and deletes it with itself.
    DinoState(Orientation* orientation, CharacterType type);
    ~DinoState();
    // A copy has a pose of its own, equal to the original's.
    DinoState(const DinoState& other);
    DinoState& operator=(const DinoState& other);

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
    void setMovingForward(const MotionRates& rates);
    void setMovingBackward(const MotionRates& rates);
    void stopMoving(const MotionRates& rates);

    // Turning intent for this tick; turning has no acceleration.
    void setTurningLeft();
    void setTurningRight();
    void stopTurning();
    void setTurningLeft(const MotionRates& rates);
    void setTurningRight(const MotionRates& rates);

    // How far the stored speed and turn rate take it this tick under the
    // effect; the stored values do not change.
    Motion motionUnder(PowerupEffect effect) const;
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
