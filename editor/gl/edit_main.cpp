// tarnwick-edit: the level editor. Opens a level (or starts a new one) in a
// window, then hands over to the editor until the author quits.
#include <GL/freeglut.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "editor/Commands.h"
#include "editor/EditSession.h"
#include "editor/LevelFile.h"
#include "io/SafeFile.h"
#include "editor/gl/EditorWindow.h"

namespace {

// Exit statuses: 2 for a wrong command line, 1 when the level or the data folder can't be opened.
const int USAGE = 2;
const int FAILED = 1;
const std::size_t HELP_COLUMNS = 78;

void printHelp()
{
    std::cout << "Usage: tarnwick-edit LEVEL\n"
                 "\n"
                 "Edits the Tarnwick level LEVEL in a window, or starts a new level there\n"
                 "when the file does not exist. The level is seen from above as the game\n"
                 "draws it; the checker's findings are shown after every change and a dot\n"
                 "or powerup the player cannot reach is ringed in magenta.\n"
                 "\n";
    for (const std::string& line : Commands::helpLines(HELP_COLUMNS)) {
        std::cout << line << "\n";
    }
    std::cout << "\n"
                 "Unsaved work is kept every 30 seconds in LEVEL.recover and offered the\n"
                 "next time LEVEL is opened. A second editor on LEVEL is told at opening\n"
                 "(LEVEL.lock), and saving over a file changed on the disk asks first.\n"
                 "\n"
                 "  --help     shows this text.\n"
                 "  --version  shows the version.\n";
}

// "/opt/bin/tool" gives "/opt/bin" and "/tool" gives an empty string, to which callers add their
// own slash. A path without a slash comes back whole, as rfind() then returns npos.
std::string folderOf(const std::string& path)
{
    return path.substr(0, path.rfind('/'));
}

// Must run before main() changes to the data folder, or a relative level path would be looked up
// there. "maps/one" called from "/work" becomes "/work/maps/one"; dots and links are left as they
// are, and so is the path when the current folder can't be read.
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
    // readlink() writes no terminating zero, so one byte is spared for it.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        std::string bin = folderOf(self);
        std::string game = bin + "/" + TARNWICK_INSTALLED_GAME;
        std::string data = bin + "/" + TARNWICK_INSTALLED_DATA;
        // Game and data are taken as a pair: if either is missing here, both come from the build
        // tree, so an installed game isn't run on the build's data.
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
    // A level whose name starts with a dash can still be given as "./-name".
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << "Usage: tarnwick-edit LEVEL\nTry 'tarnwick-edit --help' for more." << std::endl;
        return USAGE;
    }
    EditorWindow::Paths paths = findGame(absolute(argv[1]));
    std::unique_ptr<LevelFile> file;
    std::unique_ptr<EditSession> session;
    // Done before any window exists, so a level that can't be opened is reported on the terminal
    // with a plain exit status.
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
    // Left until the arguments and the level have passed, because glutInit() ends the process when
    // there is no display; --help and --version work without one.
    glutInit(&argc, argv);
    EditorWindow window(paths, std::move(session), std::move(file));
    window.run();
    return 0;
}
