/*
 * Maps prop types to how they are drawn: of gives a model prop's file, colour and placement, and
 * colorOf answers for every type, taking the model props' colours from of so that each is set
 * once.
 */
#include "look/PropLook.h"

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
    // With NDEBUG the assert is gone and the caller receives the null look below.
    assert(false && "not a model prop");
    return {nullptr, nullptr, 0.0, 0.0, 0.0};
}

const ColorSpec* PropLook::colorOf(PropType type)
{
    // Without a default label, a compiler can warn here when PropType gains a value.
    switch (type) {
    case PropType::TORCH:
    case PropType::THRONE:
    case PropType::TROPHY:
        return of(type).color;
    case PropType::BOX:
        return Config::BOX_COLOR;
    case PropType::DOT:
        return Config::DOT_COLOR;
    case PropType::FEAR_POWERUP:
        return Config::FEAR_POWERUP_COLOR;
    case PropType::FREEZE_POWERUP:
        return Config::FREEZE_POWERUP_COLOR;
    case PropType::SPEED_POWERUP:
        return Config::SPEED_POWERUP_COLOR;
    case PropType::ISLAND:
        break;
    }
    return nullptr;
}
