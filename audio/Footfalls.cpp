#include "audio/Footfalls.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double LATEST_SECONDS = 0.025;   // how late a footfall may land in its slot
constexpr double TAIL_SECONDS = 0.22;      // a footfall's length, inside its slot
constexpr double NEAR_TAIL_SECONDS = 0.1;  // a running footfall's length
constexpr double NEAR_BREATH = 0.35;       // the panting against the run's slaps
constexpr double NEAR_DRIVE = 3.5;         // how hard the near loop is driven into its limit
constexpr double NEAR_TOP_HZ = 7000.0;     // where the near loop's top is rolled off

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

// The mix scaled so its loudest sample is `peak` of full scale.
std::vector<int16_t> scaled(const std::vector<double>& mix, double peak)
{
    double loudest = 1e-9;
    for (double v : mix) {
        loudest = std::max(loudest, std::fabs(v));
    }
    std::vector<int16_t> samples(mix.size(), 0);
    for (std::size_t i = 0; i < mix.size(); ++i) {
        samples[i] = static_cast<int16_t>(std::lround(peak * mix[i] / loudest * 32767.0));
    }
    return samples;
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
    return scaled(mix, PEAK);
}

std::vector<int16_t> Footfalls::renderNear(int rate)
{
    const std::size_t count = static_cast<std::size_t>(std::lround(NEAR_STEPS * NEAR_STEP_SECONDS * rate));
    std::vector<double> mix(count, 0.0);
    Random random;
    // The panting: each breath swells and falls back to nothing within its
    // share of the loop, so the loop joins on silence. The out breath is
    // lower and rough (a fast flutter, as a snarl is), the in breath a
    // thinner hiss; both bright enough to cut through the sea.
    const std::size_t breath = count / NEAR_BREATHS;
    for (int b = 0; b < NEAR_BREATHS; ++b) {
        const bool out = b % 2 == 0;
        BandPass colour(out ? random.between(2000.0, 2400.0) : random.between(3200.0, 3800.0), out ? 0.9 : 1.3, rate);
        const double level = out ? 1.0 : 0.6;
        const double flutterHz = random.between(28.0, 36.0);
        const std::size_t start = static_cast<std::size_t>(b) * breath;
        for (std::size_t i = 0; i < breath; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double swell = std::sqrt(std::sin(M_PI * static_cast<double>(i) / static_cast<double>(breath)));
            const double flutter = out ? 0.6 + 0.4 * std::sin(2.0 * M_PI * flutterHz * t) : 1.0;
            mix[start + i] += NEAR_BREATH * level * swell * flutter * colour.run(2.0 * random.next() - 1.0);
        }
    }
    // The run: short bright slaps, each a little off the beat and unlike
    // the one before, ending before the loop does.
    const std::size_t length = static_cast<std::size_t>(NEAR_TAIL_SECONDS * rate);
    const double attack = 0.003 * rate;
    for (int k = 0; k < NEAR_STEPS; ++k) {
        const double weight = random.between(0.6, 1.0) * (k % 2 == 0 ? 1.0 : 0.75);
        BandPass slap(random.between(1800.0, 3400.0), 1.5, rate);
        BandPass body(random.between(160.0, 240.0), 1.2, rate);
        const double decay = random.between(0.012, 0.025);
        const std::size_t start =
            static_cast<std::size_t>(std::lround((k * NEAR_STEP_SECONDS + random.between(0.0, 0.015)) * rate));
        for (std::size_t i = 0; i < length && start + i < count; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double white = 2.0 * random.next() - 1.0;
            const double rise = std::min(1.0, static_cast<double>(i) / attack);
            const double end = 1.0 - static_cast<double>(i) / static_cast<double>(length);
            const double sound = slap.run(white) * std::exp(-t / decay) + 0.5 * body.run(white) * std::exp(-t / 0.02);
            mix[start + i] += weight * rise * end * end * sound;
        }
    }
    // Driven into a soft limit, as a throat is: rougher, and with fewer
    // lone peaks, so it carries at a modest peak.
    // A gentle low-pass after takes off the fizz the limit adds up high.
    const std::vector<int16_t> plain = scaled(mix, 1.0);
    const double keep = std::exp(-2.0 * M_PI * NEAR_TOP_HZ / rate);
    double dull = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        dull = keep * dull + (1.0 - keep) * std::tanh(NEAR_DRIVE * plain[i] / 32767.0);
        mix[i] = dull;
    }
    std::vector<int16_t> samples = scaled(mix, NEAR_PEAK);
    samples.back() = 0;
    return samples;
}
