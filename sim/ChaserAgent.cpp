/*
 * Steers by the sign of a cross product between the bot's heading and its offset to the target,
 * leaving the distance unused.
 */
#include "sim/ChaserAgent.h"

#include <cmath>

#include "sim/DinoState.h"
#include "app/MotionRates.h"
#include "sim/Orientation.h"

ChaserAgent::ChaserAgent(DinoState* bot, DinoState* target) : bot(bot), target(target) {}

void ChaserAgent::control()
{
    control(MotionRates::current());
}

void ChaserAgent::control(const MotionRates& rates)
{
    Orientation* own = bot->getOrientation();
    Orientation* goal = target->getOrientation();
    double a = own->getAngle();
    double dx = goal->getX() - own->getX();
    double dy = goal->getY() - own->getY();
    // Positive when the target lies towards growing headings: a right turn.
    double side = std::cos(a) * dy - std::sin(a) * dx;
    bot->setMovingForward(rates);
    bot->stopTurning();
    // Heading 0 with the target 3 units towards -Y gives side -3, a left turn; a side of exactly 0
    // turns right.
    if (side < 0) {
        bot->setTurningLeft(rates);
    } else {
        bot->setTurningRight(rates);
    }
}
