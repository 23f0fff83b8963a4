/*
 * Reads a set of GL states into a map from label to values, so that a test can take one reading
 * before a drawing and one after it and compare the two. The labels name the state in a failure
 * message. The fixture brackets each test with an attribute push and pop, so that a changed state
 * does not reach the next test.
 */
#pragma once

#include <GL/gl.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/GlContext.h"

// The GL state a drawing over the frame could leave changed, read back.
using GlState = std::map<std::string, std::vector<double>>;

// GL writes as many values as the name has, whatever count says, so a smaller count would let it
// write past the vector: a matrix needs 16, the viewport 4.
inline std::vector<double> floats(GLenum name, int count)
{
    std::vector<GLfloat> v(static_cast<size_t>(count));
    glGetFloatv(name, v.data());
    return std::vector<double>(v.begin(), v.end());
}

// Reads the front face only, for names with four values such as the ambient and diffuse colours.
inline std::vector<double> material(GLenum name)
{
    GLfloat v[4] = {0, 0, 0, 0};
    glGetMaterialfv(GL_FRONT, name, v);
    return {v[0], v[1], v[2], v[3]};
}

inline GlState readState()
{
    GlState s;
    const std::pair<const char*, GLenum> enables[] = {
        {"lighting", GL_LIGHTING},     {"light0", GL_LIGHT0},       {"depth test", GL_DEPTH_TEST},
        {"texture 2D", GL_TEXTURE_2D}, {"blend", GL_BLEND},         {"colour material", GL_COLOR_MATERIAL},
        {"normalize", GL_NORMALIZE},   {"cull face", GL_CULL_FACE}, {"fog", GL_FOG},
        {"alpha test", GL_ALPHA_TEST}, {"scissor", GL_SCISSOR_TEST}};
    for (const auto& [label, cap] : enables) {
        // Stored as a single 1 or 0, so switches compare in the same way as the longer values.
        s[label] = {static_cast<double>(glIsEnabled(cap))};
    }
    // The stack depths reveal a push without its pop even when the matrix on top looks unchanged.
    const std::pair<const char*, std::pair<GLenum, int>> values[] = {
        {"projection", {GL_PROJECTION_MATRIX, 16}},
        {"model-view", {GL_MODELVIEW_MATRIX, 16}},
        {"matrix mode", {GL_MATRIX_MODE, 1}},
        {"projection depth", {GL_PROJECTION_STACK_DEPTH, 1}},
        {"model-view depth", {GL_MODELVIEW_STACK_DEPTH, 1}},
        {"attribute depth", {GL_ATTRIB_STACK_DEPTH, 1}},
        {"colour", {GL_CURRENT_COLOR, 4}},
        {"raster position", {GL_CURRENT_RASTER_POSITION, 4}},
        {"blend source", {GL_BLEND_SRC, 1}},
        {"blend destination", {GL_BLEND_DST, 1}},
        {"depth function", {GL_DEPTH_FUNC, 1}},
        {"depth mask", {GL_DEPTH_WRITEMASK, 1}},
        {"viewport", {GL_VIEWPORT, 4}},
        {"shade model", {GL_SHADE_MODEL, 1}},
        {"line width", {GL_LINE_WIDTH, 1}},
        {"polygon mode", {GL_POLYGON_MODE, 2}},
        {"texture bound", {GL_TEXTURE_BINDING_2D, 1}},
        {"unpack alignment", {GL_UNPACK_ALIGNMENT, 1}},
        {"colour material face", {GL_COLOR_MATERIAL_FACE, 1}},
        {"colour material mode", {GL_COLOR_MATERIAL_PARAMETER, 1}},
    };
    for (const auto& [label, query] : values) {
        s[label] = floats(query.first, query.second);
    }
    // Read apart from the current colour, because restoring attributes can leave the two different
    // even with colour tracking on.
    s["material ambient"] = material(GL_AMBIENT);
    s["material diffuse"] = material(GL_DIFFUSE);
    return s;
}

inline void expectSameState(const GlState& before, const GlState& after)
{
    // Walks the labels of the first reading; at() throws if the second lacks one, so both should
    // come from readState().
    for (const auto& [label, value] : before) {
        EXPECT_EQ(value, after.at(label)) << label;
    }
}

// A test that draws over a frame: every GL state saved before it and given
// back after, the viewport the game's size again.
class OverlayGlTest : public GlTest {
protected:
    void SetUp() override
    {
        // The base comes first here and last in TearDown, so the push and the pop both run inside
        // its set-up.
        GlTest::SetUp();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
    }
    void TearDown() override
    {
        glPopAttrib();
        glViewport(0, 0, 800, 600);
        GlTest::TearDown();
    }
};
