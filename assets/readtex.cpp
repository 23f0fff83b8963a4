#include "assets/readtex.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "assets/SgiImage.h"

namespace {

bool runLength(const _rawImageRec& image)
{
    return (image.type >> 8) == 1;
}

// Fills the header values; false when the file is too short for them.
bool readHeader(_rawImageRec& image, SgiHeader& header)
{
    unsigned char bytes[SgiImage::HEADER_VALUES_BYTES];
    if (std::fread(bytes, 1, sizeof bytes, image.file) != sizeof bytes) {
        return false;
    }
    header = SgiImage::parseHeader(bytes);
    image.imagic = header.magic;
    image.type = header.type;
    image.dim = header.dimension;
    image.sizeX = header.width;
    image.sizeY = header.height;
    image.sizeZ = header.channels;
    return true;
}

bool allocateRows(_rawImageRec& image)
{
    const std::size_t bytes = SgiImage::ROW_BUFFER_FACTOR * image.sizeX;
    image.tmp = static_cast<unsigned char*>(std::calloc(bytes, 1));
    image.tmpR = static_cast<unsigned char*>(std::calloc(bytes, 1));
    bool ok = image.tmp && image.tmpR;
    if (image.sizeZ > 1) {
        image.tmpG = static_cast<unsigned char*>(std::calloc(bytes, 1));
        image.tmpB = static_cast<unsigned char*>(std::calloc(bytes, 1));
        ok = ok && image.tmpG && image.tmpB;
    }
    if (image.sizeZ == 4) {
        image.tmpA = static_cast<unsigned char*>(std::calloc(bytes, 1));
        ok = ok && image.tmpA;
    }
    return ok;
}

// Reads and converts both run-length tables from the end of the header.
SgiError readTables(_rawImageRec& image)
{
    const std::size_t count = static_cast<std::size_t>(image.sizeY) * image.sizeZ;
    image.rowStart = static_cast<unsigned int*>(std::calloc(count, sizeof(unsigned int)));
    image.rowSize = static_cast<int*>(std::calloc(count, sizeof(int)));
    if (!image.rowStart || !image.rowSize) {
        return SgiError::OUT_OF_MEMORY;
    }
    if (std::fseek(image.file, static_cast<long>(SgiImage::DATA_OFFSET), SEEK_SET) != 0 ||
        std::fread(image.rowStart, sizeof(unsigned int), count, image.file) != count ||
        std::fread(image.rowSize, sizeof(int), count, image.file) != count) {
        return SgiError::TRUNCATED_TABLES;
    }
    ConvertLong(image.rowStart, static_cast<unsigned int>(count));
    ConvertLong(reinterpret_cast<unsigned int*>(image.rowSize), static_cast<unsigned int>(count));
    return SgiError::NONE;
}

// Appends every row to pixels, channels interleaved; stops at the first bad row.
void readPixels(_rawImageRec& image, unsigned char* pixels)
{
    unsigned char* rows[4] = {image.tmpR, image.tmpG, image.tmpB, image.tmpA};
    const int channels = image.sizeZ;
    unsigned char* out = pixels;
    for (int y = 0; y < image.sizeY; ++y) {
        for (int z = 0; z < channels; ++z) {
            RawImageGetRow(&image, rows[z], y, z);
        }
        if (!image.problem.ok()) {
            return;
        }
        for (int x = 0; x < image.sizeX; ++x) {
            for (int z = 0; z < channels; ++z) {
                *out++ = rows[z][x];
            }
        }
    }
}

void release(_rawImageRec& image)
{
    std::fclose(image.file);
    std::free(image.tmp);
    std::free(image.tmpR);
    std::free(image.tmpG);
    std::free(image.tmpB);
    std::free(image.tmpA);
    std::free(image.rowStart);
    std::free(image.rowSize);
}

void report(const char* path, const SgiProblem& problem)
{
    if (problem.error == SgiError::UNSUPPORTED_CHANNELS) {
        std::fprintf(stderr, "Error in LoadRGBMipmaps %d-component images not implemented\n", problem.channelCount);
    } else if (problem.error == SgiError::OUT_OF_MEMORY) {
        std::fprintf(stderr, "Out of memory!\n");
    } else {
        std::fprintf(stderr, "%s: %s\n", path, problem.reason.c_str());
    }
}

// Reads the whole image into pixels; the first problem met, or none.
SgiProblem readImage(_rawImageRec& image, std::vector<unsigned char>& pixels)
{
    SgiHeader header;
    if (!readHeader(image, header)) {
        return SgiProblem::inFile(SgiError::TRUNCATED_HEADER, 0, 0, 0, 0);
    }
    const SgiProblem problem = SgiImage::checkHeader(header);
    if (!problem.ok()) {
        return problem;
    }
    if (!allocateRows(image)) {
        return SgiProblem::inFile(SgiError::OUT_OF_MEMORY, 0, 0, 0, 0);
    }
    if (runLength(image)) {
        const SgiError error = readTables(image);
        if (error != SgiError::NONE) {
            return SgiProblem::inFile(error, 0, 0, 0, 0);
        }
    }
    try {
        pixels.assign((static_cast<std::size_t>(image.sizeX) * 4 + 4) * (image.sizeY + 1u), 0);
    } catch (const std::bad_alloc&) {
        return SgiProblem::inFile(SgiError::OUT_OF_MEMORY, 0, 0, 0, 0);
    }
    readPixels(image, pixels.data());
    return image.problem;
}

}  // namespace

void ConvertLong(unsigned int* array, unsigned int length)
{
    for (unsigned int i = 0; i < length; ++i) {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(&array[i]);
        array[i] = (static_cast<unsigned int>(b[0]) << 24) | (static_cast<unsigned int>(b[1]) << 16) |
                   (static_cast<unsigned int>(b[2]) << 8) | b[3];
    }
}

void RawImageGetRow(_rawImageRec* image, unsigned char* buffer, int y, int z)
{
    if (!image->problem.ok()) {
        return;
    }
    const std::size_t width = image->sizeX;
    const std::size_t entry = static_cast<std::size_t>(y) + static_cast<std::size_t>(z) * image->sizeY;
    if (runLength(*image)) {
        // A negative length reads as a huge one and is refused with the rest.
        const std::size_t length = static_cast<unsigned int>(image->rowSize[entry]);
        SgiError error = SgiError::NONE;
        if (length > SgiImage::ROW_BUFFER_FACTOR * width) {
            error = SgiError::ROW_TOO_LONG;
        } else if (std::fseek(image->file, static_cast<long>(image->rowStart[entry]), SEEK_SET) != 0 ||
                   std::fread(image->tmp, 1, length, image->file) != length) {
            error = SgiError::ROW_BEYOND_END;
        } else {
            error = SgiImage::decodeRunLengthRow(image->tmp, length, buffer, width);
        }
        if (error != SgiError::NONE) {
            image->problem = SgiProblem::inRow(error, y, z, width, length);
        }
    } else {
        const long offset = static_cast<long>(SgiImage::DATA_OFFSET + entry * width);
        if (std::fseek(image->file, offset, SEEK_SET) != 0 || std::fread(buffer, 1, width, image->file) != width) {
            image->problem = SgiProblem::inRow(SgiError::ROW_BEYOND_END, y, z, width, 0);
        }
    }
}

bool LoadRGBMipmaps(const char* path, int internalFormat)
{
    _rawImageRec image;
    image.file = std::fopen(path, "rb");
    if (!image.file) {
        std::perror(path);
        return false;
    }
    std::vector<unsigned char> pixels;
    const SgiProblem problem = readImage(image, pixels);
    release(image);
    if (!problem.ok()) {
        report(path, problem);
        return false;
    }
    GLenum format = GL_RGB;
    if (image.sizeZ == 4) {
        format = GL_RGBA;
    } else if (image.sizeZ == 1) {
        format = GL_LUMINANCE;
        internalFormat = 1;
    }
    return gluBuild2DMipmaps(GL_TEXTURE_2D, internalFormat, image.sizeX, image.sizeY, format, GL_UNSIGNED_BYTE,
                             pixels.data()) == 0;
}
