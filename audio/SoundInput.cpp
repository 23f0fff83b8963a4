/*
 * Gathers one tick's engine counters, two Config constants and the bots' positions into plain
 * values the director can keep and compare.
 */
#include "audio/SoundInput.h"

#include "app/Config.h"
#include "sim/Engine.h"
#include "sim/Orientation.h"

SoundInput SoundInput::read(const Engine& engine, const std::list<DinoState*>& bots, const Listener& listener)
{
    SoundInput input;
    input.dotsLeft = engine.getDotsLeft();
    input.effect = engine.getEffect();
    input.effectTicksLeft = engine.getEffectTicksLeft();
    input.invincible = engine.isInvincible();
    input.frameRate = Config::FRAME_RATE;
    input.botTopSpeed = Config::BOT_MAX_FORWARD_VELOCITY;
    // Order follows the list, because the director pairs bot i with its position one tick earlier.
    input.bots.reserve(bots.size());
    for (const DinoState* bot : bots) {
        const Orientation* pose = bot->getOrientation();
        // A bot stands on the water; the drawn frame's y is height.
        input.bots.push_back({pose->getX(), 0.0, pose->getY()});
    }
    input.listener = listener;
    return input;
}
