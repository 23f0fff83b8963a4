#include "audio/Footfalls.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double LATEST_SECONDS = 0.025;  // how late a footfall may land in its slot
constexpr double TAIL_SECONDS = 0.22;     // a footfall's length, inside its slot

// One footfall's numbers, drawn afresh for each.
struct Fall {
    double offset = 0.0;    // seconds late in its slot
    double weight = 1.0;    // overall level, 0 to 1
    double bodyHz = 160.0;  // centre of the low body
    double slapHz = 900.0;  // centre of the bright slap
    double slap = 0.6;      // the slap's level against the body's
    double decay = 0.05;    // seconds for the slap to fall to 1/e
};

class Random {
public:
    double next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    }
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    uint64_t state = 0x2545f4914f6cdd1dull;
};

// An RBJ band-pass of constant peak gain.
class BandPass {
public:
    BandPass(double hz, double q, int rate)
    {
        const double w = 2.0 * M_PI * hz / rate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0 = alpha / a0;
        a1 = -2.0 * std::cos(w) / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double run(double x)
    {
        const double y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    double b0 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double x1 = 0.0;
    double x2 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
};

// Each footfall differs from the one before by a clear step in at least
// its weight and its colour; left and right feet lean apart a little.
std::vector<Fall> falls()
{
    Random random;
    std::vector<Fall> out;
    for (int k = 0; k < Footfalls::STEPS; ++k) {
        Fall fall;
        const bool left = k % 2 == 0;
        fall.offset = random.between(0.0, LATEST_SECONDS);
        fall.weight = random.between(0.6, 1.0) * (left ? 1.0 : 0.85);
        fall.bodyHz = random.between(120.0, 200.0);
        fall.slapHz = random.between(650.0, 1500.0) * (left ? 1.0 : 1.15);
        fall.slap = random.between(0.5, 0.9);
        fall.decay = random.between(0.03, 0.06);
        if (!out.empty() && std::fabs(fall.weight - out.back().weight) < 0.08) {
            fall.weight = out.back().weight > 0.8 ? fall.weight - 0.15 : fall.weight + 0.15;
        }
        out.push_back(fall);
    }
    return out;
}
}  // namespace

std::size_t Footfalls::stepStart(int k, int rate)
{
    static const std::vector<Fall> all = falls();
    const Fall& fall = all[static_cast<std::size_t>(k % STEPS)];
    return static_cast<std::size_t>(std::lround((k * STEP_SECONDS + fall.offset) * rate));
}

std::vector<int16_t> Footfalls::render(int rate)
{
    const std::vector<Fall> all = falls();
    const std::size_t count = static_cast<std::size_t>(std::lround(STEPS * STEP_SECONDS * rate));
    std::vector<double> mix(count, 0.0);
    Random noise;
    const std::size_t length = static_cast<std::size_t>(TAIL_SECONDS * rate);
    const double attack = 0.003 * rate;  // soft enough not to click, quick enough to land
    for (int k = 0; k < STEPS; ++k) {
        const Fall& fall = all[static_cast<std::size_t>(k)];
        BandPass body(fall.bodyHz, 1.2, rate);
        BandPass slap(fall.slapHz, 1.4, rate);
        const std::size_t start = stepStart(k, rate);
        for (std::size_t i = 0; i < length && start + i < count; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double white = 2.0 * noise.next() - 1.0;
            const double rise = std::min(1.0, static_cast<double>(i) / attack);
            // Fades to nothing by the end of its length, whatever the decay.
            const double end = 1.0 - static_cast<double>(i) / static_cast<double>(length);
            const double low = body.run(white) * std::exp(-t / 0.035);
            const double high = slap.run(white) * fall.slap * std::exp(-t / fall.decay);
            mix[start + i] += fall.weight * rise * end * end * (low + high);
        }
    }
    const double loudest = std::max(1e-9, std::fabs(*std::max_element(mix.begin(), mix.end(), [](double a, double b) {
                                        return std::fabs(a) < std::fabs(b);
                                    })));
    std::vector<int16_t> samples(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<int16_t>(std::lround(PEAK * mix[i] / loudest * 32767.0));
    }
    return samples;
}
