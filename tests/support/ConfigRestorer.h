#pragma once

#include <vector>

#include "app/Config.h"

// Saves the run-time tuning values and puts them back when it goes away, so
// a test that changes the frame rate leaves the start-up values for the next.
class ConfigRestorer {
public:
    ConfigRestorer();
    ~ConfigRestorer();

private:
    std::vector<double> saved;
};
