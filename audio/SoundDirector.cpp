#include "audio/SoundDirector.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double GOLDEN = 0.6180339887498949;  // spreads any count of bots evenly without repeats
constexpr double DETUNE = 0.05;                // widest pitch difference either way
constexpr double STANDING_PACE = 0.5;          // share of full pace at which the steps are whole
constexpr double SLOWEST_STEPS = 0.6;          // playback rate of the steps at a crawl
constexpr double RUN_TAKES_OVER = 0.75;        // share of the walk the warning's own run replaces at its whole
constexpr double NEAR_LEAN = 0.3;              // how far from the player towards the bot the warning is heard

double distance(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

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

double SoundDirector::botPhase(std::size_t bot)
{
    const double x = static_cast<double>(bot) * GOLDEN;
    return x - std::floor(x);
}

double SoundDirector::botDetune(std::size_t bot)
{
    // Offset from the phase so a bot's start and pitch do not go together.
    return 1.0 + DETUNE * (2.0 * botPhase(bot + 7) - 1.0);
}

double SoundDirector::busGain(double heard)
{
    return heard > BOT_BUS ? BOT_BUS / heard : 1.0;
}

double SoundDirector::nearness(double units)
{
    const double x = std::clamp((NEAR_WARNING - units) / (NEAR_WARNING - NEAR_WHOLE), 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

SoundOutput SoundDirector::tick(const SoundInput& now)
{
    SoundOutput out;
    if (started) {
        if (now.dotsLeft < dotsLeft) {
            blipsOwed += dotsLeft - now.dotsLeft;
        }
        // Blips in a quick run, as with the speed powerup, add by power:
        // each is softer, so the run is no louder than a walk's.
        if (now.frameRate > 0.0) {
            blipRate *= std::exp(-1.0 / (now.frameRate * BLIP_MEMORY));
        }
        if (blipsOwed > 0) {
            blipRate += 1.0 / BLIP_MEMORY;
            out.blipGain = blipRate > BLIPS_WHOLE ? std::sqrt(BLIPS_WHOLE / blipRate) : 1.0;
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
    double power = 0.0;
    for (std::size_t i = 0; i < now.bots.size(); ++i) {
        BotVoice voice;
        voice.audible = now.effect != FREEZE_EFFECT;
        voice.loop = now.effect == FEAR_EFFECT ? Cue::BOT_SCARED : Cue::BOT_STEPS;
        voice.position = now.listener.relative(now.bots[i]);
        // A bot heard on the first tick has not been seen to move yet.
        const double moved = i < lastBots.size() ? distance(now.bots[i], lastBots[i]) : 0.0;
        const double pace = now.botTopSpeed > 0.0 ? std::min(1.0, moved / now.botTopSpeed) : 0.0;
        const double near = BOT_FULL_VOLUME / std::max(BOT_FULL_VOLUME, distance(voice.position, {0.0, 0.0, 0.0}));
        const double walking = voice.audible ? std::min(1.0, pace / STANDING_PACE) : 0.0;
        // The warning follows the distance to the player, not to the ear,
        // and a frightened bot gives none: it is running away. Its quick
        // run takes over from the walk, so the two never pile up their peaks.
        const double warning =
            voice.loop == Cue::BOT_STEPS ? nearness(distance(now.bots[i], now.listener.facing())) : 0.0;
        voice.gain = near * walking * (1.0 - RUN_TAKES_OVER * warning);
        voice.nearGain = walking * warning;
        // Heard where the player stands, leaning to the bot's side: it is the
        // player who is about to be caught, and a warning panned hard to one
        // side would take more headroom for the same loudness.
        const std::array<double, 3>& player = now.listener.facing();
        std::array<double, 3> lean{};
        for (std::size_t axis = 0; axis < lean.size(); ++axis) {
            lean[axis] = player[axis] + NEAR_LEAN * (now.bots[i][axis] - player[axis]);
        }
        voice.nearPosition = now.listener.relative(lean);
        voice.pitch = botDetune(i) * (SLOWEST_STEPS + (1.0 - SLOWEST_STEPS) * pace);
        power += voice.gain * voice.gain + voice.nearGain * voice.nearGain;
        out.voices.push_back(voice);
    }
    for (BotVoice& voice : out.voices) {
        voice.gain *= busGain(std::sqrt(power));
        voice.nearGain *= busGain(std::sqrt(power));
    }
    lastBots = now.bots;
    started = true;
    dotsLeft = now.dotsLeft;
    effect = now.effect;
    effectTicksLeft = now.effectTicksLeft;
    invincible = now.invincible;
    frameRate = now.frameRate;
    quarter = quarterLeft(now);
    return out;
}
