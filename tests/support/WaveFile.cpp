/*
 * Reads a stereo WAV into separate left and right samples, cuts stretches out of it, and builds
 * the OpenAL Soft settings that produce such a file. The settings and the reader belong together:
 * both use the same rate, and the reader steps through frames of two 16-bit samples. Bad input is
 * reported as a test failure and still returns a Wav, which may be empty.
 */
#include "support/WaveFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {
uint32_t le32(const std::string& b, size_t at)
{
    // Going through unsigned char keeps a byte of 0x80 or more from spreading its sign over the
    // higher bytes. The caller must make sure that four bytes exist at this position.
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

}  // namespace

Wav readWav(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav wav;
    EXPECT_GE(bytes.size(), 12u);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        ADD_FAILURE() << path << " is not a WAV file";
        return wav;
    }
    size_t at = 12;
    // Walks the chunks after the 12-byte header, as long as a whole 8-byte chunk header is left.
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = le32(bytes, at + 4);
        if (id == "fmt ") {
            const int channels = static_cast<unsigned char>(bytes[at + 10]);
            const uint32_t rate = le32(bytes, at + 12);
            const int bits = static_cast<unsigned char>(bytes[at + 22]);
            // A wrong format fails the test but does not stop the reading.
            EXPECT_EQ(2, channels);
            EXPECT_EQ(static_cast<uint32_t>(WaveFile::RATE), rate);
            EXPECT_EQ(16, bits);
        } else if (id == "data") {
            // A size that points past the end of the file is cut to the bytes there are.
            const size_t end = std::min<size_t>(bytes.size(), at + 8 + static_cast<size_t>(size));
            // Four bytes make one frame, left then right; an incomplete last frame is dropped.
            for (size_t i = at + 8; i + 4 <= end; i += 4) {
                int16_t l = 0;
                int16_t r = 0;
                std::memcpy(&l, bytes.data() + i, 2);
                std::memcpy(&r, bytes.data() + i + 2, 2);
                wav.left.push_back(l);
                wav.right.push_back(r);
            }
            return wav;
        }
        // Chunks start at even offsets, so an odd one has a pad byte: size 5 moves on by 8 + 5 + 1
        // = 14.
        at += 8 + size + (size & 1);
    }
    ADD_FAILURE() << path << " has no data";
    return wav;
}

Wav Wav::slice(std::size_t from, std::size_t to) const
{
    Wav part;
    // Clamping the end first and the start to it keeps the range valid. Of 10 samples, slice(8,
    // 20) gives the last two and slice(12, 20) gives none. The right side must be as long as the
    // left.
    const std::size_t end = std::min(to, left.size());
    const std::size_t start = std::min(from, end);
    part.left.assign(left.begin() + static_cast<std::ptrdiff_t>(start),
                     left.begin() + static_cast<std::ptrdiff_t>(end));
    part.right.assign(right.begin() + static_cast<std::ptrdiff_t>(start),
                      right.begin() + static_cast<std::ptrdiff_t>(end));
    return part;
}

std::string waveWriterConfig(const std::filesystem::path& wav)
{
    return "[general]\ndrivers=wave\nchannels=stereo\nsample-type=int16\nfrequency=" + std::to_string(WaveFile::RATE) +
           "\nhrtf=false\ndither=false\n[wave]\nfile=" + wav.string() + "\n";
}
