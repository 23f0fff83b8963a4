#include "scene/ObjNode.h"

#include <GL/gl.h>

#include <string>
#include <utility>

#include "app/Config.h"
#include "app/PropLook.h"
#include "assets/objreader.h"
#include "scene/ColorSpec.h"
#include "scene/ColorTracking.h"
#include "sim/PropSpec.h"

ObjNode::ObjNode(std::string id, PropSpec* spec)
    : SceneNode(std::move(id)),
      xPos(spec->getXPos()),
      yPos(spec->getYPos()),
      xDim(spec->getXDim()),
      yDim(spec->getYDim()),
      displayList(0)
{
    objReader reader;
    const PropLook look = PropLook::of(spec->getType());
    std::string path = look.file;
    reader.loadObj(&path[0]);
    xDim *= look.footprint;
    yDim *= look.footprint;

    displayList = glGenLists(1);
    reader.centerObject();
    glNewList(displayList, GL_COMPILE);
    glPushMatrix();
    glPushAttrib(GL_LIGHTING_BIT);
    look.color->set();
    glMaterialfv(GL_FRONT, GL_AMBIENT, Config::SHINY_MAT_AMB);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, Config::SHINY_MAT_DIF);
    glMaterialfv(GL_FRONT, GL_SPECULAR, Config::SHINY_MAT_SPEC);
    glMaterialf(GL_FRONT, GL_SHININESS, 50.0f);
    refreshColorTracking();  // the colour, not the grey above, is the model's reflectance
    glTranslated(xPos, look.centreHeight, yPos);
    reader.resizeObject();  // scales the vertices; records nothing
    glScaled(xDim, look.verticalScale, yDim);
    reader.displayObj();
    glPopAttrib();
    glPopMatrix();
    glEndList();
}

ObjNode::~ObjNode()
{
    glDeleteLists(displayList, 1);
}

void ObjNode::render()
{
    glCallList(displayList);
    SceneNode::render();
}
