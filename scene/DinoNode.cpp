/*
 * Builds a jointed dinosaur from a table of parts, draws it at its state's pose and bends its
 * joints from animation frames. buildDino() turns the table's rows into nodes, links them by id
 * and keeps pointers to the joints; advance() picks an animation from the motion and turning state
 * and writes the current frame's angles into those joints; render() draws the result where the
 * state's orientation puts it. Some nodes are shared between parents, so the model is freed
 * through modelNodes and not through the child lists.
 */
#include "scene/DinoNode.h"

#include <GL/gl.h>

#include <cassert>
#include <map>
#include <string>
#include <utility>

#include "anim/Animation.h"
#include "app/Config.h"
#include "scene/BodyPartNode.h"
#include "scene/DrawShortcuts.h"
#include "scene/JointNode.h"
#include "scene/SpikeNode.h"
#include "scene/TranslationNode.h"
#include "app/Angles.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"

namespace {

// Which joint and axis each value of a pose frame bends. Positions 0 to 2
// and 47 to 49 drive nothing.
struct PoseValue {
    int position;
    DinoNode::Joint joint;
    MotionType axis;
};

// Neck and tail joints come as pitch, yaw, roll, but legs as roll, yaw, pitch: field 5 is the
// pitch of NECK1, field 25 the pitch of LEG_FL1. bodyJ has no entry, so no frame value bends it.
const PoseValue POSE_LAYOUT[] = {
    {3, DinoNode::HEAD, PITCH},    {4, DinoNode::HEAD, YAW},         {5, DinoNode::NECK1, PITCH},
    {6, DinoNode::NECK1, YAW},     {7, DinoNode::NECK1, ROLL},       {8, DinoNode::NECK2, PITCH},
    {9, DinoNode::NECK2, YAW},     {10, DinoNode::NECK2, ROLL},      {11, DinoNode::NECK3, PITCH},
    {12, DinoNode::NECK3, YAW},    {13, DinoNode::NECK3, ROLL},      {14, DinoNode::TAIL1, PITCH},
    {15, DinoNode::TAIL1, YAW},    {16, DinoNode::TAIL1, ROLL},      {17, DinoNode::TAIL2, PITCH},
    {18, DinoNode::TAIL2, YAW},    {19, DinoNode::TAIL2, ROLL},      {20, DinoNode::TAIL3, PITCH},
    {21, DinoNode::TAIL3, YAW},    {22, DinoNode::TAIL3, ROLL},      {23, DinoNode::LEG_FL1, ROLL},
    {24, DinoNode::LEG_FL1, YAW},  {25, DinoNode::LEG_FL1, PITCH},   {26, DinoNode::LEG_FL2, ROLL},
    {27, DinoNode::LEG_FL2, YAW},  {28, DinoNode::LEG_FL2, PITCH},   {29, DinoNode::LEG_FR1, ROLL},
    {30, DinoNode::LEG_FR1, YAW},  {31, DinoNode::LEG_FR1, PITCH},   {32, DinoNode::LEG_FR2, ROLL},
    {33, DinoNode::LEG_FR2, YAW},  {34, DinoNode::LEG_FR2, PITCH},   {35, DinoNode::LEG_BL1, ROLL},
    {36, DinoNode::LEG_BL1, YAW},  {37, DinoNode::LEG_BL1, PITCH},   {38, DinoNode::LEG_BL2, ROLL},
    {39, DinoNode::LEG_BL2, YAW},  {40, DinoNode::LEG_BL2, PITCH},   {41, DinoNode::LEG_BR1, ROLL},
    {42, DinoNode::LEG_BR1, YAW},  {43, DinoNode::LEG_BR1, PITCH},   {44, DinoNode::LEG_BR2, ROLL},
    {45, DinoNode::LEG_BR2, YAW},  {46, DinoNode::LEG_BR2, PITCH},   {50, DinoNode::LEFT_EYE, PITCH},
    {51, DinoNode::LEFT_EYE, YAW}, {52, DinoNode::RIGHT_EYE, PITCH}, {53, DinoNode::RIGHT_EYE, YAW},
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
        // The values fill Palette by position and share one type, so a swapped pair would compile
        // and colour the wrong parts; keep to the order of the struct's fields.
        return {Config::PLAYER_BODY_COLOR, Config::PLAYER_HEAD_COLOR,  Config::PLAYER_NECK_COLOR,
                Config::PLAYER_TAIL_COLOR, Config::PLAYER_LEG_COLOR,   Config::PLAYER_SPIKE_COLOR,
                Config::PLAYER_EYE_COLOR,  Config::PLAYER_PUPIL_COLOR, Config::PLAYER_TONGUE_COLOR};
    }
    return {Config::BOT_BODY_COLOR, Config::BOT_HEAD_COLOR,  Config::BOT_NECK_COLOR,
            Config::BOT_TAIL_COLOR, Config::BOT_LEG_COLOR,   Config::BOT_SPIKE_COLOR,
            Config::BOT_EYE_COLOR,  Config::BOT_PUPIL_COLOR, Config::BOT_TONGUE_COLOR};
}

enum class PartKind { TRANSLATION, JOINT, BODY_PART, SPIKE };
const PartKind TRANSLATION = PartKind::TRANSLATION;
const PartKind JOINT = PartKind::JOINT;
const PartKind BODY_PART = PartKind::BODY_PART;
const PartKind SPIKE = PartKind::SPIKE;

// One node of the model in its own frame: head toward -X, up +Y, the
// animal's left +Z, body centred on the origin. p holds a translation's
// offset, a joint's pivot then child translation, a body part's radii or a
// spike's base and height. The root comes first.
struct ModelPart {
    // The key that children and JOINT_IDS refer to. It must be unique, since a later row with the
    // same id would replace the earlier one in the map; a reference to an id without a row makes
    // byId.at() throw.
    const char* id;
    PartKind kind;
    // Values a kind does not use stay 0. neck1J has pivot (-10, 0, 0) and translation (0, 4, 0),
    // so the unbent neck1, with a Y radius of 4, is centred at (-10, 4, 0) and its lower end sits
    // on the pivot.
    double p[6];
    // A pointer to a Palette member instead of a colour, so one table serves both palettes; null
    // for translations and joints.
    ColorSpec* Palette::*color;
    // In drawing order.
    const char* children[7];
    SpikeOrientation pointing = POINTING_UP;
};

// clang-format off
const ModelPart MODEL_PARTS[] = {
    {"bodyT", TRANSLATION, {0, 0, 0}, nullptr, {"bodyJ"}},
    {"bodyJ", JOINT, {0, 0, 0, 0, 0, 0}, nullptr, {"body"}},
    {"body", BODY_PART, {10, 4, 6}, &Palette::body,
     {"neck1J", "tail1J", "legBL1J", "legFL1J", "legBR1J", "legFR1J", "bodySpike"}},

    // One spike object, drawn above and below the centre of every neck segment.
    {"neck1J", JOINT, {-10, 0, 0, 0, 4, 0}, nullptr, {"neck1"}},
    {"neck1", BODY_PART, {2, 4, 2}, &Palette::neck, {"neck2J", "neck1UpT", "neck1DownT"}},
    {"neck2J", JOINT, {0, 4, 0, 0, 4, 0}, nullptr, {"neck2"}},
    {"neck2", BODY_PART, {1.75, 4, 2}, &Palette::neck, {"neck3J", "neck1UpT", "neck1DownT"}},
    {"neck3J", JOINT, {0, 4, 0, 0, 4, 0}, nullptr, {"neck3"}},
    {"neck3", BODY_PART, {1.5, 4, 2}, &Palette::neck, {"headJ", "neck1UpT", "neck1DownT"}},
    {"neck1UpT", TRANSLATION, {0, 1, 0}, nullptr, {"neckSpike"}},
    {"neck1DownT", TRANSLATION, {0, -1, 0}, nullptr, {"neckSpike"}},
    {"neckSpike", SPIKE, {1.5, 3}, &Palette::spike, {}, POINTING_BACK},

    {"headJ", JOINT, {0, 5.5, 0, -2.5, 0, 0}, nullptr, {"head"}},
    {"head", BODY_PART, {4, 3, 3}, &Palette::head,
     {"leftHeadSpike", "rightHeadSpike", "leftEyeJ", "rightEyeJ", "tongueT"}},
    {"leftHeadSpike", SPIKE, {1.5, 7}, &Palette::spike, {}, POINTING_LEFT},
    {"rightHeadSpike", SPIKE, {1.5, 6}, &Palette::spike, {}, POINTING_RIGHT},
    {"leftEyeJ", JOINT, {-1, 1.5, 1.8, 0, 0, 0}, nullptr, {"leftEye"}},
    {"leftEye", BODY_PART, {1, 1, 1}, &Palette::eye, {"leftPupilT"}},
    {"leftPupilT", TRANSLATION, {-0.5, 0.5, 0.5}, nullptr, {"leftPupil"}},
    {"leftPupil", BODY_PART, {0.5, 0.5, 0.5}, &Palette::pupil, {}},
    {"rightEyeJ", JOINT, {-1, 1.5, -1.8, 0, 0, 0}, nullptr, {"rightEye"}},
    {"rightEye", BODY_PART, {1, 1, 1}, &Palette::eye, {"rightPupilT"}},
    {"rightPupilT", TRANSLATION, {-0.5, 0.5, -0.5}, nullptr, {"rightPupil"}},
    {"rightPupil", BODY_PART, {0.5, 0.5, 0.5}, &Palette::pupil, {}},
    {"tongueT", TRANSLATION, {-4, -1, 0}, nullptr, {"tongue"}},
    {"tongue", BODY_PART, {1, 0.15, 1}, &Palette::tongue, {}},

    {"tail1J", JOINT, {9, 0, 0, 3, 0, 0}, nullptr, {"tail1"}},
    {"tail1", BODY_PART, {3, 1.5, 3.5}, &Palette::tail, {"tail2J", "tailSpike1"}},
    {"tail2J", JOINT, {3, 0, 0, 2, 0, 0}, nullptr, {"tail2"}},
    {"tail2", BODY_PART, {2, 1.25, 2.5}, &Palette::tail, {"tail3J", "tailSpike2"}},
    {"tail3J", JOINT, {2, 0, 0, 1.5, 0, 0}, nullptr, {"tail3"}},
    {"tail3", BODY_PART, {1.5, 1, 1.5}, &Palette::tail, {"tailSpike3"}},
    {"tailSpike1", SPIKE, {1, 3}, &Palette::spike, {}},
    {"tailSpike2", SPIKE, {0.75, 2.5}, &Palette::spike, {}},
    {"tailSpike3", SPIKE, {0.5, 2}, &Palette::spike, {}},

    // Legs reach sideways from the body, flat in Y; back legs at +X.
    {"legBL1J", JOINT, {7, -2, 4, 0, 0, 1.5}, nullptr, {"legBL1"}},
    {"legBL1", BODY_PART, {1.5, 1, 1.5}, &Palette::leg, {"legBL2J"}},
    {"legBL2J", JOINT, {0, 0, 1.5, 0, 0, 4}, nullptr, {"legBL2"}},
    {"legBL2", BODY_PART, {2.5, 1, 4}, &Palette::leg, {}},
    {"legFL1J", JOINT, {-7, -2, 4, 0, 0, 1.5}, nullptr, {"legFL1"}},
    {"legFL1", BODY_PART, {1.5, 1, 1.5}, &Palette::leg, {"legFL2J"}},
    {"legFL2J", JOINT, {0, 0, 1.5, 0, 0, 4}, nullptr, {"legFL2"}},
    {"legFL2", BODY_PART, {2.5, 1, 4}, &Palette::leg, {}},
    {"legBR1J", JOINT, {7, -2, -4, 0, 0, -1.5}, nullptr, {"leg1BR"}},
    {"leg1BR", BODY_PART, {1.5, 1, 1.5}, &Palette::leg, {"legBR2J"}},
    {"legBR2J", JOINT, {0, 0, -1.5, 0, 0, -4}, nullptr, {"legBR2"}},
    {"legBR2", BODY_PART, {2.5, 1, 4}, &Palette::leg, {}},
    {"legFR1J", JOINT, {-7, -2, -4, 0, 0, -1.5}, nullptr, {"leg1FR"}},
    {"leg1FR", BODY_PART, {1.5, 1, 1.5}, &Palette::leg, {"legFR2J"}},
    {"legFR2J", JOINT, {0, 0, -1.5, 0, 0, -4}, nullptr, {"legFR2"}},
    {"legFR2", BODY_PART, {2.5, 1, 4}, &Palette::leg, {}},

    {"bodySpike", SPIKE, {3, 10}, &Palette::spike, {}},
};
// clang-format on

// The joint handles, in DinoNode::Joint order.
const char* const JOINT_IDS[DinoNode::JOINT_COUNT] = {
    "neck1J",  "neck2J",  "neck3J",  "headJ",   "tail1J",  "tail2J",  "tail3J", "legBL1J",  "legBL2J",
    "legBR1J", "legBR2J", "legFL1J", "legFL2J", "legFR1J", "legFR2J", "bodyJ",  "leftEyeJ", "rightEyeJ"};

}  // namespace

DinoNode::DinoNode(std::string id, DinoState* dinoState)
    : DinoNode(std::move(id), dinoState, nullptr, nullptr, nullptr, nullptr)
{
    // The delegated constructor has finished by now, so if making one of these throws, the
    // destructor still runs and frees the model and the animations already made; the pointers not
    // yet set are null, which delete ignores.
    forwardAnimation = new Animation(Config::DINO_FORWARD_ANIMATION_FILE_PATH, POSE_VALUES);
    forwardAnimation->startPaused();
    backwardAnimation = new Animation(Config::DINO_BACKWARD_ANIMATION_FILE_PATH, POSE_VALUES);
    backwardAnimation->startPaused();
    turnRightAnimation = new Animation(Config::DINO_TURN_RIGHT_ANIMATION_FILE_PATH, POSE_VALUES);
    turnRightAnimation->startPaused();
    turnLeftAnimation = new Animation(Config::DINO_TURN_LEFT_ANIMATION_FILE_PATH, POSE_VALUES);
    turnLeftAnimation->startPaused();
}

// Takes ownership of the four animations, which the destructor deletes, so they must be distinct
// heap objects or null. A null one leaves the model straight when its motion is chosen. Mind the
// order: turnRight comes before turnLeft.
DinoNode::DinoNode(std::string id, DinoState* dinoState, Animation* forward, Animation* backward, Animation* turnRight,
                   Animation* turnLeft)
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
    // Reads the state's type for the colours, so dinoState must not be null.
    modelRoot = buildDino();
    // The parts are sized in model units, while getBound() answers in the scaled frame that
    // render() draws in.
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
    // The destructor frees exactly the nodes listed here, so a model node must be made through
    // this function and not deleted elsewhere.
    modelNodes.push_back(node);
    return node;
}

// Builds the model of MODEL_PARTS; child order is drawing order.
TranslationNode* DinoNode::buildDino()
{
    const Palette palette = paletteFor(state->getType());
    std::map<std::string, SceneNode*> byId;
    for (const ModelPart& part : MODEL_PARTS) {
        const double* p = part.p;
        ColorSpec* color = part.color == nullptr ? nullptr : palette.*part.color;
        SceneNode* node = nullptr;
        switch (part.kind) {
        case PartKind::TRANSLATION:
            node = make<TranslationNode>(p[0], p[1], p[2], part.id);
            break;
        case PartKind::JOINT:
            node = make<JointNode>(p[0], p[1], p[2], p[3], p[4], p[5], part.id);
            break;
        case PartKind::BODY_PART:
            node = make<BodyPartNode>(p[0], p[1], p[2], color, part.id);
            break;
        case PartKind::SPIKE:
            node = make<SpikeNode>(p[0], p[1], part.pointing, color, part.id);
            break;
        }
        byId[part.id] = node;
    }
    // Linking waits until every node exists, because rows name children that come later in the
    // table. neck1UpT and neck1DownT are each added under three neck segments, and neckSpike under
    // both, so one spike object is drawn 3 x 2 = 6 times.
    for (const ModelPart& part : MODEL_PARTS) {
        for (const char* child : part.children) {
            if (child != nullptr) {
                byId.at(part.id)->addChild(byId.at(child));
            }
        }
    }
    for (int i = 0; i < JOINT_COUNT; ++i) {
        // JOINT_IDS must keep the order of the Joint enum, or frame values would bend the wrong
        // joints. The cast is unchecked, so each id there must belong to a JOINT row.
        joints[i] = static_cast<JointNode*>(byId.at(JOINT_IDS[i]));
    }
    return static_cast<TranslationNode*>(byId.at(MODEL_PARTS[0].id));
}

void DinoNode::render()
{
    const Orientation* pose = state->getOrientation();
    // The model's head points to -X; this turn sends it along the heading.
    const double turn = 180.0 - pose->getAngle() / PI * 180.0;
    glPushMatrix();
    // GL applies these to a vertex in reverse: scale, turn, then move. The simulation's y becomes
    // the drawn z.
    glTranslated(pose->getX(), 0.0, pose->getY());
    // At angle 0 the turn is 180, taking the head from -X to +X; at PI / 2 it is 90, taking it to
    // +Z, which is the simulation's +y.
    glRotated(turn, 0.0, 1.0, 0.0);
    glScaled(MODEL_SCALE, MODEL_SCALE, MODEL_SCALE);
    // Every part is a closed, outward-wound, opaque shape.
    if (DrawShortcuts::current().cullBackFaces) {
        // No side is chosen here: this relies on the culled face being GL_BACK, which is GL's
        // default and what BoxNode::drawShape() restores.
        glEnable(GL_CULL_FACE);
    }
    modelRoot->render();
    if (DrawShortcuts::current().cullBackFaces) {
        glDisable(GL_CULL_FACE);
    }
    glPopMatrix();
    // Comes after the pop, so children added to this node are not moved, turned or scaled with the
    // model.
    SceneNode::render();
}

bool DinoNode::isOpaque() const
{
    return modelRoot->isOpaque() && childrenOpaque();
}

bool DinoNode::getBound(Bounds& bound) const
{
    // modelReach covers the model alone, so with children added there is no bound to give.
    if (!getChildren().empty()) {
        return false;
    }
    const Orientation* pose = state->getOrientation();
    bound.centre[0] = pose->getX();
    bound.centre[1] = 0.0;
    bound.centre[2] = pose->getY();
    // The same extent on all three axes keeps the box valid at any heading.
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
    // Stays null when the dinosaur neither moves nor turns. With NDEBUG defined the asserts below
    // vanish, and an unknown state ends the same way.
    Animation* selected = nullptr;
    switch (state->getMotionState()) {
    case MOVING_FORWARD:
        selected = forwardAnimation;
        break;
    case MOVING_BACKWARD:
        selected = backwardAnimation;
        break;
    // Turning counts only at a standstill; a dinosaur that moves and turns at once plays the
    // moving animation.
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

    // Pausing and unpausing happen only on a change, so the animation in use runs on undisturbed
    // from call to call.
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
    // Held in a local for as long as values is read, since that pointer is obtained from it.
    const Frame frame = currentAnimation->getCurrentFrame();
    const double* values = frame.getFields();
    const int count = frame.getNumFields();
    // A joint gets its pose from two or three entries, one per axis. With 30 fields, field 29 is
    // the last one read, and the entries from 30 on, starting with the yaw of LEG_FR1, bend to 0.
    for (const PoseValue& v : POSE_LAYOUT) {
        // Files are checked for a full pose when loaded; a short frame from
        // elsewhere leaves the missing angles at 0.
        joints[v.joint]->bend(v.position < count ? values[v.position] : 0.0, v.axis);
    }
}

Orientation* DinoNode::getOrientation() const
{
    // The camera reads the pose through this call too, so the view and the model agree on where
    // the dinosaur is.
    return state->getOrientation();
}

void DinoNode::updateOrientation(Orientation* orientation)
{
    (void)orientation;
    // With NDEBUG defined the call does nothing.
    assert(false && "a dinosaur node always shows its state's pose");
}

JointNode* DinoNode::getJoint(Joint joint) const
{
    // JOINT_COUNT itself is out of range. A bend made through the returned pointer lasts until
    // animate() next writes that axis.
    assert(joint >= 0 && joint < JOINT_COUNT);
    return joints[joint];
}
