/*
 * Drives a dinosaur with made-up animations and a clock that the test moves by hand, then checks
 * where the model is drawn and how its joints bend. A test sets motion on the DinoState, draws or
 * animates so that the node picks and samples an animation, and reads the joint angles. The
 * default animation values are ramps: a base per animation, plus the field's index, plus 1 for
 * every 10 ms played. One angle therefore tells which animation is playing, which field was read
 * and how far playback has come.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "DinoTestSupport.h"
#include "DrawnFrame.h"
#include "ModelProbe.h"
#include "scene/JointNode.h"
#include "scene/TranslationNode.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"
#include "support/GlContext.h"

using modelprobe::MatrixProbe;
using modelprobe::Vec3;

namespace {

class DinoNodeTest : public GlTest {
protected:
    DinoState state{new Orientation(), PLAYER};

    // The angle a joint holds about one axis.
    static double angle(const DinoNode& dino, DinoNode::Joint joint, MotionType axis)
    {
        return dino.getJoint(joint)->getAngle(axis);
    }

    // Compares exactly with zero, since a stopped dinosaur must be straight and not merely close
    // to it.
    static void expectRestPose(const DinoNode& dino)
    {
        for (int i = 0; i < DinoNode::JOINT_COUNT; ++i) {
            for (MotionType axis : {ROLL, YAW, PITCH}) {
                EXPECT_EQ(0.0, angle(dino, static_cast<DinoNode::Joint>(i), axis))
                    << dino.getJoint(static_cast<DinoNode::Joint>(i))->getID() << " axis " << axis;
            }
        }
    }
};

void expectNear(const Vec3& expected, const Vec3& actual, double tolerance = 1e-5)
{
    // The tolerance is on the straight-line distance between the points, not on each coordinate.
    EXPECT_LT(modelprobe::distance(expected, actual), tolerance)
        << "at " << actual[0] << ", " << actual[1] << ", " << actual[2] << " instead of " << expected[0] << ", "
        << expected[1] << ", " << expected[2];
}

}  // namespace

TEST_F(DinoNodeTest, HeadingTurnsTheHeadAlongTheDirectionOfTravel)
{
    ClockedDino dino(&state);
    auto body = std::make_unique<MatrixProbe>();
    auto head = std::make_unique<MatrixProbe>();
    findModelNode(dino.node, "body")->addChild(body.get());
    findModelNode(dino.node, "head")->addChild(head.get());
    // The head rests at (-12.5, 25.5) in model units and the scale is 1/40: 12.5 / 40 = 0.3125 and
    // 25.5 / 40 = 0.6375. The model faces -x, so heading 0 must turn it half round to put the head
    // at +0.3125. The state's y becomes the world's z, which is why (3, 4) gives (3, 0, 4).
    const struct {
        double x, y, heading;
        Vec3 bodyAt, headAt;
    } cases[] = {
        {0, 0, 0.0, {0, 0, 0}, {0.3125, 0.6375, 0}},
        {0, 0, M_PI / 2, {0, 0, 0}, {0, 0.6375, 0.3125}},
        {3, 4, 0.0, {3, 0, 4}, {3.3125, 0.6375, 4}},
        {3, 4, M_PI, {3, 0, 4}, {2.6875, 0.6375, 4}},
    };
    for (const auto& c : cases) {
        state.getOrientation()->setX(c.x);
        state.getOrientation()->setY(c.y);
        state.getOrientation()->setAngle(c.heading);
        drawFrame(dino.node);
        // The probes gather a matrix per draw across all cases, so the last one belongs to the
        // frame just drawn.
        expectNear(c.bodyAt, body->origin(body->seen.size() - 1));
        expectNear(c.headAt, head->origin(head->seen.size() - 1));
    }
}

TEST_F(DinoNodeTest, ScalesTheModelToWorldUnits)
{
    ClockedDino dino(&state);
    const auto vertices = modelprobe::feedbackVertices([&] { drawFrame(dino.node); }, 1.0);
    ASSERT_FALSE(vertices.empty());
    double widest = 0.0;
    for (const Vec3& v : vertices) {
        widest = std::max(widest, std::fabs(v[2]));
    }
    // The outer legs reach 15 model units to each side.
    EXPECT_NEAR(0.375, widest, 0.005);
}

TEST_F(DinoNodeTest, OwnChildrenAreDrawnUnmovedAndTheMatrixIsRestored)
{
    ClockedDino dino(&state);
    auto* probe = new MatrixProbe();
    dino.node.addChild(probe);
    // With a position and heading that are not zero, the child's matrix would differ from the one
    // outside if the model's placement leaked into it.
    state.getOrientation()->setX(2);
    state.getOrientation()->setAngle(1.0);
    glTranslated(0, 0, -5);
    const auto before = modelprobe::currentModelview();
    const int depth = modelprobe::modelviewDepth();
    drawFrame(dino.node);
    // at() throws when the child was not drawn, so an empty list cannot pass unnoticed.
    EXPECT_EQ(before, probe->seen.at(0));
    EXPECT_EQ(before, modelprobe::currentModelview());
    EXPECT_EQ(depth, modelprobe::modelviewDepth());
}

TEST_F(DinoNodeTest, FrameValuesBendTheirJointsAndAxes)
{
    ClockedDino dino(&state);
    state.setMovingForward();
    // Posing needs no drawing: animate() alone picks the animation and sets the joints, here at
    // time 0, where field i holds 1000 + i.
    dino.node.animate();
    // Neck, tail, head and eyes take pitch, yaw, roll; legs roll, yaw, pitch.
    const DinoNode::Joint spine[] = {DinoNode::NECK1, DinoNode::NECK2, DinoNode::NECK3,
                                     DinoNode::TAIL1, DinoNode::TAIL2, DinoNode::TAIL3};
    // Three fields per joint from field 5 on: NECK1 takes 5 to 7, and TAIL3, with k = 5, takes 20
    // to 22.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(1000.0 + 5 + 3 * k, angle(dino.node, spine[k], PITCH));
        EXPECT_EQ(1000.0 + 6 + 3 * k, angle(dino.node, spine[k], YAW));
        EXPECT_EQ(1000.0 + 7 + 3 * k, angle(dino.node, spine[k], ROLL));
    }
    // The fields run front left, front right, back left, back right. The Joint enum starts with
    // the back legs instead, so looping over its values would mix up the legs. They fill fields 23
    // to 46.
    const DinoNode::Joint legs[] = {DinoNode::LEG_FL1, DinoNode::LEG_FL2, DinoNode::LEG_FR1, DinoNode::LEG_FR2,
                                    DinoNode::LEG_BL1, DinoNode::LEG_BL2, DinoNode::LEG_BR1, DinoNode::LEG_BR2};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(1000.0 + 23 + 3 * k, angle(dino.node, legs[k], ROLL));
        EXPECT_EQ(1000.0 + 24 + 3 * k, angle(dino.node, legs[k], YAW));
        EXPECT_EQ(1000.0 + 25 + 3 * k, angle(dino.node, legs[k], PITCH));
    }
    EXPECT_EQ(1003.0, angle(dino.node, DinoNode::HEAD, PITCH));
    EXPECT_EQ(1004.0, angle(dino.node, DinoNode::HEAD, YAW));
    EXPECT_EQ(1050.0, angle(dino.node, DinoNode::LEFT_EYE, PITCH));
    EXPECT_EQ(1051.0, angle(dino.node, DinoNode::LEFT_EYE, YAW));
    EXPECT_EQ(1052.0, angle(dino.node, DinoNode::RIGHT_EYE, PITCH));
    EXPECT_EQ(1053.0, angle(dino.node, DinoNode::RIGHT_EYE, YAW));
    // Nothing drives the body, nor the roll of the head and eyes.
    for (MotionType axis : {ROLL, YAW, PITCH}) {
        EXPECT_EQ(0.0, angle(dino.node, DinoNode::BODY, axis));
    }
    EXPECT_EQ(0.0, angle(dino.node, DinoNode::HEAD, ROLL));
    EXPECT_EQ(0.0, angle(dino.node, DinoNode::LEFT_EYE, ROLL));
    EXPECT_EQ(0.0, angle(dino.node, DinoNode::RIGHT_EYE, ROLL));
}

TEST_F(DinoNodeTest, MotionChoosesTheAnimation)
{
    // Moving outranks turning: the rows that do both expect the forward or backward base, and the
    // turning animations play only when the dinosaur stands still.
    const struct {
        const char* name;
        void (DinoState::*motion)();
        void (DinoState::*turning)();
        double base;  // 0: none plays
    } cases[] = {
        {"forward", &DinoState::setMovingForward, &DinoState::stopTurning, 1000},
        {"forward turning left", &DinoState::setMovingForward, &DinoState::setTurningLeft, 1000},
        {"backward turning right", &DinoState::setMovingBackward, &DinoState::setTurningRight, 2000},
        {"turning right", &DinoState::stopMoving, &DinoState::setTurningRight, 3000},
        {"turning left", &DinoState::stopMoving, &DinoState::setTurningLeft, 4000},
        {"still", &DinoState::stopMoving, &DinoState::stopTurning, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new state and dinosaur for each row keep playback from an earlier row out of the
        // result.
        DinoState s(new Orientation(), BOT);
        ClockedDino dino(&s);
        (s.*c.motion)();
        (s.*c.turning)();
        drawFrame(dino.node);
        // NECK1's pitch is field 5, so a playing animation shows its base plus 5, such as 3005 for
        // turning right; with none playing the joint stays at 0.
        EXPECT_EQ(c.base + (c.base != 0 ? 5 : 0), angle(dino.node, DinoNode::NECK1, PITCH));
        EXPECT_EQ(c.base == 0, dino.node.getCurrentAnimation() == nullptr);
    }
}

TEST_F(DinoNodeTest, StoppingStraightensAtOnceAndPauses)
{
    ClockedDino dino(&state);
    state.setMovingForward();
    state.setTurningLeft();
    drawFrame(dino.node);
    dino.advanceMS(200);
    drawFrame(dino.node);
    // 1000 for forward, 5 for the field and 200 / 10 = 20 for the time.
    EXPECT_EQ(1025.0, angle(dino.node, DinoNode::NECK1, PITCH));
    state.stopMoving();
    // Both must stop: if the turn were still on, the turn-left animation would play instead of the
    // rest pose.
    state.stopTurning();
    drawFrame(dino.node);
    expectRestPose(dino.node);
    EXPECT_TRUE(dino.forward->isPaused());
    EXPECT_EQ(nullptr, dino.node.getCurrentAnimation());
}

TEST_F(DinoNodeTest, AnAnimationResumesWhereItWasInterrupted)
{
    ClockedDino dino(&state);
    state.setMovingForward();
    drawFrame(dino.node);
    dino.advanceMS(300);
    drawFrame(dino.node);
    EXPECT_EQ(1035.0, angle(dino.node, DinoNode::NECK1, PITCH));

    // Stopped for five seconds: the walk continues from 300 ms.
    state.stopMoving();
    // This draw lets the node notice the stop and pause the walk before the clock moves on.
    drawFrame(dino.node);
    dino.advanceMS(5000);
    state.setMovingForward();
    drawFrame(dino.node);
    EXPECT_EQ(1035.0, angle(dino.node, DinoNode::NECK1, PITCH));

    // Walking backward for 400 ms pauses the walk; it resumes from 300 ms.
    state.setMovingBackward();
    drawFrame(dino.node);
    // The backward animation has its own time, so it begins at 2000 + 5 even though the walk
    // stands at 300 ms.
    EXPECT_EQ(2005.0, angle(dino.node, DinoNode::NECK1, PITCH)) << "first time: from its start";
    dino.advanceMS(400);
    drawFrame(dino.node);
    EXPECT_EQ(2045.0, angle(dino.node, DinoNode::NECK1, PITCH));
    state.setMovingForward();
    drawFrame(dino.node);
    // The 400 ms spent walking backward are not added to the walk: 1000 + 5 + 30 again.
    EXPECT_EQ(1035.0, angle(dino.node, DinoNode::NECK1, PITCH));
    dino.advanceMS(100);
    drawFrame(dino.node);
    EXPECT_EQ(1045.0, angle(dino.node, DinoNode::NECK1, PITCH));
    EXPECT_TRUE(dino.backward->isPaused());
}

TEST_F(DinoNodeTest, NeckPitchOf90TipsNeckAndHeadForward)
{
    // The leading 0 is the frame's time; the values follow it, with 90 in field 5, the pitch of
    // NECK1.
    std::string forward = "0";
    for (int i = 0; i < DinoNode::POSE_VALUES; ++i) {
        forward += i == 5 ? " 90" : " 0";
    }
    forward += "\n";
    ClockedDino dino(&state, forward);
    auto head = std::make_unique<MatrixProbe>();
    findModelNode(dino.node, "head")->addChild(head.get());
    state.setMovingForward();
    dino.node.animate();
    EXPECT_EQ(90.0, angle(dino.node, DinoNode::NECK1, PITCH));
    dino.node.getModelRoot()->render();
    // The rest-pose head at (-12.5, 25.5) turns about the neck's base at (-10, 0).
    expectNear({-35.5, -2.5, 0}, head->origin());
}

TEST_F(DinoNodeTest, ShortFramesLeaveTheMissingAnglesAtZero)
{
    // Ten values per forward frame end at field 9, the yaw of NECK2, so its roll in field 10 is
    // already missing. The backward frames have no values at all.
    ClockedDino dino(&state, rampText(1000, 10), rampText(2000, 0));
    state.setMovingForward();
    drawFrame(dino.node);
    EXPECT_EQ(1009.0, angle(dino.node, DinoNode::NECK2, YAW));
    EXPECT_EQ(0.0, angle(dino.node, DinoNode::NECK2, ROLL));
    EXPECT_EQ(0.0, angle(dino.node, DinoNode::RIGHT_EYE, YAW));
    state.setMovingBackward();
    drawFrame(dino.node);
    // The forward angles set just before must not linger when the new animation has no value for a
    // joint.
    expectRestPose(dino.node);
}
