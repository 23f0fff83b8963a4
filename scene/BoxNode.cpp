/*
 * Draws a textured box by placing and scaling a unit cube, either alone through render() or as one
 * of a run of boxes with the same texture. In a run, beginRun() saves the texture state and sets
 * the look once, renderInRun() draws the shape alone, and endRun() restores what was saved, so the
 * three must be called in that order. The bound and the solid come from the same place and sizes
 * as the drawing, and the camera uses them to skip hidden nodes.
 */
#include "scene/BoxNode.h"

#include <GL/gl.h>

#include <cmath>
#include <utility>

#include "app/Config.h"
#include "look/PropFootprint.h"
#include "scene/ColorSpec.h"
#include "scene/DrawShortcuts.h"
#include "sim/PropSpec.h"

namespace {
// One face of the unit cube: its normal, corners and texture coordinates,
// each coordinate an index into {0, rX, rY, h}.
struct Face {
    float normal[3];
    float corner[4][3];
    int texCoord[4][2];
    // Must agree with the corner order, since it picks the side to cull. For the +X face the first
    // two edges are (0, 0, 1) and (0, 1, 0), whose cross product (-1, 0, 0) points against the
    // normal, hence false.
    bool outward;  // wound counter-clockwise seen from outside
};

const Face FACES[6] = {
    {{1, 0, 0},
     {{0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f}},
     {{0, 0}, {2, 0}, {2, 3}, {0, 3}},
     false},
    {{-1, 0, 0},
     {{-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, -0.5f}},
     {{0, 0}, {2, 0}, {2, 3}, {0, 3}},
     true},
    {{0, 1, 0},
     {{-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}},
     {{0, 0}, {1, 0}, {1, 2}, {0, 2}},
     false},
    {{0, -1, 0},
     {{-0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, -0.5f}},
     {{0, 0}, {1, 0}, {1, 2}, {0, 2}},
     false},
    {{0, 0, 1},
     {{-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {-0.5f, 0.5f, 0.5f}},
     {{0, 0}, {1, 0}, {1, 3}, {0, 3}},
     true},
    {{0, 0, -1},
     {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}},
     {{0, 0}, {1, 0}, {1, 3}, {0, 3}},
     false},
};

// Issues four vertices, so it must run between glBegin and glEnd. Each index pair picks from
// repeats: on a 3 by 2 box the third corner of the top, {1, 2}, gets texture coordinates (3, 2).
void drawFace(const Face& face, const float repeats[4])
{
    glNormal3fv(face.normal);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(repeats[face.texCoord[i][0]], repeats[face.texCoord[i][1]]);
        glVertex3fv(face.corner[i]);
    }
}
}  // namespace

BoxNode::BoxNode(std::string id, PropSpec* spec, unsigned int textureName)
    : BoxNode(std::move(id), PropFootprint::of(*spec), textureName)
{
}

BoxNode::BoxNode(std::string id, const PropFootprint& footprint, unsigned int textureName)
    : SceneNode(std::move(id)),
      xPos(footprint.xPos),
      yPos(footprint.yPos),
      xDim(footprint.xDim),
      yDim(footprint.yDim),
      height(Config::BOX_HEIGHT),
      texture(textureName)
{
}

void BoxNode::render()
{
    glPushMatrix();
    glPushAttrib(GL_TEXTURE_BIT);
    setLook();
    drawShape();
    // The box's translation and scale are still on the matrix here, so whatever the base class
    // draws is stretched with the box.
    SceneNode::render();
    glPopAttrib();
    glPopMatrix();
}

void BoxNode::setLook() const
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, Config::SHINY_MAT_DIF);
    Config::BOX_COLOR->set();
}

// Leaves the matrix moved and scaled; callers push and pop around it.
void BoxNode::drawShape() const
{
    glTranslated(xPos, 0.0, yPos);
    glScaled(xDim, height, yDim);

    // The texture repeats once per world unit: a whole number of times along
    // each side, and by the unrounded height up the walls.
    const float rX = std::roundf(static_cast<float>(xDim));
    const float rY = std::roundf(static_cast<float>(yDim));
    const float h = static_cast<float>(height);

    const float repeats[4] = {0.0f, rX, rY, h};
    if (!DrawShortcuts::current().cullBackFaces) {
        glBegin(GL_QUADS);
        for (const Face& face : FACES) {
            drawFace(face, repeats);
        }
        glEnd();
        return;
    }
    // The box is closed and opaque, so its far faces never show; half its
    // faces are wound inward, so each half culls its own side.
    glEnable(GL_CULL_FACE);
    for (const bool outward : {true, false}) {
        glCullFace(outward ? GL_BACK : GL_FRONT);
        glBegin(GL_QUADS);
        for (const Face& face : FACES) {
            if (face.outward == outward) {
                drawFace(face, repeats);
            }
        }
        glEnd();
    }
    // GL_BACK is put back because DinoNode::render() enables culling without choosing a side.
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
}

bool BoxNode::drawsAlike(const SceneNode& other) const
{
    const auto* box = dynamic_cast<const BoxNode*>(&other);
    // A box with children is refused because renderInRun() does not draw them.
    return box != nullptr && box->texture == texture && getChildren().empty() && box->getChildren().empty();
}

void BoxNode::beginRun()
{
    glPushAttrib(GL_TEXTURE_BIT);
    setLook();
}

void BoxNode::renderInRun()
{
    glPushMatrix();
    drawShape();
    glPopMatrix();
}

void BoxNode::endRun()
{
    glPopAttrib();
}

bool BoxNode::isOpaque() const
{
    // The wall texture has no alpha of its own.
    return Config::BOX_COLOR->isOpaque() && childrenOpaque();
}

bool BoxNode::getSolid(Bounds& solid) const
{
    return isOpaque() && getBound(solid);
}

bool BoxNode::getBound(Bounds& bound) const
{
    // Children may reach beyond the box, so its own sizes would no longer bound what is drawn.
    if (!getChildren().empty()) {
        return false;
    }
    bound.centre[0] = xPos;
    bound.centre[1] = 0.0;
    bound.centre[2] = yPos;
    // Full sides are halved: xDim 4 at xPos 10 spans 8 to 12.
    bound.half[0] = xDim / 2.0;
    bound.half[1] = height / 2.0;
    bound.half[2] = yDim / 2.0;
    return true;
}
