/*
 * Builds whole scenes from small levels or bare snapshots and checks the tree that results, the GL
 * lights and textures it takes, and what its frames draw. Most tests write a level as text, load
 * it, wrap it in a GameState and build a Scene on that state. They then look at the camera's
 * children by position, or capture what a single node draws. Lights, textures and display lists
 * belong to the GL context that the tests work in, so several tests build two scenes side by side
 * to show that neither disturbs the other.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "WorldFeedback.h"
#include "level/Level.h"
#include "scene/BoxNode.h"
#include "scene/CameraNode.h"
#include "scene/DinoNode.h"
#include "scene/DotNode.h"
#include "scene/DrawContext.h"
#include "scene/DrawShortcuts.h"
#include "scene/EnvironmentalLightNode.h"
#include "scene/GameWindow.h"
#include "scene/GlObjects.h"
#include "scene/GlSetup.h"
#include "scene/IslandNode.h"
#include "scene/ObjNode.h"
#include "scene/PowerupNode.h"
#include "scene/Scene.h"
#include "scene/SettingNode.h"
#include "sim/DinoState.h"
#include "sim/GameState.h"
#include "sim/Orientation.h"
#include "sim/PropSpec.h"
#include "support/GlContext.h"
#include "support/Process.h"

namespace {
// Runs in the game's data folder, which the scene reads its animations,
// textures and models from; levels are written to a temporary folder.
class SceneTest : public GlTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the light calls below need a current GL context. A
        // fatal failure here keeps the test body from running, but TearDown still runs.
        GlTest::SetUp();
        char buffer[4096] = {0};
        ASSERT_NE(nullptr, getcwd(buffer, sizeof buffer));
        // The old folder is noted before the change of folder, so that TearDown can go back to it.
        previousDir = buffer;
        ASSERT_EQ(0, chdir(TARNWICK_DATA_DIR));
        levelDir = makeTempDir();
        // Light switches are context state and do not go away with a scene. Lights 1 to 7 start
        // dark here, so a light found on later was turned on within the test.
        for (GLenum l = GL_LIGHT1; l <= GL_LIGHT7; ++l) {
            glDisable(l);
        }
    }
    void TearDown() override
    {
        // The way back is only expected, not asserted, so the temporary folder is removed and the
        // base class torn down even if it fails.
        EXPECT_EQ(0, chdir(previousDir.c_str()));
        std::filesystem::remove_all(levelDir);
        GlTest::TearDown();
    }
    std::unique_ptr<Level> loadLevel(const std::string& text)
    {
        const std::string path = levelDir + "/level.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Level opens it. Each call in a test overwrites the same file, so an
        // earlier Level must not need it again.
        std::ofstream(path) << text;
        return std::make_unique<Level>(path);
    }
    // Copies the child pointers into a vector, so that tests can index them and compare the list
    // before and after a change.
    static std::vector<SceneNode*> childrenOf(SceneNode* node)
    {
        return {node->getChildren().begin(), node->getChildren().end()};
    }

    std::string previousDir;
    std::string levelDir;
};

// Kinds are interleaved on purpose, so the order in the file differs from the order in the tree.
// The fourteen objects here, with the sea added, make the fifteen children that the first test
// expects.
const char* const MIXED_LEVEL =
    "LEVEL_WIDTH 20\n"
    "LEVEL_HEIGHT 12\n"
    "PLAYER_STARTING_ORIENTATION 2 2 N\n"
    "NPC_STARTING_ORIENTATION 15 10 W\n"
    "TORCH 4 4 0.3 0.3\n"
    "ISLAND 10 6 4 3\n"
    "DOT 1 1\n"
    "FREEZE_POWERUP 5 7\n"
    "BOX 10 0 20 0.5\n"
    "NPC_STARTING_ORIENTATION 10 10 S\n"
    "THRONE 3 9 0.6 0.6\n"
    "DOT 2 1\n"
    "TROPHY 17 3 0.5 0.5\n"
    "SPEED_POWERUP 6 6\n"
    "ISLAND 4 4 1 1\n"
    "FEAR_POWERUP 8 8\n";

TEST_F(SceneTest, CameraHoldsPlayerBotsPropsInFileOrderDotsPowerupsAndLastTheSea)
{
    auto level = loadLevel(MIXED_LEVEL);
    GameState initial(level.get());
    Scene scene(&initial);

    SceneNode* root = scene.getRoot();
    ASSERT_NE(nullptr, dynamic_cast<EnvironmentalLightNode*>(root));
    EXPECT_EQ("ENVIRO_LIGHT", root->getID());
    // The light has the camera as its single child, so the rest of the world hangs below the
    // camera.
    ASSERT_EQ(1u, root->getChildren().size());
    EXPECT_EQ(scene.getCamera(), root->getChildren().front());
    EXPECT_EQ("CAMERA", scene.getCamera()->getID());

    std::vector<SceneNode*> children = childrenOf(scene.getCamera());
    // Grouping shows against the file: the second NPC line comes after the box but gives child 2,
    // and the first dot comes before the box but gives child 9. Torch, islands, box, throne and
    // trophy keep their order among themselves.
    const std::vector<std::string> ids = {"PLAYER_ROOT", "NPC", "NPC", "TORCH", "ISLAND", "BOX",  "THRONE", "TROPHY",
                                          "ISLAND",      "DOT", "DOT", "P-UP",  "P-UP",   "P-UP", "SETTING"};
    // This must stop the test on a mismatch, since the loop and the casts below index the children
    // by fixed positions.
    ASSERT_EQ(ids.size(), children.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(ids[i], children[i]->getID()) << "child " << i;
    }
    EXPECT_NE(nullptr, dynamic_cast<ObjNode*>(children[3]));
    EXPECT_NE(nullptr, dynamic_cast<IslandNode*>(children[4]));
    EXPECT_NE(nullptr, dynamic_cast<BoxNode*>(children[5]));
    EXPECT_NE(nullptr, dynamic_cast<DotNode*>(children[9]));
    EXPECT_NE(nullptr, dynamic_cast<PowerupNode*>(children[13]));
    EXPECT_NE(nullptr, dynamic_cast<SettingNode*>(children[14]));

    // The dinosaur nodes show the level's own states, bots in level order.
    EXPECT_EQ(scene.getPlayerNode(), children[0]);
    EXPECT_EQ(level->getInitPCState()->getOrientation(), scene.getPlayerNode()->getOrientation());
    ASSERT_EQ(2u, scene.getNPCNodes().size());
    EXPECT_EQ(children[1], scene.getNPCNodes().front());
    EXPECT_EQ(children[2], scene.getNPCNodes().back());
    EXPECT_EQ(level->getInitNPCState(0)->getOrientation(), scene.getNPCNodes().front()->getOrientation());
    EXPECT_EQ(level->getInitNPCState(1)->getOrientation(), scene.getNPCNodes().back()->getOrientation());

    // A snapshot changes nothing in the tree.
    GameState later;
    // The snapshot has had nothing added to it, neither player nor props. A scene that rebuilt its
    // children from each snapshot would fail the comparison of pointers below.
    scene.update(&later);
    EXPECT_EQ(children, childrenOf(scene.getCamera()));
}

TEST_F(SceneTest, IslandsAndTheSeaShareTheFloorTextureAndBoxesGetTheWallTexture)
{
    auto level = loadLevel(MIXED_LEVEL);
    GameState initial(level.get());
    Scene scene(&initial);
    std::vector<SceneNode*> children = childrenOf(scene.getCamera());
    EXPECT_NE(scene.getFloorTexture(), scene.getWallTexture());
    // The positions 4, 5 and 8 and the last place rest on the order that the test above pins down.
    // If that order changes, these casts give null and the test crashes instead of failing an
    // expectation.
    EXPECT_EQ(scene.getFloorTexture(), dynamic_cast<IslandNode*>(children[4])->getTexture());
    EXPECT_EQ(scene.getFloorTexture(), dynamic_cast<IslandNode*>(children[8])->getTexture());
    EXPECT_EQ(scene.getFloorTexture(), dynamic_cast<SettingNode*>(children.back())->getTexture());
    EXPECT_EQ(scene.getWallTexture(), dynamic_cast<BoxNode*>(children[5])->getTexture());

    for (unsigned int texture : {scene.getFloorTexture(), scene.getWallTexture()}) {
        glBindTexture(GL_TEXTURE_2D, texture);
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
        EXPECT_EQ(GL_REPEAT, value);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
        EXPECT_EQ(GL_REPEAT, value);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
        EXPECT_EQ(GL_LINEAR, value);
        // The GL default for minifying expects mipmaps. A texture with just its base image would
        // be incomplete under that default, and texturing with it would have no effect.
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        EXPECT_EQ(GL_LINEAR, value);
        // A texture name without an image reports a width of 0, so this tells a loaded picture
        // from a bare name.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
        EXPECT_GT(value, 0) << "the bundled texture was loaded";
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Picks the powerups out of the camera's children by type and keeps their order, which the light
// tests match against the order in the level.
std::vector<PowerupNode*> powerupsOf(Scene& scene)
{
    std::vector<PowerupNode*> powerups;
    for (SceneNode* child : scene.getCamera()->getChildren()) {
        if (auto* p = dynamic_cast<PowerupNode*>(child)) {
            powerups.push_back(p);
        }
    }
    return powerups;
}

TEST_F(SceneTest, PowerupsTakeLightsOneTwoThreeInListOrder)
{
    auto level = loadLevel(MIXED_LEVEL);
    GameState initial(level.get());
    Scene scene(&initial);
    std::vector<PowerupNode*> powerups = powerupsOf(scene);
    ASSERT_EQ(3u, powerups.size());
    // The level lists freeze, speed and fear in that order, so they take lights 1, 2 and 3
    // whatever their kind.
    EXPECT_EQ(static_cast<unsigned int>(GL_LIGHT1), powerups[0]->getLight());
    EXPECT_EQ(static_cast<unsigned int>(GL_LIGHT2), powerups[1]->getLight());
    EXPECT_EQ(static_cast<unsigned int>(GL_LIGHT3), powerups[2]->getLight());
    for (GLenum l = GL_LIGHT1; l <= GL_LIGHT3; ++l) {
        EXPECT_TRUE(glIsEnabled(l));
    }
    for (GLenum l = GL_LIGHT4; l <= GL_LIGHT7; ++l) {
        EXPECT_FALSE(glIsEnabled(l)) << "light " << l - GL_LIGHT0 << " was not handed out";
    }
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0)) << "the sun";
}

// A small level with a row of count speed powerups.
std::string powerupRow(int count)
{
    std::string text = "LEVEL_WIDTH 20\nLEVEL_HEIGHT 12\nPLAYER_STARTING_ORIENTATION 2 2 N\n";
    for (int i = 0; i < count; ++i) {
        // The powerups stand one unit apart from x = 3 on. Nine of them end at x = 11, well inside
        // the width of 20.
        text += "SPEED_POWERUP " + std::to_string(3 + i) + " 5\n";
    }
    return text;
}

TEST_F(SceneTest, PowerupsBeyondTheSeventhAreDrawnAndTakenWithoutALightOfTheirOwn)
{
    auto level = loadLevel(powerupRow(9));
    GameState initial(level.get());
    Scene scene(&initial);
    std::vector<PowerupNode*> powerups = powerupsOf(scene);
    ASSERT_EQ(9u, powerups.size());
    // Light 0 is the sun, which leaves lights 1 to 7 of the eight that GL guarantees. With nine
    // powerups, those at index 7 and 8 go without.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(static_cast<unsigned int>(GL_LIGHT1 + i), powerups[i]->getLight());
    }
    EXPECT_EQ(PowerupNode::NO_LIGHT, powerups[7]->getLight());
    EXPECT_EQ(PowerupNode::NO_LIGHT, powerups[8]->getLight());

    EXPECT_FALSE(capturePolygons([&] { powerups[8]->render(); }, 30.0).empty());
    scene.render();
    // The last powerup in the level is the node at index 8. The render that follows lets the scene
    // meet a taken powerup that has no light to give up.
    level->getPowerups()->back()->setActive(false);
    scene.render();
    EXPECT_TRUE(capturePolygons([&] { powerups[8]->render(); }, 30.0).empty());
    EXPECT_FALSE(capturePolygons([&] { powerups[7]->render(); }, 30.0).empty());
    // Taking a powerup without a light must not switch off a light that belongs to one of the
    // first seven.
    for (GLenum l = GL_LIGHT1; l <= GL_LIGHT7; ++l) {
        EXPECT_TRUE(glIsEnabled(l));
    }
}

// The campaign and the editor build the next scene in the same window: the
// lights of the last level's powerups must not shine on it.
TEST_F(SceneTest, ASceneBuiltAfterAnotherLightsOnlyItsOwnPowerups)
{
    // Seven powerups use every light from 1 to 7, so four of them have to be dark again under the
    // next level, which has three.
    auto before = loadLevel(powerupRow(7));
    GameState beforeState(before.get());
    auto earlier = std::make_unique<Scene>(&beforeState);
    earlier->render();

    auto after = loadLevel(MIXED_LEVEL);
    GameState afterState(after.get());
    Scene scene(&afterState);
    // Lights 1 to 3 are in use by the new scene at this point. If the old scene switched off its
    // lights as it went, the loop below would find them dark.
    earlier.reset();  // the old level goes once the new one is built
    scene.render();
    for (GLenum l = GL_LIGHT1; l <= GL_LIGHT3; ++l) {
        EXPECT_TRUE(glIsEnabled(l)) << "light " << l - GL_LIGHT0;
    }
    for (GLenum l = GL_LIGHT4; l <= GL_LIGHT7; ++l) {
        EXPECT_FALSE(glIsEnabled(l)) << "light " << l - GL_LIGHT0 << " belonged to the earlier level";
    }
}

// A window that closes and opens again has a new context, where the last
// one's names mean nothing: each scene compiles the shapes its nodes share
// into lists of its own, and deletes them when it goes.
TEST_F(SceneTest, TheListsItsNodesShareAreItsOwnAndGoWithIt)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    GlSetup::applyFixedState();
    GlSetup::applyProjection(800, 600);
    // Clears both buffers and resets the modelview matrix before drawing, so that two pictures of
    // one scene start from the same place and can be compared byte for byte.
    const auto picture = [](Scene& scene) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        scene.render();
        return GameWindow::readBack();
    };
    auto level = loadLevel(MIXED_LEVEL);
    GameState initial(level.get());
    auto first = std::make_unique<Scene>(&initial);
    // The scene is drawn before its names are read, so that lists compiled during the first frame
    // are counted as well.
    picture(*first);
    const std::vector<unsigned int> firstLists = first->getGlObjects().names();
    // The dots' and the dinosaurs' spheres, the spikes, the islands, the models.
    EXPECT_GE(firstLists.size(), 5u);

    // The second scene is built while the first still holds its lists. GL does not hand out a list
    // name that is in use, so a name found in both sets would mean a shared list.
    Scene second(&initial);
    const std::vector<unsigned char> before = picture(second);
    const std::vector<unsigned int> secondLists = second.getGlObjects().names();
    EXPECT_EQ(firstLists.size(), secondLists.size());
    for (unsigned int list : secondLists) {
        EXPECT_EQ(std::find(firstLists.begin(), firstLists.end(), list), firstLists.end()) << "list " << list;
    }
    first.reset();
    for (unsigned int list : firstLists) {
        EXPECT_FALSE(glIsList(list)) << "list " << list << " outlived its scene";
    }
    for (unsigned int list : secondLists) {
        EXPECT_TRUE(glIsList(list)) << "list " << list;
    }
    // The earlier picture was taken with both scenes alive. Calling a deleted list draws nothing,
    // so a second scene that leaned on the first one's lists would now lack some shapes.
    EXPECT_TRUE(picture(second) == before) << "the scene that stays lost part of its picture";
    glPopAttrib();
}

// The shortcuts are the scene's: one scene's do not reach another's frames,
// nor anything drawn outside a scene.
TEST_F(SceneTest, EachSceneDrawsWithItsOwnShortcuts)
{
    auto level = loadLevel(MIXED_LEVEL);
    GameState initial(level.get());
    Scene plain(&initial);
    Scene quick(&initial);
    plain.shortcuts().setAll(false);
    EXPECT_TRUE(quick.getShortcuts().skipHidden);
    // The scenes take turns over two rounds, so the plain scene is also drawn right after the
    // quick one and must still skip nothing.
    for (int frame = 0; frame < 2; ++frame) {
        plain.render();
        EXPECT_EQ(0, plain.getCamera()->getSkippedCount());
        quick.render();
        EXPECT_GT(quick.getCamera()->getSkippedCount(), 0) << "the player at (2, 2) faces away from the dots";
    }
    const DrawShortcuts& outside = DrawShortcuts::current();
    EXPECT_TRUE(outside.skipHidden && outside.skipOccluded && outside.compiledShapes && outside.cullBackFaces &&
                outside.opaqueUnblended && outside.sharedState);
    EXPECT_EQ(nullptr, DrawContext::objects());
    {
        // A DrawContext puts a scene's shortcuts and objects in force until its block ends. The
        // nesting here goes from the defaults to plain, to quick, back to plain and back to the
        // defaults.
        const DrawContext drawing(plain);
        EXPECT_FALSE(DrawShortcuts::current().skipHidden);
        EXPECT_EQ(&plain.getGlObjects(), DrawContext::objects());
        {
            const DrawContext inner(quick);
            EXPECT_TRUE(DrawShortcuts::current().skipHidden);
        }
        EXPECT_FALSE(DrawShortcuts::current().skipHidden) << "the covered context comes back";
    }
    EXPECT_TRUE(DrawShortcuts::current().skipHidden);
}

TEST_F(SceneTest, AnEmptySnapshotGivesSunCameraPlayerAndSea)
{
    DinoState player(new Orientation(1.0, 1.0, 0.0), PLAYER);
    GameState initial;
    // The state gets the address of a local player. Scene is declared last and so is destroyed
    // first, before the state and the player it was built from.
    initial.addPlayerState(&player);
    Scene scene(&initial);
    std::vector<SceneNode*> children = childrenOf(scene.getCamera());
    ASSERT_EQ(2u, children.size());
    EXPECT_EQ(scene.getPlayerNode(), children[0]);
    EXPECT_NE(nullptr, dynamic_cast<SettingNode*>(children[1]));
    EXPECT_TRUE(scene.getNPCNodes().empty());
}

TEST_F(SceneTest, CameraCommandsReachTheCamera)
{
    DinoState player(new Orientation(1.0, 1.0, 0.0), PLAYER);
    GameState initial;
    initial.addPlayerState(&player);
    Scene scene(&initial);
    scene.zoomIn();
    // Halves are exact in binary, so plain equality works. Two steps out from 2.5 add 1.0 and give
    // 3.5, and two drops below take the height from 2.5 to 1.5.
    EXPECT_EQ(2.5, scene.getCamera()->getFollowDistance());
    scene.zoomOut();
    scene.zoomOut();
    EXPECT_EQ(3.5, scene.getCamera()->getFollowDistance());
    scene.liftCam();
    EXPECT_EQ(2.5, scene.getCamera()->getCameraHeight());
    scene.dropCam();
    scene.dropCam();
    EXPECT_EQ(1.5, scene.getCamera()->getCameraHeight());
}

// What bobs moves in advance, once a frame; drawing the same frame again,
// as a window that is exposed twice does, draws it where it was.
TEST_F(SceneTest, RenderOnlyDrawsAndAdvanceMovesTheWorldOnByAFrame)
{
    auto level = loadLevel("LEVEL_WIDTH 20\nLEVEL_HEIGHT 12\nPLAYER_STARTING_ORIENTATION 2 2 N\nDOT 5 5\n");
    GameState initial(level.get());
    Scene scene(&initial);
    DotNode* dot = nullptr;
    for (SceneNode* child : childrenOf(scene.getCamera())) {
        if (auto* node = dynamic_cast<DotNode*>(child)) {
            dot = node;
        }
    }
    ASSERT_NE(nullptr, dot);
    // Draws the dot by itself and takes the greatest y of its vertices, so the height is read from
    // what is drawn. Measuring is itself a draw and must not move the dot either.
    const auto dotTop = [&] { return rangeOf(capturePolygons([&] { dot->render(); }, 30.0), &FeedbackVertex::y).max; };

    const double before = dotTop();
    scene.render();
    scene.render();
    // The comparison is exact, so even a tiny drift from the two renders would show.
    EXPECT_EQ(before, dotTop());
    scene.advance();
    EXPECT_NE(before, dotTop());
}
}  // namespace
