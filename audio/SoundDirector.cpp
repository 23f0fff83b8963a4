#include "audio/SoundDirector.h"

#include <cmath>

namespace {
Cue takenCue(PowerupEffect effect)
{
    switch (effect) {
    case SPEED_EFFECT:
        return Cue::SPEED_TAKEN;
    case FREEZE_EFFECT:
        return Cue::FREEZE_TAKEN;
    case FEAR_EFFECT:
    default:
        return Cue::FEAR_TAKEN;
    }
}
}  // namespace

int SoundDirector::quarterLeft(const SoundInput& input)
{
    if (input.effect == NO_EFFECT || input.frameRate <= 0.0) {
        return 0;
    }
    return static_cast<int>(std::ceil(input.effectTicksLeft * LAST_SECOND_TICKS / input.frameRate));
}

void SoundDirector::addEffectCues(const SoundInput& now, SoundOutput& out) const
{
    // Taking a powerup sets a new effect, or restarts the one in force.
    const bool taken = now.effect != NO_EFFECT && (now.effect != effect || now.effectTicksLeft > effectTicksLeft);
    if (taken) {
        out.cues.push_back(takenCue(now.effect));
        return;
    }
    if (now.effect == NO_EFFECT && effect != NO_EFFECT) {
        out.cues.push_back(Cue::EFFECT_END);
        return;
    }
    const int q = quarterLeft(now);
    if (q != quarter && q >= 1 && q <= LAST_SECOND_TICKS) {
        out.cues.push_back(Cue::EFFECT_TICK);
    }
}

SoundOutput SoundDirector::tick(const SoundInput& now)
{
    SoundOutput out;
    if (started) {
        if (now.dotsLeft < dotsLeft) {
            blipsOwed += dotsLeft - now.dotsLeft;
        }
        if (blipsOwed > 0) {
            out.cues.push_back(highNext ? Cue::DOT_HIGH : Cue::DOT_LOW);
            highNext = !highNext;
            --blipsOwed;
        }
        addEffectCues(now, out);
        if (now.invincible != invincible) {
            out.cues.push_back(now.invincible ? Cue::INVINCIBLE_ON : Cue::INVINCIBLE_OFF);
        }
        // Fewer ticks a second is the game sped up.
        if (now.frameRate < frameRate) {
            out.cues.push_back(Cue::RATE_UP);
        } else if (now.frameRate > frameRate) {
            out.cues.push_back(Cue::RATE_DOWN);
        }
    }
    out.voices.reserve(now.bots.size());
    for (const std::array<double, 3>& bot : now.bots) {
        BotVoice voice;
        voice.audible = now.effect != FREEZE_EFFECT;
        voice.loop = now.effect == FEAR_EFFECT ? Cue::BOT_SCARED : Cue::BOT_STEPS;
        voice.position = now.listener.relative(bot);
        out.voices.push_back(voice);
    }
    started = true;
    dotsLeft = now.dotsLeft;
    effect = now.effect;
    effectTicksLeft = now.effectTicksLeft;
    invincible = now.invincible;
    frameRate = now.frameRate;
    quarter = quarterLeft(now);
    return out;
}
