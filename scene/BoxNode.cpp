#include "scene/BoxNode.h"

#include <GL/gl.h>

#include <cmath>
#include <utility>

#include "app/Config.h"
#include "scene/ColorSpec.h"
#include "sim/PropSpec.h"

BoxNode::BoxNode(std::string id, PropSpec* spec, unsigned int textureName)
    : SceneNode(std::move(id)),
      xPos(spec->getXPos()),
      yPos(spec->getYPos()),
      xDim(spec->getXDim()),
      yDim(spec->getYDim()),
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

void BoxNode::drawShape() const
{
    glTranslated(xPos, 0.0, yPos);
    glScaled(xDim, height, yDim);

    // The texture repeats once per world unit: a whole number of times along
    // each side, and by the unrounded height up the walls.
    const float rX = std::roundf(static_cast<float>(xDim));
    const float rY = std::roundf(static_cast<float>(yDim));
    const float h = static_cast<float>(height);

    glBegin(GL_QUADS);
    glNormal3f(1.0f, 0.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(0.5f, -0.5f, -0.5f);
    glTexCoord2f(rY, 0.0f);   glVertex3f(0.5f, -0.5f, 0.5f);
    glTexCoord2f(rY, h);      glVertex3f(0.5f, 0.5f, 0.5f);
    glTexCoord2f(0.0f, h);    glVertex3f(0.5f, 0.5f, -0.5f);

    glNormal3f(-1.0f, 0.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(-0.5f, -0.5f, -0.5f);
    glTexCoord2f(rY, 0.0f);   glVertex3f(-0.5f, -0.5f, 0.5f);
    glTexCoord2f(rY, h);      glVertex3f(-0.5f, 0.5f, 0.5f);
    glTexCoord2f(0.0f, h);    glVertex3f(-0.5f, 0.5f, -0.5f);

    glNormal3f(0.0f, 1.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(-0.5f, 0.5f, -0.5f);
    glTexCoord2f(rX, 0.0f);   glVertex3f(0.5f, 0.5f, -0.5f);
    glTexCoord2f(rX, rY);     glVertex3f(0.5f, 0.5f, 0.5f);
    glTexCoord2f(0.0f, rY);   glVertex3f(-0.5f, 0.5f, 0.5f);

    glNormal3f(0.0f, -1.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(-0.5f, -0.5f, -0.5f);
    glTexCoord2f(rX, 0.0f);   glVertex3f(-0.5f, -0.5f, 0.5f);
    glTexCoord2f(rX, rY);     glVertex3f(0.5f, -0.5f, 0.5f);
    glTexCoord2f(0.0f, rY);   glVertex3f(0.5f, -0.5f, -0.5f);

    glNormal3f(0.0f, 0.0f, 1.0f);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(-0.5f, -0.5f, 0.5f);
    glTexCoord2f(rX, 0.0f);   glVertex3f(0.5f, -0.5f, 0.5f);
    glTexCoord2f(rX, h);      glVertex3f(0.5f, 0.5f, 0.5f);
    glTexCoord2f(0.0f, h);    glVertex3f(-0.5f, 0.5f, 0.5f);

    glNormal3f(0.0f, 0.0f, -1.0f);
    glTexCoord2f(0.0f, 0.0f); glVertex3f(-0.5f, -0.5f, -0.5f);
    glTexCoord2f(rX, 0.0f);   glVertex3f(0.5f, -0.5f, -0.5f);
    glTexCoord2f(rX, h);      glVertex3f(0.5f, 0.5f, -0.5f);
    glTexCoord2f(0.0f, h);    glVertex3f(-0.5f, 0.5f, -0.5f);
    glEnd();

}

bool BoxNode::drawsAlike(const SceneNode& other) const
{
    const auto* box = dynamic_cast<const BoxNode*>(&other);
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
    if (!getChildren().empty()) {
        return false;
    }
    bound.centre[0] = xPos;
    bound.centre[1] = 0.0;
    bound.centre[2] = yPos;
    bound.half[0] = xDim / 2.0;
    bound.half[1] = height / 2.0;
    bound.half[2] = yDim / 2.0;
    return true;
}
