#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "assets/SgiImage.h"

using Bytes = std::vector<unsigned char>;

// Builders of small SGI files for tests.
namespace sgi {

inline void putBig16(Bytes& bytes, std::size_t at, unsigned value)
{
    bytes[at] = static_cast<unsigned char>(value >> 8);
    bytes[at + 1] = static_cast<unsigned char>(value);
}

inline void putBig32(Bytes& bytes, std::size_t at, unsigned long value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
    }
}

// A 512-byte header; storage 1 means run-length.
inline Bytes header(int storage, int bytesPerChannel, int width, int height, int channels)
{
    Bytes bytes(512, 0);
    putBig16(bytes, 0, 474);
    bytes[2] = static_cast<unsigned char>(storage);
    bytes[3] = static_cast<unsigned char>(bytesPerChannel);
    putBig16(bytes, 4, channels == 1 ? 2 : 3);
    putBig16(bytes, 6, width);
    putBig16(bytes, 8, height);
    putBig16(bytes, 10, channels);
    return bytes;
}

// A verbatim file; planes holds the channel planes one after another,
// rows bottom first.
inline Bytes verbatim(int width, int height, int channels, const Bytes& planes)
{
    Bytes bytes = header(0, 1, width, height, channels);
    bytes.insert(bytes.end(), planes.begin(), planes.end());
    return bytes;
}

// A run-length file whose rows (entry y + z * height) are stored one after
// another behind the tables, in entry order.
inline Bytes runLength(int width, int height, int channels, const std::vector<Bytes>& rows)
{
    Bytes bytes = header(1, 1, width, height, channels);
    const std::size_t entries = static_cast<std::size_t>(height) * channels;
    bytes.resize(512 + 8 * entries, 0);
    for (std::size_t i = 0; i < entries && i < rows.size(); ++i) {
        putBig32(bytes, 512 + 4 * i, bytes.size());
        putBig32(bytes, 512 + 4 * (entries + i), rows[i].size());
        bytes.insert(bytes.end(), rows[i].begin(), rows[i].end());
    }
    return bytes;
}

// A file that breaks the subset, with the problem the reader must find.
struct BadFile {
    std::string name;
    Bytes bytes;
    ReadError::Kind kind;
    std::string reason;  // part of the message
};

inline Bytes withByte(Bytes bytes, std::size_t at, unsigned char value)
{
    bytes[at] = value;
    return bytes;
}

inline Bytes withTableEntry(Bytes bytes, std::size_t index, unsigned long value)
{
    putBig32(bytes, 512 + 4 * index, value);
    return bytes;
}

inline void PrintTo(const BadFile& bad, std::ostream* out)
{
    *out << bad.name;
}

inline std::vector<BadFile> badFiles()
{
    const Bytes goodRow = {0x84, 1, 2, 3, 4, 0x00};
    // A 4 x 1 one-channel run-length image: table entries 0 (start) and 1 (length).
    const Bytes good = runLength(4, 1, 1, {goodRow});
    return {
        {"ShortHeader", Bytes{0x01, 0xda, 0x00, 0x01, 0x00, 0x02}, ReadError::Kind::TRUNCATED_HEADER, "ends inside its header"},
        {"TwoBytesPerChannel", withByte(verbatim(4, 1, 1, Bytes(8, 0)), 3, 2), ReadError::Kind::WIDE_CHANNELS, "2 bytes per channel"},
        {"ZeroWidth", verbatim(0, 1, 1, Bytes()), ReadError::Kind::BAD_SIZE, "0 x 1 pixels"},
        {"ZeroHeight", verbatim(4, 0, 1, Bytes()), ReadError::Kind::BAD_SIZE, "4 x 0 pixels"},
        {"AbsurdWidth", verbatim(60000, 1, 1, Bytes(16, 0)), ReadError::Kind::BAD_SIZE, "60000 x 1 pixels"},
        {"VerbatimTruncated", verbatim(4, 2, 3, Bytes(20, 7)), ReadError::Kind::ROW_BEYOND_END,
         "row 1 of channel 2 runs past the end"},
        {"TablesTruncated", header(1, 1, 4, 2, 1), ReadError::Kind::TRUNCATED_TABLES, "row tables run past the end"},
        {"RowStartBeyondEnd", withTableEntry(good, 0, 100000), ReadError::Kind::ROW_BEYOND_END,
         "row 0 of channel 0 runs past the end"},
        {"RowLengthBeyondEnd", withTableEntry(good, 1, 200), ReadError::Kind::ROW_BEYOND_END,
         "row 0 of channel 0 runs past the end"},
        {"RowLongerThanBuffer", withTableEntry(good, 1, 256 * 4 + 1), ReadError::Kind::ROW_TOO_LONG, "1025 bytes long"},
        {"NegativeRowLength", withTableEntry(good, 1, 0xffffffffUL), ReadError::Kind::ROW_TOO_LONG, "more than the 256"},
        {"RepeatOverflowsRow", runLength(4, 1, 1, {{0x05, 9, 0x00}}), ReadError::Kind::RUN_OVERFLOW, "more than 4 pixels"},
        {"CopyOverflowsRow", runLength(4, 1, 1, {{0x83, 1, 2, 3, 0x82, 4, 5, 0x00}}), ReadError::Kind::RUN_OVERFLOW,
         "more than 4 pixels"},
        {"NoEndPacket", runLength(4, 1, 1, {{0x04, 9}}), ReadError::Kind::MISSING_END_PACKET, "lacks its end packet"},
        {"CopyCutShort", runLength(4, 1, 1, {{0x84, 1, 2}}), ReadError::Kind::MISSING_END_PACKET, "lacks its end packet"},
        {"RepeatWithoutValue", runLength(4, 1, 1, {{0x04}}), ReadError::Kind::MISSING_END_PACKET, "lacks its end packet"},
        {"EmptyRow", runLength(4, 1, 1, {Bytes()}), ReadError::Kind::MISSING_END_PACKET, "lacks its end packet"},
        {"ShortRow", runLength(4, 1, 1, {{0x02, 9, 0x00}}), ReadError::Kind::SHORT_ROW, "fewer than 4 pixels"},
        {"BadSecondChannel", runLength(4, 1, 3, {goodRow, {0x06, 1, 0x00}, goodRow}), ReadError::Kind::RUN_OVERFLOW,
         "row 0 of channel 1"},
    };
}

}  // namespace sgi
