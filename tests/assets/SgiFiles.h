/*
 * Builds a table of image files the reader must refuse, each paired with the error kind it must
 * raise. The bytes are written by hand, come from SgiWriter with wrong sizes, data or packets, or
 * are a valid file with one byte or one table entry overwritten. A parameterised test runs once
 * for each entry and takes its name from it.
 */
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "assets/SgiImage.h"
#include "assets/SgiWriter.h"

using Bytes = std::vector<unsigned char>;

// SGI files that break the subset, for tests; SgiWriter makes them.
namespace sgi {

// A file that breaks the subset, with the problem the reader must find.
struct BadFile {
    // Becomes part of a gtest test name, so it must be unique in the table and hold only letters,
    // digits or underscores.
    std::string name;
    Bytes bytes;
    ReadError::Kind kind;
    std::string reason;  // part of the message
};

// The index is unchecked, so at must lie inside the bytes.
inline Bytes withByte(Bytes bytes, std::size_t at, unsigned char value)
{
    bytes[at] = value;
    return bytes;
}

// The tables follow the 512-byte header with four bytes an entry, so index 1 is written at 516.
// Taking the file by value leaves the caller's whole for the next case.
inline Bytes withTableEntry(Bytes bytes, std::size_t index, unsigned long value)
{
    SgiWriter::putBig32(bytes, 512 + 4 * index, value);
    return bytes;
}

// gtest finds this through the argument's namespace and prints the case's name instead of a dump
// of its bytes.
inline void PrintTo(const BadFile& bad, std::ostream* out)
{
    *out << bad.name;
}

inline std::vector<BadFile> badFiles()
{
    // 0x84 is the copy bit 0x80 plus a count of 4; four pixels follow, then the end packet 0x00.
    const Bytes goodRow = {0x84, 1, 2, 3, 4, 0x00};
    // A 4 x 1 one-channel run-length image: table entries 0 (start) and 1 (length).
    const Bytes good = SgiWriter::runLength(4, 1, 1, {goodRow});
    // Where a file breaks two rules, the kind fixes which check comes first: a row length of 1025
    // also runs past the end, yet must give ROW_TOO_LONG, while 200 gives ROW_BEYOND_END.
    // VerbatimTruncated holds 20 of its 4 * 2 * 3 = 24 bytes, so five rows fit and the sixth, row
    // 1 of channel 2, does not.
    return {
        {"ShortHeader", Bytes{0x01, 0xda, 0x00, 0x01, 0x00, 0x02}, ReadError::Kind::TRUNCATED_HEADER,
         "ends inside its header"},
        {"TwoBytesPerChannel", withByte(SgiWriter::verbatim(4, 1, 1, Bytes(8, 0)), 3, 2),
         ReadError::Kind::WIDE_CHANNELS, "2 bytes per channel"},
        {"ZeroWidth", SgiWriter::verbatim(0, 1, 1, Bytes()), ReadError::Kind::BAD_SIZE, "0 x 1 pixels"},
        {"ZeroHeight", SgiWriter::verbatim(4, 0, 1, Bytes()), ReadError::Kind::BAD_SIZE, "4 x 0 pixels"},
        {"AbsurdWidth", SgiWriter::verbatim(60000, 1, 1, Bytes(16, 0)), ReadError::Kind::BAD_SIZE, "60000 x 1 pixels"},
        {"VerbatimTruncated", SgiWriter::verbatim(4, 2, 3, Bytes(20, 7)), ReadError::Kind::ROW_BEYOND_END,
         "row 1 of channel 2 runs past the end"},
        {"TablesTruncated", SgiWriter::header(1, 1, 4, 2, 1), ReadError::Kind::TRUNCATED_TABLES,
         "row tables run past the end"},
        {"RowStartBeyondEnd", withTableEntry(good, 0, 100000), ReadError::Kind::ROW_BEYOND_END,
         "row 0 of channel 0 runs past the end"},
        {"RowLengthBeyondEnd", withTableEntry(good, 1, 200), ReadError::Kind::ROW_BEYOND_END,
         "row 0 of channel 0 runs past the end"},
        {"RowLongerThanBuffer", withTableEntry(good, 1, 256 * 4 + 1), ReadError::Kind::ROW_TOO_LONG, "1025 bytes long"},
        {"NegativeRowLength", withTableEntry(good, 1, 0xffffffffUL), ReadError::Kind::ROW_TOO_LONG,
         "more than the 256"},
        {"RepeatOverflowsRow", SgiWriter::runLength(4, 1, 1, {{0x05, 9, 0x00}}), ReadError::Kind::RUN_OVERFLOW,
         "more than 4 pixels"},
        {"CopyOverflowsRow", SgiWriter::runLength(4, 1, 1, {{0x83, 1, 2, 3, 0x82, 4, 5, 0x00}}),
         ReadError::Kind::RUN_OVERFLOW, "more than 4 pixels"},
        {"NoEndPacket", SgiWriter::runLength(4, 1, 1, {{0x04, 9}}), ReadError::Kind::MISSING_END_PACKET,
         "lacks its end packet"},
        {"CopyCutShort", SgiWriter::runLength(4, 1, 1, {{0x84, 1, 2}}), ReadError::Kind::MISSING_END_PACKET,
         "lacks its end packet"},
        {"RepeatWithoutValue", SgiWriter::runLength(4, 1, 1, {{0x04}}), ReadError::Kind::MISSING_END_PACKET,
         "lacks its end packet"},
        {"EmptyRow", SgiWriter::runLength(4, 1, 1, {Bytes()}), ReadError::Kind::MISSING_END_PACKET,
         "lacks its end packet"},
        {"ShortRow", SgiWriter::runLength(4, 1, 1, {{0x02, 9, 0x00}}), ReadError::Kind::SHORT_ROW,
         "fewer than 4 pixels"},
        {"BadSecondChannel", SgiWriter::runLength(4, 1, 3, {goodRow, {0x06, 1, 0x00}, goodRow}),
         ReadError::Kind::RUN_OVERFLOW, "row 0 of channel 1"},
    };
}

}  // namespace sgi
