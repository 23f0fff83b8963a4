#pragma once

// Half a turn in radians, for the game, its tools and benchmarks alike.
constexpr double PI = 3.141592653589793;
// A third of a full turn, a bot's turn in a second.
constexpr double TWO_PI_THIRDS = 2.0943951023931953;
