#pragma once

#include "io/ReadError.h"

// A refused run file is refused like any other file.
using RunError = ReadError;
