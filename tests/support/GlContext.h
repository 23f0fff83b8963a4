#pragma once

#include <gtest/gtest.h>

// Makes a GL context current: one hidden 800 x 600 GLUT window per test
// program, created on first use. Needs an X display (the test command
// starts Xvfb when there is none).
void ensureGlContext();

// Base fixture for tests that draw: a current context with identity
// matrices and cleared GL errors before every test.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};
