#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/EditorController.h"
#include "editor/gl/EditorPainter.h"
#include "editor/gl/PictureCache.h"
#include "editor/gl/ScenePreview.h"

class EditSession;
class LevelFile;

// The editor's window: a view over the controller. It turns window pixels
// into the file's coordinates and GLUT's keys into the controller's, hands
// every event on, and paints what the controller holds: the level from
// above drawn by the game's scene, the marks, the panel and the questions.
// One per process: GLUT calls back into the one open editor.
class EditorWindow {
public:
    using Paths = EditorController::Paths;

    // The session holds the file's text, or a new level when it is new.
    EditorWindow(Paths paths, std::unique_ptr<EditSession> session, std::unique_ptr<LevelFile> file);
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // Opens the window and runs until the author quits.
    void run();

private:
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
    void mouse(int button, int state, int x, int y);
    // Tells the controller where the pointer is, in the file's coordinates.
    void pointAt(int x, int y);
    // The pixel in the file's coordinates.
    void fileAt(int px, int py, double& fx, double& fy) const;
    // After every event: the title, a new frame, and the end once asked.
    void after();
    // Whether the view or the level is moving, so that frames draw the
    // sketch in place of the game's scene.
    bool isBusy() const;
    void drawMap();
    // Hands the preview the level when it changed.
    void syncPreview();
    // A step of the game's scene drawn into the map's picture, when the
    // author rests and the picture is not the level's as it is now.
    void drawPicture();
    static int modifiers();

    static EditorWindow* current;

    EditorController editor;
    ScenePreview preview;
    PictureCache picture;
    // The revision the preview was last handed.
    std::uint64_t previewRevision = ~std::uint64_t(0);
    // The session the preview was last handed (another level was opened).
    const EditSession* previewSession = nullptr;
    // When the author last moved the view or the level, in steady seconds.
    double lastInput = 0.0;
    int window = 0;
    bool reopen = false;
    // The picture is drawn in steps off the frame (the context has frame
    // buffers); else a frame draws it whole.
    bool sliced = true;
    // The main loop was told to end.
    bool leaving = false;
    std::string shownTitle;
    std::vector<EditorPainter::Row> messageRows;
};
