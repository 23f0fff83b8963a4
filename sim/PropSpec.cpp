/*
 * Treats a prop as an axis-aligned rectangle around its centre, tells whether a pose is inside it
 * and pushes a pose out of it. Both operations get their size from halfExtents and ignore the
 * active flag, which callers check themselves.
 */
#include "sim/PropSpec.h"

#include "app/Config.h"
#include "sim/Orientation.h"

namespace {
// How far a dot reaches, in multiples of its size.
const double DOT_REACH = 6.0;
}  // namespace

PropSpec::PropSpec(int id, PropType type, double xPos, double yPos, double xDim, double yDim)
    : id(id),
      type(type),
      xPos(xPos),
      yPos(yPos),
      xDim(xDim),
      yDim(yDim),
      active(true)
{
}

int PropSpec::getID() const
{
    return id;
}
PropType PropSpec::getType() const
{
    return type;
}
double PropSpec::getXPos() const
{
    return xPos;
}
double PropSpec::getYPos() const
{
    return yPos;
}
double PropSpec::getXDim() const
{
    return xDim;
}
double PropSpec::getYDim() const
{
    return yDim;
}

void PropSpec::setActive(bool value)
{
    active = value;
}
bool PropSpec::isActive() const
{
    return active;
}

void PropSpec::halfExtents(bool forContains, double& hx, double& hy) const
{
    if (type == BOX) {
        // A box's dimensions are full sizes, so they are halved before the margin is added; the
        // other types use theirs directly as half sizes.
        hx = xDim * 0.5 + Config::BOX_OFFSET;
        hy = yDim * 0.5 + Config::BOX_OFFSET;
    } else if (type == DOT && forContains) {
        // A dot of size 0.1 contains points within 0.6 of its centre on each axis, while clip
        // works with 0.1.
        hx = xDim * DOT_REACH;
        hy = yDim * DOT_REACH;
    } else {
        hx = xDim;
        hy = yDim;
    }
}

bool PropSpec::contains(Orientation* o) const
{
    double hx = 0.0;
    double hy = 0.0;
    halfExtents(true, hx, hy);
    double px = o->getX();
    double py = o->getY();
    // Strict on all four sides, so a point that clip has put on a box's edge counts as outside.
    return xPos - hx < px && px < xPos + hx && yPos - hy < py && py < yPos + hy;
}

void PropSpec::clip(Orientation* o)
{
    double hx = 0.0;
    double hy = 0.0;
    halfExtents(false, hx, hy);
    double px = o->getX();
    double py = o->getY();
    double lowX = px - (xPos - hx);
    double highX = (xPos + hx) - px;
    double lowY = py - (yPos - hy);
    double highY = (yPos + hy) - py;
    // Moves the point along one axis only. With half sizes 2 about (0, 0), point (1.5, 0.5) has
    // distances 3.5, 0.5, 2.5 and 1.5, so x becomes 2. Call it only for a point inside: an outside
    // one would be pulled onto an edge.
    if (lowX < highX && lowX < lowY && lowX < highY) {
        o->setX(xPos - hx);
    } else if (highX < lowX && highX < lowY && highX < highY) {
        o->setX(xPos + hx);
    } else if (lowY < lowX && lowY < highX && lowY < highY) {
        o->setY(yPos - hy);
    } else {
        o->setY(yPos + hy);
    }
}
