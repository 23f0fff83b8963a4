// Feeds arbitrary bytes to the settings file's reader. The file is the
// player's own: a refusal must say something, settings read must be ones the
// game can use, and what a save would write must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "campaign/Settings.h"
#include "io/ReadError.h"

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Settings settings;
    try {
        settings = Settings::parse(in, "fuzz-settings.txt");
    } catch (const ReadError& e) {
        require(e.getLine() >= 0 && e.getPath() == "fuzz-settings.txt" && !e.getReason().empty());
        return 0;
    }
    require(settings.frameRate >= Settings::MIN_FRAME_RATE && settings.frameRate <= Settings::MAX_FRAME_RATE);

    std::istringstream again(settings.text());
    try {
        require(Settings::parse(again, "again.txt") == settings);
    } catch (const ReadError&) {
        require(false);
    }
    return 0;
}
