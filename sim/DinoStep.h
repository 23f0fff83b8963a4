#pragma once

#include <list>
#include <vector>

#include "sim/DinoState.h"

class ChaserAgent;
class EngineInput;
class PropSpec;
struct MotionRates;

// The movement part of a tick, shared by the engine and by anything that
// looks ahead with copies of the dinosaurs: the player under the held keys,
// then each bot steered towards the player as already moved, then the props
// pushing every dinosaur out of themselves.
class DinoStep {
public:
    // Forward wins over backward, left over right; no key stops the player.
    static void applyKeys(const EngineInput& keys, const MotionRates& rates, DinoState& player);

    // agents[i] steers bots[i]; none is owned. Dinosaurs are kept inside the
    // width by height world before the props push; props may be null.
    static void move(const EngineInput& keys, const MotionRates& rates, PowerupEffect effect, DinoState& player,
                     const std::vector<DinoState*>& bots, const std::vector<ChaserAgent*>& agents,
                     const std::list<PropSpec*>* props, double width, double height);
};
