/*
 * Calls the timer from armOnce alone, which the pending flag limits to one outstanding tick until
 * fired clears it.
 */
#include "app/TickChain.h"

#include <utility>

#include "app/Config.h"

TickChain::TickChain(ArmTimer armTimer) : arm(std::move(armTimer)) {}

void TickChain::start()
{
    armOnce();
}

void TickChain::fired()
{
    isPending = false;
}

void TickChain::frameShown()
{
    if (!isPaused) {
        armOnce();
    }
}

void TickChain::togglePause()
{
    if (isPaused) {
        armOnce();
    }
    isPaused = !isPaused;
}

void TickChain::armOnce()
{
    if (isPending) {
        return;
    }
    // Set before arm runs, so a timer that called fired at once would still leave the flag clear.
    isPending = true;
    arm(Config::framePeriodMS());
}
