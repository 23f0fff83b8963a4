/*
 * Chains contexts from the innermost outwards, so the static getters answer from the newest live
 * one; contexts must end in reverse order of creation.
 */
#include "scene/DrawContext.h"

#include "scene/Scene.h"

namespace {
// Holds the member defaults, so detailBySize is off here.
const DrawShortcuts ALL_ON;
}  // namespace

const DrawContext* DrawContext::innermost = nullptr;

DrawContext::DrawContext(const Scene& scene) : DrawContext(scene.getShortcuts(), &scene.getGlObjects()) {}

DrawContext::DrawContext(const DrawShortcuts& shortcuts, GlObjects* objects)
    : ownShortcuts(shortcuts),
      ownObjects(objects),
      covered(innermost)
{
    innermost = this;
}

DrawContext::~DrawContext()
{
    innermost = covered;
}

const DrawShortcuts& DrawContext::shortcuts()
{
    return innermost == nullptr ? ALL_ON : innermost->ownShortcuts;
}

GlObjects* DrawContext::objects()
{
    return innermost == nullptr ? nullptr : innermost->ownObjects;
}
