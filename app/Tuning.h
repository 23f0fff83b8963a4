#pragma once

#include <array>

// The per-tick tuning that the frame-rate keys change, as one value: the
// rate and every motion figure rescaled with it. The figures at start-up are
// not what a change back to the same rate gives, so a second game beside a
// live one keeps a whole copy of its own.
struct Tuning {
    static constexpr std::size_t COUNT = 12;
    std::array<double, COUNT> values{};

    // What Config holds now.
    static Tuning current();
    // What Config held when the program started, as a replay starts.
    static const Tuning& startUp();
    // Puts these values into Config.
    void apply() const;

    bool operator==(const Tuning& other) const { return values == other.values; }
    bool operator!=(const Tuning& other) const { return values != other.values; }
};
