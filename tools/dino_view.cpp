// Renders one dinosaur as the game draws it and saves the picture as a PNG:
//   dino_view [options] <output.png>
//     --bot               the bot's colours (default: the player's)
//     --anim NAME         rest, mf, mb, tl or tr (default: mf)
//     --time MS           play position in milliseconds (default: 0)
//     --frames N          a sheet of N pictures spread over one cycle instead
//     --columns N         pictures per row on a sheet (default: 4)
//     --view NAME         side, front, back, top, three or icon (default: three)
//     --size WxH          size of one picture in pixels (default: 480x360)
//     --data DIR          folder with mf.txt, mb.txt, tl.txt, tr.txt (default: .)
// Needs an X display (xvfb-run will do).
#include <GL/glut.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "anim/Animation.h"
#include "app/Config.h"
#include "scene/ColorSpec.h"
#include "scene/DinoNode.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"
#include "tools/PngWriter.h"

namespace {

// An animation whose clock reads whatever the viewer sets.
class SetClockAnimation : public Animation {
public:
    explicit SetClockAnimation(const std::string& path) : Animation(path, DinoNode::POSE_VALUES) {}
    void setMS(long ms) { clockMS = ms; }

protected:
    timeval readClock() const override
    {
        timeval t{};
        t.tv_sec = static_cast<time_t>(clockMS / 1000);
        t.tv_usec = static_cast<suseconds_t>((clockMS % 1000) * 1000);
        return t;
    }

private:
    long clockMS = 0;
};

struct Options {
    bool bot = false;
    std::string anim = "mf";
    long timeMS = 0;
    int frames = 0;
    int columns = 4;
    std::string view = "three";
    int width = 480;
    int height = 360;
    std::string data = ".";
    std::string out;
};

Options options;

void usage()
{
    std::fprintf(stderr,
                 "usage: dino_view [--bot] [--anim rest|mf|mb|tl|tr] [--time MS] [--frames N]\n"
                 "                 [--columns N] [--view side|front|back|top|three|icon] [--size WxH]\n"
                 "                 [--data DIR] <output.png>\n");
    std::exit(2);
}

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
            }
            return argv[++i];
        };
        if (a == "--bot") {
            o.bot = true;
        } else if (a == "--anim") {
            o.anim = value();
        } else if (a == "--time") {
            o.timeMS = std::max(0L, std::atol(value().c_str()));
        } else if (a == "--frames") {
            o.frames = std::atoi(value().c_str());
        } else if (a == "--columns") {
            o.columns = std::atoi(value().c_str());
        } else if (a == "--view") {
            o.view = value();
        } else if (a == "--size") {
            if (std::sscanf(value().c_str(), "%dx%d", &o.width, &o.height) != 2) {
                usage();
            }
        } else if (a == "--data") {
            o.data = value();
        } else if (!a.empty() && a[0] != '-' && o.out.empty()) {
            o.out = a;
        } else {
            usage();
        }
    }
    if (o.out.empty() || o.columns < 1 || o.frames < 0 || o.width < 16 || o.height < 16) {
        usage();
    }
    const char* known[] = {"rest", "mf", "mb", "tl", "tr"};
    bool found = false;
    for (const char* k : known) {
        found = found || o.anim == k;
    }
    if (!found) {
        usage();
    }
    return o;
}

void lookFrom(const std::string& view)
{
    // The dinosaur faces +X with its left side toward -Z.
    if (view == "side") {
        gluLookAt(-0.05, 0.15, -1.9, -0.05, 0.1, 0.0, 0, 1, 0);
    } else if (view == "front") {
        gluLookAt(1.9, 0.2, 0.0, 0.0, 0.1, 0.0, 0, 1, 0);
    } else if (view == "back") {
        gluLookAt(-1.6, 0.7, 0.0, 0.0, 0.1, 0.0, 0, 1, 0);
    } else if (view == "icon") {
        // Three-quarters from the front, close: the launcher icon.
        gluLookAt(0.95, 0.6, -1.55, 0.02, 0.3, 0.0, 0, 1, 0);
    } else if (view == "top") {
        gluLookAt(0.0, 2.4, 0.0, 0.0, 0.0, 0.0, 1, 0, 0);
    } else {
        gluLookAt(1.2, 0.6, -1.3, 0.0, 0.05, 0.0, 0, 1, 0);
    }
}

// A faint square grid at the height of the feet, to judge the stance.
void drawGround(double y)
{
    glDisable(GL_LIGHTING);
    glColor4f(0.3f, 0.35f, 0.3f, 1.0f);
    glBegin(GL_LINES);
    for (int i = -10; i <= 10; ++i) {
        const double g = i * 0.1;
        glVertex3d(g, y, -1.0);
        glVertex3d(g, y, 1.0);
        glVertex3d(-1.0, y, g);
        glVertex3d(1.0, y, g);
    }
    glEnd();
    glEnable(GL_LIGHTING);
}

void display()
{
    const int cells = options.frames > 0 ? options.frames : 1;
    const int columns = options.frames > 0 ? std::min(options.columns, cells) : 1;
    const int rows = (cells + columns - 1) / columns;
    const int width = columns * options.width;
    const int height = rows * options.height;

    const std::string dir = options.data + "/";
    auto* forward = new SetClockAnimation(dir + Config::DINO_FORWARD_ANIMATION_FILE_PATH);
    auto* backward = new SetClockAnimation(dir + Config::DINO_BACKWARD_ANIMATION_FILE_PATH);
    auto* right = new SetClockAnimation(dir + Config::DINO_TURN_RIGHT_ANIMATION_FILE_PATH);
    auto* left = new SetClockAnimation(dir + Config::DINO_TURN_LEFT_ANIMATION_FILE_PATH);
    SetClockAnimation* shown = nullptr;

    DinoState state(new Orientation(0.0, 0.0, 0.0), options.bot ? BOT : PLAYER);
    if (options.anim == "mf") {
        state.setMovingForward();
        shown = forward;
    } else if (options.anim == "mb") {
        state.setMovingBackward();
        shown = backward;
    } else if (options.anim == "tl") {
        state.setTurningLeft();
        shown = left;
    } else if (options.anim == "tr") {
        state.setTurningRight();
        shown = right;
    }
    DinoNode dino("VIEWED", &state, forward, backward, right, left);

    glClearColor(Config::SKY_COLOR->r(), Config::SKY_COLOR->g(), Config::SKY_COLOR->b(), 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_NORMALIZE);
    const GLfloat ambient[] = {0.35f, 0.35f, 0.35f, 1.0f};
    const GLfloat diffuse[] = {0.8f, 0.8f, 0.8f, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);

    // Clocks read 0 while the first animate() starts the shown animation at
    // position 0; each later clock reading then sets the play position.
    dino.animate();
    const unsigned long length = shown != nullptr ? shown->getLengthMS() : 0;
    for (int i = 0; i < cells; ++i) {
        long ms = options.timeMS;
        if (options.frames > 0) {
            ms = static_cast<long>(length * static_cast<unsigned long>(i) / static_cast<unsigned long>(cells));
        }
        if (shown != nullptr) {
            shown->setMS(ms);
        }
        glViewport((i % columns) * options.width, height - (i / columns + 1) * options.height, options.width,
                   options.height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(40.0, static_cast<double>(options.width) / options.height, 0.05, 20.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        lookFrom(options.view);
        const GLfloat sun[] = {0.4f, 1.0f, -0.6f, 0.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, sun);
        drawGround(-0.32);
        dino.render();
    }
    glFinish();
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    const bool ok = writeRgbPng(options.out, width, height, rgb, true);
    std::exit(ok ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    options = parse(argc, argv);
    const int cells = options.frames > 0 ? options.frames : 1;
    const int columns = options.frames > 0 ? std::min(options.columns, cells) : 1;
    const int rows = (cells + columns - 1) / columns;
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(columns * options.width, rows * options.height);
    glutCreateWindow("dino_view");
    glutDisplayFunc(display);
    glutMainLoop();
    return 0;
}
