/*
 * Drives a joint through its public calls and reads back from GL where its subtree lands. The
 * fixture builds a joint with a matrix-recording probe as its child, each render appends one
 * matrix to the probe, and the last one gives the child's origin. That origin shows the order of
 * pivot, turns and child translation. Expected origins are world positions, so those tests need
 * the modelview matrix to start as the identity, and makeJoint has to come before childOrigin.
 */
#include <gtest/gtest.h>

#include "ModelProbe.h"
#include "scene/JointNode.h"
#include "support/GlContext.h"

using modelprobe::MatrixProbe;
using modelprobe::Vec3;

namespace {

class JointNodeTest : public GlTest {
protected:
    // Where the joint puts its subtree's origin, read back from GL.
    Vec3 childOrigin(JointNode& joint)
    {
        // One render adds one matrix, so the last entry belongs to this call. With no visit at all
        // the index would wrap round and at() would throw.
        joint.render();
        return probe->origin(probe->seen.size() - 1);
    }

    JointNode* makeJoint(double px, double py, double pz, double cx, double cy, double cz)
    {
        joint.reset(new JointNode(px, py, pz, cx, cy, cz, "testJ"));
        // A fresh probe starts with an empty record, so earlier joints' matrices cannot be
        // mistaken for this one's.
        probe = new MatrixProbe();
        joint->addChild(probe);
        return joint.get();
    }

    std::unique_ptr<JointNode> joint;
    MatrixProbe* probe = nullptr;
};

void expectNear(const Vec3& expected, const Vec3& actual)
{
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(expected[k], actual[k], 1e-6) << "component " << k;
    }
}

}  // namespace

TEST_F(JointNodeTest, RotationsApplyRollThenYawThenPitchOnTheFrame)
{
    // The combined case fixes the order: pitch takes the child at (1, 0, 0) to (0, 1, 0), then
    // roll about x takes that to (0, 0, 1). With roll applied to the point first, the result would
    // stay at (0, 1, 0).
    const struct {
        const char* name;
        double roll, yaw, pitch;
        Vec3 expected;
    } cases[] = {
        {"pitch 90", 0, 0, 90, {0, 1, 0}},
        {"yaw 90", 0, 90, 0, {0, 0, -1}},
        {"roll 90 and pitch 90", 90, 0, 90, {0, 0, 1}},
        {"roll 90 alone", 90, 0, 0, {1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JointNode* j = makeJoint(0, 0, 0, 1, 0, 0);
        j->bend(c.roll, ROLL);
        j->bend(c.yaw, YAW);
        j->bend(c.pitch, PITCH);
        expectNear(c.expected, childOrigin(*j));
    }
}

TEST_F(JointNodeTest, PivotComesBeforeAndChildTranslationAfterTheTurn)
{
    JointNode* j = makeJoint(1, 2, 3, 1, 0, 0);
    expectNear({2, 2, 3}, childOrigin(*j));
    j->bend(90, YAW);
    // Yaw takes the child offset (1, 0, 0) to (0, 0, -1), which added to the unturned pivot (1, 2,
    // 3) gives (1, 2, 2).
    expectNear({1, 2, 2}, childOrigin(*j));
}

TEST_F(JointNodeTest, BendReplacesOnlyItsOwnAxis)
{
    JointNode* j = makeJoint(0, 0, 0, 1, 0, 0);
    j->bend(45, PITCH);
    j->bend(90, ROLL);
    // The second pitch replaces the 45 degrees; adding to them would give 135.
    j->bend(90, PITCH);
    EXPECT_EQ(90.0, j->getAngle(PITCH));
    EXPECT_EQ(90.0, j->getAngle(ROLL));
    EXPECT_EQ(0.0, j->getAngle(YAW));
    expectNear({0, 0, 1}, childOrigin(*j));
}

TEST_F(JointNodeTest, StraightenDrawsLikeAnUnbentJoint)
{
    JointNode* j = makeJoint(0.5, -1, 2, 0, 3, 0);
    j->render();
    // Copied, because later renders append to the record and may move its storage.
    const auto unbent = probe->seen.back();
    j->bend(30, ROLL);
    j->bend(-70, YAW);
    j->bend(12, PITCH);
    j->render();
    j->straighten();
    j->render();
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR(unbent[k], probe->seen.back()[k], 1e-6);
    }
    EXPECT_EQ(0.0, j->getAngle(ROLL));
    EXPECT_EQ(0.0, j->getAngle(YAW));
    EXPECT_EQ(0.0, j->getAngle(PITCH));
}

TEST_F(JointNodeTest, LeavesTheMatrixAsItFoundIt)
{
    JointNode* j = makeJoint(1, 2, 3, 4, 5, 6);
    j->bend(33, YAW);
    // Gives the matrix a shift to lose: a joint that loaded the identity instead of restoring
    // would fail.
    glTranslated(0.25, 0, 0);
    const auto before = modelprobe::currentModelview();
    const int depth = modelprobe::modelviewDepth();
    j->render();
    // All sixteen values must match exactly, with no tolerance for rounding; the depth catches a
    // push without its pop.
    EXPECT_EQ(before, modelprobe::currentModelview());
    EXPECT_EQ(depth, modelprobe::modelviewDepth());
}
