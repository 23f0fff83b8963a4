#include "scene/ObjNode.h"

#include <GL/gl.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "app/Config.h"
#include "app/PropLook.h"
#include "assets/objreader.h"
#include "scene/ColorSpec.h"
#include "scene/ColorTracking.h"
#include "sim/PropSpec.h"

namespace {
// The model of a file, centred and resized into the cube from -1 to 1 and
// compiled into a display list, once per file content: every torch of a
// level shares one, and a file is parsed once. Zero for no file.
unsigned int modelList(const char* file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return 0;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string content = bytes.str();
    static std::map<std::pair<std::size_t, std::size_t>, unsigned int> lists;
    const auto key = std::make_pair(std::hash<std::string>()(content), content.size());
    const auto found = lists.find(key);
    if (found != lists.end()) {
        return found->second;
    }
    objReader reader;
    std::string path = file;
    reader.loadObj(&path[0]);
    reader.centerObject();
    reader.resizeObject();  // scales the vertices; records nothing
    const unsigned int list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    reader.displayObj();
    glEndList();
    lists.emplace(key, list);
    return list;
}
}  // namespace

ObjNode::ObjNode(std::string id, PropSpec* spec)
    : SceneNode(std::move(id)),
      xPos(spec->getXPos()),
      yPos(spec->getYPos()),
      xDim(spec->getXDim()),
      yDim(spec->getYDim()),
      centreHeight(0.0),
      verticalScale(0.0),
      displayList(0),
      opaque(true)
{
    const PropLook look = PropLook::of(spec->getType());
    const unsigned int model = modelList(look.file);
    xDim *= look.footprint;
    yDim *= look.footprint;
    centreHeight = look.centreHeight;
    verticalScale = look.verticalScale;
    opaque = look.color->a() >= 1.0f;

    displayList = glGenLists(1);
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
    glScaled(xDim, look.verticalScale, yDim);
    if (model != 0) {
        glCallList(model);
    }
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

bool ObjNode::isOpaque() const
{
    return opaque && childrenOpaque();
}

bool ObjNode::getBound(Bounds& bound) const
{
    if (!getChildren().empty()) {
        return false;
    }
    // The model is resized into the cube from -1 to 1, give or take a float's rounding.
    const double slack = 1.0 + 1e-4;
    bound.centre[0] = xPos;
    bound.centre[1] = centreHeight;
    bound.centre[2] = yPos;
    bound.half[0] = xDim * slack;
    bound.half[1] = verticalScale * slack;
    bound.half[2] = yDim * slack;
    return true;
}
