/*
 * Builds SGI files as byte vectors: a 512-byte header, then either plain planes or two row tables
 * followed by packed rows. encodeRunLength packs each row with encodeRow and hands the rows to
 * runLength, which starts from header and fills in the tables as it appends. Multi-byte numbers go
 * through putBig16 and putBig32, which give the same bytes on any host.
 */
#include "assets/SgiWriter.h"

#include <cstring>

namespace {

const std::size_t HEADER_BYTES = 512;
const std::size_t MAX_VALUE_OFFSET = 16;
const std::size_t NAME_OFFSET = 24;
const std::size_t MAX_PACKET = 127;  // bytes one packet can repeat or copy

}  // namespace

void SgiWriter::putBig16(Bytes& bytes, std::size_t at, unsigned value)
{
    // The casts keep the low 16 bits: 474 becomes the bytes 1 and 218, and 65537 is stored as 1.
    bytes[at] = static_cast<unsigned char>(value >> 8);
    bytes[at + 1] = static_cast<unsigned char>(value);
}

void SgiWriter::putBig32(Bytes& bytes, std::size_t at, unsigned long value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (24 - 8 * i));
    }
}

SgiWriter::Bytes SgiWriter::header(int storage, int bytesPerChannel, int width, int height, int channels)
{
    Bytes bytes(HEADER_BYTES, 0);
    putBig16(bytes, 0, MAGIC);
    bytes[2] = static_cast<unsigned char>(storage);
    bytes[3] = static_cast<unsigned char>(bytesPerChannel);
    putBig16(bytes, 4, channels == 1 ? 2 : 3);  // dimension: one plane or several
    putBig16(bytes, 6, static_cast<unsigned>(width));
    putBig16(bytes, 8, static_cast<unsigned>(height));
    putBig16(bytes, 10, static_cast<unsigned>(channels));
    putBig32(bytes, MAX_VALUE_OFFSET, 255);
    const char name[] = "Tarnwick";
    // sizeof counts the closing zero, so the name is stored terminated, in nine bytes.
    std::memcpy(bytes.data() + NAME_OFFSET, name, sizeof name);
    return bytes;
}

SgiWriter::Bytes SgiWriter::verbatim(int width, int height, int channels, const Bytes& planes)
{
    Bytes bytes = header(0, 1, width, height, channels);
    bytes.insert(bytes.end(), planes.begin(), planes.end());
    return bytes;
}

SgiWriter::Bytes SgiWriter::runLength(int width, int height, int channels, const std::vector<Bytes>& packedRows)
{
    Bytes bytes = header(1, 1, width, height, channels);
    const std::size_t entries = static_cast<std::size_t>(height) * static_cast<std::size_t>(channels);
    // An entry takes 4 bytes in the table of starts and 4 in the table of lengths behind it. Both
    // are sized before any row is appended: with two entries the first row starts at 512 + 16 =
    // 528.
    bytes.resize(HEADER_BYTES + 8 * entries, 0);
    for (std::size_t i = 0; i < entries && i < packedRows.size(); ++i) {
        // The start must be taken before the insert below, while bytes.size() is still the offset
        // this row will get.
        putBig32(bytes, HEADER_BYTES + 4 * i, bytes.size());
        putBig32(bytes, HEADER_BYTES + 4 * (entries + i), packedRows[i].size());
        bytes.insert(bytes.end(), packedRows[i].begin(), packedRows[i].end());
    }
    return bytes;
}

SgiWriter::Bytes SgiWriter::encodeRunLength(int width, int height, const std::vector<Bytes>& planes)
{
    const std::size_t w = static_cast<std::size_t>(width);
    std::vector<Bytes> rows;
    for (const Bytes& plane : planes) {
        // Looping over rows inside planes yields the entry order runLength expects.
        for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
            rows.push_back(encodeRow(plane.data() + y * w, w));
        }
    }
    return runLength(width, height, static_cast<int>(planes.size()), rows);
}

SgiWriter::Bytes SgiWriter::encodeRow(const unsigned char* row, std::size_t width)
{
    Bytes packed;
    std::size_t i = 0;
    while (i < width) {
        std::size_t run = 1;
        while (i + run < width && run < MAX_PACKET && row[i + run] == row[i]) {
            ++run;
        }
        // The row 5 5 5 7 8 becomes the repeat 3 5, the copy 0x82 7 8 and the end packet 0. Two
        // equal bytes are left to a copy.
        if (run >= 3) {
            packed.push_back(static_cast<unsigned char>(run));
            packed.push_back(row[i]);
            i += run;
            continue;
        }
        const std::size_t start = i;
        std::size_t count = 0;
        while (i < width && count < MAX_PACKET) {
            // A copy stops where three equal bytes begin, so that they become a repeat. The first
            // byte never stops it, because the run counted above was shorter than three, so each
            // copy holds at least one byte and the outer loop advances.
            if (i + 2 < width && row[i] == row[i + 1] && row[i] == row[i + 2]) {
                break;
            }
            ++i;
            ++count;
        }
        packed.push_back(static_cast<unsigned char>(0x80 | count));
        packed.insert(packed.end(), row + start, row + start + count);
    }
    packed.push_back(0);
    return packed;
}
