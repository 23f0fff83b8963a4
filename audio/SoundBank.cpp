#include "audio/SoundBank.h"

#include <cassert>

namespace {
using Wave = SoundSpec::Wave;

SoundSpec make(double seconds, double startHz, double endHz, Wave wave, double gain)
{
    SoundSpec spec;
    spec.seconds = seconds;
    spec.startHz = startHz;
    spec.endHz = endHz;
    spec.wave = wave;
    spec.gain = gain;
    return spec;
}
}  // namespace

SoundSpec SoundBank::spec(Cue cue)
{
    SoundSpec s;
    switch (cue) {
    case Cue::DOT_HIGH:
        s = make(0.07, 988.0, 1046.0, Wave::SQUARE, 0.22);
        s.release = 0.045;
        break;
    case Cue::DOT_LOW:
        s = make(0.07, 740.0, 784.0, Wave::SQUARE, 0.22);
        s.release = 0.045;
        break;
    case Cue::SPEED_TAKEN:  // a quick rise: off you go
        s = make(0.35, 330.0, 1320.0, Wave::TRIANGLE, 0.3);
        s.release = 0.12;
        break;
    case Cue::FREEZE_TAKEN:  // a glassy shimmer of short high chimes
        s = make(0.5, 2093.0, 1568.0, Wave::SINE, 0.25);
        s.pulses = 4;
        s.attack = 0.002;
        s.release = 0.1;
        break;
    case Cue::FEAR_TAKEN:  // a low wobble
        s = make(0.5, 196.0, 147.0, Wave::SQUARE, 0.25);
        s.pulses = 5;
        s.attack = 0.01;
        s.release = 0.06;
        break;
    case Cue::EFFECT_TICK:
        s = make(0.03, 1760.0, 1760.0, Wave::SINE, 0.12);
        s.attack = 0.002;
        s.release = 0.025;
        break;
    case Cue::EFFECT_END:  // the effect running down
        s = make(0.3, 880.0, 220.0, Wave::TRIANGLE, 0.25);
        s.release = 0.15;
        break;
    case Cue::INVINCIBLE_ON:
        s = make(0.05, 1200.0, 2400.0, Wave::SINE, 0.2);
        s.attack = 0.002;
        s.release = 0.03;
        break;
    case Cue::INVINCIBLE_OFF:
        s = make(0.05, 2400.0, 1200.0, Wave::SINE, 0.2);
        s.attack = 0.002;
        s.release = 0.03;
        break;
    case Cue::RATE_UP:  // a woody tap, higher for faster
        s = make(0.025, 1500.0, 1500.0, Wave::TRIANGLE, 0.2);
        s.noise = 0.3;
        s.attack = 0.001;
        s.release = 0.02;
        break;
    case Cue::RATE_DOWN:
        s = make(0.025, 900.0, 900.0, Wave::TRIANGLE, 0.2);
        s.noise = 0.3;
        s.attack = 0.001;
        s.release = 0.02;
        break;
    case Cue::BOT_STEPS:  // two heavy footfalls with a growl under them
        s = make(0.6, 70.0, 60.0, Wave::SQUARE, 0.6);
        s.noise = 0.35;
        s.smoothing = 0.9;
        s.pulses = 2;
        s.attack = 0.01;
        s.release = 0.22;
        break;
    case Cue::BOT_SCARED:  // quick light scurrying, higher and thinner
        s = make(0.4, 520.0, 440.0, Wave::TRIANGLE, 0.3);
        s.noise = 0.3;
        s.smoothing = 0.5;
        s.pulses = 4;
        s.attack = 0.005;
        s.release = 0.07;
        break;
    case Cue::SEA:  // two slow swells of low-passed noise
        s = make(4.0, 100.0, 100.0, Wave::SINE, 0.6);
        s.noise = 1.0;
        s.smoothing = 0.97;
        s.pulses = 2;
        s.attack = 1.0;
        s.release = 1.0;
        break;
    case Cue::COUNT:
    default:
        assert(false && "not a sound");
        break;
    }
    return s;
}

bool SoundBank::loops(Cue cue)
{
    return cue == Cue::BOT_STEPS || cue == Cue::BOT_SCARED || cue == Cue::SEA;
}
