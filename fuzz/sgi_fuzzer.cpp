// Feeds arbitrary bytes to the SGI decoders twice: in memory through the
// decoding core, and as a file through the game's texture loader, which hands
// its pixels to a stand-in gluBuild2DMipmaps. Refusals are fine; crashes,
// sanitizer reports and the two decoders disagreeing are not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GlRecord.h"
#include "MemoryFile.h"
#include "assets/SgiImage.h"
#include "assets/readtex.h"

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

GLenum formatFor(int channels)
{
    return channels == 1 ? GL_LUMINANCE : channels == 3 ? GL_RGB : GL_RGBA;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MemoryFile file;
    SgiImage image;
    bool decoded = false;
    try {
        image = SgiImage::decode(data, size, "fuzz.sgi");
        decoded = true;
        require(image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * image.channels);
    } catch (const ReadError& e) {
        require(!e.getReason().empty() && e.getReason().find('\n') == std::string::npos);
    }

    file.assign(data, size);
    GlRecord::reset();
    const bool built = LoadRGBMipmaps(file.path().c_str(), 3);
    const GlRecord& gl = GlRecord::current();
    require(built == decoded);
    require(gl.mipmapCalls == (built ? 1 : 0));
    if (built) {
        require(gl.width == image.width && gl.height == image.height);
        require(gl.format == formatFor(image.channels));
        require(gl.internalFormat == (image.channels == 1 ? 1 : 3));
        require(gl.pixels == image.pixels);
    }
    return 0;
}
