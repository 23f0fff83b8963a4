// The application shell: command line, window, GLUT callbacks and the
// timer-driven tick and redraw chain.
#include <GL/glut.h>

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "app/Config.h"
#include "scene/ColorSpec.h"

bool paused = false;
int h = 0;
int w = 0;

void timedCallback(int value);

namespace {
void armTick()
{
    glutTimerFunc(static_cast<unsigned int>(Config::framePeriodMS()), timedCallback, 0);
}
}  // namespace

void init(char* levelPath)
{
    (void)levelPath;  // stand-in: the engine and the scene will read it
    glClearColor(Config::SKY_COLOR->r(), Config::SKY_COLOR->g(), Config::SKY_COLOR->b(),
                 Config::SKY_COLOR->a());
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    paused = false;
}

void myReshape(int width, int height)
{
    w = width;
    h = height;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(70.0, static_cast<double>(w) / static_cast<double>(h), 0.01, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void display()
{
    if (paused) {
        return;
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // stand-in: the scene will be drawn here
    glutSwapBuffers();
    armTick();
}

void timedCallback(int value)
{
    (void)value;
    // stand-in: the engine will advance one tick here
    glutPostRedisplay();
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "Please specify the level you want to play (l*.txt)" << std::endl;
        std::exit(-1);
    }
    char* levelPath = argv[1];
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    w = Config::DEFAULT_SCREEN_WIDTH;
    h = Config::DEFAULT_SCREEN_HEIGHT;
    glutInitWindowSize(w, h);
    glutCreateWindow("Tarnwick");
    glutReshapeFunc(myReshape);
    glutDisplayFunc(display);
    armTick();
    glutIgnoreKeyRepeat(1);
    init(levelPath);
    glutMainLoop();
    return 0;
}
