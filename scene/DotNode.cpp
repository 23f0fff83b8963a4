#include "scene/DotNode.h"

#include <GL/glut.h>

#include <utility>

#include "app/Config.h"
#include "scene/ColorSpec.h"
#include "scene/ColorTracking.h"
#include "sim/PropSpec.h"

DotNode::DotNode(std::string id, PropSpec* prop)
    : SceneNode(std::move(id)),
      xPos(prop->getXPos()),
      yPos(prop->getYPos()),
      bobOffset(0.0),
      bobVelocity(Config::DOT_DIM / 10.0),
      displayList(glGenLists(1)),
      spec(prop)
{
    glNewList(displayList, GL_COMPILE);
    glPushMatrix();
    glPushAttrib(GL_LIGHTING_BIT);
    glMaterialfv(GL_FRONT, GL_AMBIENT, Config::SHINY_MAT_AMB);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, Config::SHINY_MAT_AMB);
    glMaterialfv(GL_FRONT, GL_SPECULAR, Config::SHINY_MAT_SPEC);
    glMaterialf(GL_FRONT, GL_SHININESS, 50.0f);
    Config::DOT_COLOR->set();
    refreshColorTracking();
    glutSolidSphere(Config::DOT_DIM, 20, 20);
    glPopAttrib();
    glPopMatrix();
    glEndList();
}

DotNode::~DotNode()
{
    glDeleteLists(displayList, 1);
}

void DotNode::render()
{
    if (!spec->isActive()) {
        return;
    }
    // A spring towards the rest height: pulled down above it, up below it.
    if (bobOffset > 0.0) {
        bobVelocity -= Config::DOT_DIM / 60.0;
    } else {
        bobVelocity += Config::DOT_DIM / 60.0;
    }
    bobOffset += bobVelocity;

    glPushMatrix();
    glTranslated(xPos, bobOffset + Config::DOT_CENTER_HEIGHT, yPos);
    glCallList(displayList);
    glPopMatrix();
}
