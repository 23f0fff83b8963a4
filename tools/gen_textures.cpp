// Generates the world's two textures as SGI image files:
//   of.sgi.txt    sea-floor sand, 128 x 128, red-green-blue, stored verbatim
//   wall.sgi.txt  stone blocks for the boxes, 128 x 128, grey, run-length encoded
// Both tile seamlessly: the floor repeats 1.6 times per world unit and the
// walls once. With a second directory it also writes PNG previews, decoded
// back from the written files: each texture tiled 2 x 2, and the sand as the
// yellow floor colour modulates it.
//
// Usage: gen_textures <data directory> [preview directory]

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "assets/SgiImage.h"
#include "assets/SgiWriter.h"
#include "tools/PngWriter.h"

namespace {

const int SIZE = 128;
using Bytes = std::vector<unsigned char>;

// A small deterministic generator, the same on every platform.
class Random {
public:
    explicit Random(uint32_t seed) : state(seed ? seed : 1) {}
    uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double unit() { return (next() & 0xffffff) / double(0x1000000); }

private:
    uint32_t state;
};

// Value noise on a lattice of period `cells` across the tile, so it wraps.
class TileNoise {
public:
    TileNoise(int cells, uint32_t seed) : cells(cells), values(static_cast<std::size_t>(cells) * cells)
    {
        Random random(seed);
        for (double& v : values) {
            v = random.unit() * 2.0 - 1.0;
        }
    }
    // x, y in texels of the SIZE x SIZE tile; result in -1..1.
    double at(double x, double y) const
    {
        const double fx = x * cells / SIZE;
        const double fy = y * cells / SIZE;
        const int x0 = static_cast<int>(std::floor(fx));
        const int y0 = static_cast<int>(std::floor(fy));
        const double tx = smooth(fx - x0);
        const double ty = smooth(fy - y0);
        const double a = lattice(x0, y0) + (lattice(x0 + 1, y0) - lattice(x0, y0)) * tx;
        const double b = lattice(x0, y0 + 1) + (lattice(x0 + 1, y0 + 1) - lattice(x0, y0 + 1)) * tx;
        return a + (b - a) * ty;
    }

private:
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    double lattice(int x, int y) const
    {
        x = ((x % cells) + cells) % cells;
        y = ((y % cells) + cells) % cells;
        return values[y * cells + x];
    }
    int cells;
    std::vector<double> values;
};

double fractal(const std::vector<TileNoise>& octaves, double x, double y)
{
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (const TileNoise& octave : octaves) {
        sum += octave.at(x, y) * weight;
        total += weight;
        weight *= 0.55;
    }
    return sum / total;
}

unsigned char clampByte(double v)
{
    return static_cast<unsigned char>(v < 0 ? 0 : v > 255 ? 255 : std::lround(v));
}

// Sand: warm base, soft ripples bent by noise, grain and a few dark specks.
// Returns the three channel planes, bottom row first.
std::vector<Bytes> makeSand()
{
    std::vector<TileNoise> broad = {TileNoise(4, 11), TileNoise(8, 12), TileNoise(16, 13)};
    std::vector<TileNoise> fine = {TileNoise(32, 21), TileNoise(64, 22)};
    Random grain(99);
    std::vector<double> light(static_cast<std::size_t>(SIZE) * SIZE);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            // Whole numbers of ripples across the tile keep it seamless.
            const double bend = fractal(broad, x, y) * 2.2;
            const double phase = 2 * M_PI * (3.0 * x + 1.0 * y) / SIZE + bend;
            const double ripple = std::pow(0.5 + 0.5 * std::sin(phase), 3.0);
            light[y * SIZE + x] = 0.06 * fractal(broad, x + 37, y + 71) + 0.1 * ripple - 0.05 +
                                  0.05 * fractal(fine, x, y) + 0.05 * (grain.unit() - 0.5);
        }
    }
    // Specks: small darker and lighter grains, wrapped at the edges.
    Random specks(7);
    for (int i = 0; i < 90; ++i) {
        const int cx = specks.next() % SIZE;
        const int cy = specks.next() % SIZE;
        const double shade = specks.unit() < 0.7 ? -0.22 : 0.12;
        const int radius = specks.unit() < 0.8 ? 0 : 1;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const int px = (cx + dx + SIZE) % SIZE;
                const int py = (cy + dy + SIZE) % SIZE;
                light[py * SIZE + px] += shade * (radius && (dx || dy) ? 0.5 : 1.0);
            }
        }
    }
    const double base[3] = {226, 201, 150};
    std::vector<Bytes> planes(3, Bytes(static_cast<std::size_t>(SIZE) * SIZE));
    for (int i = 0; i < SIZE * SIZE; ++i) {
        for (int c = 0; c < 3; ++c) {
            // Shadows lean cooler, highlights warmer.
            const double tint = c == 2 ? 1.25 : c == 1 ? 1.05 : 0.95;
            planes[c][i] = clampByte(base[c] * (1.0 + light[i] * tint));
        }
    }
    return planes;
}

// Stone blocks: four courses of two blocks each, every other course shifted
// by half a block, with recessed mortar and per-block shading.
Bytes makeWall()
{
    const int course = SIZE / 4;  // 32 texels, a quarter of a world unit
    const int block = SIZE / 2;   // 64 texels
    const int mortar = 3;
    std::vector<TileNoise> rough = {TileNoise(16, 31), TileNoise(32, 32), TileNoise(64, 33)};
    std::vector<TileNoise> stains = {TileNoise(4, 41), TileNoise(8, 42)};
    Random blocks(5);
    double shade[4][2];
    for (auto& row : shade) {
        for (double& s : row) {
            s = 0.82 + 0.3 * blocks.unit();
        }
    }
    Bytes plane(static_cast<std::size_t>(SIZE) * SIZE);
    for (int y = 0; y < SIZE; ++y) {
        const int row = y / course;
        const int shift = (row % 2) * block / 2;
        const int inY = y % course;
        for (int x = 0; x < SIZE; ++x) {
            const int sx = (x + shift) % SIZE;
            const int column = sx / block;
            const int inX = sx % block;
            const int left = inX;
            const int right = block - 1 - inX;
            const int bottom = inY;  // rows go bottom first
            const int top = course - 1 - inY;
            const int edge = std::min(std::min(left, right), std::min(top, bottom));
            double value;
            if (edge < mortar) {
                value = 78 + 14 * fractal(rough, x, y);
            } else {
                // Bevelled edges, lit from the upper left.
                double bevel = 1.0;
                if (edge < mortar + 3) {
                    const bool lit = edge == top || edge == left;
                    bevel = lit ? 1.14 - 0.03 * (edge - mortar) : 0.72 + 0.07 * (edge - mortar);
                }
                value = 172 * shade[row][column] * bevel * (1.0 + 0.16 * fractal(rough, x, y)) *
                        (1.0 + 0.1 * fractal(stains, x, y));
            }
            // Coarse steps keep runs on the flat parts for the run-length coding.
            plane[y * SIZE + x] = static_cast<unsigned char>(std::min(255.0, std::max(0.0, value)) / 4) * 4;
        }
    }
    return plane;
}

bool writeFile(const std::string& path, const Bytes& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::perror(path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

// Decodes the written file again and previews it tiled 2 x 2, each colour
// channel multiplied by tint (1 for the plain texture).
bool preview(const std::string& sgiPath, const std::string& pngPath, const double tint[3])
{
    SgiImage image;
    try {
        image = SgiImage::readFile(sgiPath);
    } catch (const ReadError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    const int w = image.width * 2;
    const int h = image.height * 2;
    Bytes rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        // PNG rows go top first, SGI rows bottom first.
        const int sy = (h - 1 - y) % image.height;
        for (int x = 0; x < w; ++x) {
            const int sx = x % image.width;
            const unsigned char* p = &image.pixels[(static_cast<std::size_t>(sy) * image.width + sx) * image.channels];
            for (int c = 0; c < 3; ++c) {
                const unsigned char v = image.channels == 1 ? p[0] : p[c];
                rgb[(static_cast<std::size_t>(y) * w + x) * 3 + c] = clampByte(v * tint[c]);
            }
        }
    }
    return writeRgbPng(pngPath, w, h, rgb, false);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "Usage: %s <data directory> [preview directory]\n", argv[0]);
        return 2;
    }
    const std::string data = argv[1];
    const std::string floorPath = data + "/of.sgi.txt";
    const std::string wallPath = data + "/wall.sgi.txt";
    Bytes sand;
    for (const Bytes& plane : makeSand()) {
        sand.insert(sand.end(), plane.begin(), plane.end());
    }
    if (!writeFile(floorPath, SgiWriter::verbatim(SIZE, SIZE, 3, sand)) ||
        !writeFile(wallPath, SgiWriter::encodeRunLength(SIZE, SIZE, {makeWall()}))) {
        return 1;
    }
    if (argc == 3) {
        const std::string out = argv[2];
        const double plain[3] = {1, 1, 1};
        const double yellow[3] = {1, 1, 0};  // the sea floor's colour
        if (!preview(floorPath, out + "/of.png", plain) || !preview(floorPath, out + "/of-floor.png", yellow) ||
            !preview(wallPath, out + "/wall.png", plain)) {
            return 1;
        }
    }
    return 0;
}
