/*
 * Stores a position and heading, and brings the heading within one turn only when addToAngle
 * changes it.
 */
#include "sim/Orientation.h"

#include "app/Angles.h"

namespace {
const double TWO_PI = 2 * PI;
}

Orientation::Orientation() = default;

Orientation::Orientation(double x, double y, double angle) : angle(angle), x(x), y(y) {}

Orientation::Orientation(const Orientation& other) : angle(other.angle), x(other.x), y(other.y) {}

double Orientation::getX() const
{
    return x;
}
double Orientation::getY() const
{
    return y;
}
double Orientation::getAngle() const
{
    return angle;
}

void Orientation::setX(double value)
{
    x = value;
}
void Orientation::setY(double value)
{
    y = value;
}
void Orientation::setAngle(double value)
{
    angle = value;
}

void Orientation::addToX(double delta)
{
    x += delta;
}
void Orientation::addToY(double delta)
{
    y += delta;
}

void Orientation::addToAngle(double delta)
{
    // Loops rather than a single step, so several turns' worth still ends in range: 13.0 loses two
    // turns and becomes about 0.434, while -0.5 gains one and becomes about 5.783.
    double a = angle + delta;
    // Strict comparisons: exactly 2 pi and exactly 0 are both kept as they are.
    while (a > TWO_PI) {
        a -= TWO_PI;
    }
    while (a < 0) {
        a += TWO_PI;
    }
    angle = a;
}
