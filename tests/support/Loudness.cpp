/*
 * Gets loudness figures by running ffmpeg on a WAV file and picking numbers out of the text it
 * prints. Samples held in memory are first written to a scratch WAV and then take the same path,
 * so there is a single parser. A result starts with its silent defaults, and measured turns true
 * only once a summary has been found.
 */
#include "support/Loudness.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {
void put32(std::ofstream& out, uint32_t v)
{
    // Low byte first, as WAV requires, whatever the host's byte order.
    const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
    out.write(b, 4);
}

void put16(std::ofstream& out, uint16_t v)
{
    const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

// The number after `label` in the text from `from` on, or `otherwise`.
double after(const std::string& text, std::size_t from, const std::string& label, double otherwise)
{
    const std::size_t at = text.find(label, from);
    if (at == std::string::npos) {
        return otherwise;
    }
    std::istringstream in(text.substr(at + label.size()));
    double value = otherwise;
    in >> value;
    // A failed read may have overwritten value, so otherwise is returned again; this covers text
    // that is no number, such as the "-inf" ffmpeg prints for the peak of silence.
    return in.fail() ? otherwise : value;
}
}  // namespace

void writeWav(const std::string& path, const std::vector<int16_t>& left, const std::vector<int16_t>& right, int rate)
{
    const uint16_t channels = right.empty() ? 1 : 2;
    const uint32_t bytes = static_cast<uint32_t>(left.size() * channels * 2);
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // 36 is what follows this field before the samples: 4 for "WAVE", 24 for the fmt chunk and 8
    // for the data header. Three stereo frames make 12 bytes of data and a size of 48.
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);
    put16(out, channels);
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate) * channels * 2);
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (std::size_t i = 0; i < left.size(); ++i) {
        put16(out, static_cast<uint16_t>(left[i]));
        if (channels == 2) {
            // The left side sets the length: a shorter right side is filled with zeros, a longer
            // one is cut, so the sizes above stay true.
            put16(out, static_cast<uint16_t>(i < right.size() ? right[i] : 0));
        }
    }
}

Loudness Loudness::ofFile(const std::string& wavPath)
{
    const std::string command = "ffmpeg -nostdin -hide_banner -nostats -i '" + wavPath +
                                "' -filter_complex ebur128=peak=true+sample -f null - 2>&1";
    // ffmpeg logs to standard error, hence the 2>&1 above. If the pipe does not open, text stays
    // empty and the result is unmeasured.
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            text.append(buffer, n);
        }
        pclose(pipe);
    }
    Loudness result;
    // The filter also logs running values with an "I:" of their own, so the search starts at the
    // last summary.
    const std::size_t summary = text.rfind("Summary:");
    if (summary == std::string::npos) {
        return result;
    }
    result.measured = true;
    result.integrated = after(text, summary, "I:", -70.0);
    // Both peaks are labelled "Peak:", so each is read from its own heading onwards. The headings
    // spell "peak" in lower case and do not match the label themselves.
    const std::size_t sample = text.find("Sample peak:", summary);
    const std::size_t truePeak = text.find("True peak:", summary);
    if (sample != std::string::npos) {
        result.samplePeak = after(text, sample, "Peak:", -200.0);
    }
    if (truePeak != std::string::npos) {
        result.truePeak = after(text, truePeak, "Peak:", -200.0);
    }
    return result;
}

Loudness Loudness::ofSamples(const std::vector<int16_t>& left, const std::vector<int16_t>& right, int rate,
                             const std::string& scratchPath)
{
    writeWav(scratchPath, left, right, rate);
    return ofFile(scratchPath);
}
