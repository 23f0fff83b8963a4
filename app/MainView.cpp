// The application shell: command line, window, GLUT callbacks and the
// timer-driven tick and redraw chain.
#include <GL/glut.h>

#include <cmath>
#include <cstdlib>
#include <iostream>

#include "app/ArrowKeys.h"
#include "app/CommandLine.h"
#include "app/Config.h"
#include "app/EngineInput.h"
#include "app/KeyActions.h"
#include "app/RunRecorder.h"
#include "app/TickChain.h"
#include "audio/Listener.h"
#include "audio/al/GameSound.h"
#include "scene/CameraNode.h"
#include "scene/GlSetup.h"
#include "scene/Scene.h"
#include "sim/Engine.h"
#include "sim/GameState.h"

EngineInput inputs;
Scene* scene = nullptr;
Engine* engine = nullptr;
int h = 0;
int w = 0;
// Records the keys when TARNWICK_RECORD names a file; idle otherwise.
RunRecorder recorder;
// Follows the game and plays it; silent without a device.
GameSound* sound = nullptr;

void timedCallback(int value);

namespace {
void armTimer(int periodMS)
{
    glutTimerFunc(static_cast<unsigned int>(periodMS), timedCallback, 0);
}
}  // namespace

// Pending tick and pause: one chain, whatever GLUT redraws on its own.
TickChain tickChain(armTimer);

void init(char* levelPath)
{
    GlSetup::applyFixedState();
    engine = new Engine(levelPath);
    GameState* initial = engine->getInitialState();
    scene = new Scene(initial);
    delete initial;
    sound = new GameSound(*engine, GameSound::wantedAtStart());
}

void myReshape(int width, int height)
{
    w = width;
    h = height;
    GlSetup::applyProjection(width, height);
}

void display()
{
    if (tickChain.paused()) {
        return;
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    scene->render();
    glutSwapBuffers();
    tickChain.frameShown();
}

void timedCallback(int value)
{
    (void)value;
    tickChain.fired();
    recorder.tick();
    engine->evolve(inputs);
    GameState* state = engine->getCurrentState();
    scene->update(state);
    delete state;
    std::array<double, 3> eye;
    std::array<double, 3> centre;
    scene->getCamera()->viewPoints(eye, centre);
    sound->tick(Listener(eye, centre));
    glutPostRedisplay();
}

// Character keys act at once; GLUT's key repeat is off, so each press comes once.
void keyboard(unsigned char key, int x, int y)
{
    (void)x;
    (void)y;
    recorder.character(key);
    switch (key) {
    case 'X':
    case 'x':
        scene->zoomIn();
        break;
    case 'Z':
    case 'z':
        scene->zoomOut();
        break;
    case 'S':
    case 's':
        scene->liftCam();
        break;
    case 'A':
    case 'a':
        scene->dropCam();
        break;
    case 'I':
    case 'i':
        engine->toggleInvincible();
        break;
    case ' ':
        engine->toggleBlocked();
        tickChain.togglePause();
        sound->setPaused(tickChain.paused());
        break;
    case 'M':
    case 'm':
        sound->toggle();
        break;
    case '+':
    case '=':
        KeyActions::speedUp(std::cout);
        break;
    case '-':
    case '_':
        KeyActions::slowDown(std::cout);
        break;
    case 27:  // Escape
        KeyActions::sayGoodbye(std::cout);
        std::exit(0);
    default:
        break;
    }
}

void onSpecialKeyDown(int key, int x, int y)
{
    (void)x;
    (void)y;
    recorder.specialDown(key);
    ArrowKeys::press(inputs, key);
}

void onSpecialKeyUp(int key, int x, int y)
{
    (void)x;
    (void)y;
    recorder.specialUp(key);
    ArrowKeys::release(inputs, key);
}

int main(int argc, char** argv)
{
    if (CommandLine::answer(argc, argv, std::cout)) {
        return 0;
    }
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
    glutKeyboardFunc(keyboard);
    glutSpecialUpFunc(onSpecialKeyUp);
    glutSpecialFunc(onSpecialKeyDown);
    tickChain.start();
    glutIgnoreKeyRepeat(1);
    init(levelPath);
    recorder.startFromEnvironment(levelPath);
    glutMainLoop();
    return 0;
}
