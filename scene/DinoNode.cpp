#include "scene/DinoNode.h"

#include <GL/gl.h>

#include <cassert>
#include <utility>

#include "anim/Animation.h"
#include "app/Config.h"
#include "scene/BodyPartNode.h"
#include "scene/DrawShortcuts.h"
#include "scene/JointNode.h"
#include "scene/SpikeNode.h"
#include "scene/TranslationNode.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"

namespace {

const double PI = 3.141592653589793;

// Which joint and axis each value of a pose frame bends. Positions 0 to 2
// and 47 to 49 drive nothing.
struct PoseValue {
    int position;
    DinoNode::Joint joint;
    MotionType axis;
};

const PoseValue POSE_LAYOUT[] = {
    {3, DinoNode::HEAD, PITCH},     {4, DinoNode::HEAD, YAW},
    {5, DinoNode::NECK1, PITCH},    {6, DinoNode::NECK1, YAW},     {7, DinoNode::NECK1, ROLL},
    {8, DinoNode::NECK2, PITCH},    {9, DinoNode::NECK2, YAW},     {10, DinoNode::NECK2, ROLL},
    {11, DinoNode::NECK3, PITCH},   {12, DinoNode::NECK3, YAW},    {13, DinoNode::NECK3, ROLL},
    {14, DinoNode::TAIL1, PITCH},   {15, DinoNode::TAIL1, YAW},    {16, DinoNode::TAIL1, ROLL},
    {17, DinoNode::TAIL2, PITCH},   {18, DinoNode::TAIL2, YAW},    {19, DinoNode::TAIL2, ROLL},
    {20, DinoNode::TAIL3, PITCH},   {21, DinoNode::TAIL3, YAW},    {22, DinoNode::TAIL3, ROLL},
    {23, DinoNode::LEG_FL1, ROLL},  {24, DinoNode::LEG_FL1, YAW},  {25, DinoNode::LEG_FL1, PITCH},
    {26, DinoNode::LEG_FL2, ROLL},  {27, DinoNode::LEG_FL2, YAW},  {28, DinoNode::LEG_FL2, PITCH},
    {29, DinoNode::LEG_FR1, ROLL},  {30, DinoNode::LEG_FR1, YAW},  {31, DinoNode::LEG_FR1, PITCH},
    {32, DinoNode::LEG_FR2, ROLL},  {33, DinoNode::LEG_FR2, YAW},  {34, DinoNode::LEG_FR2, PITCH},
    {35, DinoNode::LEG_BL1, ROLL},  {36, DinoNode::LEG_BL1, YAW},  {37, DinoNode::LEG_BL1, PITCH},
    {38, DinoNode::LEG_BL2, ROLL},  {39, DinoNode::LEG_BL2, YAW},  {40, DinoNode::LEG_BL2, PITCH},
    {41, DinoNode::LEG_BR1, ROLL},  {42, DinoNode::LEG_BR1, YAW},  {43, DinoNode::LEG_BR1, PITCH},
    {44, DinoNode::LEG_BR2, ROLL},  {45, DinoNode::LEG_BR2, YAW},  {46, DinoNode::LEG_BR2, PITCH},
    {50, DinoNode::LEFT_EYE, PITCH}, {51, DinoNode::LEFT_EYE, YAW},
    {52, DinoNode::RIGHT_EYE, PITCH}, {53, DinoNode::RIGHT_EYE, YAW},
};

// The colours of one kind of dinosaur, borrowed from Config.
struct Palette {
    ColorSpec* body;
    ColorSpec* head;
    ColorSpec* neck;
    ColorSpec* tail;
    ColorSpec* leg;
    ColorSpec* spike;
    ColorSpec* eye;
    ColorSpec* pupil;
    ColorSpec* tongue;
};

Palette paletteFor(CharacterType type)
{
    if (type == PLAYER) {
        return {Config::PLAYER_BODY_COLOR,  Config::PLAYER_HEAD_COLOR,  Config::PLAYER_NECK_COLOR,
                Config::PLAYER_TAIL_COLOR,  Config::PLAYER_LEG_COLOR,   Config::PLAYER_SPIKE_COLOR,
                Config::PLAYER_EYE_COLOR,   Config::PLAYER_PUPIL_COLOR, Config::PLAYER_TONGUE_COLOR};
    }
    return {Config::BOT_BODY_COLOR,  Config::BOT_HEAD_COLOR,  Config::BOT_NECK_COLOR,
            Config::BOT_TAIL_COLOR,  Config::BOT_LEG_COLOR,   Config::BOT_SPIKE_COLOR,
            Config::BOT_EYE_COLOR,   Config::BOT_PUPIL_COLOR, Config::BOT_TONGUE_COLOR};
}

}  // namespace

DinoNode::DinoNode(std::string id, DinoState* dinoState)
    : DinoNode(std::move(id), dinoState, nullptr, nullptr, nullptr, nullptr)
{
    forwardAnimation = new Animation(Config::DINO_FORWARD_ANIMATION_FILE_PATH, POSE_VALUES);
    forwardAnimation->startPaused();
    backwardAnimation = new Animation(Config::DINO_BACKWARD_ANIMATION_FILE_PATH, POSE_VALUES);
    backwardAnimation->startPaused();
    turnRightAnimation = new Animation(Config::DINO_TURN_RIGHT_ANIMATION_FILE_PATH, POSE_VALUES);
    turnRightAnimation->startPaused();
    turnLeftAnimation = new Animation(Config::DINO_TURN_LEFT_ANIMATION_FILE_PATH, POSE_VALUES);
    turnLeftAnimation->startPaused();
}

DinoNode::DinoNode(std::string id, DinoState* dinoState, Animation* forward, Animation* backward,
                   Animation* turnRight, Animation* turnLeft)
    : SceneNode(std::move(id)),
      modelRoot(nullptr),
      joints{},
      state(dinoState),
      forwardAnimation(forward),
      backwardAnimation(backward),
      turnLeftAnimation(turnLeft),
      turnRightAnimation(turnRight),
      currentAnimation(nullptr),
      modelNodes(),
      modelReach(0.0)
{
    modelRoot = buildDino();
    modelReach = modelRoot->reach() * MODEL_SCALE;
    for (Animation* anim : {forwardAnimation, backwardAnimation, turnRightAnimation, turnLeftAnimation}) {
        if (anim != nullptr) {
            anim->startPaused();
        }
    }
}

DinoNode::~DinoNode()
{
    delete forwardAnimation;
    delete backwardAnimation;
    delete turnRightAnimation;
    delete turnLeftAnimation;
    // The shared neck nodes sit in several child lists, so no node may
    // delete its children: empty every list first, then free each node once.
    for (SceneNode* node : modelNodes) {
        node->releaseChildren();
    }
    for (SceneNode* node : modelNodes) {
        delete node;
    }
}

template <class T, class... Args>
T* DinoNode::make(Args&&... args)
{
    T* node = new T(std::forward<Args>(args)...);
    modelNodes.push_back(node);
    return node;
}

// Builds the model in the model's own frame: head toward -X, up +Y, the
// animal's left +Z, body centred on the origin. Child order is drawing order.
TranslationNode* DinoNode::buildDino()
{
    const Palette c = paletteFor(state->getType());

    auto* bodyT = make<TranslationNode>(0, 0, 0, "bodyT");
    auto* bodyJ = make<JointNode>(0, 0, 0, 0, 0, 0, "bodyJ");
    auto* body = make<BodyPartNode>(10, 4, 6, c.body, "body");

    auto* neck1J = make<JointNode>(-10, 0, 0, 0, 4, 0, "neck1J");
    auto* neck1 = make<BodyPartNode>(2, 4, 2, c.neck, "neck1");
    auto* neck2J = make<JointNode>(0, 4, 0, 0, 4, 0, "neck2J");
    auto* neck2 = make<BodyPartNode>(1.75, 4, 2, c.neck, "neck2");
    auto* neck3J = make<JointNode>(0, 4, 0, 0, 4, 0, "neck3J");
    auto* neck3 = make<BodyPartNode>(1.5, 4, 2, c.neck, "neck3");
    auto* neckUpT = make<TranslationNode>(0, 1, 0, "neck1UpT");
    auto* neckDownT = make<TranslationNode>(0, -1, 0, "neck1DownT");
    auto* neckSpike = make<SpikeNode>(1.5, 3, POINTING_BACK, c.spike, "neckSpike");

    auto* headJ = make<JointNode>(0, 5.5, 0, -2.5, 0, 0, "headJ");
    auto* head = make<BodyPartNode>(4, 3, 3, c.head, "head");
    auto* leftHeadSpike = make<SpikeNode>(1.5, 7, POINTING_LEFT, c.spike, "leftHeadSpike");
    auto* rightHeadSpike = make<SpikeNode>(1.5, 6, POINTING_RIGHT, c.spike, "rightHeadSpike");
    auto* leftEyeJ = make<JointNode>(-1, 1.5, 1.8, 0, 0, 0, "leftEyeJ");
    auto* leftEye = make<BodyPartNode>(1, 1, 1, c.eye, "leftEye");
    auto* leftPupilT = make<TranslationNode>(-0.5, 0.5, 0.5, "leftPupilT");
    auto* leftPupil = make<BodyPartNode>(0.5, 0.5, 0.5, c.pupil, "leftPupil");
    auto* rightEyeJ = make<JointNode>(-1, 1.5, -1.8, 0, 0, 0, "rightEyeJ");
    auto* rightEye = make<BodyPartNode>(1, 1, 1, c.eye, "rightEye");
    auto* rightPupilT = make<TranslationNode>(-0.5, 0.5, -0.5, "rightPupilT");
    auto* rightPupil = make<BodyPartNode>(0.5, 0.5, 0.5, c.pupil, "rightPupil");
    auto* tongueT = make<TranslationNode>(-4, -1, 0, "tongueT");
    auto* tongue = make<BodyPartNode>(1, 0.15, 1, c.tongue, "tongue");

    auto* tail1J = make<JointNode>(9, 0, 0, 3, 0, 0, "tail1J");
    auto* tail1 = make<BodyPartNode>(3, 1.5, 3.5, c.tail, "tail1");
    auto* tail2J = make<JointNode>(3, 0, 0, 2, 0, 0, "tail2J");
    auto* tail2 = make<BodyPartNode>(2, 1.25, 2.5, c.tail, "tail2");
    auto* tail3J = make<JointNode>(2, 0, 0, 1.5, 0, 0, "tail3J");
    auto* tail3 = make<BodyPartNode>(1.5, 1, 1.5, c.tail, "tail3");
    auto* tailSpike1 = make<SpikeNode>(1, 3, POINTING_UP, c.spike, "tailSpike1");
    auto* tailSpike2 = make<SpikeNode>(0.75, 2.5, POINTING_UP, c.spike, "tailSpike2");
    auto* tailSpike3 = make<SpikeNode>(0.5, 2, POINTING_UP, c.spike, "tailSpike3");

    // Legs reach sideways from the body, flat in Y; back legs at +X.
    auto* legBL1J = make<JointNode>(7, -2, 4, 0, 0, 1.5, "legBL1J");
    auto* legBL1 = make<BodyPartNode>(1.5, 1, 1.5, c.leg, "legBL1");
    auto* legBL2J = make<JointNode>(0, 0, 1.5, 0, 0, 4, "legBL2J");
    auto* legBL2 = make<BodyPartNode>(2.5, 1, 4, c.leg, "legBL2");
    auto* legFL1J = make<JointNode>(-7, -2, 4, 0, 0, 1.5, "legFL1J");
    auto* legFL1 = make<BodyPartNode>(1.5, 1, 1.5, c.leg, "legFL1");
    auto* legFL2J = make<JointNode>(0, 0, 1.5, 0, 0, 4, "legFL2J");
    auto* legFL2 = make<BodyPartNode>(2.5, 1, 4, c.leg, "legFL2");
    auto* legBR1J = make<JointNode>(7, -2, -4, 0, 0, -1.5, "legBR1J");
    auto* legBR1 = make<BodyPartNode>(1.5, 1, 1.5, c.leg, "leg1BR");
    auto* legBR2J = make<JointNode>(0, 0, -1.5, 0, 0, -4, "legBR2J");
    auto* legBR2 = make<BodyPartNode>(2.5, 1, 4, c.leg, "legBR2");
    auto* legFR1J = make<JointNode>(-7, -2, -4, 0, 0, -1.5, "legFR1J");
    auto* legFR1 = make<BodyPartNode>(1.5, 1, 1.5, c.leg, "leg1FR");
    auto* legFR2J = make<JointNode>(0, 0, -1.5, 0, 0, -4, "legFR2J");
    auto* legFR2 = make<BodyPartNode>(2.5, 1, 4, c.leg, "legFR2");

    auto* bodySpike = make<SpikeNode>(3, 10, POINTING_UP, c.spike, "bodySpike");

    bodyT->addChild(bodyJ);
    bodyJ->addChild(body);
    body->addChild(neck1J);
    body->addChild(tail1J);
    body->addChild(legBL1J);
    body->addChild(legFL1J);
    body->addChild(legBR1J);
    body->addChild(legFR1J);
    body->addChild(bodySpike);

    // One spike object, drawn above and below the centre of every neck segment.
    neckUpT->addChild(neckSpike);
    neckDownT->addChild(neckSpike);
    neck1J->addChild(neck1);
    neck1->addChild(neck2J);
    neck1->addChild(neckUpT);
    neck1->addChild(neckDownT);
    neck2J->addChild(neck2);
    neck2->addChild(neck3J);
    neck2->addChild(neckUpT);
    neck2->addChild(neckDownT);
    neck3J->addChild(neck3);
    neck3->addChild(headJ);
    neck3->addChild(neckUpT);
    neck3->addChild(neckDownT);

    headJ->addChild(head);
    head->addChild(leftHeadSpike);
    head->addChild(rightHeadSpike);
    head->addChild(leftEyeJ);
    head->addChild(rightEyeJ);
    head->addChild(tongueT);
    leftEyeJ->addChild(leftEye);
    leftEye->addChild(leftPupilT);
    leftPupilT->addChild(leftPupil);
    rightEyeJ->addChild(rightEye);
    rightEye->addChild(rightPupilT);
    rightPupilT->addChild(rightPupil);
    tongueT->addChild(tongue);

    tail1J->addChild(tail1);
    tail1->addChild(tail2J);
    tail1->addChild(tailSpike1);
    tail2J->addChild(tail2);
    tail2->addChild(tail3J);
    tail2->addChild(tailSpike2);
    tail3J->addChild(tail3);
    tail3->addChild(tailSpike3);

    legBL1J->addChild(legBL1);
    legBL1->addChild(legBL2J);
    legBL2J->addChild(legBL2);
    legFL1J->addChild(legFL1);
    legFL1->addChild(legFL2J);
    legFL2J->addChild(legFL2);
    legBR1J->addChild(legBR1);
    legBR1->addChild(legBR2J);
    legBR2J->addChild(legBR2);
    legFR1J->addChild(legFR1);
    legFR1->addChild(legFR2J);
    legFR2J->addChild(legFR2);

    JointNode* const handles[JOINT_COUNT] = {
        neck1J, neck2J, neck3J, headJ, tail1J, tail2J, tail3J, legBL1J, legBL2J,
        legBR1J, legBR2J, legFL1J, legFL2J, legFR1J, legFR2J, bodyJ, leftEyeJ, rightEyeJ};
    for (int i = 0; i < JOINT_COUNT; ++i) {
        joints[i] = handles[i];
    }
    return bodyT;
}

void DinoNode::render()
{
    const Orientation* pose = state->getOrientation();
    // The model's head points to -X; this turn sends it along the heading.
    const double turn = 180.0 - pose->getAngle() / PI * 180.0;
    glPushMatrix();
    glTranslated(pose->getX(), 0.0, pose->getY());
    glRotated(turn, 0.0, 1.0, 0.0);
    glScaled(MODEL_SCALE, MODEL_SCALE, MODEL_SCALE);
    // Every part is a closed, outward-wound, opaque shape.
    if (DrawShortcuts::cullBackFaces) {
        glEnable(GL_CULL_FACE);
    }
    modelRoot->render();
    if (DrawShortcuts::cullBackFaces) {
        glDisable(GL_CULL_FACE);
    }
    glPopMatrix();
    SceneNode::render();
}

bool DinoNode::isOpaque() const
{
    return modelRoot->isOpaque() && childrenOpaque();
}

bool DinoNode::getBound(Bounds& bound) const
{
    if (!getChildren().empty()) {
        return false;
    }
    const Orientation* pose = state->getOrientation();
    bound.centre[0] = pose->getX();
    bound.centre[1] = 0.0;
    bound.centre[2] = pose->getY();
    bound.half[0] = bound.half[1] = bound.half[2] = modelReach;
    return true;
}

void DinoNode::advance()
{
    animate();
    SceneNode::advance();
}

void DinoNode::animate()
{
    Animation* selected = nullptr;
    switch (state->getMotionState()) {
    case MOVING_FORWARD:
        selected = forwardAnimation;
        break;
    case MOVING_BACKWARD:
        selected = backwardAnimation;
        break;
    case NOT_MOVING:
        switch (state->getTurningState()) {
        case TURNING_LEFT:
            selected = turnLeftAnimation;
            break;
        case TURNING_RIGHT:
            selected = turnRightAnimation;
            break;
        case NOT_TURNING:
            break;
        default:
            assert(false && "unknown turning state");
        }
        break;
    default:
        assert(false && "unknown motion state");
    }

    if (selected != currentAnimation) {
        if (currentAnimation != nullptr) {
            currentAnimation->pause();
        }
        currentAnimation = selected;
        if (currentAnimation != nullptr) {
            currentAnimation->unpause();
        }
    }

    if (currentAnimation == nullptr) {
        for (JointNode* joint : joints) {
            joint->straighten();
        }
        return;
    }
    const Frame frame = currentAnimation->getCurrentFrame();
    const double* values = frame.getFields();
    const int count = frame.getNumFields();
    for (const PoseValue& v : POSE_LAYOUT) {
        // Files are checked for a full pose when loaded; a short frame from
        // elsewhere leaves the missing angles at 0.
        joints[v.joint]->bend(v.position < count ? values[v.position] : 0.0, v.axis);
    }
}

Orientation* DinoNode::getOrientation() const
{
    return state->getOrientation();
}

void DinoNode::updateOrientation(Orientation* orientation)
{
    (void)orientation;
    assert(false && "a dinosaur node always shows its state's pose");
}

JointNode* DinoNode::getJoint(Joint joint) const
{
    assert(joint >= 0 && joint < JOINT_COUNT);
    return joints[joint];
}
