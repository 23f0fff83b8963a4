#pragma once

#include <string>

#include "look/PropLook.h"
#include "scene/SceneNode.h"

class PropSpec;
struct PropFootprint;

// A decorative model prop (torch, throne or trophy): its OBJ model, colour,
// material, place and size compiled once into a display list. With the
// compiled shapes on, the model's triangles are recorded as one primitive.
class ObjNode : public SceneNode {
public:
    // Loads the model of the prop's type from the working directory (each
    // file's model is read once, and compiled once per scene); a model
    // that cannot be read gives a node that draws nothing. Any type but the
    // three model props is a programming error. A GL context must be current.
    ObjNode(std::string id, PropSpec* spec);
    ~ObjNode() override;

    void render() override;
    bool getBound(Bounds& bound) const override;
    bool isOpaque() const override;

private:
    class Model;
    ObjNode(std::string id, const PropFootprint& footprint, PropType type);
    // The model of a file, read once per file content; null for no file.
    static Model* modelOf(const char* file);
    // The node's list for one way of recording the model, compiled when
    // first needed.
    unsigned int listFor(bool oneModelPrimitive);

    double xPos;
    double yPos;
    double xDim;
    double yDim;
    double centreHeight;   // units above the water of the model's centre
    double verticalScale;  // units from the centre to the model's top
    unsigned int displayList;
    PropLook look;
    Model* model;                   // shared by the file's props, never freed
    unsigned int oneListPrimitive;  // displayList's twin with the model as one primitive
};
