#include "scene/ObjNode.h"

#include <GL/gl.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "app/Config.h"
#include "look/PropFootprint.h"
#include "look/PropLook.h"
#include "assets/objreader.h"
#include "scene/ColorSpec.h"
#include "scene/ColorTracking.h"
#include "scene/DrawContext.h"
#include "scene/DrawShortcuts.h"
#include "scene/GlObjects.h"
#include "sim/PropSpec.h"

// A model file's triangles, centred and resized into the cube from -1 to 1,
// read once per file content and shared by every prop of the file; each
// scene's context compiles them into a list per way of drawing them.
class ObjNode::Model {
public:
    explicit Model(const char* file)
    {
        std::string path = file;
        reader.loadObj(&path[0]);
        reader.centerObject();
        reader.resizeObject();  // scales the vertices; records nothing
    }
    void draw(bool onePrimitive)
    {
        if (onePrimitive) {
            reader.displayTriangles();
        } else {
            reader.displayObj();
        }
    }
    // The model's list among the context's objects, compiled when first
    // needed; 0 without shared objects.
    unsigned int list(bool onePrimitive)
    {
        GlObjects* objects = DrawContext::objects();
        if (objects == nullptr) {
            return 0;
        }
        const GlObjects::Key key{this, 0.0, 0.0, onePrimitive ? 1 : 0, 0};
        unsigned int compiled = objects->find(key);
        if (compiled == 0) {
            compiled = glGenLists(1);
            glNewList(compiled, GL_COMPILE);
            draw(onePrimitive);
            glEndList();
            objects->keep(key, compiled);
        }
        return compiled;
    }

private:
    objReader reader;
};

// The file is read in full at each call, because the key is the hash and size of its content: two
// paths with the same bytes share one model. Returns null when the file cannot be opened.
ObjNode::Model* ObjNode::modelOf(const char* file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string content = bytes.str();
    // Lives until the program ends, so the plain pointers that nodes keep stay valid and a model
    // outlives its props.
    static std::map<std::pair<std::size_t, std::size_t>, std::unique_ptr<Model>> models;
    std::unique_ptr<Model>& model = models[std::make_pair(std::hash<std::string>()(content), content.size())];
    if (!model) {
        model = std::make_unique<Model>(file);
    }
    return model.get();
}

ObjNode::ObjNode(std::string id, PropSpec* spec) : ObjNode(std::move(id), PropFootprint::of(*spec), spec->getType()) {}

ObjNode::ObjNode(std::string id, const PropFootprint& footprint, PropType type)
    : SceneNode(std::move(id)),
      xPos(footprint.xPos),
      yPos(footprint.yPos),
      xDim(footprint.xDim),
      yDim(footprint.yDim),
      centreHeight(0.0),
      verticalScale(0.0),
      displayList(0),
      look(PropLook::of(type)),
      model(modelOf(look.file)),
      oneListPrimitive(0)
{
    centreHeight = look.centreHeight;
    verticalScale = look.verticalScale;
    listFor(DrawShortcuts::current().compiledShapes);
}

unsigned int ObjNode::listFor(bool oneModelPrimitive)
{
    unsigned int& list = oneModelPrimitive ? oneListPrimitive : displayList;
    if (list != 0) {
        return list;
    }
    // Lists do not nest: the model's is compiled first.
    const unsigned int shape = model == nullptr ? 0 : model->list(oneModelPrimitive);
    list = glGenLists(1);
    glNewList(list, GL_COMPILE);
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
    if (shape != 0) {
        glCallList(shape);
    } else if (model != nullptr) {
        model->draw(oneModelPrimitive);
    }
    glPopAttrib();
    glPopMatrix();
    glEndList();
    return list;
}

ObjNode::~ObjNode()
{
    // Only this node's own lists go; the model's may still be called by other props.
    for (unsigned int list : {displayList, oneListPrimitive}) {
        if (list != 0) {
            glDeleteLists(list, 1);
        }
    }
}

void ObjNode::render()
{
    glCallList(listFor(DrawShortcuts::current().compiledShapes));
    SceneNode::render();
}

bool ObjNode::isOpaque() const
{
    return look.color->isOpaque() && childrenOpaque();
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
    // A half-width of 2 becomes 2.0002, so a vertex rounded slightly past 1 still lies within the
    // box.
    bound.half[0] = xDim * slack;
    bound.half[1] = verticalScale * slack;
    bound.half[2] = yDim * slack;
    return true;
}
