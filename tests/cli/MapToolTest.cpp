/*
 * Tests that run the map tool as a separate process and judge it by its exit status, its text
 * output and the picture it leaves. Each test writes a level into a temporary directory, calls map
 * with names relative to it, and reads the result back. PNG maps go through Picture, which finds
 * the world's edges by the sea colour, so a test can ask for colours at level coordinates without
 * knowing the margins or the scale. Picture::ok must hold before positions are looked up, since
 * the edges mean nothing until then.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "support/Process.h"

namespace {

void writeFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps the newlines as given, and the stream closes on return, so the whole text
    // is in the file before the tool starts.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

ProcessResult map(const std::vector<std::string>& args, const std::string& dir)
{
    std::vector<std::string> argv = {TARNWICK_MAP};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProcess(argv, dir);
}

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A PNG read back through Cairo, with the world found as the box of sea pixels.
class Picture {
public:
    explicit Picture(const std::string& path) : surface(cairo_image_surface_create_from_png(path.c_str()))
    {
        // On a failed load width stays 0, so ok() is false and the pixel scan is not tried on an
        // error surface.
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            return;
        }
        width = cairo_image_surface_get_width(surface);
        height = cairo_image_surface_get_height(surface);
        // The box starts inside out, with left and top past the last pixel and right and bottom at
        // 0. The first sea pixel pulls left and top in, and a picture without sea keeps left above
        // right and fails ok().
        left = width;
        top = height;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                Rgb c = at(x, y);
                // A channel may be off by at most 2, so red from 62 to 66 passes, while the
                // player's 95, 160, 223 stays out.
                if (std::abs(c.r - 64) < 3 && std::abs(c.g - 112) < 3 && std::abs(c.b - 191) < 3) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
    }
    ~Picture() { cairo_surface_destroy(surface); }

    // The strict comparisons also keep right - left and bottom - top from being zero where a test
    // divides by them.
    bool ok() const { return width > 0 && right > left && bottom > top; }

    Rgb at(int x, int y) const
    {
        // Cairo requires a flush before its pixel memory is read directly.
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* p =
            data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4;  // native-endian ARGB
        // Reading the pixel as one 32-bit word makes the shifts below hold on either byte order:
        // red in bits 16 to 23, green in 8 to 15, blue in 0 to 7.
        std::uint32_t v = *reinterpret_cast<const std::uint32_t*>(p);
        return Rgb{static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
    }

    // The pixel of a point of a worldWidth x worldHeight level, given as the
    // level file writes it.
    Rgb atFile(double fx, double fy, double worldWidth, double worldHeight, int dx = 0, int dy = 0) const
    {
        // With left 100 and right 500, file x 17 of 20 gives 100 + 0.85 * 400 = 440. The y is
        // taken upwards from bottom, because picture rows count down; dx and dy are plain pixels,
        // so a positive dy moves down.
        int x = left + static_cast<int>(std::lround(fx / worldWidth * (right - left)));
        int y = bottom - static_cast<int>(std::lround(fy / worldHeight * (bottom - top)));
        return at(x + dx, y + dy);
    }

    int width = 0;
    int height = 0;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

private:
    cairo_surface_t* surface = nullptr;
};

// The wall is as tall as the world, so it cuts the dot at 17 8 off from the player at 2 2. For
// that reason the tool exits with 1 on this level even though it draws the map.
const std::string LEVEL =
    "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 2 N\n"
    "BOX 10 5 1 10\n"
    "DOT 3 8\nDOT 17 8\nSPEED_POWERUP 5 5\nFREEZE_POWERUP 7 5\n";

}  // namespace

TEST(MapTool, DrawsNorthUpWithXAsTheFileWritesItAndTheUnreachableInRed)
{
    std::string dir = makeTempDir();
    writeFile(dir + "/level.txt", LEVEL);
    ProcessResult result = map({"level.txt", "map.png"}, dir);
    // The dot behind the wall is an error, as the checker says.
    ASSERT_EQ(result.exitStatus, 1) << result.err;
    Picture picture(dir + "/map.png");
    ASSERT_TRUE(picture.ok());
    // The world keeps its proportions.
    EXPECT_NEAR(double(picture.right - picture.left) / (picture.bottom - picture.top), 2.0, 0.05);

    Rgb reachable = picture.atFile(3, 8, 20, 10);
    EXPECT_LT(reachable.r + reachable.g + reachable.b, 60);
    Rgb unreachable = picture.atFile(17, 8, 20, 10);
    EXPECT_GT(unreachable.r, 200);
    EXPECT_LT(unreachable.g + unreachable.b, 40);
    Rgb speed = picture.atFile(5, 5, 20, 10);
    EXPECT_GT(speed.g, 200);
    EXPECT_LT(speed.r + speed.b, 40);
    Rgb freeze = picture.atFile(7, 5, 20, 10);
    EXPECT_GT(freeze.b, 200);
    EXPECT_LT(freeze.r + freeze.g, 40);
    Rgb wall = picture.atFile(10, 5, 20, 10);
    EXPECT_GT(wall.r, 200);
    EXPECT_GT(wall.g, 200);

    // The player's body, below its centre since it faces north.
    Rgb player = picture.atFile(2, 2, 20, 10, 0, 5);
    EXPECT_NEAR(player.r, 95, 6);
    EXPECT_NEAR(player.g, 160, 6);
    EXPECT_NEAR(player.b, 223, 6);
    // Its arrow points up (white above the body), not down.
    int radius = static_cast<int>(0.4 * (picture.right - picture.left) / 20);
    // Takes the brightest of five neighbouring pixels in a row, so an arrow drawn a pixel or two
    // to the side is still found.
    auto brightest = [&](int dy) {
        int best = 0;
        for (int dx = -2; dx <= 2; ++dx) {
            Rgb c = picture.atFile(2, 2, 20, 10, dx, dy);
            best = std::max(best, c.r + c.g + c.b);
        }
        return best;
    };
    // In a world 400 pixels wide the radius is 0.4 * 400 / 20 = 8, so this looks 11 pixels above
    // the centre. White sums to 765, while sea gives 367 and the body 478, so both limits tell the
    // arrow from either.
    EXPECT_GT(brightest(-radius - 3), 700);
    EXPECT_LT(brightest(radius + 3), 600);
}

TEST(MapTool, WritesSvgToo)
{
    std::string dir = makeTempDir();
    writeFile(dir + "/level.txt", LEVEL);
    ProcessResult result = map({"level.txt", "map.svg"}, dir);
    ASSERT_EQ(result.exitStatus, 1) << result.err;
    std::ifstream in(dir + "/map.svg");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("</svg>"), std::string::npos);
}

// The map tool and the checker agree on every level: the same findings, on
// standard error here, and the same exit status; the map is drawn anyway.
TEST(MapTool, ExitsAsTheCheckerDoesAndListsWhatItFinds)
{
    struct AgreeCase {
        const char* name;
        std::string level;
        std::string finding;
        int status;
    };
    const std::string header = "LEVEL_WIDTH 10\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 2 N\n";
    const AgreeCase cases[] = {
        {"refused by the game", header + "DOT 5 5\nDOTS 6 6\n", "level.txt:5: error: unknown entity DOTS", 1},
        {"too many dots", header + "DOT_LINE 0 0 400 400\n", "level.txt:4: error: ", 1},
        {"warned only", header + "DOT 5 5\nDOT 5.1 5\n", "level.txt:5: warning: the dot at (5.1, 5)", 0},
        {"clean", header + "DOT 5 5\n", "", 0},
    };
    for (const AgreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = makeTempDir();
        writeFile(dir + "/level.txt", c.level);
        ProcessResult result = map({"level.txt", "map.png"}, dir);
        EXPECT_EQ(result.exitStatus, c.status) << result.err;
        if (c.finding.empty()) {
            EXPECT_EQ(result.err, "");
        } else {
            EXPECT_NE(result.err.find(c.finding), std::string::npos) << result.err;
        }
        EXPECT_TRUE(Picture(dir + "/map.png").ok());
    }
}

// A world too large for one pixel a unit shrinks to fit; an island too thin
// to see is left out rather than failing the whole map.
TEST(MapTool, DrawsAnyWorldWithAreaOnACanvasOfSensibleSize)
{
    // 1e308 is still finite, but adding it to itself overflows a double, so this world tries the
    // scaling near the limit of the type.
    const char* worlds[] = {"LEVEL_WIDTH 1e9\nLEVEL_HEIGHT 1e9\n", "LEVEL_WIDTH 1e308\nLEVEL_HEIGHT 1e308\n",
                            "LEVEL_WIDTH 10\nLEVEL_HEIGHT 10\n"};
    for (const char* world : worlds) {
        SCOPED_TRACE(world);
        std::string dir = makeTempDir();
        writeFile(dir + "/level.txt", std::string(world) +
                                          "PLAYER_STARTING_ORIENTATION 2 2 N\nDOT 3 2\n"
                                          "ISLAND 6 1 0 1\nISLAND 8 2 1e-300 1e-300\n");
        ProcessResult result = map({"level.txt", "map.png"}, dir);
        EXPECT_EQ(result.err.find("tarnwick-map:"), std::string::npos) << result.err;
        Picture picture(dir + "/map.png");
        ASSERT_TRUE(picture.ok());
        EXPECT_LE(std::max(picture.width, picture.height), 4096 + 200);
        // Drawing went on past the flat islands: the player, drawn last, is there.
        bool player = false;
        // Scans the whole world box for the body's colour instead of using atFile, since the scale
        // differs hugely between the worlds.
        for (int y = picture.top; y <= picture.bottom && !player; ++y) {
            for (int x = picture.left; x <= picture.right && !player; ++x) {
                Rgb c = picture.at(x, y);
                player = std::abs(c.r - 95) < 6 && std::abs(c.g - 160) < 6 && std::abs(c.b - 223) < 6;
            }
        }
        EXPECT_TRUE(player);
    }
    std::string dir = makeTempDir();
    writeFile(dir + "/level.txt", "LEVEL_WIDTH 0\nLEVEL_HEIGHT 5\nPLAYER_STARTING_ORIENTATION 0 1 N\nDOT 0 2\n");
    ProcessResult none = map({"level.txt", "map.png"}, dir);
    EXPECT_EQ(none.exitStatus, 1);
    EXPECT_NE(none.err.find("tarnwick-map: the world is 0 x 5: there is no area to draw"), std::string::npos)
        << none.err;
}

TEST(MapTool, UsageErrorsExitWithTwoAndAnUnreadableLevelWithOne)
{
    std::string dir = makeTempDir();
    writeFile(dir + "/level.txt", LEVEL);
    const std::vector<std::string> bad[] = {
        {}, {"level.txt"}, {"level.txt", "map.jpg"}, {"--wide", "level.txt", "m.png"}};
    for (const auto& args : bad) {
        ProcessResult result = map(args, dir);
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_NE(result.err.find("Usage: tarnwick-map"), std::string::npos);
    }
    ProcessResult help = map({"--help"}, dir);
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_NE(help.out.find("Usage: tarnwick-map LEVEL OUT.png|OUT.svg"), std::string::npos);

    writeFile(dir + "/broken.txt", "LEVEL_WIDTH 5\n");
    ProcessResult broken = map({"broken.txt", "map.png"}, dir);
    EXPECT_EQ(broken.exitStatus, 1);
    EXPECT_NE(broken.err.find("broken.txt:2: error: the level ends without LEVEL_HEIGHT"), std::string::npos)
        << broken.err;
    ProcessResult unwritable = map({"level.txt", "/no/such/dir/map.png"}, dir);
    EXPECT_EQ(unwritable.exitStatus, 1);
}
