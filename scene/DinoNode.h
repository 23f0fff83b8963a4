#pragma once

#include <string>
#include <vector>

#include "app/Config.h"
#include "scene/SceneNode.h"

class Animation;
class DinoState;
class JointNode;
class Orientation;
class TranslationNode;

// One dinosaur on screen: an articulated model of 52 nodes, posed from four
// keyframe animations chosen by the dinosaur's motion, placed at its live
// state's position and heading. The model is reached only through its root
// and is not among this node's children: some of its nodes have several
// parents, so this node releases them itself, each once.
class DinoNode : public SceneNode {
public:
    // The joint handles, in their fixed order.
    enum Joint {
        NECK1,
        NECK2,
        NECK3,
        HEAD,
        TAIL1,
        TAIL2,
        TAIL3,
        LEG_BL1,
        LEG_BL2,
        LEG_BR1,
        LEG_BR2,
        LEG_FL1,
        LEG_FL2,
        LEG_FR1,
        LEG_FR2,
        BODY,
        LEFT_EYE,
        RIGHT_EYE,
        JOINT_COUNT
    };
    // Values every frame of a dinosaur animation carries.
    static constexpr int POSE_VALUES = Config::DINO_POSE_VALUES;
    // Model units to world units.
    static constexpr double MODEL_SCALE = 0.025;

    // Builds the model in the colours of the state's type and loads the four
    // animations from the working directory (forward, backward, turn right,
    // turn left), each started paused. A missing file, or one whose frames
    // carry fewer than 54 values, ends the program with status -1.
    DinoNode(std::string id, DinoState* state);
    // The same with animations supplied by the caller, who hands them over.
    DinoNode(std::string id, DinoState* state, Animation* forward, Animation* backward, Animation* turnRight,
             Animation* turnLeft);
    ~DinoNode() override;

    // Places the model at the state's pose and draws it as last posed; then
    // the node's own children, unmoved.
    void render() override;
    // A box about the body's centre that holds the model in any pose.
    bool getBound(Bounds& bound) const override;
    bool isOpaque() const override;
    // Poses the model for this frame (animate), then the children.
    void advance() override;
    // Chooses the animation from the state's motion and bends the joints from
    // its current frame, or straightens them all when none plays.
    void animate();

    // The state's own pose object, not a copy.
    Orientation* getOrientation() const;
    // Not supported: the node always shows its state's pose. Fails an assertion.
    void updateOrientation(Orientation* orientation);

    TranslationNode* getModelRoot() const { return modelRoot; }
    JointNode* getJoint(Joint joint) const;
    // Every model node, each once.
    const std::vector<SceneNode*>& getModelNodes() const { return modelNodes; }
    Animation* getForwardAnimation() const { return forwardAnimation; }
    Animation* getBackwardAnimation() const { return backwardAnimation; }
    Animation* getTurnLeftAnimation() const { return turnLeftAnimation; }
    Animation* getTurnRightAnimation() const { return turnRightAnimation; }
    Animation* getCurrentAnimation() const { return currentAnimation; }

private:
    TranslationNode* buildDino();
    template <class T, class... Args>
    T* make(Args&&... args);

    TranslationNode* modelRoot;
    JointNode* joints[JOINT_COUNT];
    DinoState* state;
    Animation* forwardAnimation;
    Animation* backwardAnimation;
    Animation* turnLeftAnimation;
    Animation* turnRightAnimation;
    Animation* currentAnimation;
    std::vector<SceneNode*> modelNodes;
    double modelReach;  // world units from the body's centre, any pose
};
