#include "editor/gl/EditorWindow.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "editor/EditSession.h"
#include "editor/EntryKind.h"
#include "editor/EntryLine.h"
#include "io/SafeFile.h"
#include "scene/GlSetup.h"

namespace {

const int TIMER_MS = 100;
// Pixels an arrow key pans by, and the zoom of one wheel step.
const double PAN_STEP = 60.0;
const double WHEEL_ZOOM = 1.25;
// How far from an entry, in pixels, a click still takes it.
const double PICK_SLACK = 6.0;
const unsigned char CTRL_S = 19;
const unsigned char CTRL_Y = 25;
const unsigned char CTRL_Z = 26;

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string baseName(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

EditorWindow* EditorWindow::current = nullptr;

EditorWindow::EditorWindow(Paths paths, std::unique_ptr<EditSession> editSession, bool isNew)
    : paths(std::move(paths)),
      session(std::move(editSession)),
      recovery(this->paths.level),
      chosen(EntryKind::find("DOT"))
{
    if (isNew) {
        session->markUnsaved();
        status = "new level: " + this->paths.level + " is written at the first save";
    }
    if (recovery.isNewerThanLevel()) {
        question = Question::RECOVER;
    }
    judge();
}

EditorWindow::~EditorWindow()
{
    current = nullptr;
}

void EditorWindow::run()
{
    current = this;
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
    // freeglut leaves its loop when the last window closes; a hidden one
    // keeps it going while a closed editor window comes back to ask.
    glutInitWindowSize(1, 1);
    glutCreateWindow("tarnwick-edit (hidden)");
    glutDisplayFunc([] {});
    glutHideWindow();
    createWindow();
    glutTimerFunc(TIMER_MS, onTimer, 0);
    glutMainLoop();
    pilot.stop();
}

void EditorWindow::createWindow()
{
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
    glutInitWindowSize(view.getWindowWidth(), view.getWindowHeight());
    window = glutCreateWindow("tarnwick-edit");
    updateTitle();
    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKey);
    glutSpecialFunc(onSpecial);
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    glutPassiveMotionFunc(onPassive);
    glutCloseFunc(onClose);
    GlSetup::applyFixedState();
    preview.invalidate();
}

void EditorWindow::onDisplay()
{
    current->display();
}

void EditorWindow::onReshape(int width, int height)
{
    current->view.setWindow(width, height);
    if (!current->fitted) {
        current->view.fit(current->session->getWidth(), current->session->getHeight());
        current->fitted = true;
    }
    glutPostRedisplay();
}

void EditorWindow::onKey(unsigned char key, int x, int y)
{
    current->mouseX = x;
    current->mouseY = y;
    current->key(key, glutGetModifiers());
}

void EditorWindow::onSpecial(int key, int x, int y)
{
    current->mouseX = x;
    current->mouseY = y;
    current->special(key);
}

void EditorWindow::onMouse(int button, int state, int x, int y)
{
    current->mouse(button, state, x, y);
}

void EditorWindow::onMotion(int x, int y)
{
    current->motion(x, y);
}

void EditorWindow::onPassive(int x, int y)
{
    current->mouseX = x;
    current->mouseY = y;
    glutPostRedisplay();
}

void EditorWindow::onClose()
{
    // The window is going whatever happens; unsaved work brings it back
    // with the question. Its context is current here for the last time.
    current->preview.release();
    current->window = 0;
    if (current->session->isDirty()) {
        current->reopen = true;
        current->question = Question::QUIT;
    } else {
        current->quit(false);
    }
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
    current->poll();
    if (current->window != 0) {
        glutSetWindow(current->window);
        glutPostRedisplay();
    }
    glutTimerFunc(TIMER_MS, onTimer, 0);
}

void EditorWindow::display()
{
    GlSetup::applyFixedState();
    glViewport(0, 0, view.getWindowWidth(), view.getWindowHeight());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    preview.show(session->text());
    if (cameraView) {
        preview.drawCamera(view);
    } else {
        preview.drawTop(view);
        ScenePreview::applyTopView(view);
        EditorPainter::drawMarks(*session, verdict, view, grid, GRID_STEP, selected);
        if (drag == Drag::DOT_LINE) {
            double w = session->getWidth();
            EditorPainter::drawLine(w - dragFromX, dragFromY, w - dragToX, dragToY);
        }
    }
    EditorPainter::beginPixels(view);
    std::string corner = cameraView ? "the player's view from the start (Tab: back)" : "top view";
    if (!cameraView && view.inMap(mouseX, mouseY)) {
        double fx = 0.0;
        double fy = 0.0;
        fileAt(mouseX, mouseY, fx, fy, grid);
        corner = "x " + EntryLine::number(fx) + "  y " + EntryLine::number(fy) + (grid ? "  (grid)" : "");
    }
    EditorPainter::drawCorner(corner);
    EditorPainter::drawStrip(view, chosen);
    EditorPainter::Panel panel;
    panel.title = panelTitle();
    panel.selectedLine = selected;
    if (selected != 0) {
        panel.selectedText = session->getDocument().line(selected);
    }
    for (const std::string* note : {&status, &pilotNote, &playNote}) {
        if (!note->empty()) {
            panel.notes.push_back(*note);
        }
    }
    panel.notes.push_back(
        "wheel zoom, middle drag or arrows pan, F fit, G grid, Tab camera, R turn, [ ] , . size, "
        "Del remove, ^Z ^Y undo redo, ^S save, P play, A autopilot");
    messageRows = EditorPainter::drawPanel(view, panel, verdict);
    if (question != Question::NONE) {
        EditorPainter::drawQuestion(view, questionLines());
    }
    glutSwapBuffers();
}

std::string EditorWindow::panelTitle() const
{
    return baseName(paths.level) + (session->isDirty() ? " (unsaved)" : "");
}

std::vector<std::string> EditorWindow::questionLines() const
{
    switch (question) {
    case Question::QUIT:
        return {"The level has unsaved changes.", "S: save and quit   D: quit without saving", "Esc: go on editing"};
    case Question::SAVE_DROPS: {
        std::string lines;
        for (int line : session->refusedLines()) {
            lines += (lines.empty() ? "" : ", ") + std::to_string(line);
        }
        return {"The game refuses line(s) " + lines + ":", "saving leaves them out of the file.",
                "Enter: save without them   Esc: cancel"};
    }
    case Question::RECOVER:
        return {"Unsaved work from an earlier session was kept in", baseName(recovery.getPath()) + ".",
                "R: restore it   D: discard it   Esc: decide later"};
    case Question::NONE:
        break;
    }
    return {};
}

void EditorWindow::updateTitle()
{
    if (window == 0) {
        return;
    }
    glutSetWindow(window);
    std::string title = (session->isDirty() ? "*" : "") + baseName(paths.level) + " - tarnwick-edit";
    glutSetWindowTitle(title.c_str());
}

void EditorWindow::judge()
{
    verdict = Verdict::judge(session->text(), baseName(paths.level), session->getRevision());
}

void EditorWindow::changed(const std::string& refused)
{
    status = refused.empty() ? std::string() : "refused: " + refused;
    if (selected > static_cast<int>(session->getDocument().lineCount())) {
        selected = 0;
    }
    if (verdict.revision != session->getRevision()) {
        recovery.changed(steadySeconds());
        if (pilot.isRunning()) {
            pilot.stop();
            pilotNote = "autopilot: stopped, the level changed";
        }
        judge();
    }
    updateTitle();
    glutPostRedisplay();
}

void EditorWindow::key(unsigned char key, int modifiers)
{
    if (question != Question::NONE) {
        answer(key);
        glutPostRedisplay();
        return;
    }
    bool shift = (modifiers & GLUT_ACTIVE_SHIFT) != 0;
    switch (key) {
    case CTRL_Z:
        changed(shift ? (session->redo() ? "" : "nothing to redo") : (session->undo() ? "" : "nothing to undo"));
        return;
    case CTRL_Y:
        changed(session->redo() ? "" : "nothing to redo");
        return;
    case CTRL_S:
        save(false);
        return;
    case 27:
        if (session->isDirty()) {
            question = Question::QUIT;
            glutPostRedisplay();
        } else {
            quit(false);
        }
        return;
    case '\t':
        cameraView = !cameraView;
        glutPostRedisplay();
        return;
    case 127:
    case 8:
        if (selected != 0) {
            std::string refused = session->remove(selected);
            if (refused.empty()) {
                selected = 0;
            }
            changed(refused);
        }
        return;
    default:
        break;
    }
    if (const EntryKind* kind = EntryKind::forKey(static_cast<char>(key))) {
        chosen = kind;
        glutPostRedisplay();
        return;
    }
    switch (key) {
    case 'g':
    case 'G':
        grid = !grid;
        break;
    case 'f':
    case 'F':
        view.fit(session->getWidth(), session->getHeight());
        break;
    case 'r':
        changed(selected != 0 ? session->rotate(selected, 1) : "select a dinosaur to turn it");
        break;
    case 'R':
        changed(selected != 0 ? session->rotate(selected, -1) : "select a dinosaur to turn it");
        break;
    case '[':
    case ']':
    case ',':
    case '.': {
        double step = key == ']' || key == '.' ? GRID_STEP : -GRID_STEP;
        bool alongX = key == '[' || key == ']';
        changed(selected != 0 ? session->resize(selected, alongX ? step : 0.0, alongX ? 0.0 : step)
                              : "select a prop to resize it");
        break;
    }
    case 'p':
    case 'P':
        startPlay();
        break;
    case 'a':
    case 'A':
        startAutopilot();
        break;
    default:
        break;
    }
    glutPostRedisplay();
}

void EditorWindow::answer(unsigned char key)
{
    switch (question) {
    case Question::QUIT:
        if (key == 's' || key == 'S' || key == CTRL_S) {
            question = Question::NONE;
            // Broken lines still ask first; quitting follows that save.
            quitAfterSave = true;
            save(false);
            if (!session->isDirty()) {
                quit(false);
            }
        } else if (key == 'd' || key == 'D') {
            quit(false);
        } else if (key == 27) {
            question = Question::NONE;
        }
        break;
    case Question::SAVE_DROPS:
        if (key == 13 || key == '\n') {
            question = Question::NONE;
            save(true);
            if (quitAfterSave && !session->isDirty()) {
                quit(false);
            }
            quitAfterSave = false;
        } else if (key == 27) {
            question = Question::NONE;
            status = "not saved";
            quitAfterSave = false;
        }
        break;
    case Question::RECOVER:
        if (key == 'r' || key == 'R') {
            question = Question::NONE;
            try {
                std::string refused = session->replaceAll(SafeFile::read(recovery.getPath()));
                changed(refused.empty() ? "" : refused);
                if (refused.empty()) {
                    status = "restored the unsaved work; Ctrl+S keeps it";
                }
            } catch (const std::runtime_error& e) {
                status = e.what();
            }
        } else if (key == 'd' || key == 'D') {
            question = Question::NONE;
            recovery.discard();
        } else if (key == 27) {
            question = Question::NONE;
        }
        break;
    case Question::NONE:
        break;
    }
}

void EditorWindow::special(int key)
{
    if (question != Question::NONE) {
        return;
    }
    switch (key) {
    case GLUT_KEY_LEFT:
        view.pan(PAN_STEP, 0.0);
        break;
    case GLUT_KEY_RIGHT:
        view.pan(-PAN_STEP, 0.0);
        break;
    case GLUT_KEY_UP:
        view.pan(0.0, PAN_STEP);
        break;
    case GLUT_KEY_DOWN:
        view.pan(0.0, -PAN_STEP);
        break;
    default:
        return;
    }
    glutPostRedisplay();
}

void EditorWindow::mouse(int button, int state, int x, int y)
{
    mouseX = x;
    mouseY = y;
    if (question != Question::NONE) {
        return;
    }
    bool down = state == GLUT_DOWN;
    if (!down) {
        if (drag == Drag::ENTRY) {
            session->endDrag();
            updateTitle();
        } else if (drag == Drag::DOT_LINE) {
            std::size_t at = session->getDocument().endOfEntries();
            std::string refused = session->placeDotLine(dragFromX, dragFromY, dragToX, dragToY);
            if (refused.empty()) {
                selected = static_cast<int>(at) + 1;
            }
            changed(refused);
        }
        drag = Drag::NONE;
        glutPostRedisplay();
        return;
    }
    if (!view.inMap(x, y)) {
        if (button == GLUT_LEFT_BUTTON && x >= view.getWindowWidth() - TopView::PANEL_WIDTH) {
            for (const EditorPainter::Row& row : messageRows) {
                if (y >= row.top && y < row.bottom && row.line > 0) {
                    selected = row.line;
                }
            }
        }
        glutPostRedisplay();
        return;
    }
    if (cameraView) {
        return;
    }
    // Wheel steps come as buttons 3 (up) and 4 (down).
    if (button == 3 || button == 4) {
        view.zoomAbout(x, y, button == 3 ? WHEEL_ZOOM : 1.0 / WHEEL_ZOOM);
        glutPostRedisplay();
        return;
    }
    if (button == GLUT_MIDDLE_BUTTON) {
        drag = Drag::PAN;
        panFromX = x;
        panFromY = y;
        return;
    }
    int line = pick(x, y);
    if (button == GLUT_RIGHT_BUTTON) {
        if (line != 0) {
            std::string refused = session->remove(line);
            if (refused.empty() && selected == line) {
                selected = 0;
            }
            changed(refused);
        }
        return;
    }
    if (button != GLUT_LEFT_BUTTON) {
        return;
    }
    fileAt(x, y, dragFromX, dragFromY, false);
    if (line != 0) {
        selected = line;
        EntryLine entry;
        if (EntryLine::read(session->getDocument().line(line), entry) && entry.kind->shape != EntryKind::SIZE) {
            entryFromX = entry.numbers[0];
            entryFromY = entry.numbers[1];
            session->beginDrag(line);
            drag = Drag::ENTRY;
        }
        status.clear();
        glutPostRedisplay();
        return;
    }
    if (chosen == nullptr) {
        selected = 0;
        return;
    }
    if (chosen->shape == EntryKind::LINE) {
        fileAt(x, y, dragFromX, dragFromY, grid);
        dragToX = dragFromX;
        dragToY = dragFromY;
        drag = Drag::DOT_LINE;
        return;
    }
    double fx = 0.0;
    double fy = 0.0;
    fileAt(x, y, fx, fy, grid);
    std::size_t at = session->getDocument().endOfEntries();
    std::string refused = session->place(*chosen, fx, fy);
    if (refused.empty()) {
        selected = static_cast<int>(at) + 1;
    }
    changed(refused);
}

void EditorWindow::motion(int x, int y)
{
    mouseX = x;
    mouseY = y;
    switch (drag) {
    case Drag::ENTRY: {
        double fx = 0.0;
        double fy = 0.0;
        fileAt(x, y, fx, fy, false);
        double toX = entryFromX + (fx - dragFromX);
        double toY = entryFromY + (fy - dragFromY);
        if (grid) {
            toX = snapped(toX);
            toY = snapped(toY);
        }
        std::string refused = session->dragBy(toX - entryFromX, toY - entryFromY);
        changed(refused);
        break;
    }
    case Drag::DOT_LINE:
        fileAt(x, y, dragToX, dragToY, grid);
        break;
    case Drag::PAN:
        view.pan(x - panFromX, y - panFromY);
        panFromX = x;
        panFromY = y;
        break;
    case Drag::NONE:
        break;
    }
    glutPostRedisplay();
}

void EditorWindow::fileAt(int px, int py, double& fx, double& fy, bool snap) const
{
    double x = 0.0;
    double y = 0.0;
    view.toWorld(px + 0.5, py + 0.5, x, y);
    // The file writes x from the world's far edge.
    fx = session->getWidth() - x;
    fy = y;
    if (snap) {
        fx = snapped(fx);
        fy = snapped(fy);
    }
}

double EditorWindow::snapped(double v) const
{
    return std::round(v / GRID_STEP) * GRID_STEP;
}

int EditorWindow::pick(int px, int py) const
{
    double x = 0.0;
    double y = 0.0;
    view.toWorld(px + 0.5, py + 0.5, x, y);
    double slack = PICK_SLACK / view.getScale();
    int best = 0;
    double bestArea = 0.0;
    for (const Placed& p : session->getPlaced()) {
        double hx = std::max(p.halfX, slack);
        double hy = std::max(p.halfY, slack);
        if (std::abs(x - p.x) > hx || std::abs(y - p.y) > hy) {
            continue;
        }
        // The smallest thing under the cursor: a dot on an island, not the island.
        double area = hx * hy;
        if (best == 0 || area < bestArea) {
            best = p.line;
            bestArea = area;
        }
    }
    return best;
}

void EditorWindow::save(bool confirmed)
{
    std::vector<int> dropped = session->refusedLines();
    if (!dropped.empty() && !confirmed) {
        question = Question::SAVE_DROPS;
        glutPostRedisplay();
        return;
    }
    std::string text = session->savable().text();
    try {
        SafeFile::write(paths.level, text);
    } catch (const std::runtime_error& e) {
        status = std::string("not saved: ") + e.what();
        glutPostRedisplay();
        return;
    }
    if (dropped.empty()) {
        session->markSaved();
    } else {
        // The lines are gone from the file: edit what it now holds.
        session.reset(new EditSession(session->getPath(), text));
        selected = 0;
    }
    recovery.discard();
    judge();
    updateTitle();
    status = "saved " + baseName(paths.level);
    glutPostRedisplay();
}

void EditorWindow::quit(bool keepRecovery)
{
    if (!keepRecovery) {
        recovery.discard();
    }
    pilot.stop();
    glutLeaveMainLoop();
}

void EditorWindow::startPlay()
{
    std::string error;
    if (!session->hasPlayer()) {
        playNote = "play-test: the level needs a player first";
    } else if (game.start(paths.game, paths.dataDir, session->savable().text(), error)) {
        playNote = "play-test: the game is running";
    } else {
        playNote = "play-test: " + error;
    }
}

void EditorWindow::startAutopilot()
{
    pilot.start(session->savable().text(), baseName(paths.level), session->getRevision());
    pilotNote = "autopilot: playing";
}

void EditorWindow::poll()
{
    std::string outcome;
    if (pilot.takeOutcome(outcome)) {
        pilotNote =
            pilot.getRevision() == session->getRevision() ? outcome : "autopilot: result dropped, the level changed";
    } else if (pilot.isRunning()) {
        pilotNote = "autopilot: playing, tick " + std::to_string(pilot.getTick());
    }
    if (game.takeOutcome(outcome)) {
        playNote = outcome;
    }
    double now = steadySeconds();
    if (session->isDirty() && recovery.isDue(now)) {
        try {
            recovery.write(session->text());
        } catch (const std::runtime_error& e) {
            status = std::string("no recovery file: ") + e.what();
        }
    }
}
