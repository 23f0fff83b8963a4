/*
 * Decodes SGI image files into pixels whose channel bytes lie side by side. readFile loads the
 * whole file and hands it to decode, which checks the header and then takes one row of one channel
 * at a time, copied or run-length decoded, into a scratch row that it spreads over the pixels.
 * Offsets and lengths taken from the file are compared with its size before they are used. Faults
 * are thrown as ReadError with the path; decodeRunLengthRow instead returns the kind, because only
 * its caller knows the row and channel.
 */
#include "assets/SgiImage.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>

namespace {

// Combines the bytes by value, so the result does not depend on the host's byte order.
unsigned readBig16(const unsigned char* p)
{
    return (static_cast<unsigned>(p[0]) << 8) | p[1];
}

unsigned long readBig32(const unsigned char* p)
{
    // Each byte is widened before its shift; as a plain int, a first byte of 0x80 or more would
    // overflow when shifted by 24.
    return (static_cast<unsigned long>(p[0]) << 24) | (static_cast<unsigned long>(p[1]) << 16) |
           (static_cast<unsigned long>(p[2]) << 8) | p[3];
}

[[noreturn]] void fail(ReadError::Kind kind, const std::string& path, const std::string& reason)
{
    throw ReadError(kind, path, 0, reason);
}

// A bad row: which row of which channel, and what is wrong with it.
[[noreturn]] void failRow(ReadError::Kind kind, const std::string& path, std::size_t y, std::size_t z,
                          std::size_t width, std::size_t length)
{
    const std::string row = "row " + std::to_string(y) + " of channel " + std::to_string(z);
    // The cases need no break because fail does not return.
    switch (kind) {
    case ReadError::Kind::ROW_BEYOND_END:
        fail(kind, path, row + " runs past the end of the file");
    case ReadError::Kind::ROW_TOO_LONG:
        fail(kind, path,
             "run-length " + row + " is " + std::to_string(length) +
                 " bytes long, more than the 256 x width bytes it may take");
    case ReadError::Kind::RUN_OVERFLOW:
        fail(kind, path, "run-length " + row + " decodes to more than " + std::to_string(width) + " pixels");
    case ReadError::Kind::SHORT_ROW:
        fail(kind, path, "run-length " + row + " decodes to fewer than " + std::to_string(width) + " pixels");
    // Of the kinds passed in, only MISSING_END_PACKET is left for this case.
    default:
        fail(kind, path, "run-length " + row + " lacks its end packet");
    }
}

}  // namespace

// Reads bytes 0 to 11 without a check of its own, so the caller must make sure they exist.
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

void SgiImage::checkHeader(const SgiHeader& header, const std::string& path)
{
    if (header.channels != 1 && header.channels != 3 && header.channels != 4) {
        fail(ReadError::Kind::UNSUPPORTED_CHANNELS, path,
             std::to_string(header.channels) + "-component images not implemented");
    }
    if (header.bytesPerChannel() > 1) {
        fail(ReadError::Kind::WIDE_CHANNELS, path,
             std::to_string(header.bytesPerChannel()) + " bytes per channel; only 1 is supported");
    }
    if (header.width == 0 || header.height == 0 || header.width > MAX_SIDE || header.height > MAX_SIDE) {
        fail(ReadError::Kind::BAD_SIZE, path,
             "an image of " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                 " pixels; width and height must be 1 to " + std::to_string(MAX_SIDE));
    }
}

// A packet starts with a count byte whose low seven bits are n. With the top bit set, the n bytes
// after it are copied; with it clear, the one byte after it is repeated n times. For a width of 5,
// the hex bytes 83 01 02 03 02 09 00 give 01 02 03 and then 09 09.
std::optional<ReadError::Kind> SgiImage::decodeRunLengthRow(const unsigned char* packed, std::size_t length,
                                                            unsigned char* row, std::size_t width)
{
    std::size_t in = 0;
    std::size_t out = 0;
    for (;;) {
        if (in >= length) {
            return ReadError::Kind::MISSING_END_PACKET;
        }
        const unsigned char count = packed[in++];
        const std::size_t n = count & 0x7f;
        // A zero count ends the row whatever the top bit is; bytes after it are ignored.
        if (n == 0) {
            break;
        }
        if (count & 0x80) {
            // in never passes length and out never passes width, so these differences cannot wrap.
            // Both tests must come before the copy.
            if (length - in < n) {
                return ReadError::Kind::MISSING_END_PACKET;
            }
            if (width - out < n) {
                return ReadError::Kind::RUN_OVERFLOW;
            }
            std::memcpy(row + out, packed + in, n);
            in += n;
        } else {
            if (in >= length) {
                return ReadError::Kind::MISSING_END_PACKET;
            }
            if (width - out < n) {
                return ReadError::Kind::RUN_OVERFLOW;
            }
            std::memset(row + out, packed[in++], n);
        }
        out += n;
    }
    // Too many pixels were refused in the loop, so a difference here means too few.
    if (out != width) {
        return ReadError::Kind::SHORT_ROW;
    }
    return std::nullopt;
}

SgiImage SgiImage::decode(const unsigned char* data, std::size_t size, const std::string& path)
{
    if (size < HEADER_VALUES_BYTES) {
        fail(ReadError::Kind::TRUNCATED_HEADER, path, "the file ends inside its header");
    }
    const SgiHeader header = parseHeader(data);
    checkHeader(header, path);
    // Bounded by MAX_SIDE and four channels, so none of these products overflow.
    const std::size_t width = header.width;
    const std::size_t height = header.height;
    const std::size_t channels = header.channels;
    // One four-byte entry for each row of each channel: 64 rows of 3 channels make a table of 768
    // bytes.
    const std::size_t tableBytes = height * channels * 4;
    // The size is compared with DATA_OFFSET first so that the subtraction cannot wrap.
    if (header.runLength() && (size < DATA_OFFSET || size - DATA_OFFSET < 2 * tableBytes)) {
        fail(ReadError::Kind::TRUNCATED_TABLES, path, "the run-length row tables run past the end of the file");
    }
    // Start offsets first, then lengths.
    const unsigned char* starts = data + DATA_OFFSET;
    const unsigned char* lengths = starts + tableBytes;

    SgiImage image;
    std::vector<unsigned char> row;
    try {
        image.pixels.assign(width * height * channels, 0);
        row.assign(width, 0);
    } catch (const std::bad_alloc&) {
        fail(ReadError::Kind::OUT_OF_MEMORY, path, "out of memory");
    }
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t z = 0; z < channels; ++z) {
            // Rows are numbered channel by channel: with a height of 64, row 2 of channel 1 is
            // entry 2 + 64 = 66.
            const std::size_t entry = y + z * height;
            if (header.runLength()) {
                const std::size_t start = readBig32(starts + 4 * entry);
                const std::size_t length = readBig32(lengths + 4 * entry);
                // Tested first, so a row that is too long and also runs past the end is reported
                // as too long.
                if (length > ROW_BUFFER_FACTOR * width) {
                    failRow(ReadError::Kind::ROW_TOO_LONG, path, y, z, width, length);
                }
                // Comparing start on its own first keeps size - start from wrapping; adding start
                // and length could overflow where size_t has 32 bits.
                if (start > size || size - start < length) {
                    failRow(ReadError::Kind::ROW_BEYOND_END, path, y, z, width, length);
                }
                if (const auto fault = decodeRunLengthRow(data + start, length, row.data(), width)) {
                    failRow(*fault, path, y, z, width, length);
                }
            } else {
                // Uncompressed rows all take width bytes and have no tables, so the entry number
                // alone gives the offset.
                const std::size_t offset = DATA_OFFSET + entry * width;
                if (offset > size || size - offset < width) {
                    failRow(ReadError::Kind::ROW_BEYOND_END, path, y, z, width, 0);
                }
                std::memcpy(row.data(), data + offset, width);
            }
            for (std::size_t x = 0; x < width; ++x) {
                // With a width of 10 and 3 channels, x 4 of row 2 in channel 1 goes to (20 + 4) x
                // 3 + 1 = 73.
                image.pixels[(y * width + x) * channels + z] = row[x];
            }
        }
    }
    image.width = header.width;
    image.height = header.height;
    image.channels = header.channels;
    return image;
}

SgiImage SgiImage::readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        fail(ReadError::Kind::CANNOT_OPEN, path, std::strerror(errno));
    }
    // The stream-buffer iterators take every byte as it is, whitespace included. The extra
    // parentheses keep the line from being parsed as a function declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        fail(ReadError::Kind::READ_FAILED, path, "the file could not be read");
    }
    return decode(bytes.data(), bytes.size(), path);
}
