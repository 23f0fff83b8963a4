/*
 * Picks a prop's model file, colour and three figures by its type; torches, thrones and trophies
 * are the types it accepts.
 */
#include "app/PropLook.h"

#include <cassert>

#include "app/Config.h"

PropLook PropLook::of(PropType type)
{
    if (type == PropType::TORCH) {
        return {Config::TORCH_OBJ_FILE, Config::TORCH_COLOR, 0.0, 1.5, 1.0};
    }
    if (type == PropType::THRONE) {
        return {Config::THRONE_OBJ_FILE, Config::THRONE_COLOR, 0.5, 1.5, 1.0};
    }
    if (type == PropType::TROPHY) {
        // A trophy stands taller than its contact area.
        return {Config::TROPHY_OBJ_FILE, Config::TROPHY_COLOR, 1.0, 1.0, 2.8};
    }
    // With asserts compiled out, another type gets null pointers and zeros.
    assert(false && "not a model prop");
    return {nullptr, nullptr, 0.0, 0.0, 0.0};
}
