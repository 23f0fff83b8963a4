#include "assets/SgiImage.h"

#include <cstring>
#include <new>

namespace {

unsigned readBig16(const unsigned char* p)
{
    return (static_cast<unsigned>(p[0]) << 8) | p[1];
}

unsigned long readBig32(const unsigned char* p)
{
    return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
           (static_cast<unsigned long>(p[2]) << 8) | p[3];
}

}  // namespace

SgiHeader SgiImage::parseHeader(const unsigned char* bytes)
{
    SgiHeader header;
    header.magic = static_cast<unsigned short>(readBig16(bytes));
    header.type = static_cast<unsigned short>(readBig16(bytes + 2));
    header.dimension = static_cast<unsigned short>(readBig16(bytes + 4));
    header.width = static_cast<unsigned short>(readBig16(bytes + 6));
    header.height = static_cast<unsigned short>(readBig16(bytes + 8));
    header.channels = static_cast<unsigned short>(readBig16(bytes + 10));
    return header;
}

SgiProblem SgiImage::checkHeader(const SgiHeader& header)
{
    SgiError error = SgiError::NONE;
    if (header.channels != 1 && header.channels != 3 && header.channels != 4) {
        error = SgiError::UNSUPPORTED_CHANNELS;
    } else if (header.bytesPerChannel() > 1) {
        error = SgiError::WIDE_CHANNELS;
    } else if (header.width == 0 || header.height == 0 || header.width > MAX_SIDE || header.height > MAX_SIDE) {
        error = SgiError::BAD_SIZE;
    }
    if (error == SgiError::NONE) {
        return SgiProblem();
    }
    return SgiProblem::inFile(error, header.width, header.height, header.channels, header.bytesPerChannel());
}

SgiError SgiImage::decodeRunLengthRow(const unsigned char* packed, std::size_t length, unsigned char* row,
                                      std::size_t width)
{
    std::size_t in = 0;
    std::size_t out = 0;
    for (;;) {
        if (in >= length) {
            return SgiError::MISSING_END_PACKET;
        }
        const unsigned char count = packed[in++];
        const std::size_t n = count & 0x7f;
        if (n == 0) {
            break;
        }
        if (count & 0x80) {
            if (length - in < n) {
                return SgiError::MISSING_END_PACKET;
            }
            if (width - out < n) {
                return SgiError::RUN_OVERFLOW;
            }
            std::memcpy(row + out, packed + in, n);
            in += n;
        } else {
            if (in >= length) {
                return SgiError::MISSING_END_PACKET;
            }
            if (width - out < n) {
                return SgiError::RUN_OVERFLOW;
            }
            std::memset(row + out, packed[in++], n);
        }
        out += n;
    }
    return out == width ? SgiError::NONE : SgiError::SHORT_ROW;
}

SgiProblem SgiImage::decode(const unsigned char* data, std::size_t size, SgiImage& image)
{
    image = SgiImage();
    if (size < HEADER_VALUES_BYTES) {
        return SgiProblem::inFile(SgiError::TRUNCATED_HEADER, 0, 0, 0, 0);
    }
    const SgiHeader header = parseHeader(data);
    SgiProblem problem = checkHeader(header);
    if (!problem.ok()) {
        return problem;
    }
    // Bounded by MAX_SIDE and four channels, so none of these products overflow.
    const std::size_t width = header.width;
    const std::size_t height = header.height;
    const std::size_t channels = header.channels;
    const std::size_t tableBytes = height * channels * 4;
    if (header.runLength() && (size < DATA_OFFSET || size - DATA_OFFSET < 2 * tableBytes)) {
        return SgiProblem::inFile(SgiError::TRUNCATED_TABLES, 0, 0, 0, 0);
    }
    const unsigned char* starts = data + DATA_OFFSET;
    const unsigned char* lengths = starts + tableBytes;

    std::vector<unsigned char> pixels;
    std::vector<unsigned char> row;
    try {
        pixels.assign(width * height * channels, 0);
        row.assign(width, 0);
    } catch (const std::bad_alloc&) {
        return SgiProblem::inFile(SgiError::OUT_OF_MEMORY, 0, 0, 0, 0);
    }
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t z = 0; z < channels; ++z) {
            const std::size_t entry = y + z * height;
            SgiError error = SgiError::NONE;
            std::size_t length = 0;
            if (header.runLength()) {
                const std::size_t start = readBig32(starts + 4 * entry);
                length = readBig32(lengths + 4 * entry);
                if (length > ROW_BUFFER_FACTOR * width) {
                    error = SgiError::ROW_TOO_LONG;
                } else if (start > size || size - start < length) {
                    error = SgiError::ROW_BEYOND_END;
                } else {
                    error = decodeRunLengthRow(data + start, length, row.data(), width);
                }
            } else {
                const std::size_t offset = DATA_OFFSET + entry * width;
                if (offset > size || size - offset < width) {
                    error = SgiError::ROW_BEYOND_END;
                } else {
                    std::memcpy(row.data(), data + offset, width);
                }
            }
            if (error != SgiError::NONE) {
                return SgiProblem::inRow(error, static_cast<int>(y), static_cast<int>(z), width, length);
            }
            for (std::size_t x = 0; x < width; ++x) {
                pixels[(y * width + x) * channels + z] = row[x];
            }
        }
    }
    image.width = header.width;
    image.height = header.height;
    image.channels = header.channels;
    image.pixels.swap(pixels);
    return SgiProblem();
}
