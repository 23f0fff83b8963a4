/*
 * Runs the rules of a game over the dinosaurs, props, dots and powerups that a level hands out. A
 * tick counts down the running effect, moves the dinosaurs, then checks dots, powerups and
 * contacts in that order, stopping early on a win. The constructors share init, which keeps plain
 * pointers to what the level returns. The evolve method wraps tick and ends the process when the
 * game is over.
 */
#include "sim/Engine.h"

#include <cassert>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/Config.h"
#include "app/EngineInput.h"
#include "level/Level.h"
#include "sim/ChaserAgent.h"
#include "sim/DinoStep.h"
#include "sim/GameState.h"
#include "app/MotionRates.h"
#include "sim/PropSpec.h"

Engine::Engine(char* levelPath) : level(new Level(std::string(levelPath))), out(&std::cout)
{
    init();
}

Engine::Engine() : level(new Level(Config::getFileForLevel(1))), out(&std::cout)
{
    init();
}

Engine::Engine(Level* level) : level(level), out(&std::cout)
{
    init();
}

Engine::Engine(Level* level, std::ostream& out) : level(level), out(&out)
{
    init();
}

Engine::~Engine()
{
    // Only the agents and the level are deleted here; the dinosaurs and lists were obtained from
    // the level.
    for (ChaserAgent* agent : agents) {
        delete agent;
    }
    delete level;
}

void Engine::init()
{
    player = level->getInitPCState();
    int n = level->getNumNPCs();
    npcs.assign(static_cast<std::size_t>(n), nullptr);
    agents.assign(static_cast<std::size_t>(n), nullptr);
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        npcs[i] = level->getInitNPCState(static_cast<int>(i));
        // Every agent holds the same player object, so it sees each move without being told.
        agents[i] = new ChaserAgent(npcs[i], player);
    }
    props = level->getInitPropSpecs();
    powerups = level->getPowerups();
    dots = level->getDots();
    dotsLeft = static_cast<int>(dots->size());
    blocked = false;
    invincible = false;
    effect = NO_EFFECT;
    effectTicksLeft = 0;
}

void Engine::evolve(EngineInput& input)
{
    TickResult result = tick(input);
    if (result == TickResult::WON) {
        *out << "YOU WIN!" << std::endl;
        std::exit(0);
    }
    if (result == TickResult::LOST) {
        *out << "YOU LOSE!" << std::endl;
        std::exit(0);
    }
}

// The rates are read once, here: a frame-rate change between two ticks
// governs the whole of the next one.
TickResult Engine::tick(const EngineInput& input)
{
    return tick(input, MotionRates::current());
}

TickResult Engine::tick(const EngineInput& input, const MotionRates& rates)
{
    if (blocked) {
        return TickResult::PLAYING;
    }
    // Counted down before the move, so an effect taken last tick first acts now. With 2.5 ticks
    // left it counts 1.5, 0.5, then -0.5, and governs two moves.
    if (effect != NO_EFFECT) {
        effectTicksLeft -= 1;
        if (!(effectTicksLeft > 0)) {
            effect = NO_EFFECT;
        }
    }
    DinoStep::move(input, rates, effect, *player, npcs, agents, props, level->getWidth(), level->getHeight());
    eatDots();
    // Checked before contacts: eating the last dot wins even if a bot touches the player in the
    // same tick.
    if (dotsLeft == 0) {
        return TickResult::WON;
    }
    takePowerups(rates.powerupDurationInTicks);
    return resolveContacts() ? TickResult::LOST : TickResult::PLAYING;
}

void Engine::eatDots()
{
    for (PropSpec* dot : *dots) {
        // The active flag keeps a dot from being counted twice, which the win test on dotsLeft
        // relies on.
        if (dot->isActive() && dot->contains(player->getOrientation())) {
            dot->setActive(false);
            dotsLeft -= 1;
        }
    }
}

void Engine::takePowerups(double duration)
{
    for (PropSpec* powerup : *powerups) {
        if (!powerup->isActive() || !powerup->contains(player->getOrientation())) {
            continue;
        }
        powerup->setActive(false);
        switch (powerup->getType()) {
        case FEAR_POWERUP:
            effect = FEAR_EFFECT;
            break;
        case SPEED_POWERUP:
            effect = SPEED_EFFECT;
            break;
        case FREEZE_POWERUP:
            effect = FREEZE_EFFECT;
            break;
        default:
            assert(!"only powerups belong in the powerups list");
            break;
        }
        // A new powerup replaces the running effect and restarts the count; nothing adds up. When
        // several are taken in one tick, the last in the list wins.
        effectTicksLeft = duration;
    }
}

// True when a bot has caught the player.
bool Engine::resolveContacts()
{
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        if (invincible) {
            // Moves the player as well as the bot, so later bots are tested against the player's
            // new position.
            npcs[i]->crashWithDino(player);
        } else if (npcs[i]->isHittingOtherDino(player)) {
            return true;
        }
        // Bots are separated in both orders, (0, 1) and later (1, 0); the second does nothing if
        // the two are already apart.
        for (std::size_t j = 0; j < npcs.size(); ++j) {
            if (j != i) {
                npcs[i]->crashWithDino(npcs[j]);
            }
        }
    }
    return false;
}

GameState* Engine::getInitialState()
{
    return new GameState(level);
}

GameState* Engine::getCurrentState()
{
    GameState* state = new GameState();
    state->addPlayerState(player);
    return state;
}

void Engine::toggleBlocked()
{
    blocked = !blocked;
}

void Engine::toggleInvincible()
{
    invincible = !invincible;
    *out << (invincible ? "Invincibility ON" : "Invincibility OFF") << std::endl;
}

bool Engine::isBlocked() const
{
    return blocked;
}
bool Engine::isInvincible() const
{
    return invincible;
}
PowerupEffect Engine::getEffect() const
{
    return effect;
}
double Engine::getEffectTicksLeft() const
{
    return effectTicksLeft;
}
int Engine::getDotsLeft() const
{
    return dotsLeft;
}
