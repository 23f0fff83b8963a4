#include "scene/PowerupNode.h"

#include <GL/glut.h>

#include <utility>

#include "app/Config.h"
#include "scene/ColorSpec.h"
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

PowerupLook lookOf(PropType type)
{
    if (type == PropType::FEAR_POWERUP) {
        return {Config::FEAR_POWERUP_COLOR, Config::FEAR_POWERUP_AMB, Config::FEAR_POWERUP_DIF,
                Config::FEAR_POWERUP_SPEC, {0.9f, 0.0f, 0.0f, 0.0f}};
    }
    if (type == PropType::FREEZE_POWERUP) {
        return {Config::FREEZE_POWERUP_COLOR, Config::FREEZE_POWERUP_AMB, Config::FREEZE_POWERUP_DIF,
                Config::FREEZE_POWERUP_SPEC, {0.0f, 0.0f, 0.9f, 0.0f}};
    }
    return {Config::SPEED_POWERUP_COLOR, Config::SPEED_POWERUP_AMB, Config::SPEED_POWERUP_DIF,
            Config::SPEED_POWERUP_SPEC, {0.0f, 0.9f, 0.0f, 0.0f}};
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

void PowerupNode::render()
{
    if (!spec->isActive()) {
        if (light != NO_LIGHT) {
            glDisable(light);
        }
        return;
    }
    if (spinAngle + 4.0 > 360.0) {
        spinAngle = 0.0;
    } else {
        spinAngle += 4.0;
    }

    glPushMatrix();
    const PowerupLook look = lookOf(spec->getType());
    look.color->set();
    if (light != NO_LIGHT) {
        // Given under the camera's view, so the light sits at the diamond in the world.
        const float position[4] = {static_cast<float>(xPos),
                                   static_cast<float>(Config::POWERUP_CENTER_HEIGHT),
                                   static_cast<float>(yPos), 1.0f};
        glLightfv(light, GL_AMBIENT, look.ambient);
        glLightfv(light, GL_DIFFUSE, look.diffuse);
        glLightfv(light, GL_SPECULAR, look.specular);
        glLightfv(light, GL_POSITION, position);
        glLightf(light, GL_CONSTANT_ATTENUATION, 0.1f);
        glLightf(light, GL_QUADRATIC_ATTENUATION, 0.1f);
    }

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
    glRotated(90.0, 1.0, 0.0, 0.0);
    glutSolidCone(Config::POWERUP_DIM, 2.0 * Config::POWERUP_DIM, 4, 1);
    glPopMatrix();
    glPushMatrix();
    glRotated(-90.0, 1.0, 0.0, 0.0);
    glutSolidCone(Config::POWERUP_DIM, 2.0 * Config::POWERUP_DIM, 4, 1);
    glPopMatrix();

    glPopAttrib();
    glPopMatrix();
    SceneNode::render();
}
