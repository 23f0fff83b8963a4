#include "sim/DinoState.h"

#include <cmath>

#include "app/Config.h"
#include "sim/Orientation.h"

DinoState::DinoState(Orientation* orientation, CharacterType type)
    : velocity(0.0),
      turnVelocity(0.0),
      motionState(NOT_MOVING),
      turningState(NOT_TURNING),
      type(type),
      orientation(orientation)
{
}

DinoState::~DinoState() { delete orientation; }

CharacterType DinoState::getType() const { return type; }
Orientation* DinoState::getOrientation() const { return orientation; }
MotionState DinoState::getMotionState() const { return motionState; }
TurningState DinoState::getTurningState() const { return turningState; }
double DinoState::getVelocity() const { return velocity; }
double DinoState::getTurnVelocity() const { return turnVelocity; }

void DinoState::setMovingForward()
{
    motionState = MOVING_FORWARD;
    double top = type == PLAYER ? Config::PLAYER_MAX_FORWARD_VELOCITY : Config::BOT_MAX_FORWARD_VELOCITY;
    velocity += type == PLAYER ? Config::PLAYER_FORWARD_ACCELERATION : Config::BOT_FORWARD_ACCELERATION;
    if (velocity > top) {
        velocity = top;
    }
}

void DinoState::setMovingBackward()
{
    motionState = MOVING_BACKWARD;
    double top = type == PLAYER ? Config::PLAYER_MAX_BACKWARD_VELOCITY : Config::BOT_MAX_BACKWARD_VELOCITY;
    velocity += type == PLAYER ? Config::PLAYER_BACKWARD_ACCELERATION : Config::BOT_BACKWARD_ACCELERATION;
    if (velocity < top) {
        velocity = top;
    }
}

void DinoState::stopMoving()
{
    motionState = NOT_MOVING;
    // Bots share the player's drag.
    if (velocity > 0) {
        velocity -= Config::PLAYER_DRAG;
        if (velocity < 0) {
            velocity = 0;
        }
    } else {
        velocity += Config::PLAYER_DRAG;
        if (velocity > 0) {
            velocity = 0;
        }
    }
}

void DinoState::setTurningLeft()
{
    turningState = TURNING_LEFT;
    turnVelocity = -(type == PLAYER ? Config::PLAYER_TURN_VELOCITY : Config::BOT_TURN_VELOCITY);
}

void DinoState::setTurningRight()
{
    turningState = TURNING_RIGHT;
    turnVelocity = type == PLAYER ? Config::PLAYER_TURN_VELOCITY : Config::BOT_TURN_VELOCITY;
}

void DinoState::stopTurning()
{
    turningState = NOT_TURNING;
    turnVelocity = 0;
}

void DinoState::evolve(PowerupEffect effect)
{
    double v = velocity;
    double w = turnVelocity;
    if (effect == SPEED_EFFECT && type == PLAYER) {
        v = 2 * velocity;
        w = 2 * turnVelocity;
    } else if (effect == FREEZE_EFFECT && type == BOT) {
        v = 0;
        w = 0;
    } else if (effect == FEAR_EFFECT && type == BOT) {
        w = -turnVelocity;
    }
    orientation->addToAngle(w);
    double a = orientation->getAngle();
    orientation->addToX(std::cos(a) * v);
    orientation->addToY(std::sin(a) * v);
}

void DinoState::clipPosition(double minX, double minY, double maxX, double maxY)
{
    if (orientation->getX() < minX) {
        orientation->setX(minX);
    }
    if (orientation->getY() < minY) {
        orientation->setY(minY);
    }
    if (orientation->getX() > maxX) {
        orientation->setX(maxX);
    }
    if (orientation->getY() > maxY) {
        orientation->setY(maxY);
    }
}

bool DinoState::isHittingOtherDino(DinoState* other) const
{
    double dx = other->orientation->getX() - orientation->getX();
    double dy = other->orientation->getY() - orientation->getY();
    double d = std::sqrt(dx * dx + dy * dy);
    return 2 * Config::DINO_RADIUS - d > 0;
}

void DinoState::crashWithDino(DinoState* other)
{
    double dx = other->orientation->getX() - orientation->getX();
    double dy = other->orientation->getY() - orientation->getY();
    double d = std::sqrt(dx * dx + dy * dy);
    if (!(2 * Config::DINO_RADIUS - d > 0)) {
        return;
    }
    double sx = 0.5 * dx * d;
    double sy = 0.5 * dy * d;
    orientation->addToX(-sx);
    orientation->addToY(-sy);
    other->orientation->addToX(sx);
    other->orientation->addToY(sy);
}
