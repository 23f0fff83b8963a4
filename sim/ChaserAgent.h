#pragma once

class DinoState;
struct MotionRates;

// Steers one bot: always full ahead, always turning towards the player at
// the full turn rate (so it weaves about the line to the player).
class ChaserAgent {
public:
    // Neither state is owned.
    ChaserAgent(DinoState* bot, DinoState* target);

    // Sets the bot's movement and turning intent for this tick, at Config's
    // rates or at the given ones.
    void control();
    void control(const MotionRates& rates);

private:
    DinoState* bot = nullptr;
    DinoState* target = nullptr;
};
