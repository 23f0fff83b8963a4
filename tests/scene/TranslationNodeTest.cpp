/*
 * Checks that a translation node moves whatever is drawn below it and puts the modelview matrix
 * back afterwards. Probes hung in the tree record the matrix at each render, and the tests compare
 * the origins they saw.
 */
#include <gtest/gtest.h>

#include "ModelProbe.h"
#include "scene/TranslationNode.h"
#include "support/GlContext.h"

using modelprobe::MatrixProbe;

class TranslationNodeTest : public GlTest {};

TEST_F(TranslationNodeTest, ShiftsItsSubtreeAndFollowsNewTranslations)
{
    TranslationNode node(1, 2, 3, "t");
    auto* probe = new MatrixProbe();
    node.addChild(probe);
    glTranslated(10, 0, 0);
    node.render();
    node.setTranslation(-4, 0.5, 7);
    node.render();
    ASSERT_EQ(2u, probe->seen.size());
    EXPECT_EQ((modelprobe::Vec3{11, 2, 3}), probe->origin(0));
    // The new translation replaces the old one: 10 - 4 = 6, where adding to it would give 7.
    EXPECT_EQ((modelprobe::Vec3{6, 0.5, 7}), probe->origin(1));
    EXPECT_EQ(-4.0, node.getX());
    EXPECT_EQ(0.5, node.getY());
    EXPECT_EQ(7.0, node.getZ());
}

TEST_F(TranslationNodeTest, NestedTranslationsAddUpAndUnwind)
{
    auto* outer = new TranslationNode(1, 0, 0, "outer");
    auto* inner = new TranslationNode(0, 1, 0, "inner");
    auto* probe = new MatrixProbe();
    auto* sibling = new MatrixProbe();
    inner->addChild(probe);
    outer->addChild(inner);
    outer->addChild(sibling);
    TranslationNode root(0, 0, 1, "root");
    root.addChild(outer);
    const int depth = modelprobe::modelviewDepth();
    root.render();
    EXPECT_EQ((modelprobe::Vec3{1, 1, 1}), probe->origin());
    // The sibling renders after inner, so y = 0 shows that inner's shift was already undone.
    EXPECT_EQ((modelprobe::Vec3{1, 0, 1}), sibling->origin());
    EXPECT_EQ(depth, modelprobe::modelviewDepth());
}
