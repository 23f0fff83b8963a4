/*
 * Connects freeglut's window and callbacks to the editor's controller and draws its state. Static
 * callbacks reach the running window through current, turn pixels into the file's coordinates and
 * pass input on; after then leaves the main loop or asks for a new frame. The timer polls the
 * controller and, once input has settled, builds the map's picture in slices. Each frame shows
 * that picture if it matches the revision and view, otherwise the sketch or the whole scene.
 * Pictures and scene belong to the window's GL context, so closing and reopening the window starts
 * them afresh.
 */
#include "editor/gl/EditorWindow.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "editor/Commands.h"
#include "editor/EditSession.h"
#include "editor/EditorKey.h"
#include "editor/EntryKind.h"
#include "editor/EntryLine.h"
#include "editor/LevelFile.h"
#include "scene/GlSetup.h"

namespace {

// Often enough that a verdict from the worker shows soon after it is ready.
const int TIMER_MS = 40;
// Seconds without input after which the map is drawn by the game's scene
// again, in place of the sketch.
const double SETTLE_SECONDS = 0.3;
// Seconds of the game's scene drawn into the map's picture at each timer
// tick, between which the window takes the author's input.
const double PICTURE_STEP_SECONDS = 0.025;
// GLUT's wheel steps come as these buttons.
const int WHEEL_UP = 3;
const int WHEEL_DOWN = 4;

// The clock's starting point is arbitrary, so only differences between two calls mean anything. It
// is steady, so setting the system time cannot upset the wait for input to settle.
double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string firstWord(const std::string& text)
{
    std::size_t from = text.find_first_not_of(" \t");
    // For "  BOX 1 2" from is 2 and the next blank is at 5, so 3 characters are taken: BOX. With
    // no blank after the word the length becomes huge and substr stops at the end of the text.
    return from == std::string::npos ? std::string() : text.substr(from, text.find_first_of(" \t\r", from) - from);
}

// GLUT's keys that type nothing, as the controller names them; 0 for others.
int specialKey(int key)
{
    switch (key) {
    case GLUT_KEY_F1:
        return EditorKey::F1;
    case GLUT_KEY_PAGE_UP:
        return EditorKey::PAGE_UP;
    case GLUT_KEY_PAGE_DOWN:
        return EditorKey::PAGE_DOWN;
    case GLUT_KEY_LEFT:
        return EditorKey::LEFT;
    case GLUT_KEY_RIGHT:
        return EditorKey::RIGHT;
    case GLUT_KEY_UP:
        return EditorKey::UP;
    case GLUT_KEY_DOWN:
        return EditorKey::DOWN;
    default:
        return 0;
    }
}

}  // namespace

// GLUT's callbacks are plain functions that get no object, so they find theirs here. It holds one
// window at a time, from run until the destructor, after which a late timer tick finds null and
// orders no further one.
EditorWindow* EditorWindow::current = nullptr;

EditorWindow::EditorWindow(Paths paths, std::unique_ptr<EditSession> session, std::unique_ptr<LevelFile> file)
    : editor(std::move(paths), std::move(session), std::move(file))
{
}

EditorWindow::~EditorWindow()
{
    current = nullptr;
}

void EditorWindow::run()
{
    current = this;
    // By default freeglut ends the process when a window is closed, which would leave no chance to
    // ask about unsaved work.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    // freeglut leaves its loop when the last window closes; a hidden one
    // keeps it going while a closed editor window comes back to ask.
    glutInitWindowSize(1, 1);
    glutCreateWindow("tarnwick-edit (hidden)");
    // freeglut gives up on a window without a display callback, so even the hidden one gets an
    // empty one.
    glutDisplayFunc([] {});
    glutHideWindow();
    createWindow();
    glutTimerFunc(TIMER_MS, onTimer, 0);
    glutMainLoop();
}

// Runs at the start and again whenever a closed window has to come back, at the size the view last
// had. A new window means a new GL context with no callbacks and default state, so all of it is
// set again, and what preview and picture hold from the old context is dropped.
void EditorWindow::createWindow()
{
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    glutInitWindowSize(editor.getView().getWindowWidth(), editor.getView().getWindowHeight());
    shownTitle = editor.title();
    window = glutCreateWindow(shownTitle.c_str());
    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKey);
    glutSpecialFunc(onSpecial);
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    glutPassiveMotionFunc(onPassive);
    glutCloseFunc(onClose);
    glutEntryFunc(onEntry);
    GlSetup::applyFixedState();
    preview.invalidate();
    picture.forget();
    // Slicing gets a fresh try in each new context; drawPicture turns it off if it cannot be had.
    sliced = true;
}

// GLUT answers this only inside a keyboard, special or mouse callback, so it must not be called
// from the timer or while drawing.
int EditorWindow::modifiers()
{
    int glut = glutGetModifiers();
    return ((glut & GLUT_ACTIVE_SHIFT) != 0 ? EditorKey::SHIFT : 0) |
           ((glut & GLUT_ACTIVE_CTRL) != 0 ? EditorKey::CTRL : 0) |
           ((glut & GLUT_ACTIVE_ALT) != 0 ? EditorKey::ALT : 0);
}

void EditorWindow::after()
{
    if (editor.isFinished()) {
        // Callbacks can still arrive before the loop stops, so the request is made only once.
        if (!leaving) {
            leaving = true;
            glutLeaveMainLoop();
        }
        return;
    }
    // Between a close and the timer's reopening there is no window to title or redraw.
    if (window != 0) {
        // The timer belongs to no window, so the one meant has to be made current first.
        glutSetWindow(window);
        std::string title = editor.title();
        // Each new title is a round trip to the X server.
        if (title != shownTitle) {
            glutSetWindowTitle(title.c_str());
            shownTitle = title;
        }
        glutPostRedisplay();
    }
}

void EditorWindow::fileAt(int px, int py, double& fx, double& fy) const
{
    double x = 0.0;
    double y = 0.0;
    // Half a pixel more aims at the middle of the pixel instead of its corner.
    editor.getView().toWorld(px + 0.5, py + 0.5, x, y);
    // The file writes x from the world's far edge.
    fx = editor.getSession().getWidth() - x;
    fy = y;
}

// In the camera view a pixel does not stand for a point of the top view, so there, as outside the
// map, the controller is told that the pointer has left.
void EditorWindow::pointAt(int x, int y)
{
    if (editor.getView().inMap(x, y) && !editor.isCameraView()) {
        double fx = 0.0;
        double fy = 0.0;
        fileAt(x, y, fx, fy);
        editor.pointAt(fx, fy);
    } else {
        editor.leaveMap();
    }
}

void EditorWindow::onDisplay()
{
    current->display();
}

// No viewport is set here, because display sets it from the view in every frame.
void EditorWindow::onReshape(int width, int height)
{
    current->editor.getView().setWindow(width, height);
    if (current->editor.needsFit()) {
        current->editor.fitView();
    }
    glutPostRedisplay();
}

void EditorWindow::onKey(unsigned char key, int x, int y)
{
    current->lastInput = steadySeconds();
    // The pointer goes first, so that the controller handles the key with the pointer's present
    // place.
    current->pointAt(x, y);
    current->editor.key(key, modifiers());
    current->after();
}

void EditorWindow::onSpecial(int key, int x, int y)
{
    int named = specialKey(key);
    // Keys without a name leave before lastInput is touched, so they do not hold up the map's
    // picture.
    if (named == 0) {
        return;
    }
    current->lastInput = steadySeconds();
    current->pointAt(x, y);
    current->editor.key(named, modifiers());
    current->after();
}

void EditorWindow::onMouse(int button, int state, int x, int y)
{
    current->mouse(button, state, x, y);
    current->after();
}

// Not tested against the map: a drag goes on over the panel or strip, and the coordinates passed
// on may lie outside the world.
void EditorWindow::onMotion(int x, int y)
{
    current->lastInput = steadySeconds();
    double fx = 0.0;
    double fy = 0.0;
    current->fileAt(x, y, fx, fy);
    current->editor.drag(fx, fy);
    current->after();
}

// Leaves lastInput alone, so merely moving the mouse neither brings the sketch back nor stops the
// picture being built.
void EditorWindow::onPassive(int x, int y)
{
    current->pointAt(x, y);
    glutPostRedisplay();
}

void EditorWindow::onEntry(int state)
{
    // Coming back to the window is when a change on disk is worth a look.
    if (state == GLUT_ENTERED) {
        current->editor.focused();
        current->after();
    }
}

void EditorWindow::onClose()
{
    // The window is going whatever happens; unsaved work brings it back
    // with the question. Its context is current here for the last time.
    current->preview.release();
    // Set before after runs, which would otherwise title and redraw a window that is going.
    current->window = 0;
    // Only noted here; the next timer tick creates the window, outside the close callback.
    current->reopen = current->editor.closeWindow();
    current->after();
}

void EditorWindow::onTimer(int)
{
    if (current == nullptr) {
        return;
    }
    if (current->reopen) {
        current->reopen = false;
        current->createWindow();
    }
    current->editor.poll(steadySeconds());
    current->drawPicture();
    current->after();
    // A GLUT timer fires once, so each tick orders the next. The 40 ms count from the end of this
    // tick's work.
    glutTimerFunc(TIMER_MS, onTimer, 0);
}

void EditorWindow::mouse(int button, int state, int x, int y)
{
    const TopView& view = editor.getView();
    // Handled before the test for the map, so a drag let go over the panel still ends. The wheel
    // sends releases too, and those must not end a gesture under way.
    if (state != GLUT_DOWN) {
        if (button != WHEEL_UP && button != WHEEL_DOWN) {
            editor.release();
        }
        return;
    }
    lastInput = steadySeconds();
    bool wheel = button == WHEEL_UP || button == WHEEL_DOWN;
    if (!view.inMap(x, y)) {
        bool panel = x >= view.getWindowWidth() - TopView::PANEL_WIDTH;
        if (panel && wheel) {
            // The wheel over the panel scrolls the findings.
            editor.scrollFindings(button == WHEEL_UP ? -1 : 1);
        } else if (panel && button == GLUT_LEFT_BUTTON) {
            // These are the rows of the last frame drawn, so a click meets what the author sees.
            // The bottom pixel row is left out because it is the top of the next message.
            for (const EditorPainter::Row& row : messageRows) {
                if (y >= row.top && y < row.bottom) {
                    editor.selectLine(row.line);
                }
            }
        }
        return;
    }
    double fx = 0.0;
    double fy = 0.0;
    fileAt(x, y, fx, fy);
    if (wheel) {
        editor.wheel(button == WHEEL_UP ? 1 : -1, fx, fy);
        return;
    }
    EditorController::Button which = button == GLUT_MIDDLE_BUTTON  ? EditorController::Button::MIDDLE
                                     : button == GLUT_RIGHT_BUTTON ? EditorController::Button::RIGHT
                                                                   : EditorController::Button::LEFT;
    // The choice above falls back to LEFT for any other button, so this test keeps extra mouse
    // buttons from acting as the left one.
    if (button == GLUT_LEFT_BUTTON || button == GLUT_MIDDLE_BUTTON || button == GLUT_RIGHT_BUTTON) {
        editor.press(which, fx, fy, modifiers());
    }
}

// A gesture counts as busy however long the mouse is held still; otherwise 0.3 seconds without
// input are enough.
bool EditorWindow::isBusy() const
{
    return editor.isGesture() || steadySeconds() - lastInput < SETTLE_SECONDS;
}

// Both the session's address and its revision are compared, because another session may have
// reached the same revision number. The picture's key holds the revision and view but not the
// session, so the picture must be forgotten here too.
void EditorWindow::syncPreview()
{
    const EditSession& session = editor.getSession();
    if (previewSession != &session || previewRevision != session.getRevision()) {
        preview.show(session.text());
        picture.forget();
        previewRevision = session.getRevision();
        previewSession = &session;
    }
}

void EditorWindow::drawPicture()
{
    const TopView& view = editor.getView();
    PictureCache::Key key = PictureCache::keyOf(editor.getSession().getRevision(), view);
    // Nothing to do without a window, in the camera view, during input, where slicing is not to be
    // had, or when the picture already matches.
    if (window == 0 || editor.isCameraView() || isBusy() || !sliced || picture.holds(key)) {
        return;
    }
    glutSetWindow(window);
    syncPreview();
    if (!preview.isDrawingTop(key)) {
        // Building the scene is this tick's work; drawing starts at the next.
        if (!preview.beginTop(view, key)) {
            // No frame buffer of its own: frames draw the scene whole.
            sliced = preview.canDraw() ? false : sliced;
        }
        return;
    }
    if (preview.stepTop(view, PICTURE_STEP_SECONDS, picture)) {
        glutPostRedisplay();
    }
}

// A matching picture is the cheapest and comes first. The sketch stands in during input and while
// the timer is still building a picture. The whole scene is drawn within a frame only where
// slicing has been given up.
void EditorWindow::drawMap()
{
    const EditSession& session = editor.getSession();
    const TopView& view = editor.getView();
    PictureCache::Key key = PictureCache::keyOf(session.getRevision(), view);
    if (picture.holds(key)) {
        picture.draw(view);
        return;
    }
    if (sliced || isBusy() || !preview.canDraw()) {
        ScenePreview::applyTopView(view);
        EditorPainter::drawSketch(session, view);
        return;
    }
    preview.drawTop(view);
    // Kept before display adds grid and marks, so those can change without a new picture.
    picture.keep(key, view);
}

void EditorWindow::display()
{
    const EditSession& session = editor.getSession();
    const TopView& view = editor.getView();
    // The painter switches lighting, depth test and texturing off, and GL keeps that from frame to
    // frame, so each frame sets the scene's state first.
    GlSetup::applyFixedState();
    glViewport(0, 0, view.getWindowWidth(), view.getWindowHeight());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    syncPreview();
    int selected = editor.getSelected();
    double w = session.getWidth();
    if (editor.isCameraView()) {
        preview.drawCamera(view);
    } else {
        drawMap();
        ScenePreview::applyTopView(view);
        EditorPainter::drawMarks(session, editor.getVerdict(), view, editor.isGridOn(), EditorController::GRID_STEP,
                                 selected);
        EditSession::Symmetry mirror = session.getSymmetry();
        EditorPainter::drawMirrorLines(session,
                                       mirror == EditSession::Symmetry::X || mirror == EditSession::Symmetry::BOTH,
                                       mirror == EditSession::Symmetry::Y || mirror == EditSession::Symmetry::BOTH);
        EditorTool::Sketch sketch = editor.sketch();
        if (!sketch.dots.empty()) {
            std::vector<std::pair<double, double>> dots;
            for (const auto& dot : sketch.dots) {
                // The sketch is in the file's coordinates: in a world 30 wide, a dot at the file's
                // x 4 is drawn at 26.
                dots.emplace_back(w - dot.first, dot.second);
            }
            EditorPainter::drawDots(dots, view);
        }
        if (sketch.box) {
            EditorPainter::drawBox(w - sketch.x1, sketch.y1, w - sketch.x2, sketch.y2);
        }
        for (int line : editor.getSeveral()) {
            // drawMarks has already outlined the selected line.
            if (line != selected) {
                EditorPainter::drawSelected(session, view, line);
            }
        }
    }
    // World units end here. The panel and strip come later than the marks and so cover any that
    // reach beyond the map.
    EditorPainter::beginPixels(view);
    std::string corner = editor.isCameraView() ? "the player's view from the start (Tab: back)" : "top view";
    if (!editor.isCameraView() && editor.hasPointer()) {
        // Indexed by the value of the symmetry, so the texts must stay in the order of its
        // enumerators.
        const char* mirrors[] = {"", "  mirror x", "  mirror y", "  mirror x and y"};
        corner = "x " + EntryLine::number(editor.onGrid(editor.getPointerX())) + "  y " +
                 EntryLine::number(editor.onGrid(editor.getPointerY())) + (editor.isGridOn() ? "  (grid)" : "") +
                 mirrors[static_cast<int>(session.getSymmetry())];
    }
    EditorPainter::drawCorner(corner);
    EditorPainter::drawStrip(view, editor.getChosen());
    EditorPainter::Panel panel;
    panel.title = editor.panelTitle();
    panel.selectedLine = selected;
    EditorController::Prompt prompt = editor.getPrompt();
    if (selected != 0) {
        panel.selectedText = session.getDocument().line(selected);
        const EntryKind* kind = EntryKind::find(firstWord(panel.selectedText));
        panel.typing = prompt == EditorController::Prompt::NUMBERS;
        panel.argumentNames = kind != nullptr ? kind->argumentNames() : "the arguments";
    }
    // Numbers are typed under the selected line, names under a prompt of their own, so the typed
    // text shows in the one place that fits.
    if (prompt != EditorController::Prompt::NONE && prompt != EditorController::Prompt::NUMBERS) {
        panel.prompt = editor.promptText();
    }
    panel.typed = editor.getTyped();
    panel.notes = editor.notes();
    panel.scroll = editor.getFindingsScroll();
    messageRows = EditorPainter::drawPanel(view, panel, editor.getVerdict());
    // A question hides the help, so the two never overlap.
    if (editor.getQuestion() != EditorController::Question::NONE) {
        EditorPainter::drawQuestion(view, editor.questionLines());
    } else if (editor.isHelpShown()) {
        // Set before helpLines is asked, so that the help is cut to the window's present height.
        editor.setHelpRows(EditorPainter::rowsThatFit(view));
        EditorPainter::drawQuestion(view, editor.helpLines());
    }
    glutSwapBuffers();
}
