#pragma once

// The six values at the start of an SGI image file, in host order.
struct SgiHeader {
    unsigned short magic = 0;
    unsigned short type = 0;  // storage in the high byte, bytes per channel in the low byte
    unsigned short dimension = 0;
    unsigned short width = 0;
    unsigned short height = 0;
    unsigned short channels = 0;

    bool runLength() const { return (type >> 8) == 1; }
    int bytesPerChannel() const { return type & 0xff; }
};
