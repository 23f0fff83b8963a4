#include <gtest/gtest.h>

#include <GL/glu.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Config.h"
#include "audio/Listener.h"
#include "audio/SoundDirector.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "scene/CameraNode.h"
#include "scene/DinoNode.h"
#include "scene/EnvironmentalLightNode.h"
#include "scene/GlSetup.h"
#include "scene/Scene.h"
#include "sim/Engine.h"
#include "sim/GameState.h"
#include "support/GlContext.h"

namespace {
const int W = 800;
const int H = 600;

struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
};

// The back buffer, bottom row first.
class Frame {
public:
    Frame() : bytes(static_cast<size_t>(W) * H * 3)
    {
        glFinish();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
    }
    // (0, 0) is the bottom left, as OpenGL counts.
    Pixel at(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * W + x) * 3;
        return {bytes[i], bytes[i + 1], bytes[i + 2]};
    }

private:
    std::vector<unsigned char> bytes;
};

bool near(const Pixel& a, const Pixel& b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Draws a node of another tree without owning it.
class Borrowed : public SceneNode {
public:
    explicit Borrowed(SceneNode* node) : SceneNode("borrowed"), node(node) {}
    void render() override { node->render(); }

private:
    SceneNode* node;
};

// The bundled first level, drawn as the game draws its first frame.
class WholeFrameTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        char buffer[4096] = {0};
        ASSERT_NE(nullptr, getcwd(buffer, sizeof buffer));
        previousDir = buffer;
        ASSERT_EQ(0, chdir(TARNWICK_DATA_DIR));
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        GlSetup::applyFixedState();
        GlSetup::applyProjection(W, H);
    }
    void TearDown() override
    {
        glPopAttrib();
        EXPECT_EQ(0, chdir(previousDir.c_str()));
        GlTest::TearDown();
    }
    static void clear()
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // The player's node, and the sea if given, under the sun and the camera.
    static Frame drawAlone(Scene& scene, double width, double height, SceneNode* sea)
    {
        EnvironmentalLightNode sun("ENVIRO_LIGHT", width * 0.5, height * 0.5);
        auto* camera = new CameraNode("CAMERA", scene.getPlayerNode());
        sun.addChild(camera);
        camera->addChild(new Borrowed(scene.getPlayerNode()));
        if (sea != nullptr) {
            camera->addChild(new Borrowed(sea));
        }
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        clear();
        sun.render();
        return Frame();
    }
    std::string previousDir;
};

TEST_F(WholeFrameTest, PlayerSeesSkyAboveWaterBelowAndTheirDinosaurInFront)
{
    char level[] = "l1.txt";
    Engine engine(level);
    GameState* initial = engine.getInitialState();
    const double width = initial->getWorldWidth();
    const double height = initial->getWorldHeight();
    Scene scene(initial);
    delete initial;

    // The second frame: the powerups have set their lights once.
    for (int i = 0; i < 2; ++i) {
        clear();
        scene.advance();
        scene.render();
    }
    const Frame frame;

    // The player's dinosaur alone, under the same sun and camera, on black:
    // where it lies in the picture. Then with the sea as well, whose water
    // veils its submerged legs: how it should look there.
    SceneNode* sea = scene.getCamera()->getChildren().back();
    const Frame alone = drawAlone(scene, width, height, nullptr);
    const Frame withSea = drawAlone(scene, width, height, sea);

    const Pixel sky{77, 115, 191};  // 0.3, 0.45, 0.75
    for (int x : {5, 200, 400, 600, 795}) {
        EXPECT_TRUE(near(sky, frame.at(x, H - 3), 2)) << "top row at x " << x;
    }
    for (int x : {5, 400, 795}) {
        const Pixel p = frame.at(x, 3);
        EXPECT_FALSE(near(sky, p, 8)) << "bottom row at x " << x;
        // Blue to blue-green: the water takes a tint from one texel of the sand.
        EXPECT_GT(p.b, p.r + 40) << "water at x " << x;
        EXPECT_GT(p.g, p.r + 20) << "water at x " << x;
    }

    long count = 0, sumX = 0, sumY = 0, same = 0, sumR = 0, sumG = 0, sumB = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const Pixel d = alone.at(x, y);
            if (d.r + d.g + d.b < 30) {
                continue;
            }
            ++count;
            sumX += x;
            sumY += y;
            sumR += d.r;
            sumG += d.g;
            sumB += d.b;
            same += near(withSea.at(x, y), frame.at(x, y), 4) ? 1 : 0;
        }
    }
    ASSERT_GT(count, 2000) << "the dinosaur covers a good part of the picture";
    EXPECT_NEAR(W / 2.0, static_cast<double>(sumX) / count, 40) << "centred across the picture";
    EXPECT_GT(sumY / count, H / 4);
    EXPECT_LT(sumY / count, H * 3 / 5) << "in front of the camera, below the horizon";
    EXPECT_GT(same, count * 9 / 10) << "nothing in the world hides it: " << same << " of " << count;
    EXPECT_GT(sumB, sumG) << "light blue";
    EXPECT_GT(sumG, sumR) << "light blue";
    EXPECT_GT(sumR / count, 50) << "light, not dark, blue";
}

// Mean column of the lit pixels of a frame drawn on black; -1 when none is.
double litColumn(const Frame& frame)
{
    long count = 0;
    long sum = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const Pixel p = frame.at(x, y);
            if (p.r + p.g + p.b > 30) {
                ++count;
                sum += x;
            }
        }
    }
    return count == 0 ? -1.0 : static_cast<double>(sum) / count;
}

// The bot alone under the game's own camera, on black: the half of the
// picture it is drawn in is the side it is heard on, whichever way the
// player faces and whatever the level file's mirrored x does.
TEST_F(WholeFrameTest, BotIsHeardOnTheSideItIsDrawn)
{
    const char* const starts[] = {
        "PLAYER_STARTING_ORIENTATION 5 2 N\nNPC_STARTING_ORIENTATION 3 5 S\n",
        "PLAYER_STARTING_ORIENTATION 5 2 N\nNPC_STARTING_ORIENTATION 7 5 S\n",
        "PLAYER_STARTING_ORIENTATION 8 5 E\nNPC_STARTING_ORIENTATION 4 3 S\n",
        "PLAYER_STARTING_ORIENTATION 2 5 W\nNPC_STARTING_ORIENTATION 6 3 S\n",
        "PLAYER_STARTING_ORIENTATION 5 8 S\nNPC_STARTING_ORIENTATION 3 4 N\n",
    };
    for (const char* start : starts) {
        SCOPED_TRACE(start);
        std::istringstream text(std::string("LEVEL_WIDTH 10\nLEVEL_HEIGHT 10\n") + start);
        Engine engine(LevelParser::parse(text, "level.txt").release());
        std::unique_ptr<GameState> state(engine.getInitialState());
        Scene scene(state.get());
        ASSERT_EQ(1u, scene.getNPCNodes().size());

        EnvironmentalLightNode sun("ENVIRO_LIGHT", 5.0, 5.0);
        auto* camera = new CameraNode("CAMERA", scene.getPlayerNode());
        sun.addChild(camera);
        camera->addChild(new Borrowed(scene.getNPCNodes().front()));
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        clear();
        sun.render();
        const double column = litColumn(Frame());
        ASSERT_GE(column, 0.0) << "the bot is in view";
        ASSERT_GT(std::abs(column - W / 2.0), W / 8.0) << "the bot is well off the middle";

        std::array<double, 3> eye;
        std::array<double, 3> centre;
        camera->viewPoints(eye, centre);
        SoundDirector director;
        const SoundOutput out = director.tick(SoundInput::read(engine, *state->getNPCStates(), Listener(eye, centre)));
        ASSERT_EQ(1u, out.voices.size());
        EXPECT_EQ(column < W / 2.0, out.voices[0].position[0] < 0.0)
            << "drawn at column " << column << ", heard at x " << out.voices[0].position[0];
    }
}
}  // namespace
