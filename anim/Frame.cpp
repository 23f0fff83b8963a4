/*
 * Sizes a frame's row of values; the count must not be negative.
 */
#include "anim/Frame.h"

#include <cassert>

Frame::Frame(int numFields) : timeInMS(0), fields()
{
    assert(numFields >= 0);
    fields.assign(static_cast<std::size_t>(numFields), 0.0);
}
