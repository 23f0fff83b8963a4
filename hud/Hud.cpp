/*
 * Joins the engine's state, the dot count taken at level start and the measured tick rate into one
 * HudFacts.
 */
#include "hud/Hud.h"

#include <cstdlib>
#include <cstring>

#include "sim/Engine.h"

const char* const Hud::ENVIRONMENT_VARIABLE = "TARNWICK_HUD";

void Hud::start(const Engine& engine)
{
    dotsTotal = engine.getDotsLeft();
    const char* value = std::getenv(ENVIRONMENT_VARIABLE);
    // Just the exact text 1 shows it; unset, empty or "true" leaves it hidden.
    isShown = value != nullptr && std::strcmp(value, "1") == 0;
}

void Hud::follow(const Engine& engine)
{
    dotsTotal = engine.getDotsLeft();
}

HudFacts Hud::facts(const Engine& engine, TickMeter::Clock::time_point now, bool soundOn) const
{
    return HudFacts::read(engine, dotsTotal, meter.perSecond(now), soundOn);
}
