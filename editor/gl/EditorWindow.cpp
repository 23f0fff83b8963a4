#include "editor/gl/EditorWindow.h"

#include <GL/freeglut.h>
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "editor/Clipboard.h"
#include "editor/Commands.h"
#include "editor/EditSession.h"
#include "editor/EntryKind.h"
#include "editor/EntryLine.h"
#include "editor/LevelFile.h"
#include "io/SafeFile.h"
#include "scene/GlSetup.h"

namespace {

// Often enough that a verdict from the worker shows soon after it is ready.
const int TIMER_MS = 40;
// Seconds without input after which the map is drawn by the game's scene
// again, in place of the sketch.
const double SETTLE_SECONDS = 0.3;
// Pixels an arrow key pans by, and the zoom of one wheel step.
const double PAN_STEP = 60.0;
const double WHEEL_ZOOM = 1.25;
// How far from an entry, in pixels, a click still takes it.
const double PICK_SLACK = 6.0;
const unsigned char CTRL_C = 3;
const unsigned char CTRL_D = 4;
const unsigned char CTRL_S = 19;
const unsigned char CTRL_V = 22;
const unsigned char CTRL_Y = 25;
const unsigned char CTRL_Z = 26;
// Size steps: Shift's for thin walls, the usual one and Alt's for long walls.
const double FINE_STEP = 0.1;
const double COARSE_STEP = 2.0;
// Seconds between two looks at the level on disk, besides the one when the
// pointer comes back into the window.
const double DISK_CHECK_SECONDS = 2.0;
// Findings one Page Up or Page Down scrolls by.
const std::size_t FINDINGS_PAGE = 5;
// The width of the F1 list, in characters.
const std::size_t HELP_COLUMNS = 110;

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string baseName(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string firstWord(const std::string& text)
{
    std::size_t from = text.find_first_not_of(" \t");
    return from == std::string::npos ? std::string() : text.substr(from, text.find_first_of(" \t\r", from) - from);
}

}  // namespace

EditorWindow* EditorWindow::current = nullptr;

EditorWindow::EditorWindow(Paths paths, std::unique_ptr<EditSession> editSession, std::unique_ptr<LevelFile> levelFile)
    : paths(std::move(paths)),
      session(std::move(editSession)),
      file(std::move(levelFile)),
      lock(this->paths.level),
      recovery(this->paths.level),
      chosen(EntryKind::find("DOT"))
{
    if (file->isNew()) {
        session->markUnsaved();
        status = "new level: " + this->paths.level + " is written at the first save";
    }
    if (!recovery.getOfferedPath().empty()) {
        question = Question::RECOVER;
    }
    if (lock.getOtherProcess() != 0) {
        question = Question::LOCKED;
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
    glutEntryFunc(onEntry);
    GlSetup::applyFixedState();
    preview.invalidate();
    picture.forget();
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

void EditorWindow::onEntry(int state)
{
    // Coming back to the window is when a change on disk is worth a look.
    if (state == GLUT_ENTERED) {
        current->checkDisk();
    }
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
    if (current->verdicts.take(current->verdict)) {
        current->findingsScroll = std::min(current->findingsScroll, current->verdict.problems.size());
    }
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
    if (previewRevision != session->getRevision()) {
        preview.show(session->text());
        previewRevision = session->getRevision();
    }
    if (cameraView) {
        preview.drawCamera(view);
    } else {
        drawMap();
        ScenePreview::applyTopView(view);
        EditorPainter::drawMarks(*session, verdict, view, grid, GRID_STEP, selected);
        EditSession::Symmetry mirror = session->getSymmetry();
        EditorPainter::drawMirrorLines(*session,
                                       mirror == EditSession::Symmetry::X || mirror == EditSession::Symmetry::BOTH,
                                       mirror == EditSession::Symmetry::Y || mirror == EditSession::Symmetry::BOTH);
        double w = session->getWidth();
        if (drag == Drag::DOT_LINE) {
            EditorPainter::drawDots(session->dotLinePreview(dragFromX, dragFromY, dragToX, dragToY), view);
        } else if (drag == Drag::RECT || drag == Drag::BAND) {
            EditorPainter::drawBox(w - dragFromX, dragFromY, w - dragToX, dragToY);
        }
        for (int line : several) {
            if (line != selected) {
                EditorPainter::drawSelected(*session, view, line);
            }
        }
    }
    EditorPainter::beginPixels(view);
    std::string corner = cameraView ? "the player's view from the start (Tab: back)" : "top view";
    if (!cameraView && view.inMap(mouseX, mouseY)) {
        double fx = 0.0;
        double fy = 0.0;
        fileAt(mouseX, mouseY, fx, fy, grid);
        const char* mirrors[] = {"", "  mirror x", "  mirror y", "  mirror x and y"};
        corner = "x " + EntryLine::number(fx) + "  y " + EntryLine::number(fy) + (grid ? "  (grid)" : "") +
                 mirrors[static_cast<int>(session->getSymmetry())];
    }
    EditorPainter::drawCorner(corner);
    EditorPainter::drawStrip(view, chosen);
    EditorPainter::Panel panel;
    panel.title = panelTitle();
    panel.selectedLine = selected;
    if (selected != 0) {
        panel.selectedText = session->getDocument().line(selected);
        const EntryKind* kind = EntryKind::find(firstWord(panel.selectedText));
        panel.typing = typing;
        panel.argumentNames = kind != nullptr ? kind->argumentNames() : "the arguments";
        panel.typed = typed;
    }
    for (const std::string* note : {&status, &pilotNote, &playNote}) {
        if (!note->empty()) {
            panel.notes.push_back(*note);
        }
    }
    panel.notes.push_back("F1: every key and mouse action");
    panel.scroll = findingsScroll;
    messageRows = EditorPainter::drawPanel(view, panel, verdict);
    if (question != Question::NONE) {
        EditorPainter::drawQuestion(view, questionLines());
    } else if (showHelp) {
        EditorPainter::drawQuestion(view, Commands::helpLines(HELP_COLUMNS));
    }
    glutSwapBuffers();
}

bool EditorWindow::isBusy() const
{
    return drag != Drag::NONE || steadySeconds() - lastInput < SETTLE_SECONDS;
}

void EditorWindow::drawMap()
{
    PictureCache::Key key = PictureCache::keyOf(session->getRevision(), view);
    if (picture.holds(key)) {
        picture.draw(view);
        return;
    }
    if (isBusy() || !preview.canDraw()) {
        ScenePreview::applyTopView(view);
        EditorPainter::drawSketch(*session, view);
        return;
    }
    preview.drawTop(view);
    picture.keep(key, view);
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
        return {"Unsaved work from an earlier session was kept in", baseName(recovery.getOfferedPath()) + ".",
                "R: restore it   D: discard it   Esc: decide later (it is kept)"};
    case Question::CHANGED_ON_DISK:
        return {baseName(paths.level) + " changed on the disk since it was opened or saved.",
                "O: overwrite it with this version   R: reload it (Ctrl+Z takes that back)", "Esc: cancel"};
    case Question::READ_ONLY:
        return {baseName(paths.level) + " is marked read-only.", "Enter: replace it anyway (it stays read-only)",
                "Esc: cancel"};
    case Question::RELOAD:
        return {baseName(paths.level) + " changed on the disk.", "R: reload it (Ctrl+Z takes that back)",
                "Esc: keep editing this version"};
    case Question::LOCKED:
        return {baseName(paths.level) + " is open in another editor too (process " +
                    std::to_string(lock.getOtherProcess()) + ").",
                "Saving asks first when the other has saved since.", "Enter: go on"};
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
    judgedRevision = session->getRevision();
    verdicts.submit(session->text(), baseName(paths.level), judgedRevision);
}

void EditorWindow::changed(const std::string& refused)
{
    status = refused.empty() ? std::string() : "refused: " + refused;
    if (selected > static_cast<int>(session->getDocument().lineCount())) {
        selected = 0;
    }
    int lines = static_cast<int>(session->getDocument().lineCount());
    several.erase(std::remove_if(several.begin(), several.end(), [lines](int line) { return line > lines; }),
                  several.end());
    if (judgedRevision != session->getRevision()) {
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
    lastInput = steadySeconds();
    if (question != Question::NONE) {
        answer(key);
        glutPostRedisplay();
        return;
    }
    if (typing) {
        type(key);
        glutPostRedisplay();
        return;
    }
    if (showHelp && key == 27) {
        showHelp = false;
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
        save();
        return;
    case CTRL_C:
        copy();
        return;
    case CTRL_V:
        pasteAtCursor();
        return;
    case CTRL_D:
        duplicate();
        return;
    case 27:
        if (session->isDirty()) {
            question = Question::QUIT;
            glutPostRedisplay();
        } else {
            quit(false);
        }
        return;
    case 13:
    case '\n':
        if (selected != 0) {
            typing = true;
            typed = session->arguments(selected);
        } else {
            status = "select an entry to type its numbers";
        }
        glutPostRedisplay();
        return;
    case '\t':
        cameraView = !cameraView;
        glutPostRedisplay();
        return;
    case 127:
    case 8:
        if (several.size() > 1) {
            std::string refused = session->removeSeveral(several);
            if (refused.empty()) {
                selectOnly(0);
            }
            changed(refused);
        } else if (selected != 0) {
            std::string refused = session->remove(selected);
            if (refused.empty()) {
                selectOnly(0);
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
    case 'w':
    case 'W':
    case 'h':
    case 'H': {
        // Lower case grows the world, upper case shrinks it; Alt by five.
        double step = ((modifiers & GLUT_ACTIVE_ALT) != 0 ? 5.0 : 1.0) * (shift ? -1.0 : 1.0);
        bool alongX = key == 'w' || key == 'W';
        changed(session->resizeWorld(session->getWidth() + (alongX ? step : 0.0),
                                     session->getHeight() + (alongX ? 0.0 : step)));
        break;
    }
    case 'm':
    case 'M': {
        // Off, across x, across y, both, and off again.
        int next = (static_cast<int>(session->getSymmetry()) + 1) % 4;
        session->setSymmetry(static_cast<EditSession::Symmetry>(next));
        break;
    }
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
    case '.':
    case '{':
    case '}':
    case '<':
    case '>': {
        // Shift for thin walls, Alt for long ones (Shift turns [ into {).
        double size = shift || key == '{' || key == '}' || key == '<' || key == '>'
                          ? FINE_STEP
                          : ((modifiers & GLUT_ACTIVE_ALT) != 0 ? COARSE_STEP : GRID_STEP);
        bool grow = key == ']' || key == '.' || key == '}' || key == '>';
        double step = grow ? size : -size;
        key = key == '{' ? '[' : key == '}' ? ']' : key == '<' ? ',' : key == '>' ? '.' : key;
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

void EditorWindow::type(unsigned char key)
{
    if (key == 27) {
        typing = false;
        status.clear();
    } else if (key == 13 || key == '\n') {
        std::string refused = session->retype(selected, typed);
        typing = !refused.empty();
        changed(refused);
    } else if (key == 8 || key == 127) {
        if (!typed.empty()) {
            typed.pop_back();
        }
    } else if (key >= 32 && key < 127) {
        typed += static_cast<char>(key);
    }
}

void EditorWindow::answer(unsigned char key)
{
    switch (question) {
    case Question::QUIT:
        if (key == 's' || key == 'S' || key == CTRL_S) {
            question = Question::NONE;
            // Broken lines still ask first; quitting follows that save.
            quitAfterSave = true;
            save();
        } else if (key == 'd' || key == 'D') {
            quit(false);
        } else if (key == 27) {
            question = Question::NONE;
        }
        break;
    case Question::SAVE_DROPS:
    case Question::READ_ONLY:
        if (key == 13 || key == '\n') {
            (question == Question::SAVE_DROPS ? confirmedDrops : confirmedReadOnly) = true;
            question = Question::NONE;
            save();
        } else if (key == 27) {
            cancelSave();
        }
        break;
    case Question::CHANGED_ON_DISK:
        if (key == 'o' || key == 'O') {
            confirmedOverwrite = true;
            question = Question::NONE;
            save();
        } else if (key == 'r' || key == 'R') {
            cancelSave();
            reload();
        } else if (key == 27) {
            cancelSave();
        }
        break;
    case Question::RELOAD:
        if (key == 'r' || key == 'R') {
            question = Question::NONE;
            reload();
        } else if (key == 27) {
            question = Question::NONE;
            status = "kept your version; saving asks before it replaces the file";
        }
        break;
    case Question::LOCKED:
        if (key == 13 || key == '\n' || key == 27) {
            question = recovery.getOfferedPath().empty() ? Question::NONE : Question::RECOVER;
        }
        break;
    case Question::RECOVER:
        if (key == 'r' || key == 'R') {
            question = Question::NONE;
            try {
                std::string refused = session->replaceAll(SafeFile::read(recovery.getOfferedPath()));
                changed(refused.empty() ? "" : refused);
                if (refused.empty()) {
                    recovery.takeOver();
                    status = "restored the unsaved work; Ctrl+S keeps it";
                }
            } catch (const std::runtime_error& e) {
                status = e.what();
            }
        } else if (key == 'd' || key == 'D') {
            question = Question::NONE;
            recovery.discardOffered();
        } else if (key == 27) {
            // Put off: the file stays, and this session writes elsewhere.
            question = Question::NONE;
        }
        break;
    case Question::NONE:
        break;
    }
}

void EditorWindow::special(int key)
{
    lastInput = steadySeconds();
    if (question != Question::NONE) {
        return;
    }
    switch (key) {
    case GLUT_KEY_F1:
        showHelp = !showHelp;
        break;
    case GLUT_KEY_PAGE_UP:
        findingsScroll = findingsScroll > FINDINGS_PAGE ? findingsScroll - FINDINGS_PAGE : 0;
        break;
    case GLUT_KEY_PAGE_DOWN:
        findingsScroll = std::min(findingsScroll + FINDINGS_PAGE,
                                  verdict.problems.size() - std::min<std::size_t>(verdict.problems.size(), 1));
        break;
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
    if (down && typing) {
        // Clicking elsewhere leaves the numbers as they were.
        typing = false;
    }
    if (!down) {
        if (drag == Drag::ENTRY) {
            session->endDrag();
            updateTitle();
        } else if (drag == Drag::SEVERAL) {
            double dx = dragToX - dragFromX;
            double dy = dragToY - dragFromY;
            if (dx != 0.0 || dy != 0.0) {
                changed(session->moveSeveral(several, dx, dy));
            }
        } else if (drag == Drag::BAND) {
            // Everything whose middle lies in the band, in the file's coordinates.
            double w = session->getWidth();
            several.clear();
            for (const Placed& p : session->getPlaced()) {
                double fx = w - p.x;
                if (fx >= std::min(dragFromX, dragToX) && fx <= std::max(dragFromX, dragToX) &&
                    p.y >= std::min(dragFromY, dragToY) && p.y <= std::max(dragFromY, dragToY) &&
                    std::find(several.begin(), several.end(), p.line) == several.end()) {
                    several.push_back(p.line);
                }
            }
            selected = several.empty() ? 0 : several.front();
            status = std::to_string(several.size()) + " selected";
        } else if (drag == Drag::RECT && button == GLUT_LEFT_BUTTON) {
            std::size_t at = session->getDocument().endOfEntries();
            std::string refused = dragToX == dragFromX && dragToY == dragFromY
                                      ? session->place(*chosen, dragFromX, dragFromY)
                                      : session->placeRect(*chosen, dragFromX, dragFromY, dragToX, dragToY);
            if (refused.empty()) {
                selected = static_cast<int>(at) + 1;
            }
            changed(refused);
        } else if (drag == Drag::DOT_LINE && button == GLUT_LEFT_BUTTON) {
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
    lastInput = steadySeconds();
    if (!view.inMap(x, y)) {
        if ((button == 3 || button == 4) && x >= view.getWindowWidth() - TopView::PANEL_WIDTH) {
            // The wheel over the panel scrolls the findings.
            special(button == 3 ? GLUT_KEY_PAGE_UP : GLUT_KEY_PAGE_DOWN);
            return;
        }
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
        const Placed* hit = pickPlaced(x, y);
        if (hit != nullptr && hit->keyword == "DOT_LINE") {
            // One dot of a line goes, not the whole line.
            changed(session->removeDot(hit->line, session->getWidth() - hit->x, hit->y));
            return;
        }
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
    const Placed* hit = pickPlaced(x, y);
    // A click on an island or a box places on top of it (a torch on an
    // island, a wall meeting a wall); Ctrl+click selects it.
    bool ctrl = (glutGetModifiers() & GLUT_ACTIVE_CTRL) != 0;
    bool shift = (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0;
    if (shift && line != 0) {
        // Shift+click adds to the selection, or takes out what is in it.
        if (several.empty() && selected != 0) {
            several.push_back(selected);
        }
        auto at = std::find(several.begin(), several.end(), line);
        if (at == several.end()) {
            several.push_back(line);
        } else {
            several.erase(at);
        }
        selected = several.empty() ? 0 : several.back();
        status = std::to_string(several.size()) + " selected";
        glutPostRedisplay();
        return;
    }
    if (line != 0 && several.size() > 1 && std::find(several.begin(), several.end(), line) != several.end()) {
        // A drag from one of several moves them all, as one change on release.
        fileAt(x, y, dragFromX, dragFromY, grid);
        dragToX = dragFromX;
        dragToY = dragFromY;
        drag = Drag::SEVERAL;
        return;
    }
    if (ctrl && hit == nullptr) {
        // Ctrl+drag over the sea draws a rubber band.
        dragToX = dragFromX;
        dragToY = dragFromY;
        drag = Drag::BAND;
        return;
    }
    if (hit != nullptr && hit->prop && !ctrl && chosen != nullptr) {
        line = 0;
    }
    if (line != 0) {
        selectOnly(line);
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
        dotGrid = (glutGetModifiers() & GLUT_ACTIVE_SHIFT) != 0;
        fileAt(x, y, dragFromX, dragFromY, grid);
        dragToX = dragFromX;
        dragToY = dragFromY;
        drag = Drag::DOT_LINE;
        return;
    }
    if (chosen->shape == EntryKind::PROP) {
        // Released where it was pressed, the prop gets its usual size.
        fileAt(x, y, dragFromX, dragFromY, grid);
        dragToX = dragFromX;
        dragToY = dragFromY;
        drag = Drag::RECT;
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
    lastInput = steadySeconds();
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
        dotLineEnd(dragToX, dragToY);
        break;
    case Drag::RECT:
    case Drag::SEVERAL:
        fileAt(x, y, dragToX, dragToY, grid);
        break;
    case Drag::BAND:
        fileAt(x, y, dragToX, dragToY, false);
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

void EditorWindow::dotLineEnd(double& x, double& y) const
{
    if (dotGrid) {
        return;
    }
    if (std::abs(x - dragFromX) >= std::abs(y - dragFromY)) {
        y = dragFromY;
    } else {
        x = dragFromX;
    }
}

int EditorWindow::pick(int px, int py) const
{
    const Placed* hit = pickPlaced(px, py);
    return hit == nullptr ? 0 : hit->line;
}

const Placed* EditorWindow::pickPlaced(int px, int py) const
{
    double x = 0.0;
    double y = 0.0;
    view.toWorld(px + 0.5, py + 0.5, x, y);
    double slack = PICK_SLACK / view.getScale();
    const Placed* best = nullptr;
    double bestArea = 0.0;
    for (const Placed& p : session->getPlaced()) {
        double hx = std::max(p.halfX, slack);
        double hy = std::max(p.halfY, slack);
        if (std::abs(x - p.x) > hx || std::abs(y - p.y) > hy) {
            continue;
        }
        // The smallest thing under the cursor: a dot on an island, not the island.
        double area = hx * hy;
        if (best == nullptr || area < bestArea) {
            best = &p;
            bestArea = area;
        }
    }
    return best;
}

void EditorWindow::cancelSave()
{
    question = Question::NONE;
    status = "not saved";
    quitAfterSave = false;
    confirmedDrops = false;
    confirmedOverwrite = false;
    confirmedReadOnly = false;
}

void EditorWindow::reload()
{
    try {
        std::string text = file->reload();
        std::string refused = session->replaceAll(text);
        if (!refused.empty()) {
            session.reset(new EditSession(session->getPath(), text));
            selected = 0;
        }
        session->markSaved();
        changed("");
        status = "reloaded " + baseName(paths.level) + " from the disk (Ctrl+Z takes it back)";
    } catch (const std::runtime_error& e) {
        status = std::string("not reloaded: ") + e.what();
    }
    diskNoticed = false;
    glutPostRedisplay();
}

void EditorWindow::save()
{
    std::vector<int> dropped = session->refusedLines();
    // Each question once, in this order; answering it tries the save again.
    Question ask = Question::NONE;
    if (!dropped.empty() && !confirmedDrops) {
        ask = Question::SAVE_DROPS;
    } else if (file->changedOnDisk() && !confirmedOverwrite) {
        ask = Question::CHANGED_ON_DISK;
    } else if (file->isReadOnly() && !confirmedReadOnly) {
        ask = Question::READ_ONLY;
    }
    if (ask != Question::NONE) {
        question = ask;
        glutPostRedisplay();
        return;
    }
    confirmedDrops = false;
    confirmedOverwrite = false;
    confirmedReadOnly = false;
    std::string text = session->savable().text();
    try {
        file->save(text);
    } catch (const std::runtime_error& e) {
        status = std::string("not saved: ") + e.what();
        quitAfterSave = false;
        glutPostRedisplay();
        return;
    }
    diskNoticed = false;
    // The lines are gone from the file: edit what it now holds, with the
    // way back to them on the undo stack.
    session->dropRefused();
    if (!dropped.empty()) {
        selected = 0;
    }
    recovery.discard();
    judge();
    updateTitle();
    status = "saved " + baseName(paths.level);
    glutPostRedisplay();
    if (quitAfterSave) {
        quit(false);
    }
}

void EditorWindow::checkDisk()
{
    lastDiskCheck = steadySeconds();
    if (!diskNoticed && question == Question::NONE && !file->isNew() && file->changedOnDisk()) {
        diskNoticed = true;
        question = Question::RELOAD;
        glutPostRedisplay();
    }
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
    if (now - lastDiskCheck >= DISK_CHECK_SECONDS) {
        checkDisk();
    }
    if (session->isDirty() && recovery.isDue(now)) {
        try {
            recovery.write(session->text());
        } catch (const std::runtime_error& e) {
            status = std::string("no recovery file: ") + e.what();
        }
    }
}

std::vector<int> EditorWindow::selection() const
{
    if (several.size() > 1) {
        return several;
    }
    return selected != 0 ? std::vector<int>{selected} : std::vector<int>();
}

void EditorWindow::selectOnly(int line)
{
    several.clear();
    selected = line;
}

void EditorWindow::copy()
{
    std::string text = session->copyText(selection());
    if (text.empty()) {
        status = "select entries to copy (the size and the player are not copied)";
        return;
    }
    try {
        Clipboard::write(text);
        status = "copied to " + Clipboard::path();
    } catch (const std::runtime_error& e) {
        status = std::string("not copied: ") + e.what();
    }
    glutPostRedisplay();
}

void EditorWindow::pasteAtCursor()
{
    std::string text;
    try {
        text = Clipboard::read();
    } catch (const std::runtime_error& e) {
        status = std::string("not pasted: ") + e.what();
        return;
    }
    // The first entry comes to the cursor; the rest keep their places to it.
    EntryLine first;
    if (!EntryLine::read(text.substr(0, text.find('\n')), first) || first.numbers.size() < 2) {
        changed("nothing copied to paste");
        return;
    }
    double fx = first.numbers[0];
    double fy = first.numbers[1];
    if (view.inMap(mouseX, mouseY)) {
        fileAt(mouseX, mouseY, fx, fy, grid);
    }
    std::vector<int> added;
    std::string refused = session->paste(text, fx - first.numbers[0], fy - first.numbers[1], added);
    if (refused.empty()) {
        several = added;
        selected = added.front();
    }
    changed(refused);
}

void EditorWindow::duplicate()
{
    std::vector<int> added;
    // One unit along x, so that the copy stands clear of its original.
    std::string refused = session->paste(session->copyText(selection()), 1.0, 0.0, added);
    if (refused.empty()) {
        several = added;
        selected = added.front();
    }
    changed(refused);
}
