/*
 * Copies a prop's centre and sizes, then multiplies the sizes of a torch, throne or trophy by the
 * footprint factor of its look.
 */
#include "look/PropFootprint.h"

#include "look/PropLook.h"
#include "sim/PropSpec.h"

PropFootprint PropFootprint::of(const PropSpec& spec)
{
    PropFootprint footprint;
    footprint.xPos = spec.getXPos();
    footprint.yPos = spec.getYPos();
    footprint.xDim = spec.getXDim();
    footprint.yDim = spec.getYDim();
    switch (spec.getType()) {
    case TORCH:
    case THRONE:
    case TROPHY: {
        const double factor = PropLook::of(spec.getType()).footprint;
        footprint.xDim *= factor;
        footprint.yDim *= factor;
        break;
    }
    // Islands and boxes keep their own sizes; PropLook::of would assert on them.
    default:
        break;
    }
    return footprint;
}
