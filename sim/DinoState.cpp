/*
 * Keeps one dinosaur's speed, turn rate and pose, and advances them in two stages. The intent
 * setters change the stored speed and turn rate, using the figures for the dinosaur's type; evolve
 * then applies those values, altered by the powerup effect, to the orientation. Each movement
 * intent is one step of acceleration or drag, so a tick should make just one such call before
 * evolve. Clipping and crashing change only positions, leaving the speed as it was.
 */
#include "sim/DinoState.h"

#include <cmath>

#include "app/Config.h"
#include "app/MotionRates.h"
#include "sim/Orientation.h"

namespace {
// The figures for this kind of dinosaur.
const MotionRates::Kind& kindOf(const MotionRates& rates, CharacterType type)
{
    return type == PLAYER ? rates.player : rates.bot;
}
}  // namespace

DinoState::DinoState(Orientation* orientation, CharacterType type)
    : velocity(0.0),
      turnVelocity(0.0),
      motionState(NOT_MOVING),
      turningState(NOT_TURNING),
      type(type),
      orientation(orientation)
{
}

DinoState::~DinoState()
{
    delete orientation;
}

CharacterType DinoState::getType() const
{
    return type;
}
Orientation* DinoState::getOrientation() const
{
    return orientation;
}
MotionState DinoState::getMotionState() const
{
    return motionState;
}
TurningState DinoState::getTurningState() const
{
    return turningState;
}
double DinoState::getVelocity() const
{
    return velocity;
}
double DinoState::getTurnVelocity() const
{
    return turnVelocity;
}

// The pose is cloned because the destructor deletes it: sharing the pointer would delete it twice.
DinoState::DinoState(const DinoState& other)
    : velocity(other.velocity),
      turnVelocity(other.turnVelocity),
      motionState(other.motionState),
      turningState(other.turningState),
      type(other.type),
      orientation(new Orientation(*other.orientation))
{
}

// Copies values into the state's own orientation: assigning a state to
// itself changes nothing.
DinoState& DinoState::operator=(const DinoState& other)  // NOLINT(bugprone-unhandled-self-assignment)
{
    velocity = other.velocity;
    turnVelocity = other.turnVelocity;
    motionState = other.motionState;
    turningState = other.turningState;
    type = other.type;
    orientation->setX(other.orientation->getX());
    orientation->setY(other.orientation->getY());
    orientation->setAngle(other.orientation->getAngle());
    return *this;
}

void DinoState::setMovingForward()
{
    setMovingForward(MotionRates::current());
}
void DinoState::setMovingBackward()
{
    setMovingBackward(MotionRates::current());
}
void DinoState::stopMoving()
{
    stopMoving(MotionRates::current());
}
void DinoState::setTurningLeft()
{
    setTurningLeft(MotionRates::current());
}
void DinoState::setTurningRight()
{
    setTurningRight(MotionRates::current());
}

void DinoState::setMovingForward(const MotionRates& rates)
{
    motionState = MOVING_FORWARD;
    const MotionRates::Kind& kind = kindOf(rates, type);
    // Added to the signed speed, so a dinosaur moving backward first slows down: -1.0 with an
    // acceleration of 0.25 becomes -0.75.
    velocity += kind.forwardAcceleration;
    if (velocity > kind.maxForwardVelocity) {
        velocity = kind.maxForwardVelocity;
    }
}

void DinoState::setMovingBackward(const MotionRates& rates)
{
    motionState = MOVING_BACKWARD;
    const MotionRates::Kind& kind = kindOf(rates, type);
    // The backward acceleration and limit are expected to be negative, as the one is added and the
    // other is a lower bound.
    velocity += kind.backwardAcceleration;
    if (velocity < kind.maxBackwardVelocity) {
        velocity = kind.maxBackwardVelocity;
    }
}

void DinoState::stopMoving(const MotionRates& rates)
{
    motionState = NOT_MOVING;
    if (velocity > 0) {
        velocity -= rates.drag;
        // Drag stops at rest rather than reversing: 0.3 less a drag of 0.5 would be -0.2 and
        // becomes 0.
        if (velocity < 0) {
            velocity = 0;
        }
    } else {
        // A speed of 0 also comes here, and the check below sets it back to 0.
        velocity += rates.drag;
        if (velocity > 0) {
            velocity = 0;
        }
    }
}

void DinoState::setTurningLeft(const MotionRates& rates)
{
    turningState = TURNING_LEFT;
    // Negative because a left turn lowers the heading.
    turnVelocity = -kindOf(rates, type).turnVelocity;
}

void DinoState::setTurningRight(const MotionRates& rates)
{
    turningState = TURNING_RIGHT;
    turnVelocity = kindOf(rates, type).turnVelocity;
}

void DinoState::stopTurning()
{
    turningState = NOT_TURNING;
    turnVelocity = 0;
}

DinoState::Motion DinoState::motionUnder(PowerupEffect effect) const
{
    Motion m;
    m.distance = velocity;
    m.turn = turnVelocity;
    if (effect == SPEED_EFFECT && type == PLAYER) {
        // The doubled speed may pass the type's limit, and it ends with the effect because the
        // stored speed was not touched.
        m.distance = 2 * velocity;
        m.turn = 2 * turnVelocity;
    } else if (effect == FREEZE_EFFECT && type == BOT) {
        m.distance = 0;
        m.turn = 0;
    } else if (effect == FEAR_EFFECT && type == BOT) {
        // A bot's agent turns it towards the player, so the opposite turn steers it away.
        m.turn = -turnVelocity;
    }
    return m;
}

void DinoState::evolve(PowerupEffect effect)
{
    Motion m = motionUnder(effect);
    orientation->addToAngle(m.turn);
    double a = orientation->getAngle();
    orientation->addToX(std::cos(a) * m.distance);
    orientation->addToY(std::sin(a) * m.distance);
}

void DinoState::clipPosition(double minX, double minY, double maxX, double maxY)
{
    // Each axis is limited by itself, so a dinosaur held at one edge can still slide along it.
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
    // Strict, so dinosaurs exactly two radii apart do not count as touching.
    return 2 * Config::DINO_RADIUS - d > 0;
}

void DinoState::crashWithDino(DinoState* other)
{
    double dx = other->orientation->getX() - orientation->getX();
    double dy = other->orientation->getY() - orientation->getY();
    double d = std::sqrt(dx * dx + dy * dy);
    // The same test as isHittingOtherDino, so a pair out of contact is left alone.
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
