#include "scene/GameWindow.h"

#include <GL/glut.h>

#include "app/Config.h"
#include "scene/GlSetup.h"
#include "scene/Scene.h"
#include "sim/Engine.h"
#include "sim/GameState.h"

void GameWindow::open(int& argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(width(), height());
    glutCreateWindow("Tarnwick");
}

void GameWindow::open(char* programName)
{
    int argc = 1;
    char* argv[] = {programName, nullptr};
    open(argc, argv);
    GlSetup::applyFixedState();
    GlSetup::applyProjection(width(), height());
}

Scene* GameWindow::start(Engine& engine)
{
    GlSetup::applyFixedState();
    GameState* initial = engine.getInitialState();
    Scene* scene = new Scene(initial);
    delete initial;
    return scene;
}

int GameWindow::width()
{
    return Config::DEFAULT_SCREEN_WIDTH;
}

int GameWindow::height()
{
    return Config::DEFAULT_SCREEN_HEIGHT;
}

void GameWindow::draw(Scene& scene)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    scene.render();
}

std::vector<unsigned char> GameWindow::readBack()
{
    std::vector<unsigned char> rgb(static_cast<size_t>(width()) * height() * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width(), height(), GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}
