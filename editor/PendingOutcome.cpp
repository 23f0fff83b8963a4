/*
 * Passes one message between threads under a mutex: set replaces any message not yet taken, and
 * take hands each over once.
 */
#include "editor/PendingOutcome.h"

void PendingOutcome::set(const std::string& text)
{
    std::lock_guard<std::mutex> guard(lock);
    outcome = text;
    ready = true;
}

bool PendingOutcome::take(std::string& text)
{
    std::lock_guard<std::mutex> guard(lock);
    if (!ready) {
        return false;
    }
    text = outcome;
    ready = false;
    return true;
}

void PendingOutcome::clear()
{
    std::lock_guard<std::mutex> guard(lock);
    ready = false;
}
