#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/WaveFile.h"

// EBU R128 figures of a sound, as ffmpeg's ebur128 filter gives them: the
// one measure of loudness every sound test uses.
struct Loudness {
    double integrated = -70.0;   // LUFS; -70 for silence
    double truePeak = -200.0;    // dBTP
    double samplePeak = -200.0;  // dBFS
    bool measured = false;       // ffmpeg ran and gave a summary

    // Measures a WAV file.
    static Loudness ofFile(const std::string& wavPath);
    // Measures 16-bit samples, mono (right empty) or stereo, by writing
    // them to `scratchPath` first.
    static Loudness ofSamples(const std::vector<int16_t>& left, const std::vector<int16_t>& right, int rate,
                              const std::string& scratchPath);
    // Measures a stretch of what the wave writer heard, the same way.
    static Loudness ofWav(const Wav& wav, const std::string& scratchPath)
    {
        return ofSamples(wav.left, wav.right, WaveFile::RATE, scratchPath);
    }
};

// Writes 16-bit PCM samples as a WAV file; mono when right is empty.
void writeWav(const std::string& path, const std::vector<int16_t>& left, const std::vector<int16_t>& right, int rate);
