/*
 * Gathers what a level or the engine hands over so that it can be read through the getters. Only
 * the list of bot states is built here; the other pointers are passed on as received, so later
 * changes to those objects show through the snapshot.
 */
#include "sim/GameState.h"

#include "level/Level.h"

GameState::GameState() = default;

GameState::GameState(Level* level)
    : playerState(level->getInitPCState()),
      propsAdded(level->getInitPropSpecs()),
      npcStates(new std::list<DinoState*>()),
      dots(level->getDots()),
      powerups(level->getPowerups()),
      worldHeight(level->getHeight()),
      worldWidth(level->getWidth())
{
    for (int i = 0; i < level->getNumNPCs(); ++i) {
        npcStates->push_back(level->getInitNPCState(i));
    }
}

GameState::~GameState()
{
    // Deletes the list but not the bots in it, so a pointer from getNPCStates must not outlive the
    // snapshot. For an empty snapshot this deletes null, which does nothing.
    delete npcStates;
}

void GameState::addPlayerState(DinoState* state)
{
    playerState = state;
}

DinoState* GameState::getPlayerState() const
{
    return playerState;
}
std::list<PropSpec*>* GameState::getPropsAdded() const
{
    return propsAdded;
}
std::list<DinoState*>* GameState::getNPCStates() const
{
    return npcStates;
}
std::list<PropSpec*>* GameState::getDots() const
{
    return dots;
}
std::list<PropSpec*>* GameState::getPowerups() const
{
    return powerups;
}
double GameState::getWorldWidth() const
{
    return worldWidth;
}
double GameState::getWorldHeight() const
{
    return worldHeight;
}
