#pragma once

#include "app/Config.h"
#include "app/Tuning.h"

// Saves the run-time tuning values and puts them back when it goes away, so
// a test that changes the frame rate leaves the start-up values for the next.
class ConfigRestorer {
public:
    ConfigRestorer();
    ~ConfigRestorer();

private:
    Tuning saved;
};
