/*
 * Checks that picture and sound agree on left and right. Each level is parsed into an engine and a
 * scene, its bot is drawn through the game's camera, and the mean column of the lit pixels tells
 * the side it appears on. The same camera's view points then make the listener for the sound
 * director, whose single voice must lie on that side. The fixture enters the data folder and sets
 * the game's fixed GL state and projection first.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

// Draws a node of another tree without owning it.
class Borrowed : public SceneNode {
public:
    explicit Borrowed(SceneNode* node) : SceneNode("borrowed"), node(node) {}
    void render() override { node->render(); }

private:
    SceneNode* node;
};

// Mean column of the lit pixels of the back buffer; -1 when none is lit.
double litColumn()
{
    std::vector<unsigned char> rgb(static_cast<size_t>(W) * H * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    long count = 0;
    long sum = 0;
    for (size_t i = 0; i < rgb.size(); i += 3) {
        // A sum of 30 out of 765 keeps nearly black pixels out of the mean.
        if (rgb[i] + rgb[i + 1] + rgb[i + 2] > 30) {
            ++count;
            // i / 3 is the pixel's index and the remainder its column: pixel 1610 is column 10 of
            // the third row.
            sum += static_cast<long>((i / 3) % W);
        }
    }
    return count == 0 ? -1.0 : static_cast<double>(sum) / count;
}

class HeardWhereDrawn : public GlTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        char buffer[4096] = {0};
        ASSERT_NE(nullptr, getcwd(buffer, sizeof buffer));
        previousDir = buffer;
        // Must happen before a test builds its Scene, as the dinosaur loads its animations from
        // the current folder.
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
    std::string previousDir;
};

// The bot alone under the game's own camera, on black: the half of the
// picture it is drawn in is the side it is heard on, whichever way the
// player faces and whatever the level file's mirrored x does.
TEST_P(HeardWhereDrawn, BotIsHeardOnTheSideItIsDrawn)
{
    std::istringstream text(std::string("LEVEL_WIDTH 10\nLEVEL_HEIGHT 10\n") + GetParam());
    Engine engine(LevelParser::parse(text, "level.txt").release());
    // Declared before the scene, so it is destroyed after the scene that was built on its raw
    // pointer.
    std::unique_ptr<GameState> state(engine.getInitialState());
    Scene scene(state.get());
    ASSERT_EQ(1u, scene.getNPCNodes().size());

    // Half the width and height of the 10 by 10 world.
    EnvironmentalLightNode sun("ENVIRO_LIGHT", 5.0, 5.0);
    auto* camera = new CameraNode("CAMERA", scene.getPlayerNode());
    sun.addChild(camera);
    camera->addChild(new Borrowed(scene.getNPCNodes().front()));
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    sun.render();
    const double column = litColumn();
    ASSERT_GE(column, 0.0) << "the bot is in view";
    // The mean must be left of column 300 or right of 500, so a small shift cannot change the
    // side.
    ASSERT_GT(std::abs(column - W / 2), W / 8) << "the bot is well off the middle";

    std::array<double, 3> eye;
    std::array<double, 3> centre;
    // Taken from the camera that drew the picture, so eye and ear share one viewpoint.
    camera->viewPoints(eye, centre);
    SoundDirector director;
    const SoundOutput out = director.tick(SoundInput::read(engine, *state->getNPCStates(), Listener(eye, centre)));
    ASSERT_EQ(1u, out.voices.size());
    // Both sides are yes-or-no answers: a bot drawn at column 250 is left of 400, so its voice
    // needs a negative x.
    EXPECT_EQ(column < W / 2, out.voices[0].position[0] < 0.0)
        << "drawn at column " << column << ", heard at x " << out.voices[0].position[0];
}

// The first two levels differ only in the bot's x, 3 against 7, which covers both sides for one
// facing; the others turn the player east, west and south.
INSTANTIATE_TEST_SUITE_P(
    Levels, HeardWhereDrawn,
    ::testing::Values("PLAYER_STARTING_ORIENTATION 5 2 N\nNPC_STARTING_ORIENTATION 3 5 S\n",
                      "PLAYER_STARTING_ORIENTATION 5 2 N\nNPC_STARTING_ORIENTATION 7 5 S\n",
                      "PLAYER_STARTING_ORIENTATION 8 5 E\nNPC_STARTING_ORIENTATION 4 3 S\n",
                      "PLAYER_STARTING_ORIENTATION 2 5 W\nNPC_STARTING_ORIENTATION 6 3 S\n",
                      "PLAYER_STARTING_ORIENTATION 5 8 S\nNPC_STARTING_ORIENTATION 3 4 N\n"));
}  // namespace
