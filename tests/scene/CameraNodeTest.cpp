/*
 * Renders a camera that follows a player dinosaur and checks the view it sets. The fixture hangs a
 * probe under the camera, so a render leaves the modelview matrix in the probe's list, and
 * expectView pushes the expected eye and centre through that matrix. Tests move the dinosaur
 * through its state, or step the camera's distance and height, and then look at the view again. A
 * parameterised group checks the steps and their limits through the getters alone, without
 * drawing.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <functional>

#include "ModelProbe.h"
#include "scene/CameraNode.h"
#include "scene/DinoNode.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"
#include "support/GlContext.h"

namespace {
using modelprobe::Matrix;
using modelprobe::MatrixProbe;

struct Point {
    double x, y, z;
};

Point apply(const Matrix& m, Point p)
{
    // OpenGL stores matrices by column, so m[12] to m[14] hold the translation. The bottom row is
    // left out because a view made of turns and shifts keeps w at 1.
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// A player dinosaur without animations: the camera only reads its pose.
class CameraNodeTest : public GlTest {
protected:
    CameraNodeTest()
        : state(new Orientation(5.0, 3.0, 0.0), PLAYER),
          dino("PLAYER_ROOT", &state, nullptr, nullptr, nullptr, nullptr),
          camera("CAMERA", &dino),
          probe(new MatrixProbe)
    {
        camera.addChild(probe);
    }

    // The view the camera set (OpenGL keeps it in single precision): the eye
    // goes to the origin, the centre onto
    // the viewing axis (minus z) and up stays in the y-z plane.
    void expectView(Point eye, Point centre)
    {
        // Tests call this more than once, so older matrices must go: otherwise the count below
        // would be 2 on the second call and seen[0] would be the old view.
        probe->seen.clear();
        camera.render();
        ASSERT_EQ(1u, probe->seen.size());
        const Matrix& m = probe->seen[0];
        Point e = apply(m, eye);
        EXPECT_NEAR(0.0, e.x, 1e-5);
        EXPECT_NEAR(0.0, e.y, 1e-5);
        EXPECT_NEAR(0.0, e.z, 1e-5);
        const double distance =
            std::sqrt((centre.x - eye.x) * (centre.x - eye.x) + (centre.y - eye.y) * (centre.y - eye.y) +
                      (centre.z - eye.z) * (centre.z - eye.z));
        Point c = apply(m, centre);
        EXPECT_NEAR(0.0, c.x, 1e-5);
        EXPECT_NEAR(0.0, c.y, 1e-5);
        // A view keeps lengths, so the centre lands as far down minus z as it is from the eye. Eye
        // (2, 2, 3) and centre (5, 0, 3) give sqrt(9 + 4), about 3.606, so z is about -3.606.
        EXPECT_NEAR(-distance, c.z, 1e-5);
        Point above = apply(m, {eye.x, eye.y + 1.0, eye.z});
        EXPECT_NEAR(0.0, above.x, 1e-5);
        EXPECT_GT(above.y, 0.0);
    }

    // The order of these members matters: dino takes the address of state, and camera that of
    // dino, so they are built in this order and destroyed in reverse.
    DinoState state;
    DinoNode dino;
    CameraNode camera;
    MatrixProbe* probe;
};

TEST_F(CameraNodeTest, LooksFromBehindAndAboveAtTheWaterUnderTheDinosaur)
{
    // The state's y is the world's z, and world y is height. At heading 0 the eye is 3 behind
    // along x, 5 - 3 = 2, and 2 up; after the quarter turn the same 3 units come off z, 3 - 3 = 0.
    expectView({2.0, 2.0, 3.0}, {5.0, 0.0, 3.0});
    state.getOrientation()->setAngle(M_PI / 2);
    expectView({5.0, 2.0, 0.0}, {5.0, 0.0, 3.0});
}

TEST_F(CameraNodeTest, FollowsTheLiveStateEveryFrame)
{
    state.getOrientation()->setX(-4.0);
    state.getOrientation()->setY(10.0);
    state.getOrientation()->setAngle(M_PI);
    // Heading pi points along -x, so behind is +x: -4 + 3 = -1.
    expectView({-1.0, 2.0, 10.0}, {-4.0, 0.0, 10.0});
}

TEST_F(CameraNodeTest, UsesTheChangedDistanceAndHeightFromTheNextFrame)
{
    camera.zoomOut();
    camera.raise();
    camera.raise();
    // One zoom step makes the distance 3.5, so x is 5 - 3.5 = 1.5; two raises lift the eye from 2
    // to 3.
    expectView({1.5, 3.0, 3.0}, {5.0, 0.0, 3.0});
}

TEST_F(CameraNodeTest, LeavesTheMatrixAsFound)
{
    // The shift makes the matrix differ from the identity, so a camera that merely reset it would
    // fail here.
    glTranslated(0.0, 0.0, -7.0);
    camera.render();
    double m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    EXPECT_DOUBLE_EQ(-7.0, m[14]);
    EXPECT_DOUBLE_EQ(1.0, m[0]);
}

// Holds one command with the getter that shows its effect. The expected list has the value after
// each successive call, and its repeated last entries prove that the limit holds.
struct CommandCase {
    const char* name;
    std::function<void(CameraNode&)> command;
    std::function<double(const CameraNode&)> value;
    std::vector<double> expected;
};

// GoogleTest finds this by argument lookup when it prints a parameter, so it must stay in the
// namespace of CommandCase.
void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

class CameraCommands : public CameraNodeTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CameraCommands, StepHalfAUnitAndStopExactlyAtTheLimit)
{
    const CommandCase& c = GetParam();
    for (size_t i = 0; i < c.expected.size(); ++i) {
        c.command(camera);
        // Exact comparison works because multiples of 0.5 have no rounding error in binary.
        EXPECT_EQ(c.expected[i], c.value(camera)) << "after command " << i + 1;
    }
}

const auto distance = [](const CameraNode& cam) { return cam.getFollowDistance(); };
const auto height = [](const CameraNode& cam) { return cam.getCameraHeight(); };

INSTANTIATE_TEST_SUITE_P(
    CameraNode, CameraCommands,
    ::testing::Values(
        CommandCase{"ZoomIn", [](CameraNode& cam) { cam.zoomIn(); }, distance, {2.5, 2.0, 1.5, 1.0, 1.0, 1.0}},
        CommandCase{"ZoomOut", [](CameraNode& cam) { cam.zoomOut(); }, distance, {3.5, 4.0, 4.5, 5.0, 5.5, 6.0, 6.0}},
        CommandCase{"Lower", [](CameraNode& cam) { cam.lower(); }, height, {1.5, 1.0, 0.5, 0.5}},
        CommandCase{"Raise",
                    [](CameraNode& cam) { cam.raise(); },
                    height,
                    {2.5, 3.0, 3.5, 4.0, 4.5, 5.0, 5.5, 6.0, 6.5, 7.0, 7.5, 8.0, 8.5, 9.0, 9.5, 10.0, 10.0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraNodeTest, ZoomingInThenOutReturnsUnlessALimitWasHit)
{
    camera.zoomIn();
    camera.zoomOut();
    EXPECT_EQ(3.0, camera.getFollowDistance());
    for (int i = 0; i < 5; ++i) {
        camera.zoomIn();
    }
    camera.zoomOut();
    // From 3.0 four steps reach the limit of 1.0 and the fifth changes nothing. The step out
    // therefore gives 1.5; a camera that remembered the blocked step would give 1.0.
    EXPECT_EQ(1.5, camera.getFollowDistance());
}
}  // namespace
