// The drawing shortcuts keep the picture: the bundled levels, played along a
// fixed route, are drawn by four scenes of one world, plain, with skipping,
// compiled shapes and opaque objects unblended, with back faces culled as
// well, and with detail by size too, and compared pixel by pixel; and a walled level is drawn with and
// without skipping what its wall hides.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DinoTestSupport.h"
#include "app/EngineInput.h"
#include "scene/CameraNode.h"
#include "scene/DinoNode.h"
#include "scene/DrawShortcuts.h"
#include "scene/GameWindow.h"
#include "scene/GlSetup.h"
#include "scene/Scene.h"
#include "sim/Engine.h"
#include "sim/GameState.h"
#include "support/GlContext.h"

namespace {
const int W = 800;
const int H = 600;

std::string fileText(const char* path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scene of the world whose dinosaurs play the game's animations on clocks
// the test moves, so that two scenes pose them alike.
class ClockedScene {
public:
    explicit ClockedScene(GameState* initial) : scene(initial)
    {
        std::vector<DinoState*> states = {initial->getPlayerState()};
        if (initial->getNPCStates() != nullptr) {
            states.insert(states.end(), initial->getNPCStates()->begin(), initial->getNPCStates()->end());
        }
        CameraNode* camera = scene.getCamera();
        size_t next = 0;
        for (SceneNode* child : camera->releaseChildren()) {
            if (dynamic_cast<DinoNode*>(child) == nullptr) {
                camera->addChild(child);
                continue;
            }
            // The camera still follows the replaced node, which reads the same state.
            replaced.emplace_back(child);
            std::vector<FakeClockAnimation*> a;
            for (const char* file : {"mf.txt", "mb.txt", "tr.txt", "tl.txt"}) {
                a.push_back(new FakeClockAnimation(fileText(file)));
                clocks.push_back(a.back());
            }
            camera->addChild(new DinoNode(child->getID(), states.at(next++), a[0], a[1], a[2], a[3]));
        }
    }
    void advanceMS(long ms)
    {
        for (FakeClockAnimation* clock : clocks) {
            clock->advanceMS(ms);
        }
    }
    // Draws a frame twice and reads back the second: the powerups place
    // their lights under the view of the frame before, which is then the same.
    std::vector<unsigned char> draw()
    {
        scene.advance();
        GameWindow::draw(scene);
        scene.advance();
        GameWindow::draw(scene);
        return GameWindow::readBack();
    }
    int skipped() const { return scene.getCamera()->getSkippedCount(); }
    DrawShortcuts& shortcuts() { return scene.shortcuts(); }

private:
    Scene scene;
    std::vector<std::unique_ptr<SceneNode>> replaced;
    std::vector<FakeClockAnimation*> clocks;
};

// Where two pictures differ, and whether every such pixel is on an edge of
// the first: next to a pixel of clearly other colour there, or of a faintly
// other colour that the second picture takes.
struct Difference {
    int pixels = 0;
    int offEdge = 0;
};

Difference compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    Difference d;
    auto at = [&](int x, int y, int c) { return static_cast<int>(a[(static_cast<size_t>(y) * W + x) * 3 + c]); };
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const size_t i = (static_cast<size_t>(y) * W + x) * 3;
            if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) {
                continue;
            }
            ++d.pixels;
            bool edge = false;
            for (int dy = -1; dy <= 1 && !edge; ++dy) {
                for (int dx = -1; dx <= 1 && !edge; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= W || ny >= H) {
                        continue;
                    }
                    int step = 0;
                    int behind = 0;
                    for (int c = 0; c < 3; ++c) {
                        step += std::abs(at(nx, ny, c) - at(x, y, c));
                        behind += std::abs(at(nx, ny, c) - b[i + c]);
                    }
                    // A clear step in colour, or a faint one that the second
                    // picture crosses: it shows the neighbour's surface there.
                    edge = step > 24 || (step > 0 && behind <= 3);
                }
            }
            d.offEdge += edge ? 0 : 1;
        }
    }
    return d;
}

// Run, turn and look about: faces walls, islands and the open level in turn.
EngineInput routeInput(int tick)
{
    EngineInput input;
    const int phase = tick % 160;
    input.setPlayerMovingForward(phase < 120);
    input.setPlayerTurningRight(phase >= 20 && phase < 70);
    input.setPlayerTurningLeft(phase >= 120);
    return input;
}

class ShortcutFrameTest : public GlTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        GlSetup::applyFixedState();
        GlSetup::applyProjection(W, H);
    }
    void TearDown() override
    {
        glPopAttrib();
        GlTest::TearDown();
    }
};

TEST_P(ShortcutFrameTest, SkippingAndListsKeepEveryPixelAndCullingChangesOnlyEdges)
{
    InDataDir inData;
    std::string level = GetParam();
    Engine engine(&level[0]);
    engine.toggleInvincible();
    GameState* initial = engine.getInitialState();
    ClockedScene plain(initial);
    ClockedScene skipping(initial);
    ClockedScene culling(initial);
    ClockedScene reduced(initial);
    delete initial;
    plain.shortcuts().setAll(false);
    // The shortcuts that keep the picture, at full detail; then the game's.
    skipping.shortcuts().cullBackFaces = false;
    skipping.shortcuts().detailBySize = false;
    culling.shortcuts().detailBySize = false;

    int skippedTotal = 0;
    int culledPixels = 0;
    const int ticks = 320;
    for (int tick = 0; tick < ticks; ++tick) {
        if (engine.tick(routeInput(tick)) != TickResult::PLAYING) {
            break;
        }
        for (ClockedScene* s : {&plain, &skipping, &culling, &reduced}) {
            s->advanceMS(17);
        }
        if (tick % 16 != 0) {
            continue;
        }
        const std::vector<unsigned char> a = plain.draw();
        const std::vector<unsigned char> b = skipping.draw();
        const std::vector<unsigned char> c = culling.draw();
        const std::vector<unsigned char> d = reduced.draw();
        skippedTotal += skipping.skipped();
        EXPECT_EQ(0, compare(a, b).pixels) << level << " tick " << tick;
        const Difference culled = compare(a, c);
        culledPixels += culled.pixels;
        EXPECT_EQ(0, culled.offEdge) << level << " tick " << tick << ": " << culled.pixels << " pixels differ";
        EXPECT_LT(culled.pixels, 60) << level << " tick " << tick;
        // Detail by size changes a few pixels of far, tiny spheres, no more
        // than culling may.
        EXPECT_LT(compare(c, d).pixels, 60) << level << " tick " << tick << ": detail by size";
    }
    EXPECT_GT(skippedTotal, 0) << "the route looks away from something";
    RecordProperty("culled_pixels", culledPixels);
}

INSTANTIATE_TEST_SUITE_P(BundledLevels, ShortcutFrameTest,
                         ::testing::Values("l1.txt", "l2.txt", "l3.txt", "l4.txt", "l5.txt", "l6.txt", "l7.txt",
                                           "l8.txt", "l9.txt", "l10.txt", "l11.txt", "l12.txt"));

// Dots, a bot, a powerup and a torch behind a wall, some well hidden, some
// just peeking over it or past its ends; the player walks up to the wall,
// so what shows over it changes frame by frame.
const char* const WALLED_LEVEL = R"(LEVEL_WIDTH 20
LEVEL_HEIGHT 20
PLAYER_STARTING_ORIENTATION 10 1 N
NPC_STARTING_ORIENTATION 10 11 S
BOX 10 6 12 0.5
BOX 4.25 8 0.5 4
DOT_LINE 6 7.5 14 7.5
DOT_LINE 3 10 17 10
DOT_LINE 6 13 14 13
DOT 3.9 6.6
DOT 16.1 6.6
FREEZE_POWERUP 12 9
TORCH 8 9 0.3 0.3
)";

TEST_F(ShortcutFrameTest, SkippingWhatAWallHidesKeepsEveryPixel)
{
    InDataDir inData;
    const std::string path = ::testing::TempDir() + "walled.txt";
    std::ofstream(path) << WALLED_LEVEL;
    std::string level = path;
    Engine engine(&level[0]);
    engine.toggleInvincible();
    GameState* initial = engine.getInitialState();
    ClockedScene open(initial);
    ClockedScene walled(initial);
    delete initial;
    open.shortcuts().skipOccluded = false;

    int hiddenTotal = 0;
    for (int tick = 0; tick < 200; ++tick) {
        EngineInput input;
        input.setPlayerMovingForward(tick < 150);
        input.setPlayerTurningLeft(tick >= 60 && tick < 75);
        input.setPlayerTurningRight(tick >= 100 && tick < 130);
        if (engine.tick(input) != TickResult::PLAYING) {
            break;
        }
        open.advanceMS(17);
        walled.advanceMS(17);
        if (tick % 8 != 0) {
            continue;
        }
        const std::vector<unsigned char> a = open.draw();
        const int outOfView = open.skipped();
        const std::vector<unsigned char> b = walled.draw();
        hiddenTotal += walled.skipped() - outOfView;
        EXPECT_EQ(0, compare(a, b).pixels) << "tick " << tick;
    }
    EXPECT_GT(hiddenTotal, 0) << "the wall hides something along the way";
    std::remove(path.c_str());
}
}  // namespace
