#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/EditSession.h"
#include "editor/TopView.h"
#include "editor/gl/PictureCache.h"
#include "editor/gl/ScenePreview.h"
#include "io/SafeFile.h"
#include "scene/GlSetup.h"
#include "tools/PngWriter.h"
#include "support/GlContext.h"
#include "support/InDataDir.h"

namespace {

// The hidden window GlContext makes.
const int WIDTH = 800;
const int HEIGHT = 600;

std::vector<unsigned char> mapPixels(const TopView& view)
{
    std::vector<unsigned char> rgba(static_cast<std::size_t>(view.mapWidth()) *
                                    static_cast<std::size_t>(view.mapHeight()) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, TopView::STRIP_HEIGHT, view.mapWidth(), view.mapHeight(), GL_RGB, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

class ScenePreviewTest : public GlTest {};

}  // namespace

// Drawn a few nodes a step into a frame buffer of its own, between which
// the window takes input, the map is the picture drawn in one go.
TEST_F(ScenePreviewTest, TheMapDrawnInStepsIsTheMapDrawnWhole)
{
    InDataDir data;
    for (const char* name : {"l12.txt", "l3.txt"}) {
        SCOPED_TRACE(name);
        std::string text = SafeFile::read(name);
        EditSession session(name, text);
        TopView view;
        view.setWindow(WIDTH, HEIGHT);
        view.fit(session.getWidth(), session.getHeight());

        // As the window's frames draw it; the second, since a powerup's
        // light stands where the frame before left it until the powerup
        // is drawn, lighting what comes before it.
        ScenePreview whole;
        whole.show(text);
        for (int frame = 0; frame < 2; ++frame) {
            GlSetup::applyFixedState();
            glViewport(0, 0, WIDTH, HEIGHT);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            whole.drawTop(view);
        }
        std::vector<unsigned char> expected = mapPixels(view);

        ScenePreview stepped;
        stepped.show(text);
        PictureCache picture;
        PictureCache::Key key = PictureCache::keyOf(1, view);
        // Two pictures, as the whole one had two frames: each advances the
        // scene once, as a frame does.
        int steps = 0;
        for (int frame = 0; frame < 2; ++frame) {
            ASSERT_TRUE(stepped.beginTop(view, key));
            EXPECT_TRUE(stepped.isDrawingTop(key));
            steps = 0;
            // No time at all for a step: each draws the fewest nodes it can.
            while (!stepped.stepTop(view, 0.0, picture)) {
                ASSERT_LT(++steps, 10000);
            }
        }
        EXPECT_GT(steps, 5) << "drawn in one step";
        EXPECT_FALSE(stepped.isDrawingTop(key));
        ASSERT_TRUE(picture.holds(key));
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        picture.draw(view);
        std::vector<unsigned char> got = mapPixels(view);
        ASSERT_EQ(got.size(), expected.size());
        // Its own frame buffer rounds a few channels the other way.
        std::size_t differ = 0;
        int most = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            int by = std::abs(static_cast<int>(got[i]) - static_cast<int>(expected[i]));
            differ += by != 0 ? 1 : 0;
            most = std::max(most, by);
        }
        EXPECT_LE(most, 1);
        EXPECT_LT(differ, got.size() / 100);
        if (most > 1 && std::getenv("TARNWICK_PREVIEW_DIFF") != nullptr) {
            writeRgbPng(std::string("/tmp/whole-") + name + ".png", view.mapWidth(), view.mapHeight(), expected, true);
            writeRgbPng(std::string("/tmp/stepped-") + name + ".png", view.mapWidth(), view.mapHeight(), got, true);
        }
        stepped.release();
        whole.release();
    }
}

// A change of the level while the picture is under way drops it.
TEST_F(ScenePreviewTest, AChangedLevelStopsThePictureUnderWay)
{
    InDataDir data;
    std::string text = SafeFile::read("l3.txt");
    TopView view;
    view.setWindow(WIDTH, HEIGHT);
    view.fit(20, 20);
    ScenePreview preview;
    preview.show(text);
    PictureCache picture;
    PictureCache::Key key = PictureCache::keyOf(1, view);
    ASSERT_TRUE(preview.beginTop(view, key));
    EXPECT_FALSE(preview.stepTop(view, 0.0, picture));
    preview.show(text + "DOT 1 1\n");
    EXPECT_FALSE(preview.stepTop(view, 0.0, picture));
    EXPECT_FALSE(preview.isDrawingTop(key));
    EXPECT_FALSE(picture.holds(key));
    preview.release();
}
