/*
 * Turns held keys into the player's intent and runs one tick of movement. Intents come before
 * evolve for each dinosaur, since evolve uses the speed and turn rate they set. Props act last and
 * can move a dinosaur after its clip to the world.
 */
#include "sim/DinoStep.h"

#include <cassert>

#include "app/EngineInput.h"
#include "sim/ChaserAgent.h"
#include "app/MotionRates.h"
#include "sim/PropSpec.h"

void DinoStep::applyKeys(const EngineInput& keys, const MotionRates& rates, DinoState& player)
{
    if (keys.playerMovingForward()) {
        player.setMovingForward(rates);
    } else if (keys.playerMovingBackward()) {
        player.setMovingBackward(rates);
    } else {
        player.stopMoving(rates);
    }
    if (keys.playerTurningLeft()) {
        player.setTurningLeft(rates);
    } else if (keys.playerTurningRight()) {
        player.setTurningRight(rates);
    } else {
        player.stopTurning();
    }
}

void DinoStep::move(const EngineInput& keys, const MotionRates& rates, PowerupEffect effect, DinoState& player,
                    const std::vector<DinoState*>& bots, const std::vector<ChaserAgent*>& agents,
                    const std::list<PropSpec*>* props, double width, double height)
{
    assert(bots.size() == agents.size());
    applyKeys(keys, rates, player);
    player.evolve(effect);
    player.clipPosition(0, 0, width, height);
    // Agents read the player's position live: already clipped to the world, but not yet pushed by
    // props.
    for (std::size_t i = 0; i < bots.size(); ++i) {
        agents[i]->control(rates);
        bots[i]->evolve(effect);
        bots[i]->clipPosition(0, 0, width, height);
    }
    if (props == nullptr) {
        return;
    }
    // A dinosaur pushed by one prop is tested against the next at its new position, so the list's
    // order can matter.
    for (PropSpec* prop : *props) {
        if (prop->contains(player.getOrientation())) {
            prop->clip(player.getOrientation());
        }
        for (DinoState* bot : bots) {
            if (prop->contains(bot->getOrientation())) {
                prop->clip(bot->getOrientation());
            }
        }
    }
}
