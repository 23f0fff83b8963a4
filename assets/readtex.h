#pragma once

#include <cstdio>
#include <optional>

#include "io/ReadError.h"

// One open SGI file read row by row, for RawImageGetRow.
struct _rawImageRec {  // NOLINT(bugprone-reserved-identifier): the loader's published record name
    unsigned short imagic = 0;
    unsigned short type = 0;  // storage in the high byte (1: run-length), bytes per channel in the low byte
    unsigned short dim = 0;
    unsigned short sizeX = 0;  // width
    unsigned short sizeY = 0;  // height
    unsigned short sizeZ = 0;  // channel count
    FILE* file = nullptr;
    unsigned char* tmp = nullptr;          // one packed run-length row
    unsigned char* tmpR = nullptr;         // red or luminance row
    unsigned char* tmpG = nullptr;         // only with more than one channel
    unsigned char* tmpB = nullptr;         // only with more than one channel
    unsigned char* tmpA = nullptr;         // only with four channels
    unsigned int* rowStart = nullptr;      // run-length row offsets
    int* rowSize = nullptr;                // run-length row lengths
    std::optional<ReadError::Kind> fault;  // the first bad row met; RawImageGetRow reads nothing once set
};

// Reads the SGI image at path and builds the mipmaps of the bound 2-D texture
// with the given internal format (1 for one-channel images, whatever is
// passed). True when the mipmaps were built; otherwise a line on stderr
// (except when GLU itself fails) and nothing is built.
bool LoadRGBMipmaps(const char* path, int internalFormat);

// Reads row y of channel z into buffer (width bytes), decoding run-length
// rows as SgiImage does. A row that is missing or malformed leaves
// image->fault set.
void RawImageGetRow(_rawImageRec* image, unsigned char* buffer, int y, int z);

// Turns `length` 32-bit words from big-endian byte order into host order, in place.
void ConvertLong(unsigned int* array, unsigned int length);
