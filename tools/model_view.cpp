// Renders the props and textures as the game draws them and saves PNGs:
//   torch.png, throne.png, trophy.png  each prop at its typical footprint,
//       left standing on an island as the bundled levels place it, right
//       with the island and the sea taken away
//   props.png  a walled corner of sea with an island and the three props
// The nodes are the game's own; the camera is placed by hand.
//
// Usage: model_view <data directory> <output directory>   (needs an X display)

#include <GL/glut.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Config.h"
#include "scene/BoxNode.h"
#include "scene/GlSetup.h"
#include "scene/EnvironmentalLightNode.h"
#include "scene/IslandNode.h"
#include "scene/ObjNode.h"
#include "scene/Scene.h"
#include "scene/SettingNode.h"
#include "sim/PropSpec.h"
#include "tools/PngWriter.h"

namespace {

const int WIDTH = 800;
const int HEIGHT = 600;

struct View {
    double eye[3];
    double target[3];
};

// Draws the sun's children (the world) into part of the window from a view.
void drawPanel(SceneNode& world, const View& view, int x, int width)
{
    glViewport(x, 0, width, HEIGHT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(70.0, static_cast<double>(width) / HEIGHT, 0.01, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The sun takes its direction under the identity, then the view follows,
    // as in the game where the camera is the sun's child.
    const float sunDirection[4] = {10, 100, 6, 0};
    glLightfv(GL_LIGHT0, GL_AMBIENT, Config::SUNLIGHT_AMB);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, Config::SUNLIGHT_DIF);
    glLightfv(GL_LIGHT0, GL_SPECULAR, Config::SUNLIGHT_SPEC);
    glLightfv(GL_LIGHT0, GL_POSITION, sunDirection);
    gluLookAt(view.eye[0], view.eye[1], view.eye[2], view.target[0], view.target[1], view.target[2], 0, 1, 0);
    world.SceneNode::render();
}

bool save(const std::string& path)
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(WIDTH) * HEIGHT * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return writeRgbPng(path, WIDTH, HEIGHT, rgb, true);
}

// One prop on an island in the sea, and on its own.
bool propPicture(const std::string& out, const char* id, PropType type, double footprint, const View& view,
                 unsigned int floor)
{
    PropSpec spec(0, type, 0, 0, footprint, footprint);
    PropSpec island(1, ISLAND, 0, 0, 1.5, 1.5);
    EnvironmentalLightNode withSea("ENVIRO_LIGHT", 10, 6);
    withSea.addChild(new IslandNode("ISLAND", &island, floor));
    withSea.addChild(new ObjNode(id, &spec));
    withSea.addChild(new SettingNode("SETTING", 20, floor));
    EnvironmentalLightNode dry("ENVIRO_LIGHT", 10, 6);
    dry.addChild(new ObjNode(id, &spec));
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawPanel(withSea, view, 0, WIDTH / 2);
    drawPanel(dry, view, WIDTH / 2, WIDTH / 2);
    return save(out);
}

bool scenePicture(const std::string& out, unsigned int floor, unsigned int wall)
{
    std::vector<PropSpec> props = {{0, BOX, 3, 2.5, 9, 0.5},         {1, BOX, 5.25, -0.5, 0.5, 6.5},
                                   {2, ISLAND, 4.5, 2.2, 1.6, 1.2},  {3, ISLAND, 2.4, 0.8, 1.5, 1.2},
                                   {4, THRONE, 2.4, 0.8, 0.6, 0.6},  {5, ISLAND, 0.6, -1.0, 1.2, 1.2},
                                   {6, TROPHY, 0.6, -1.0, 0.5, 0.5}, {7, TORCH, 0.2, 1.6, 0.3, 0.3},
                                   {8, TORCH, 4.5, 2.2, 0.3, 0.3},   {9, TORCH, 5.0, 1.6, 0.3, 0.3}};
    EnvironmentalLightNode sun("ENVIRO_LIGHT", 10, 6);
    for (PropSpec& p : props) {
        switch (p.getType()) {
        case BOX:
            sun.addChild(new BoxNode("BOX", &p, wall));
            break;
        case ISLAND:
            sun.addChild(new IslandNode("ISLAND", &p, floor));
            break;
        case TORCH:
            sun.addChild(new ObjNode("TORCH", &p));
            break;
        case THRONE:
            sun.addChild(new ObjNode("THRONE", &p));
            break;
        default:
            sun.addChild(new ObjNode("TROPHY", &p));
            break;
        }
    }
    sun.addChild(new SettingNode("SETTING", 20, floor));
    // Looking towards +z, as the player usually does at the start of a level.
    const View view{{2.2, 2.3, -5.2}, {2.2, 0.4, 0.0}};
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawPanel(sun, view, 0, WIDTH);
    return save(out);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: %s <data directory> <output directory>\n", argv[0]);
        return 2;
    }
    std::string out = argv[2];
    if (!out.empty() && out[0] != '/') {
        char here[4096];
        if (getcwd(here, sizeof here)) {
            out = std::string(here) + "/" + out;
        }
    }
    int glutArgc = 1;
    glutInit(&glutArgc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(WIDTH, HEIGHT);
    glutCreateWindow("Tarnwick models");
    GlSetup::applyFixedState();
    // The nodes read their files from the working directory, as in the game.
    if (chdir(argv[1]) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    const unsigned int floor = Scene::loadTexture(Config::OCEAN_FLOOR_TEXTURE, 3);
    const unsigned int wall = Scene::loadTexture(Config::WALL_TEXTURE, 1);

    const bool ok = propPicture(out + "/torch.png", "TORCH", TORCH, 0.3, {{1.0, 1.4, 1.8}, {0, 0.4, 0}}, floor) &&
                    propPicture(out + "/throne.png", "THRONE", THRONE, 0.6, {{1.5, 1.9, -2.4}, {0, 0.6, 0}}, floor) &&
                    propPicture(out + "/trophy.png", "TROPHY", TROPHY, 0.5, {{1.3, 2.3, 2.1}, {0, 0.9, 0}}, floor) &&
                    scenePicture(out + "/props.png", floor, wall);
    return ok ? 0 : 1;
}
