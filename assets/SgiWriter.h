#pragma once

#include <cstddef>
#include <vector>

// Writes SGI image files in the subset SgiImage reads. The values are written
// as given, unchecked, so tests can also make files the reader must refuse.
class SgiWriter {
public:
    using Bytes = std::vector<unsigned char>;

    static constexpr unsigned MAGIC = 474;

    // The 512-byte header; storage 1 means run-length. Also records the
    // largest pixel value, 255, and the image name "Tarnwick".
    static Bytes header(int storage, int bytesPerChannel, int width, int height, int channels);

    // A verbatim file of one byte per channel: the header, then `planes` as
    // given (channel 0's plane first, each plane's rows bottom first).
    static Bytes verbatim(int width, int height, int channels, const Bytes& planes);

    // A run-length file of one byte per channel whose packed rows, in entry
    // order (row y of channel z is entry y + z * height), follow the row
    // tables. Entries without a row keep start and length 0.
    static Bytes runLength(int width, int height, int channels, const std::vector<Bytes>& packedRows);

    // A run-length file of the given planes (width x height bytes each, rows
    // bottom first), every row packed with encodeRow.
    static Bytes encodeRunLength(int width, int height, const std::vector<Bytes>& planes);

    // The packets of one row: a repeat for three or more equal bytes, copies
    // for the rest, each at most 127 bytes, then the end packet.
    static Bytes encodeRow(const unsigned char* row, std::size_t width);

    // Big-endian values at a byte offset of bytes, which must hold them.
    static void putBig16(Bytes& bytes, std::size_t at, unsigned value);
    static void putBig32(Bytes& bytes, std::size_t at, unsigned long value);
};
