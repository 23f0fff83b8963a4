/*
 * Turns the engine's state into plain figures, then those figures into lines of text. read()
 * leaves ghost empty for a caller to fill, and lines() works from the stored fields alone, without
 * the engine. The effect's times stay 0 while no effect runs.
 */
#include "hud/HudFacts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/Config.h"
#include "sim/Engine.h"

namespace {
const char* effectName(PowerupEffect effect)
{
    switch (effect) {
    case SPEED_EFFECT:
        return "Speed";
    case FREEZE_EFFECT:
        return "Freeze";
    case FEAR_EFFECT:
        return "Fear";
    default:
        return "";
    }
}

// Takes doubles, so an int argument is converted to what %.0f needs. A pattern with one conversion
// ignores b, and text past 63 characters is cut off.
std::string format(const char* pattern, double a, double b)
{
    char buffer[64] = {0};
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}
}  // namespace

HudFacts HudFacts::read(const Engine& engine, int dotsTotal, int ticksPerSecond, bool soundOn)
{
    HudFacts facts;
    facts.dotsLeft = engine.getDotsLeft();
    facts.dotsTotal = dotsTotal;
    facts.effect = engine.getEffect();
    if (facts.effect != NO_EFFECT) {
        // A negative count reads as 0; at a rate of 30, 45 ticks left give 1.5 seconds.
        double ticksLeft = std::max(0.0, engine.getEffectTicksLeft());
        facts.effectSecondsLeft = ticksLeft / Config::FRAME_RATE;
        // A rate change mid-effect rescales the full duration but not the ticks left.
        facts.effectShare = std::min(1.0, ticksLeft / Config::POWERUP_DURATION_IN_TICKS);
    }
    facts.invincible = engine.isInvincible();
    facts.soundOn = soundOn;
    facts.frameRate = Config::FRAME_RATE;
    facts.ticksPerSecond = ticksPerSecond;
    return facts;
}

std::vector<HudFacts::Line> HudFacts::lines() const
{
    std::vector<Line> out;
    out.push_back({"Dots " + std::to_string(dotsLeft) + " / " + std::to_string(dotsTotal), false});
    if (effect != NO_EFFECT) {
        // Rounded up, so the last second reads 1.0 down to 0.1, never 0.0.
        double tenths = std::ceil(effectSecondsLeft * 10.0 - 1e-9) / 10.0;
        // With 1.21 seconds left this shows 1.3, while 1.2 stays 1.2 because the 1e-9 absorbs
        // rounding error.
        out.push_back({std::string(effectName(effect)) + format(" %.1f s", tenths, 0.0), true});
    }
    if (invincible) {
        out.push_back({"Invincible", false});
    }
    if (!soundOn) {
        out.push_back({"Sound off", false});
    }
    out.push_back({format("%.0f FPS set, %.0f ticks/s", frameRate, ticksPerSecond), false});
    if (!ghost.empty()) {
        out.push_back({ghost, false});
    }
    return out;
}
