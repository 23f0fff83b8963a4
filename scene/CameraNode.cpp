#include "scene/CameraNode.h"

#include <GL/glu.h>

#include <cmath>
#include <utility>

#include "app/Config.h"
#include "scene/DinoNode.h"
#include "scene/DrawShortcuts.h"
#include "scene/Frustum.h"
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
    const Orientation* pose = target->getOrientation();
    const double x = pose->getX();
    const double y = pose->getY();
    const double a = pose->getAngle();
    gluLookAt(x - std::cos(a) * followDistance, cameraHeight, y - std::sin(a) * followDistance,
              x, 0.0, y,
              0.0, 1.0, 0.0);
    skippedCount = 0;
    if (!DrawShortcuts::skipHidden) {
        SceneNode::render();
        glPopMatrix();
        return;
    }
    // The children's bounds are in the world frame, which this view maps.
    const Frustum view = Frustum::fromCurrentMatrices();
    // Blending an alpha-1 fragment gives the fragment itself, at a cost.
    const bool blending = glIsEnabled(GL_BLEND) == GL_TRUE;
    bool blendOn = blending;
    for (SceneNode* child : getChildren()) {
        Bounds bound;
        if (child->getBound(bound) && view.excludes(bound)) {
            child->renderUnseen();
            ++skippedCount;
            continue;
        }
        const bool blend = blending && !(DrawShortcuts::opaqueUnblended && child->isOpaque());
        if (blend != blendOn) {
            if (blend) {
                glEnable(GL_BLEND);
            } else {
                glDisable(GL_BLEND);
            }
            blendOn = blend;
        }
        child->render();
    }
    if (blendOn != blending) {
        glEnable(GL_BLEND);
    }
    glPopMatrix();
}
