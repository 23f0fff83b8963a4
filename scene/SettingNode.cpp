/*
 * Draws the sea as two large flat squares, the textured floor first and the water over it, so that
 * blending mixes the water with the floor already drawn.
 */
#include "scene/SettingNode.h"

#include <GL/gl.h>

#include <utility>

#include "app/Config.h"
#include "scene/ColorSpec.h"

namespace {
const float HALF_SIDE = static_cast<float>(Config::SEA_HALF_SIDE);
}  // namespace

SettingNode::SettingNode(std::string id, double width, unsigned int texture)
    : SceneNode(std::move(id)),
      worldWidth(width),
      floorTexture(texture)
{
}

void SettingNode::render()
{
    glPushMatrix();
    // One push for both groups: nested pushes are mis-restored by some drivers.
    glPushAttrib(GL_TEXTURE_BIT | GL_LIGHTING_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, floorTexture);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    // The count spans the whole square, not the world's width: a world 40 wide gives 640 repeats
    // from edge to edge. Coordinates above 1 rely on the GL_REPEAT wrapping set in
    // Scene::loadTexture.
    const float repeats = static_cast<float>(16.0 * worldWidth);
    const float depth = static_cast<float>(Config::OCEAN_FLOOR_DEPTH);

    glBegin(GL_QUADS);
    // Runs between glBegin and glEnd, where GL accepts only per-vertex calls such as glColor, so
    // set must issue nothing else.
    Config::OCEAN_FLOOR_COLOR->set();
    glNormal3f(0.0f, 1.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    // Both squares run counterclockwise seen from above, which matches their upward normal.
    glVertex3f(-HALF_SIDE, depth, -HALF_SIDE);
    glTexCoord2f(0.0f, repeats);
    glVertex3f(-HALF_SIDE, depth, HALF_SIDE);
    glTexCoord2f(repeats, repeats);
    glVertex3f(HALF_SIDE, depth, HALF_SIDE);
    glTexCoord2f(repeats, 0.0f);
    glVertex3f(HALF_SIDE, depth, -HALF_SIDE);
    glEnd();

    // The water keeps the floor's last texture coordinate: a single texel tints it.
    glBegin(GL_QUADS);
    Config::OCEAN_WATER_COLOR->set();
    glNormal3f(0.0f, 1.0f, 0.0f);
    glVertex3f(-HALF_SIDE, 0.0f, -HALF_SIDE);
    glVertex3f(-HALF_SIDE, 0.0f, HALF_SIDE);
    glVertex3f(HALF_SIDE, 0.0f, HALF_SIDE);
    glVertex3f(HALF_SIDE, 0.0f, -HALF_SIDE);
    glEnd();

    glPopAttrib();
    glPopMatrix();
}
