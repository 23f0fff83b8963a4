/*
 * Loads SGI images as mipmapped textures and also reads single rows from an already open file.
 * LoadRGBMipmaps gets a decoded image from loadImage, which reads the whole file into memory, has
 * SgiImage decode it and prints the reason when that fails; the pixels then go to GLU.
 * RawImageGetRow works apart from that path, on a _rawImageRec set up by its caller, whose row
 * tables must already be in host byte order, as ConvertLong leaves them.
 */
#include "assets/readtex.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <memory>
#include <new>
#include <vector>

#include "assets/SgiImage.h"

namespace {

// The whole file, or false when reading it failed part way.
bool readAll(FILE* file, std::vector<unsigned char>& bytes)
{
    unsigned char chunk[16384];
    std::size_t n = 0;
    // fread gives 0 both at the end of the file and on an error, so only ferror below tells them
    // apart.
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return !std::ferror(file);
}

// The loader's one line on standard error for an image it refuses.
void report(const ReadError& error)
{
    switch (error.getKind()) {
    case ReadError::Kind::UNSUPPORTED_CHANNELS:
        std::fprintf(stderr, "Error in LoadRGBMipmaps %s\n", error.getReason().c_str());
        break;
    case ReadError::Kind::OUT_OF_MEMORY:
        std::fprintf(stderr, "Out of memory!\n");
        break;
    default:
        std::fprintf(stderr, "%s: %s\n", error.getPath().c_str(), error.getReason().c_str());
        break;
    }
}

// The image at path, decoded; null after printing why not.
std::unique_ptr<SgiImage> loadImage(const char* path)
{
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::perror(path);
        return nullptr;
    }
    // Closes the file on every way out, exceptions included. It is set up after the null test
    // because fclose must not be given null.
    std::unique_ptr<FILE, int (*)(FILE*)> closer(file, std::fclose);
    try {
        std::vector<unsigned char> bytes;
        if (!readAll(file, bytes)) {
            // Caught just below, so a failed read is reported like a refused image.
            throw ReadError(ReadError::Kind::READ_FAILED, path, 0, "the file could not be read");
        }
        return std::make_unique<SgiImage>(SgiImage::decode(bytes.data(), bytes.size(), path));
    } catch (const ReadError& e) {
        report(e);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "Out of memory!\n");
    }
    return nullptr;
}

}  // namespace

void ConvertLong(unsigned int* array, unsigned int length)
{
    for (unsigned int i = 0; i < length; ++i) {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(&array[i]);
        // The bytes 0 0 2 16 become 528 on any host. All four are read before the word they belong
        // to is overwritten. On a little-endian host a second call would undo the first.
        array[i] = (static_cast<unsigned int>(b[0]) << 24) | (static_cast<unsigned int>(b[1]) << 16) |
                   (static_cast<unsigned int>(b[2]) << 8) | b[3];
    }
}

void RawImageGetRow(_rawImageRec* image, unsigned char* buffer, int y, int z)
{
    if (image->fault) {
        return;
    }
    const std::size_t width = image->sizeX;
    // Entries run through all rows of channel 0, then channel 1 and so on: with a height of 64,
    // row 5 of channel 2 is entry 5 + 2 * 64 = 133.
    const std::size_t entry = static_cast<std::size_t>(y) + static_cast<std::size_t>(z) * image->sizeY;
    if ((image->type >> 8) == 1) {
        // A negative length reads as a huge one and is refused with the rest.
        const std::size_t length = static_cast<unsigned int>(image->rowSize[entry]);
        // Checked before the read, because tmp has to hold length bytes; the caller must give it
        // 256 x width, which is 16384 bytes for a width of 64.
        if (length > SgiImage::ROW_BUFFER_FACTOR * width) {
            image->fault = ReadError::Kind::ROW_TOO_LONG;
        } else if (std::fseek(image->file, static_cast<long>(image->rowStart[entry]), SEEK_SET) != 0 ||
                   std::fread(image->tmp, 1, length, image->file) != length) {
            image->fault = ReadError::Kind::ROW_BEYOND_END;
        } else {
            // A good row returns no value, which leaves the fault empty.
            image->fault = SgiImage::decodeRunLengthRow(image->tmp, length, buffer, width);
        }
    } else {
        // Verbatim rows have no table, so the place is computed: entry 133 at a width of 64 starts
        // at 512 + 8512 = 9024.
        const long offset = static_cast<long>(SgiImage::DATA_OFFSET + entry * width);
        if (std::fseek(image->file, offset, SEEK_SET) != 0 || std::fread(buffer, 1, width, image->file) != width) {
            image->fault = ReadError::Kind::ROW_BEYOND_END;
        }
    }
}

bool LoadRGBMipmaps(const char* path, int internalFormat)
{
    std::unique_ptr<SgiImage> image = loadImage(path);
    if (!image) {
        return false;
    }
    // GLU reads each row padded to the default unpack alignment of 4 bytes,
    // so the buffer has room past the last row.
    std::vector<unsigned char>& pixels = image->pixels;
    try {
        // Allows four channels and 4 spare bytes per row, plus one extra row: a 5 x 2 image gets
        // 24 * 3 = 72 bytes. The decoded pixels stay at the front and the added bytes are 0.
        pixels.resize((static_cast<std::size_t>(image->width) * 4 + 4) * (static_cast<std::size_t>(image->height) + 1),
                      0);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "Out of memory!\n");
        return false;
    }
    GLenum format = GL_RGB;
    if (image->channels == 4) {
        format = GL_RGBA;
    } else if (image->channels == 1) {
        format = GL_LUMINANCE;
        internalFormat = 1;
    }
    // gluBuild2DMipmaps returns 0 on success and a GLU error code otherwise.
    return gluBuild2DMipmaps(GL_TEXTURE_2D, internalFormat, image->width, image->height, format, GL_UNSIGNED_BYTE,
                             pixels.data()) == 0;
}
