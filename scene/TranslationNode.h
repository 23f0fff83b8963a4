#pragma once

#include <string>

#include "scene/SceneNode.h"

// Shifts its whole subtree by (x, y, z) in the parent's units.
class TranslationNode : public SceneNode {
public:
    TranslationNode(double x, double y, double z, std::string id);

    void setTranslation(double x, double y, double z);
    double getX() const { return x; }
    double getY() const { return y; }
    double getZ() const { return z; }

    void render() override;
    double reach() const override;
    bool isOpaque() const override { return childrenOpaque(); }

private:
    double x;
    double y;
    double z;
};
