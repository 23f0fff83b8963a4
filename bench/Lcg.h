#pragma once

// A small deterministic generator, so every run of a benchmark sees the
// same level.
class Lcg {
public:
    explicit Lcg(unsigned long long seed) : state(seed) {}

    // A number in [0, limit).
    double next(double limit)
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0 * limit;
    }

private:
    unsigned long long state = 0;
};
