#pragma once

// Half a turn in radians, for the game, its tools and benchmarks alike.
constexpr double PI = 3.141592653589793;
