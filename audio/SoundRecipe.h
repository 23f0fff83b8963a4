#pragma once

// What a sound is made of, as numbers: a tone gliding between two pitches,
// mixed with noise, shaped by an envelope that rises from zero and falls back
// to zero, optionally cut into equal pulses (steps, ticks, waves). A sound
// with a floor never falls silent: it swells irregularly above the floor and
// is made to loop without a seam.
struct SoundRecipe {
    enum class Wave : int { SINE, TRIANGLE, SQUARE };

    double seconds = 0.1;    // length
    double startHz = 440.0;  // pitch at the start
    double endHz = 440.0;    // pitch at the end; the glide is exponential
    Wave wave = Wave::SINE;
    double noise = 0.0;      // share of white noise in the mix, 0 to 1
    double smoothing = 0.0;  // one-pole low-pass on the mix, 0 (none) to below 1 (dull)
    double attack = 0.005;   // seconds of rise at the start of each pulse
    double release = 0.02;   // seconds of fall at the end of each pulse
    int pulses = 1;          // equal pulses the length is cut into
    double gain = 0.3;       // peak amplitude, 0 to 1
    double decay = 0.0;      // seconds for each pulse to fall to 1/e after its attack; 0 holds it
    double click = 0.0;      // share of a short noise burst at each pulse's start, 0 to 1
    double floor = 0.0;      // level between swells, 0 to 1; above 0 the pulses become swells
    unsigned variant = 0;    // picks another noise of the same colour, so layers do not sum alike
};
