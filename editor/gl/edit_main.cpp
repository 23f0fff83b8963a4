// tarnwick-edit: the level editor. Opens a level (or starts a new one) in a
// window, then hands over to the editor until the author quits.
#include <GL/freeglut.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "editor/EditSession.h"
#include "editor/LevelFile.h"
#include "io/SafeFile.h"
#include "editor/gl/EditorWindow.h"

namespace {

const int USAGE = 2;
const int FAILED = 1;

void printHelp()
{
    std::cout << "Usage: tarnwick-edit LEVEL\n"
                 "\n"
                 "Edits the Tarnwick level LEVEL in a window, or starts a new level there\n"
                 "when the file does not exist. The level is seen from above as the game\n"
                 "draws it; the checker's findings are shown after every change and a dot\n"
                 "or powerup the player cannot reach is ringed in magenta.\n"
                 "\n"
                 "Mouse: left click places the chosen kind (also on top of an island or\n"
                 "  box), left drag moves the dinosaur, dot or powerup it grabs (Ctrl+drag\n"
                 "  an island or box), a drag draws a box or island of its size and a\n"
                 "  dot line along one axis (with Shift, a grid), right click removes what\n"
                 "  it hits (one dot of a dot line), the wheel zooms (over the findings, it\n"
                 "  scrolls them), the middle button pans.\n"
                 "Keys: 1-9 0 - = choose the kind to place (the strip at the bottom),\n"
                 "  R and Shift+R turn a dinosaur, [ ] and , . resize a prop (by 0.1 with\n"
                 "  Shift, by 2 with Alt), Page Up and Page Down scroll the findings, Delete\n"
                 "  removes the selected entry, Ctrl+Z undoes, Ctrl+Y or Ctrl+Shift+Z\n"
                 "  redoes, Ctrl+S saves, G toggles the grid, M mirrors new entries across\n"
                 "  the world's middle in x, in y, both or neither, W and H grow the world's\n"
                 "  width and height by 1 (with Shift they shrink it, with Alt by 5), F fits\n"
                 "  the world, the arrow\n"
                 "  keys pan, Tab shows the player's first view, P plays the level in the\n"
                 "  game, A lets the autopilot play it, Escape quits.\n"
                 "\n"
                 "Unsaved work is kept every 30 seconds in LEVEL.recover and offered the\n"
                 "next time LEVEL is opened. A second editor on LEVEL is told at opening\n"
                 "(LEVEL.lock), and saving over a file changed on the disk asks first.\n"
                 "\n"
                 "  --help     shows this text.\n"
                 "  --version  shows the version.\n";
}

std::string folderOf(const std::string& path)
{
    return path.substr(0, path.rfind('/'));
}

std::string absolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/') {
        return path;
    }
    char here[PATH_MAX];
    if (getcwd(here, sizeof here) == nullptr) {
        return path;
    }
    return std::string(here) + "/" + path;
}

// The game and its data beside an installed editor, or else in the build tree.
EditorWindow::Paths findGame(const std::string& level)
{
    EditorWindow::Paths paths;
    paths.level = level;
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        std::string bin = folderOf(self);
        std::string game = bin + "/" + TARNWICK_INSTALLED_GAME;
        std::string data = bin + "/" + TARNWICK_INSTALLED_DATA;
        if (access(game.c_str(), X_OK) == 0 && SafeFile::exists(data)) {
            paths.game = game;
            paths.dataDir = data;
            return paths;
        }
    }
    paths.game = TARNWICK_BUILD_GAME;
    paths.dataDir = TARNWICK_BUILD_DATA_DIR;
    return paths;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "--help") {
        printHelp();
        return 0;
    }
    if (argc == 2 && std::string(argv[1]) == "--version") {
        std::cout << "tarnwick-edit " << TARNWICK_VERSION << "\n";
        return 0;
    }
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << "Usage: tarnwick-edit LEVEL\nTry 'tarnwick-edit --help' for more." << std::endl;
        return USAGE;
    }
    EditorWindow::Paths paths = findGame(absolute(argv[1]));
    std::unique_ptr<LevelFile> file;
    std::unique_ptr<EditSession> session;
    try {
        file.reset(new LevelFile(paths.level));
        session.reset(new EditSession(paths.level, file->isNew() ? EditSession::newLevelText() : file->getText()));
    } catch (const std::runtime_error& e) {
        std::cerr << "tarnwick-edit: " << e.what() << std::endl;
        return FAILED;
    }
    // The scene reads its textures, models and animations from the data folder.
    if (chdir(paths.dataDir.c_str()) != 0) {
        std::cerr << "tarnwick-edit: the game's data folder " << paths.dataDir << " cannot be entered" << std::endl;
        return FAILED;
    }
    glutInit(&argc, argv);
    EditorWindow window(paths, std::move(session), std::move(file));
    window.run();
    return 0;
}
