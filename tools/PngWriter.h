/*
 * Checks the size of the pixel buffer, then writes it to a file through libpng one row at a time,
 * from the top or the bottom row.
 */
#pragma once

#include <png.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

// Writes 8-bit RGB rows as a PNG. Rows read back from OpenGL run bottom-up:
// pass bottomRowFirst so the picture is not upside down. Prints why on failure.
inline bool writeRgbPng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb,
                        bool bottomRowFirst)
{
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    // Zero and negative sizes are rejected first, so the size_t products are only compared for
    // positive ones.
    if (width <= 0 || height <= 0 || rgb.size() < stride * static_cast<std::size_t>(height)) {
        std::fprintf(stderr, "%s: no picture to write\n", path.c_str());
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        std::perror(path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to setjmp(), so a failure in the calls below also
    // lands in this cleanup branch. The null tests come first because png_jmpbuf() needs a valid
    // png.
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        std::fprintf(stderr, "%s: cannot write the PNG\n", path.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int i = 0; i < height; ++i) {
        // With height 3, bottomRowFirst takes rows 2, 1, 0.
        const int row = bottomRowFirst ? height - 1 - i : i;
        png_write_row(png, const_cast<unsigned char*>(rgb.data() + stride * static_cast<std::size_t>(row)));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Closing flushes buffered bytes, so a full disk may first show here.
    return std::fclose(file) == 0;
}
