// The application shell: command line, window, GLUT callbacks and the
// timer-driven tick and redraw chain.
#include <GL/freeglut.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string>

#include "campaign/CampaignMode.h"
#include "app/CommandLine.h"
#include "app/EngineInput.h"
#include "hud/Hud.h"
#include "io/ReadError.h"
#include "app/KeyActions.h"
#include "app/KeyMap.h"
#include "replay/RunRecorder.h"
#include "app/TickChain.h"
#include "audio/Listener.h"
#include "audio/al/GameSound.h"
#include "scene/CameraNode.h"
#include "scene/GameWindow.h"
#include "scene/GlSetup.h"
#include "scene/HudOverlay.h"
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
// The heads-up display, hidden unless TARNWICK_HUD=1 or H.
Hud hud;
// Follows the game and plays it; silent without a device.
GameSound* sound = nullptr;
// The campaign mode, which every callback hands over to; null for a single
// level.
CampaignMode* campaign = nullptr;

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
    if (campaign != nullptr) {
        campaign->reshape(width, height);
        return;
    }
    w = width;
    h = height;
    GlSetup::applyProjection(width, height);
}

void display()
{
    if (campaign != nullptr) {
        campaign->display();
        return;
    }
    if (tickChain.paused()) {
        return;
    }
    // The world on screen moves once per drawn frame, before it is drawn.
    scene->advance();
    GameWindow::draw(*scene);
    if (hud.shown()) {
        HudOverlay::draw(hud.facts(*engine, std::chrono::steady_clock::now(), sound->isOn()));
    }
    glutSwapBuffers();
    tickChain.frameShown();
    sound->frameShown();
}

void timedCallback(int value)
{
    if (campaign != nullptr) {
        campaign->timer(value);
        return;
    }
    tickChain.fired();
    recorder.tick();
    hud.ticked(std::chrono::steady_clock::now());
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

// Every key goes through the one table: recorded first, then acted on.
// GLUT's key repeat is off, so each press comes once.
void onKey(const KeyBinding* key, bool pressed)
{
    if (key == nullptr) {
        return;
    }
    recorder.key(*key, pressed);
    if (pressed) {
        switch (key->action) {
        case KeyAction::ZOOM_IN:
            scene->zoomIn();
            return;
        case KeyAction::ZOOM_OUT:
            scene->zoomOut();
            return;
        case KeyAction::LIFT_CAMERA:
            scene->liftCam();
            return;
        case KeyAction::DROP_CAMERA:
            scene->dropCam();
            return;
        case KeyAction::TOGGLE_HUD:
            hud.toggle();
            return;
        case KeyAction::TOGGLE_SOUND:
            sound->toggle();
            return;
        case KeyAction::FULL_SCREEN:
            // freeglut keeps the window's size and place for the way back.
            glutFullScreenToggle();
            return;
        default:
            break;
        }
    }
    KeyActions::perform(*key, pressed, *engine, inputs, std::cout);
    if (pressed && key->action == KeyAction::PAUSE) {
        tickChain.togglePause();
        sound->setPaused(tickChain.paused());
    }
    if (pressed && key->action == KeyAction::QUIT) {
        std::exit(0);
    }
}

// Only the campaign registers it: the single-level game leaves a closed
// window to GLUT.
void onWindowClosed()
{
    if (campaign != nullptr) {
        campaign->windowClosed();
    }
}

// Only the campaign registers it: its level select answers the mouse.
void onMouse(int button, int state, int x, int y)
{
    if (campaign != nullptr) {
        campaign->mouse(button, state, x, y);
    }
}

void keyboard(unsigned char key, int x, int y)
{
    if (campaign != nullptr) {
        campaign->keyboard(key);
        return;
    }
    (void)x;
    (void)y;
    onKey(KeyMap::forCharacter(key), true);
}

void onSpecialKeyDown(int key, int x, int y)
{
    if (campaign != nullptr) {
        campaign->specialDown(key);
        return;
    }
    (void)x;
    (void)y;
    onKey(KeyMap::forSpecial(key), true);
}

void onSpecialKeyUp(int key, int x, int y)
{
    if (campaign != nullptr) {
        campaign->specialUp(key);
        return;
    }
    (void)x;
    (void)y;
    onKey(KeyMap::forSpecial(key), false);
}

int main(int argc, char** argv)
{
    if (CommandLine::answer(argc, argv, std::cout)) {
        return 0;
    }
    if (CommandLine::forgetProgress(argc, argv)) {
        return CampaignMode::forgetProgress(std::cout, std::cerr) ? 0 : 1;
    }
    std::string campaignList;
    if (CommandLine::campaign(argc, argv, "campaign.txt", campaignList)) {
        campaign =
            new CampaignMode([](unsigned int delayMS, int value) { glutTimerFunc(delayMS, timedCallback, value); },
                             std::cout, std::cerr);
        try {
            campaign->readList(campaignList);
        } catch (const ReadError& e) {
            std::cerr << "tarnwick: the campaign list " << campaignList << " " << e.getReason() << "." << std::endl;
            std::exit(-1);
        }
    } else if (argc != 2) {
        std::cerr << "Please specify the level you want to play (l*.txt)" << std::endl;
        std::exit(-1);
    }
    char* levelPath = argv[1];
    w = GameWindow::width();
    h = GameWindow::height();
    GameWindow::open(argc, argv);
    glutReshapeFunc(myReshape);
    glutDisplayFunc(display);
    glutKeyboardFunc(keyboard);
    glutSpecialUpFunc(onSpecialKeyUp);
    glutSpecialFunc(onSpecialKeyDown);
    if (campaign != nullptr) {
        glutCloseFunc(onWindowClosed);
        glutMouseFunc(onMouse);
        glutIgnoreKeyRepeat(1);
        if (!campaign->start()) {
            std::exit(-1);
        }
        glutMainLoop();
        return 0;
    }
    tickChain.start();
    glutIgnoreKeyRepeat(1);
    init(levelPath);
    hud.start(*engine);
    recorder.startFromEnvironment(levelPath);
    glutMainLoop();
    return 0;
}
