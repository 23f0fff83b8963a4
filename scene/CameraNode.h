#pragma once

#include <array>
#include <string>
#include <vector>

#include "scene/SceneNode.h"

class DinoNode;

// The following camera: every frame it looks from behind the target
// dinosaur, opposite its heading, at the point of the water under it. The
// view applies to every child. No lag or smoothing: it turns with the target.
class CameraNode : public SceneNode {
public:
    // The target is not owned through this pointer.
    CameraNode(std::string id, DinoNode* target);
    ~CameraNode() override = default;

    // Each command moves one step and stops at its limit.
    void zoomIn();
    void zoomOut();
    void raise();
    void lower();

    // Sets the view and draws the children; with skipping on, a child whose
    // bound lies wholly outside the view, or wholly behind a wall, only
    // places its lights. With shared state on, each run of children that
    // draw alike sets its state once.
    void render() override;

    // Children skipped in the last frame.
    int getSkippedCount() const { return skippedCount; }

    // The eye and the point it looks at, in the drawn world's frame (x,
    // height, y), as the next frame places them.
    void viewPoints(std::array<double, 3>& eye, std::array<double, 3>& centre) const;

    double getFollowDistance() const { return followDistance; }
    double getCameraHeight() const { return cameraHeight; }

private:
    // Which children to draw this frame, in order; the rest are out of view
    // or behind a wall. Called under the view transform.
    std::vector<bool> childrenInSight(const double eye[3]) const;

    DinoNode* target;
    double followDistance;
    double cameraHeight;
    int skippedCount;
};
