/*
 * Captures the current tuning on construction and applies it on destruction.
 */
#include "support/ConfigRestorer.h"

ConfigRestorer::ConfigRestorer() : saved(Tuning::current()) {}

ConfigRestorer::~ConfigRestorer()
{
    saved.apply();
}
