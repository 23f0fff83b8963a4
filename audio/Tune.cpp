#include "audio/Tune.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr double ATTACK_SECONDS = 0.006;  // soft onset, no click
constexpr double RELEASE_SECONDS = 0.12;  // each note dies away into the next
constexpr double SECOND_SECONDS = 0.2;    // how fast the second overtone fades, to 1/e
constexpr double THIRD_SECONDS = 0.1;     // and the third
}  // namespace

Tune::Tune(std::vector<Note> theNotes, double thePeak) : notes(std::move(theNotes)), peak(thePeak) {}

double Tune::seconds() const
{
    double end = 0.0;
    for (const Note& note : notes) {
        end = std::max(end, note.at + note.seconds);
    }
    return end;
}

std::vector<int16_t> Tune::render(int rate) const
{
    const std::size_t count = static_cast<std::size_t>(std::lround(seconds() * rate)) + 1;
    std::vector<double> mix(count, 0.0);
    for (const Note& note : notes) {
        const std::size_t first = static_cast<std::size_t>(std::lround(note.at * rate));
        const std::size_t length = static_cast<std::size_t>(std::lround(note.seconds * rate));
        const double release = std::min(RELEASE_SECONDS, note.seconds / 2.0);
        // The fades as factors a sample, and the overtones from the
        // fundamental's sine and cosine: every sound is rendered before the
        // first is heard, so this is quick.
        double ring = 1.0;
        double second = 0.25;
        double third = 0.08;
        const double ringStep = std::exp(-1.0 / (note.ring * rate));
        const double secondStep = std::exp(-1.0 / (SECOND_SECONDS * rate));
        const double thirdStep = std::exp(-1.0 / (THIRD_SECONDS * rate));
        for (std::size_t i = 0; i < length && first + i < count; ++i) {
            const double t = static_cast<double>(i) / rate;
            const double left = note.seconds - t;
            double envelope = std::min(1.0, t / ATTACK_SECONDS) * ring;
            if (left < release) {
                // A raised cosine reaches zero without a corner.
                envelope *= 0.5 - 0.5 * std::cos(M_PI * left / release);
            }
            const double phase = 2.0 * M_PI * note.hz * t;
            const double s1 = std::sin(phase);
            const double c1 = std::cos(phase);
            const double s2 = 2.0 * s1 * c1;
            const double s3 = s1 * (3.0 - 4.0 * s1 * s1);
            mix[first + i] += note.level * envelope * (s1 + second * s2 + third * s3);
            ring *= ringStep;
            second *= secondStep;
            third *= thirdStep;
        }
    }
    double loudest = 1e-9;
    for (double v : mix) {
        loudest = std::max(loudest, std::fabs(v));
    }
    std::vector<int16_t> samples(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<int16_t>(std::lround(peak * mix[i] / loudest * 32767.0));
    }
    samples.front() = 0;
    samples.back() = 0;
    return samples;
}
