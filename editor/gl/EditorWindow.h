#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/AutopilotRun.h"
#include "editor/GameLaunch.h"
#include "editor/LevelLock.h"
#include "editor/RecoveryFile.h"
#include "editor/TopView.h"
#include "editor/Verdict.h"
#include "editor/VerdictWorker.h"
#include "editor/gl/EditorPainter.h"
#include "editor/gl/PictureCache.h"
#include "editor/gl/ScenePreview.h"

class EditSession;
class LevelFile;
struct EntryKind;
struct Placed;

// The editor's window: the level from above drawn by the game's scene, the
// mouse and keys that edit it, the checker's verdict after every change,
// and the questions asked before work could be lost. One per process: GLUT
// calls back into the one open editor.
class EditorWindow {
public:
    struct Paths {
        // The level, as an absolute path.
        std::string level;
        // The game's executable and its data folder, as the launcher runs it.
        std::string game;
        std::string dataDir;
    };

    // The grid's step in world units.
    static constexpr double GRID_STEP = 0.5;

    // The session holds the file's text, or a new level when it is new.
    EditorWindow(Paths paths, std::unique_ptr<EditSession> session, std::unique_ptr<LevelFile> file);
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // Opens the window and runs until the author quits.
    void run();

private:
    enum class Question { NONE, QUIT, SAVE_DROPS, CHANGED_ON_DISK, READ_ONLY, RELOAD, RECOVER, LOCKED };
    enum class Drag { NONE, ENTRY, DOT_LINE, RECT, PAN, BAND, SEVERAL };

    static void onDisplay();
    static void onReshape(int width, int height);
    static void onKey(unsigned char key, int x, int y);
    static void onSpecial(int key, int x, int y);
    static void onMouse(int button, int state, int x, int y);
    static void onMotion(int x, int y);
    static void onPassive(int x, int y);
    static void onClose();
    static void onEntry(int state);
    static void onTimer(int value);

    void createWindow();
    void display();
    void key(unsigned char key, int modifiers);
    void answer(unsigned char key);
    // A key while the number panel is open.
    void type(unsigned char key);
    void special(int key);
    void mouse(int button, int state, int x, int y);
    void motion(int x, int y);

    // After a change was tried: the verdict, the marks, the title.
    void changed(const std::string& refused);
    void judge();
    void updateTitle();
    // Saves, or asks the first question a save needs answered.
    void save();
    void cancelSave();
    void reload();
    // Offers a reload when the file changed on disk.
    void checkDisk();
    void quit(bool keepRecovery);
    void startPlay();
    void startAutopilot();
    void poll();
    // The several selected, or else the one.
    std::vector<int> selection() const;
    void selectOnly(int line);
    void copy();
    void pasteAtCursor();
    void duplicate();

    // The cursor in the file's coordinates, snapped when the grid is on.
    void fileAt(int px, int py, double& fx, double& fy, bool snap) const;
    double snapped(double v) const;
    // The line of the entry under the pixel, or 0.
    int pick(int px, int py) const;
    // The entry under the pixel (for a dot line, its dot there), or null.
    const Placed* pickPlaced(int px, int py) const;
    // Whether the view or the level is moving, so that frames draw the
    // sketch in place of the game's scene.
    bool isBusy() const;
    void drawMap();
    // The end of a dot line drawn from (fromX, fromY): along the nearer axis
    // unless a whole grid was asked for.
    void dotLineEnd(double& x, double& y) const;
    std::string panelTitle() const;
    std::vector<std::string> questionLines() const;

    static EditorWindow* current;

    Paths paths;
    std::unique_ptr<EditSession> session;
    std::unique_ptr<LevelFile> file;
    LevelLock lock;
    Verdict verdict;
    VerdictWorker verdicts;
    // The revision last handed to the worker.
    std::uint64_t judgedRevision = 0;
    TopView view;
    ScenePreview preview;
    PictureCache picture;
    // The revision the preview was last handed.
    std::uint64_t previewRevision = ~std::uint64_t(0);
    // When the author last moved the view or the level, in steady seconds.
    double lastInput = 0.0;
    // Findings the list scrolled past.
    std::size_t findingsScroll = 0;
    // The dot line being drawn covers a whole grid (Shift held at its start).
    bool dotGrid = false;
    RecoveryFile recovery;
    AutopilotRun pilot;
    GameLaunch game;

    int window = 0;
    bool reopen = false;
    bool fitted = false;
    const EntryKind* chosen = nullptr;
    int selected = 0;
    // Entries selected together (a rubber band, Shift+click), selected among them.
    std::vector<int> several;
    bool grid = true;
    bool cameraView = false;
    // The number panel is open on the selected entry, holding `typed`.
    bool typing = false;
    std::string typed;
    // F1's list of every command shows over the map.
    bool showHelp = false;
    Question question = Question::NONE;
    // The author chose to save and quit, and a save question came between.
    bool quitAfterSave = false;
    // What the author allowed for the save under way.
    bool confirmedDrops = false;
    bool confirmedOverwrite = false;
    bool confirmedReadOnly = false;
    // The change on disk was offered already.
    bool diskNoticed = false;
    double lastDiskCheck = 0.0;
    // Where the mouse is, and what a held button does.
    int mouseX = -1;
    int mouseY = -1;
    Drag drag = Drag::NONE;
    double dragFromX = 0.0;
    double dragFromY = 0.0;
    double dragToX = 0.0;
    double dragToY = 0.0;
    // Where the dragged entry's position was in the file when the drag began.
    double entryFromX = 0.0;
    double entryFromY = 0.0;
    int panFromX = 0;
    int panFromY = 0;
    std::string status;
    std::string pilotNote;
    std::string playNote;
    std::vector<EditorPainter::Row> messageRows;
};
