/*
 * Builds complete dinosaur models and checks what the DinoNode constructor sets up: the graph of
 * nodes and links, joint order, colours, rest pose and the four loaded animations. The constructor
 * opens its animation files by bare name, so an InDataDir must exist before the node is built.
 * Shape tests walk the graph or look nodes up by id, while the pose test hangs probes in the model
 * and renders it. The death tests build nodes in directories with missing or short files and check
 * the exit code and message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "DinoTestSupport.h"
#include "ModelProbe.h"
#include "anim/Animation.h"
#include "app/Config.h"
#include "scene/BodyPartNode.h"
#include "scene/JointNode.h"
#include "scene/SpikeNode.h"
#include "scene/TranslationNode.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"
#include "support/GlContext.h"
#include "support/Process.h"

using modelprobe::MatrixProbe;
using modelprobe::Vec3;

namespace {

class DinoModelTest : public GlTest {
protected:
    DinoState player{new Orientation(), PLAYER};
    DinoState bot{new Orientation(), BOT};
};

// Walks the model from its root: every distinct node once, and how many
// parents each one has.
void walk(SceneNode* node, std::set<SceneNode*>& seen, std::map<SceneNode*, int>& parents)
{
    // A node reached through a second parent was walked already, so its subtree is not entered
    // again. Without this stop the links below a shared node would be counted once per path to it.
    if (!seen.insert(node).second) {
        return;
    }
    for (SceneNode* child : node->getChildren()) {
        // The link is counted before the call that may return early, so a shared node gets one
        // count per parent although it is walked once. The root gets no entry here.
        ++parents[child];
        walk(child, seen, parents);
    }
}

// Gives the colour pointer of a body part or spike, or null for a node of another type. Callers
// compare the pointers, so they test for the same ColorSpec object and not just for equal colours.
ColorSpec* colorOf(const DinoNode& dino, const std::string& id)
{
    SceneNode* node = findModelNode(dino, id);
    if (auto* part = dynamic_cast<BodyPartNode*>(node)) {
        return part->getColor();
    }
    if (auto* spike = dynamic_cast<SpikeNode*>(node)) {
        return spike->getColor();
    }
    return nullptr;
}

}  // namespace

TEST_F(DinoModelTest, ModelHas52NodesJoinedBy56Links)
{
    InDataDir here;
    DinoNode dino("PLAYER_ROOT", &player);
    std::set<SceneNode*> seen;
    std::map<SceneNode*, int> parents;
    walk(dino.getModelRoot(), seen, parents);

    EXPECT_EQ(52u, seen.size());
    int links = 0;
    // The comparisons below add 1 or 0 to these counts. 18 joints, 21 parts, 7 spikes and 6
    // translations make 52, which accounts for the whole model.
    int joints = 0, parts = 0, spikes = 0, translations = 0;
    for (SceneNode* node : seen) {
        links += static_cast<int>(node->getChildren().size());
        joints += dynamic_cast<JointNode*>(node) != nullptr;
        parts += dynamic_cast<BodyPartNode*>(node) != nullptr;
        spikes += dynamic_cast<SpikeNode*>(node) != nullptr;
        translations += dynamic_cast<TranslationNode*>(node) != nullptr;
    }
    EXPECT_EQ(56, links);
    EXPECT_EQ(18, joints);
    EXPECT_EQ(21, parts);
    EXPECT_EQ(7, spikes);
    EXPECT_EQ(6, translations);

    const std::set<SceneNode*> owned(dino.getModelNodes().begin(), dino.getModelNodes().end());
    // The list itself must have 52 entries as well: comparing only the sets would hide a node
    // listed twice.
    EXPECT_EQ(52u, dino.getModelNodes().size());
    EXPECT_EQ(seen, owned);
    EXPECT_TRUE(dino.getChildren().empty()) << "the model is not among the node's children";

    for (SceneNode* node : seen) {
        const std::string id = node->getID();
        // Shared nodes explain why there are more links than nodes: 48 nodes with one parent, two
        // with three and one with two make 48 + 6 + 2 = 56. For the root, parents[node] creates an
        // entry of 0.
        const int expected = id == "bodyT"                              ? 0
                             : (id == "neck1UpT" || id == "neck1DownT") ? 3
                             : id == "neckSpike"                        ? 2
                                                                        : 1;
        EXPECT_EQ(expected, parents[node]) << id;
    }
}

TEST_F(DinoModelTest, JointHandlesFollowTheirFixedOrder)
{
    InDataDir here;
    DinoNode dino("PLAYER_ROOT", &player);
    // The position in this list is the value of the Joint enumerator, as the loop casts the index.
    // A joint added or moved in the enum needs the same change here, with one name for each of the
    // JOINT_COUNT values.
    const char* const ids[] = {"neck1J",  "neck2J",  "neck3J",  "headJ",   "tail1J",   "tail2J",
                               "tail3J",  "legBL1J", "legBL2J", "legBR1J", "legBR2J",  "legFL1J",
                               "legFL2J", "legFR1J", "legFR2J", "bodyJ",   "leftEyeJ", "rightEyeJ"};
    for (int i = 0; i < DinoNode::JOINT_COUNT; ++i) {
        EXPECT_EQ(ids[i], dino.getJoint(static_cast<DinoNode::Joint>(i))->getID());
    }
}

TEST_F(DinoModelTest, ColoursFollowTheCharacterType)
{
    InDataDir here;
    DinoNode mine("PLAYER_ROOT", &player);
    DinoNode theirs("NPC", &bot);
    // Each row names one node and the two Config colours it should point to, so both models are
    // checked through the same id.
    const struct {
        const char* id;
        ColorSpec* playerColor;
        ColorSpec* botColor;
    } cases[] = {
        {"body", Config::PLAYER_BODY_COLOR, Config::BOT_BODY_COLOR},
        {"head", Config::PLAYER_HEAD_COLOR, Config::BOT_HEAD_COLOR},
        {"neck2", Config::PLAYER_NECK_COLOR, Config::BOT_NECK_COLOR},
        {"tail3", Config::PLAYER_TAIL_COLOR, Config::BOT_TAIL_COLOR},
        {"legFR2", Config::PLAYER_LEG_COLOR, Config::BOT_LEG_COLOR},
        {"leg1BR", Config::PLAYER_LEG_COLOR, Config::BOT_LEG_COLOR},
        {"neckSpike", Config::PLAYER_SPIKE_COLOR, Config::BOT_SPIKE_COLOR},
        {"bodySpike", Config::PLAYER_SPIKE_COLOR, Config::BOT_SPIKE_COLOR},
        {"leftEye", Config::PLAYER_EYE_COLOR, Config::BOT_EYE_COLOR},
        {"rightPupil", Config::PLAYER_PUPIL_COLOR, Config::BOT_PUPIL_COLOR},
        {"tongue", Config::PLAYER_TONGUE_COLOR, Config::BOT_TONGUE_COLOR},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.playerColor, colorOf(mine, c.id)) << c.id;
        EXPECT_EQ(c.botColor, colorOf(theirs, c.id)) << c.id;
    }
}

TEST_F(DinoModelTest, DinosaursOfOneTypeShareColoursButNothingElse)
{
    InDataDir here;
    DinoState second(new Orientation(1, 1, 0), PLAYER);
    DinoNode a("PLAYER_ROOT", &player);
    DinoNode b("PLAYER_ROOT", &second);
    std::vector<SceneNode*> common;
    std::vector<SceneNode*> nodesA = a.getModelNodes();
    std::vector<SceneNode*> nodesB = b.getModelNodes();
    // set_intersection needs both ranges sorted in the same order, so the copies are sorted by
    // address first.
    std::sort(nodesA.begin(), nodesA.end());
    std::sort(nodesB.begin(), nodesB.end());
    std::set_intersection(nodesA.begin(), nodesA.end(), nodesB.begin(), nodesB.end(), std::back_inserter(common));
    EXPECT_TRUE(common.empty());
    EXPECT_EQ(colorOf(a, "body"), colorOf(b, "body"));
    // Two players must not share an Animation, because it holds its own playback time and pause:
    // one dinosaur stopping would halt the other.
    EXPECT_NE(a.getForwardAnimation(), b.getForwardAnimation());
    EXPECT_NE(a.getTurnLeftAnimation(), b.getTurnLeftAnimation());
}

TEST_F(DinoModelTest, LeftHeadSpikeIsLongerThanTheRight)
{
    InDataDir here;
    DinoNode dino("PLAYER_ROOT", &player);
    auto* left = dynamic_cast<SpikeNode*>(findModelNode(dino, "leftHeadSpike"));
    auto* right = dynamic_cast<SpikeNode*>(findModelNode(dino, "rightHeadSpike"));
    // A failed lookup or cast gives null here, and the assertion leaves the test before the
    // pointers are used.
    ASSERT_TRUE(left && right);
    EXPECT_EQ(7.0, left->getHeight());
    EXPECT_EQ(6.0, right->getHeight());
    EXPECT_EQ(POINTING_LEFT, left->getOrientation());
    EXPECT_EQ(POINTING_RIGHT, right->getOrientation());
}

TEST_F(DinoModelTest, RestPoseCentresInModelUnits)
{
    InDataDir here;
    DinoNode dino("PLAYER_ROOT", &player);
    // The model faces -x, with the tail towards +x, y up and z positive on its left side. The neck
    // segments are 8 apart, at heights 4, 12 and 20, and paired parts differ only in the sign of
    // z.
    const std::map<std::string, Vec3> centres = {
        {"body", {0, 0, 0}},
        {"neck1", {-10, 4, 0}},
        {"neck2", {-10, 12, 0}},
        {"neck3", {-10, 20, 0}},
        {"head", {-12.5, 25.5, 0}},
        {"leftEye", {-13.5, 27, 1.8}},
        {"rightEye", {-13.5, 27, -1.8}},
        {"leftPupil", {-14, 27.5, 2.3}},
        {"rightPupil", {-14, 27.5, -2.3}},
        {"tongue", {-16.5, 24.5, 0}},
        {"tail1", {12, 0, 0}},
        {"tail2", {17, 0, 0}},
        {"tail3", {20.5, 0, 0}},
        {"legBL1", {7, -2, 5.5}},
        {"legFL1", {-7, -2, 5.5}},
        {"leg1BR", {7, -2, -5.5}},
        {"leg1FR", {-7, -2, -5.5}},
        {"legBL2", {7, -2, 11}},
        {"legFL2", {-7, -2, 11}},
        {"legBR2", {7, -2, -11}},
        {"legFR2", {-7, -2, -11}},
    };
    // The test keeps ownership of the probes and the model gets plain pointers, so they must stay
    // alive until the render is done.
    std::map<std::string, std::unique_ptr<MatrixProbe>> probes;
    for (const auto& entry : centres) {
        probes[entry.first] = std::make_unique<MatrixProbe>();
        findModelNode(dino, entry.first)->addChild(probes[entry.first].get());
    }
    auto spikeProbe = std::make_unique<MatrixProbe>();
    findModelNode(dino, "neckSpike")->addChild(spikeProbe.get());

    // Rendering the model's root directly leaves out the world position, heading and scale that
    // the dinosaur node applies, so the probes report plain model units.
    dino.getModelRoot()->render();

    for (const auto& entry : centres) {
        const Vec3 at = probes[entry.first]->origin();
        EXPECT_LT(modelprobe::distance(entry.second, at), 1e-5)
            << entry.first << " at " << at[0] << ", " << at[1] << ", " << at[2];
    }
    // One spike, drawn at six places, always pointing to +X of its segment.
    ASSERT_EQ(6u, spikeProbe->seen.size());
    // The heights are collected and sorted because the order in which the six places are drawn is
    // not part of the check.
    std::vector<double> heights;
    for (std::size_t i = 0; i < 6; ++i) {
        const Vec3 at = spikeProbe->origin(i);
        EXPECT_NEAR(-10.0, at[0], 1e-5);
        EXPECT_NEAR(0.0, at[2], 1e-5);
        heights.push_back(at[1]);
        EXPECT_LT(modelprobe::distance({1, 0, 0}, spikeProbe->direction({1, 0, 0}, i)), 1e-6);
    }
    std::sort(heights.begin(), heights.end());
    // Two spikes per neck segment, one unit below and above its centre: 4 - 1 and 4 + 1, then 12
    // and 20 in the same way.
    const double expected[] = {3, 5, 11, 13, 19, 21};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(expected[i], heights[static_cast<std::size_t>(i)], 1e-5);
    }
}

TEST_F(DinoModelTest, FourAnimationsLoadPausedAtTheirStart)
{
    InDataDir here;
    DinoNode dino("PLAYER_ROOT", &player);
    Animation* const all[] = {dino.getForwardAnimation(), dino.getBackwardAnimation(), dino.getTurnRightAnimation(),
                              dino.getTurnLeftAnimation()};
    for (Animation* anim : all) {
        ASSERT_NE(nullptr, anim);
        EXPECT_TRUE(anim->isStarted());
        // Started yet paused at 0 means that the first resume plays from the first frame.
        EXPECT_TRUE(anim->isPaused());
        EXPECT_EQ(0u, anim->getCurrentTimeMS());
        // A frame may carry more values than the pose uses, but not fewer.
        EXPECT_GE(anim->getFrame(0).getNumFields(), DinoNode::POSE_VALUES);
    }
    EXPECT_EQ(nullptr, dino.getCurrentAnimation());
    // The node hands out the state's own Orientation, so moving the dinosaur through either one
    // has the same effect.
    EXPECT_EQ(dino.getOrientation(), player.getOrientation());
}

TEST_F(DinoModelTest, StartsInTheRestPose)
{
    InDataDir here;
    DinoNode dino("PLAYER_ROOT", &player);
    // No motion has been set on the state, so this render must leave the joints at exactly zero.
    dino.render();
    for (int i = 0; i < DinoNode::JOINT_COUNT; ++i) {
        for (MotionType axis : {ROLL, YAW, PITCH}) {
            EXPECT_EQ(0.0, dino.getJoint(static_cast<DinoNode::Joint>(i))->getAngle(axis));
        }
    }
}

// No GL here; each dying child starts afresh from the test program.
class DinoModelDeathTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    DinoState player{new Orientation(), PLAYER};
};

TEST_F(DinoModelDeathTest, AnimationsLoadInTheirOrderAndAMissingOneEndsTheGame)
{
    const std::string data = TARNWICK_DATA_DIR;
    // Each case adds the file that the case before it missed, so the name in the message reveals
    // the load order: with mf.txt and mb.txt present, the next one asked for is tr.txt.
    const struct {
        std::vector<std::string> present;
        const char* missing;
    } cases[] = {
        {{}, "mf.txt"},
        {{"mf.txt"}, "mb.txt"},
        {{"mf.txt", "mb.txt"}, "tr.txt"},
        {{"mf.txt", "mb.txt", "tr.txt"}, "tl.txt"},
    };
    for (const auto& c : cases) {
        const std::string dir = makeTempDir();
        for (const std::string& name : c.present) {
            std::ifstream in(data + "/" + name);
            // The temporary output stream closes at the end of this statement, so the copy is
            // complete on disk before the constructor reads it.
            std::ofstream(dir + "/" + name) << in.rdbuf();
        }
        InDataDir here(dir);
        // The pattern is anchored at both ends, so this message must be all that the child writes
        // to standard error; the files that do load must add nothing.
        EXPECT_EXIT(DinoNode("PLAYER_ROOT", &player), ::testing::ExitedWithCode(255),
                    std::string("^File ") + c.missing + " could not be opened.\n$");
    }
}

TEST_F(DinoModelDeathTest, AFileWithShortFramesEndsTheGame)
{
    const std::string dir = makeTempDir();
    std::ofstream(dir + "/mf.txt") << "# too short\n0 1 2 3\n0.5 1 2 3\n";
    InDataDir here(dir);
    EXPECT_EXIT(DinoNode("PLAYER_ROOT", &player), ::testing::ExitedWithCode(255),
                "^File mf.txt, line 2: the frame has 3 values after its time, at least 54 are "
                "needed.\n$");
}

TEST_F(DinoModelDeathTest, OrientationCannotBeReplaced)
{
    InDataDir here;
    DinoNode dino("PLAYER_ROOT", &player);
    Orientation other;
    // The call is expected to end the process, so it runs in a child and the test program carries
    // on.
    EXPECT_DEATH(dino.updateOrientation(&other), "");
}
