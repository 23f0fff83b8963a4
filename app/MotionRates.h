#pragma once

// The per-tick figures one tick moves by, read once at its start: the step
// takes them as a value and reads no global, so a frame-rate change governs
// the next tick and a look-ahead or a test can run at any rate.
struct MotionRates {
    // What one kind of dinosaur gains and tops out at, per tick.
    struct Kind {
        double forwardAcceleration = 0.0;   // units/tick per tick
        double maxForwardVelocity = 0.0;    // units/tick
        double backwardAcceleration = 0.0;  // units/tick per tick, negative
        double maxBackwardVelocity = 0.0;   // units/tick, negative
        double turnVelocity = 0.0;          // radians/tick
    };

    Kind player;
    Kind bot;
    double drag = 0.0;                    // units/tick removed per tick without a movement key, both kinds
    double powerupDurationInTicks = 0.0;  // ticks a powerup effect lasts

    // The figures Config holds now.
    static MotionRates current();
    // The figures a frame-rate change to `rate` (ticks a second) sets.
    static MotionRates forFrameRate(double rate);
};
