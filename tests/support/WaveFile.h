#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace WaveFile {
constexpr int RATE = 44100;  // samples a second the tests ask the wave writer for
}

// A 16-bit stereo WAV as OpenAL Soft's wave writer leaves it; its sizes
// may be unset when the writer was cut short, so the data runs to the end.
struct Wav {
    std::vector<int16_t> left;
    std::vector<int16_t> right;
    double seconds() const { return static_cast<double>(left.size()) / WaveFile::RATE; }
    // The samples from `from` up to `to`, as far as there are any.
    Wav slice(std::size_t from, std::size_t to) const;
};

Wav readWav(const std::filesystem::path& path);

// An OpenAL Soft configuration that writes the game's sound to `wav`:
// 16-bit stereo at WaveFile::RATE, no HRTF, no dither.
std::string waveWriterConfig(const std::filesystem::path& wav);
