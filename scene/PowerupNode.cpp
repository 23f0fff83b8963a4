/*
 * Draws a powerup as a spinning diamond and runs the one OpenGL light tied to it. Both render and
 * placeLights first ask lightUp whether the prop is still active, then pass the colours from
 * lookOf to placeLight. Activity and type are read from the live prop on each call, while the
 * position is copied once at construction. The spin changes only in step, so drawing a frame twice
 * gives the same angle.
 */
#include "scene/PowerupNode.h"

#include <GL/gl.h>

#include <utility>

#include "app/Config.h"
#include "look/PropLook.h"
#include "scene/ColorSpec.h"
#include "scene/ShapeLists.h"
#include "sim/PropSpec.h"

namespace {
// What a powerup type looks like: its colour, its light and its glow.
struct PowerupLook {
    const ColorSpec* color;
    const float* ambient;
    const float* diffuse;
    const float* specular;
    float emission[4];
};

// Any type other than fear and freeze gets the speed look, so a new powerup type needs its own
// branch here.
PowerupLook lookOf(PropType type)
{
    if (type == PropType::FEAR_POWERUP) {
        return {PropLook::colorOf(type),
                Config::FEAR_POWERUP_AMB,
                Config::FEAR_POWERUP_DIF,
                Config::FEAR_POWERUP_SPEC,
                {0.9f, 0.0f, 0.0f, 0.0f}};
    }
    if (type == PropType::FREEZE_POWERUP) {
        return {PropLook::colorOf(type),
                Config::FREEZE_POWERUP_AMB,
                Config::FREEZE_POWERUP_DIF,
                Config::FREEZE_POWERUP_SPEC,
                {0.0f, 0.0f, 0.9f, 0.0f}};
    }
    return {PropLook::colorOf(PropType::SPEED_POWERUP),
            Config::SPEED_POWERUP_AMB,
            Config::SPEED_POWERUP_DIF,
            Config::SPEED_POWERUP_SPEC,
            {0.0f, 0.9f, 0.0f, 0.0f}};
}
// Places the light at the diamond's centre, given under the camera's view so
// that it sits there in the world.
void placeLight(unsigned int light, double x, double y, const PowerupLook& look)
{
    if (light == PowerupNode::NO_LIGHT) {
        return;
    }
    // The final 1 makes the light positional. GL transforms this point by the modelview current
    // when it is set, so callers must still be in the parent's frame, not yet moved to the
    // diamond.
    const float position[4] = {static_cast<float>(x), static_cast<float>(Config::POWERUP_CENTER_HEIGHT),
                               static_cast<float>(y), 1.0f};
    glLightfv(light, GL_AMBIENT, look.ambient);
    glLightfv(light, GL_DIFFUSE, look.diffuse);
    glLightfv(light, GL_SPECULAR, look.specular);
    glLightfv(light, GL_POSITION, position);
    // With the linear term at its default of 0, the light is divided by 0.1 + 0.1 d * d: ten times
    // full strength at the centre, exactly full at distance 3.
    glLightf(light, GL_CONSTANT_ATTENUATION, 0.1f);
    glLightf(light, GL_QUADRATIC_ATTENUATION, 0.1f);
}
}  // namespace

PowerupNode::PowerupNode(std::string id, PropSpec* prop, unsigned int glLight)
    : SceneNode(std::move(id)),
      xPos(prop->getXPos()),
      yPos(prop->getYPos()),
      spec(prop),
      spinAngle(0.0),
      light(glLight)
{
    if (light != NO_LIGHT) {
        glEnable(light);
    }
}

void PowerupNode::advance()
{
    step();
}

void PowerupNode::step()
{
    if (!spec->isActive()) {
        return;
    }
    // The angle stays within 0 to 360: 356 goes on to 360, and 360 back to 0.
    if (spinAngle + 4.0 > 360.0) {
        spinAngle = 0.0;
    } else {
        spinAngle += 4.0;
    }
}

bool PowerupNode::lightUp()
{
    if (!spec->isActive()) {
        if (light != NO_LIGHT) {
            glDisable(light);
        }
        return false;
    }
    return true;
}

void PowerupNode::render()
{
    if (!lightUp()) {
        return;
    }
    glPushMatrix();
    const PowerupLook look = lookOf(spec->getType());
    look.color->set();
    placeLight(light, xPos, yPos, look);

    // GL_LIGHTING_BIT also saves the lights' own parameters, so the light is placed before this
    // push; placed after it, the pop would undo it.
    glPushAttrib(GL_LIGHTING_BIT);
    glMaterialfv(GL_FRONT, GL_EMISSION, look.emission);
    glMaterialfv(GL_FRONT, GL_AMBIENT, Config::SHINY_MAT_AMB);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, Config::SHINY_MAT_AMB);
    glMaterialfv(GL_FRONT, GL_SPECULAR, Config::SHINY_MAT_SPEC);
    glMaterialf(GL_FRONT, GL_SHININESS, 75.0f);

    glTranslated(xPos, Config::POWERUP_CENTER_HEIGHT, yPos);
    glRotated(spinAngle, 0.0, 1.0, 0.0);
    // Two four-sided pyramids base to base.
    glPushMatrix();
    // A GLUT cone has its base at z = 0 and its tip along +z: this turn points it down, the
    // opposite turn below points the other up.
    glRotated(90.0, 1.0, 0.0, 0.0);
    ShapeLists::solidCone(Config::POWERUP_DIM, 2.0 * Config::POWERUP_DIM, 4, 1);
    glPopMatrix();
    glPushMatrix();
    glRotated(-90.0, 1.0, 0.0, 0.0);
    ShapeLists::solidCone(Config::POWERUP_DIM, 2.0 * Config::POWERUP_DIM, 4, 1);
    glPopMatrix();

    glPopAttrib();
    glPopMatrix();
    SceneNode::render();
}

bool PowerupNode::getBound(Bounds& bound) const
{
    // The box below covers the diamond alone, and children may reach outside it.
    if (!getChildren().empty()) {
        return false;
    }
    // Corners at the full size from the axis, tips at twice it above and below.
    bound.centre[0] = xPos;
    bound.centre[1] = Config::POWERUP_CENTER_HEIGHT;
    bound.centre[2] = yPos;
    bound.half[0] = Config::POWERUP_DIM;
    bound.half[1] = 2.0 * Config::POWERUP_DIM;
    bound.half[2] = Config::POWERUP_DIM;
    return true;
}

void PowerupNode::placeLights()
{
    if (lightUp()) {
        placeLight(light, xPos, yPos, lookOf(spec->getType()));
    }
}
