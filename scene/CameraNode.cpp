/*
 * Places the view behind the target and draws the children through it, leaving out work that
 * cannot show. render() sets the view matrix, asks childrenInSight() which children matter, then
 * walks them in list order while keeping two pieces of running state: whether blending is on, and
 * which run of alike nodes is open. Both are settled again before the matrix is popped.
 */
#include "scene/CameraNode.h"

#include <GL/glu.h>

#include <cmath>
#include <utility>

#include "app/Config.h"
#include "scene/DinoNode.h"
#include "scene/DrawShortcuts.h"
#include "scene/Frustum.h"
#include "scene/Occluders.h"
#include "sim/Orientation.h"

CameraNode::CameraNode(std::string id, DinoNode* dino)
    : SceneNode(std::move(id)),
      target(dino),
      followDistance(Config::DEFAULT_CAMERA_FOLLOW_DISTANCE),
      cameraHeight(Config::DEFAULT_CAMERA_HEIGHT),
      skippedCount(0)
{
}

void CameraNode::zoomIn()
{
    followDistance -= Config::CAMERA_ZOOM_INCREMENT;
    if (followDistance < Config::MIN_CAMERA_DISTANCE) {
        followDistance = Config::MIN_CAMERA_DISTANCE;
    }
}

void CameraNode::zoomOut()
{
    followDistance += Config::CAMERA_ZOOM_INCREMENT;
    if (followDistance > Config::MAX_CAMERA_DISTANCE) {
        followDistance = Config::MAX_CAMERA_DISTANCE;
    }
}

void CameraNode::raise()
{
    cameraHeight += Config::CAMERA_HEIGHT_INCREMENT;
    if (cameraHeight > Config::MAX_CAMERA_HEIGHT) {
        cameraHeight = Config::MAX_CAMERA_HEIGHT;
    }
}

void CameraNode::lower()
{
    cameraHeight -= Config::CAMERA_HEIGHT_INCREMENT;
    if (cameraHeight < Config::MIN_CAMERA_HEIGHT) {
        cameraHeight = Config::MIN_CAMERA_HEIGHT;
    }
}

void CameraNode::render()
{
    glPushMatrix();
    std::array<double, 3> eye;
    std::array<double, 3> centre;
    viewPoints(eye, centre);
    gluLookAt(eye[0], eye[1], eye[2], centre[0], centre[1], centre[2], 0.0, 1.0, 0.0);
    // Must follow gluLookAt, because the frustum is built from the current matrices.
    const std::vector<bool> inSight = childrenInSight(eye.data());
    const DrawShortcuts& shortcuts = DrawShortcuts::current();
    skippedCount = 0;
    // Blending an alpha-1 fragment gives the fragment itself, at a cost.
    const bool blending = glIsEnabled(GL_BLEND) == GL_TRUE;
    bool blendOn = blending;
    // The first node of the run of alike nodes being drawn, if any.
    SceneNode* run = nullptr;
    std::size_t index = 0;
    for (SceneNode* child : getChildren()) {
        // Tested before the sight check, so a hidden child that draws alike leaves the run open,
        // while an unlike one closes it even when hidden.
        if (run != nullptr && !run->drawsAlike(*child)) {
            run->endRun();
            run = nullptr;
        }
        if (!inSight[index++]) {
            child->placeLights();
            ++skippedCount;
            continue;
        }
        const bool blend = blending && !(shortcuts.opaqueUnblended && child->isOpaque());
        if (blend != blendOn) {
            if (blend) {
                glEnable(GL_BLEND);
            } else {
                glDisable(GL_BLEND);
            }
            blendOn = blend;
        }
        // Comparing a child with itself asks whether it can be drawn in a run at all; a box with
        // children answers no.
        if (run == nullptr && shortcuts.sharedState && child->drawsAlike(*child)) {
            run = child;
            run->beginRun();
        }
        if (run != nullptr) {
            child->renderInRun();
        } else {
            child->render();
        }
    }
    if (run != nullptr) {
        run->endRun();
    }
    // blend can be true only when blending was, so a difference here means blending was on at
    // entry and has since been turned off.
    if (blendOn != blending) {
        glEnable(GL_BLEND);
    }
    glPopMatrix();
}

void CameraNode::viewPoints(std::array<double, 3>& eye, std::array<double, 3>& centre) const
{
    const Orientation* pose = target->getOrientation();
    const double x = pose->getX();
    const double y = pose->getY();
    const double a = pose->getAngle();
    // With the target at (5, 3), angle 0 and distance 10, the eye stands at x = -5, z = 3 and
    // looks towards +X.
    eye = {x - std::cos(a) * followDistance, cameraHeight, y - std::sin(a) * followDistance};
    centre = {x, 0.0, y};
}

std::vector<bool> CameraNode::childrenInSight(const double eye[3]) const
{
    const std::list<SceneNode*>& children = getChildren();
    std::vector<bool> inSight(children.size(), true);
    const DrawShortcuts& shortcuts = DrawShortcuts::current();
    if (!shortcuts.skipHidden && !shortcuts.skipOccluded) {
        return inSight;
    }
    // The children's bounds are in the world frame, which this view maps.
    const Frustum view = Frustum::fromCurrentMatrices();
    std::vector<Bounds> bounds(children.size());
    // An entry of bounds has meaning only where this is true; a child without a bound is drawn
    // regardless.
    std::vector<bool> bounded(children.size());
    Occluders walls(eye);
    std::size_t index = 0;
    for (const SceneNode* child : children) {
        bounded[index] = child->getBound(bounds[index]);
        Bounds solid;
        // A child found outside the view is not offered as an occluder either.
        if (shortcuts.skipHidden && bounded[index] && view.excludes(bounds[index])) {
            inSight[index] = false;
        } else if (shortcuts.skipOccluded && child->getSolid(solid)) {
            walls.add(solid, child);
        }
        ++index;
    }
    // A second pass is needed because a wall may come later in the list than the child it hides.
    if (shortcuts.skipOccluded) {
        index = 0;
        for (const SceneNode* child : children) {
            if (inSight[index] && bounded[index] && walls.hides(bounds[index], child)) {
                inSight[index] = false;
            }
            ++index;
        }
    }
    return inSight;
}
