/*
 * Turns keys, mouse actions and a regular poll into changes of the level in the session, and into
 * what the window shows of them. Input passes through modes in a fixed order: an open question
 * takes keys first, then a prompt being typed, then the help list, then the commands; a mouse
 * press starts a tool that later drags and the release belong to. Edits report their outcome
 * through changed(), which compares the session's revision with the last one judged and sends the
 * text off for a verdict when it moved. Verdicts, autopilot and play-test results come back later
 * through poll(), so revision numbers decide whether a result still fits the level. Saving is a
 * loop: save() stops at a question, and the answer records a permission and calls save() again.
 */
#include "editor/EditorController.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "editor/Clipboard.h"
#include "editor/DotLineTool.h"
#include "editor/EditSession.h"
#include "editor/EditorFiles.h"
#include "editor/EditorKey.h"
#include "editor/EntryKind.h"
#include "editor/EntryLine.h"
#include "editor/LevelFile.h"
#include "editor/MoveTool.h"
#include "editor/PanTool.h"
#include "editor/PlaceTool.h"
#include "editor/RectTool.h"
#include "editor/SelectTool.h"
#include "io/SafeFile.h"

namespace {

// Pixels an arrow key pans by, and the zoom of one wheel step.
const double PAN_STEP = 60.0;
const double WHEEL_ZOOM = 1.25;
// Lines of the F1 list one wheel step scrolls.
const int WHEEL_HELP_LINES = 3;
// How far from an entry, in pixels, a click still takes it.
const double PICK_SLACK = 6.0;
// The width of the F1 list, in characters.
const std::size_t HELP_COLUMNS = 110;
// Size steps: Shift's for thin walls, the usual one and Alt's for long walls.
const double FINE_STEP = 0.1;
const double COARSE_STEP = 2.0;
// Seconds between two looks at the level on disk, besides the one when the
// pointer comes back into the window.
const double DISK_CHECK_SECONDS = 2.0;
// Findings one page scrolls by.
const std::size_t FINDINGS_PAGE = 5;

// A monotonic clock with an arbitrary start, so only differences between two readings mean
// something. poll() subtracts such a reading from its own argument, so its caller must pass time
// from this same clock.
double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string baseName(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isEnter(int key)
{
    return key == EditorKey::ENTER || key == '\n';
}

}  // namespace

// A session must be passed here: switchTo() accepts null only when one is already held, because it
// goes on to use the session either way.
EditorController::EditorController(Paths paths, std::unique_ptr<EditSession> editSession,
                                   std::unique_ptr<LevelFile> levelFile)
    : paths(std::move(paths)),
      chosen(EntryKind::find("DOT"))
{
    switchTo(std::move(levelFile), std::move(editSession), true);
}

EditorController::~EditorController()
{
    pilot.stop();
}

// Makes another file the one being edited. With a session given, the edited content and the
// selection are replaced too; with null, as saveAs() calls it, the present session carries on with
// its undo history and merely belongs to a new file.
void EditorController::switchTo(std::unique_ptr<LevelFile> to, std::unique_ptr<EditSession> with, bool askAboutOthers)
{
    // The old level's work was saved or given up on purpose by now.
    if (files) {
        files->discardRecovery();
    }
    // Its lock goes before the next is taken, which may be the same file's.
    files.reset();
    files = std::make_unique<EditorFiles>(std::move(to));
    // Puts the base above every number submitted so far. With base 0 and revision 7 judged last,
    // the base becomes 8, so a late verdict numbered 7 fails the test in poll(), while the new
    // session's revision 0 is submitted as 8.
    if (with) {
        // Verdicts on the level before, still on their way, are not this one's.
        revisionBase += judgedRevision + 1;
        verdict = Verdict();
        findingsScroll = 0;
        session = std::move(with);
        selectOnly(0);
        tool.reset();
        prompt = Prompt::NONE;
        fitPending = true;
    }
    paths.level = files->getPath();
    session->setPath(paths.level);
    if (files->isNew()) {
        session->markUnsaved();
        status = "new level: " + paths.level + " is written at the first save";
    }
    if (askAboutOthers && !files->offeredRecovery().empty()) {
        question = Question::RECOVER;
    }
    // This comes after the recovery offer and may overwrite it, so the lock is shown first. No
    // offer is lost: answering LOCKED in answerOpening() looks at the offered recovery again and
    // moves on to RECOVER.
    if (files->otherEditor() != 0) {
        if (askAboutOthers) {
            question = Question::LOCKED;
        } else {
            status = baseName(paths.level) + " is open in another editor too (process " +
                     std::to_string(files->otherEditor()) + ")";
        }
    }
    judge();
}

void EditorController::fitView()
{
    view.fit(session->getWidth(), session->getHeight());
    fitPending = false;
}

// Rounds to the nearest multiple of the grid step, halves going away from zero. If the step were
// 0.5, 1.3 would give 2.6 steps, rounded to 3, and so 1.5.
double EditorController::snapped(double v) const
{
    return std::round(v / GRID_STEP) * GRID_STEP;
}

int EditorController::nextEntryLine() const
{
    return static_cast<int>(session->getDocument().endOfEntries()) + 1;
}

// Hands over the whole text and returns without a verdict, which poll() collects later.
// judgedRevision is noted here so that changed() can tell whether the document has moved since.
void EditorController::judge()
{
    judgedRevision = session->getRevision();
    verdicts.submit(session->text(), baseName(paths.level), revisionBase + judgedRevision);
}

// The end of each edit, made or refused; an empty string means made. It overwrites the status, so
// a caller with a message of its own sets it after this call, as reload() does.
void EditorController::changed(const std::string& refused)
{
    status = refused.empty() ? std::string() : "refused: " + refused;
    // After an undo or a removal the document may be shorter than the selection assumes. Numbers
    // past the end are dropped here, but a number still in range is kept even if its line now
    // holds something else, so callers that remove entries clear the selection themselves.
    int lines = static_cast<int>(session->getDocument().lineCount());
    if (selected > lines) {
        selected = 0;
    }
    several.erase(std::remove_if(several.begin(), several.end(), [lines](int line) { return line > lines; }),
                  several.end());
    // The revision decides, not the text of the refusal: a refused edit or a mere hint leaves it
    // alone, so nothing is judged again and a running autopilot plays on.
    if (judgedRevision != session->getRevision()) {
        files->changed(steadySeconds());
        if (pilot.isRunning()) {
            pilot.stop();
            pilotNote = "autopilot: stopped, the level changed";
        }
        judge();
    }
}

void EditorController::selectOnly(int line)
{
    several.clear();
    selected = line;
}

void EditorController::selectSeveral(const std::vector<int>& lines)
{
    several = lines;
    selected = several.empty() ? 0 : several.front();
}

void EditorController::selectLine(int line)
{
    if (question == Question::NONE && line > 0) {
        selectOnly(line);
    }
}

// Adds the line to the group or takes it out. A single selection lives in selected alone, so it is
// moved into the group first: with 4 selected, toggling 7 gives {4, 7} and makes 7 the current
// one; toggling 7 again leaves {4} and 4.
void EditorController::toggle(int line)
{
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
}

// A group counts from two lines on; below that selected decides, and its 0 gives an empty list.
// Callers can therefore test the size to choose between the calls for one entry and those for
// several.
std::vector<int> EditorController::selection() const
{
    if (several.size() > 1) {
        return several;
    }
    return selected != 0 ? std::vector<int>{selected} : std::vector<int>();
}

EditorTool::Sketch EditorController::sketch() const
{
    EditorTool::Sketch out;
    if (tool) {
        tool->sketch(*this, out);
    }
    return out;
}

// The mouse.

void EditorController::pointAt(double x, double y)
{
    pointerIn = true;
    pointerX = x;
    pointerY = y;
}

// Without a pointer on the map, pasting puts entries back at their copied positions and a
// play-test from the cursor is turned down.
void EditorController::leaveMap()
{
    pointerIn = false;
}

// A press is ignored while a question is open or another button's tool is still at work, so a drag
// cannot be replaced halfway. The position is recorded even then. Closing a prompt does not use up
// the click, which goes on to act on the map.
void EditorController::press(Button button, double x, double y, int mods)
{
    pointAt(x, y);
    if (question != Question::NONE || tool) {
        return;
    }
    if (prompt != Prompt::NONE) {
        // Clicking elsewhere leaves the numbers, or the name, untyped.
        prompt = Prompt::NONE;
    }
    if (cameraView) {
        return;
    }
    switch (button) {
    case Button::MIDDLE:
        tool = std::make_unique<PanTool>(x, y);
        break;
    case Button::RIGHT:
        erase(x, y);
        break;
    case Button::LEFT:
        leftPress(x, y, mods);
        break;
    }
}

// The order of the tests is the rule here. Shift on an entry toggles it even inside a group; a
// plain press on a group member drags the group; Ctrl on empty ground starts a selection; only
// then are single entries and placing considered. Shift on empty ground is not caught early,
// because the dot line tool takes it as an option.
void EditorController::leftPress(double x, double y, int mods)
{
    const Placed* hit = pickPlaced(x, y);
    int line = hit == nullptr ? 0 : hit->line;
    bool ctrl = (mods & EditorKey::CTRL) != 0;
    bool shift = (mods & EditorKey::SHIFT) != 0;
    if (shift && line != 0) {
        toggle(line);
        return;
    }
    if (line != 0 && several.size() > 1 && std::find(several.begin(), several.end(), line) != several.end()) {
        tool = std::make_unique<MoveTool>(*this, several, x, y);
        return;
    }
    if (ctrl && hit == nullptr) {
        tool = std::make_unique<SelectTool>(x, y);
        return;
    }
    // A click on an island or a box places on top of it (a torch on an
    // island, a wall meeting a wall); Ctrl+click selects it.
    if (hit != nullptr && hit->prop && !ctrl && chosen != nullptr) {
        line = 0;
    }
    // The entry is selected even when no drag follows. The world's size has no position to move,
    // and a line that does not read as an entry gives the tool nothing to work with, so both stop
    // at the selection.
    if (line != 0) {
        selectOnly(line);
        status.clear();
        EntryLine entry;
        if (EntryLine::read(session->getDocument().line(line), entry) && entry.kind->shape != EntryKind::SIZE) {
            tool = std::make_unique<MoveTool>(*this, line, x, y);
        }
        return;
    }
    // No kind chosen means that a click on empty ground just clears the selection. Otherwise the
    // shape of the kind picks the tool, and the entry is made by that tool rather than here.
    if (chosen == nullptr) {
        selectOnly(0);
    } else if (chosen->shape == EntryKind::LINE) {
        tool = std::make_unique<DotLineTool>(*this, x, y, shift);
    } else if (chosen->shape == EntryKind::PROP) {
        tool = std::make_unique<RectTool>(*this, *chosen, x, y);
    } else {
        tool = std::make_unique<PlaceTool>(*this, *chosen, x, y);
    }
}

void EditorController::erase(double x, double y)
{
    const Placed* hit = pickPlaced(x, y);
    if (hit == nullptr) {
        return;
    }
    // Placed entries are in world coordinates, where x runs the other way from the file's, so x is
    // turned back for removeDot(). In a world 30 wide, a dot at world x 12 is at 18 in the file.
    if (hit->keyword == "DOT_LINE") {
        // One dot of a line goes, not the whole line.
        changed(session->removeDot(hit->line, session->getWidth() - hit->x, hit->y));
        return;
    }
    // The number is copied out first because hit points into the session's own list, which a
    // successful removal may rebuild.
    int line = hit->line;
    std::string refused = session->remove(line);
    // changed() drops just the numbers past the end, so a removed line in the middle would stay
    // selected and stand for whatever has its number now.
    if (refused.empty() && selected == line) {
        selectOnly(0);
    }
    changed(refused);
}

void EditorController::drag(double x, double y)
{
    pointAt(x, y);
    if (tool) {
        tool->drag(*this, x, y);
    }
}

// The tool is taken out of the member before it finishes, so the controller is already free of it
// during the call, and the local owner keeps it alive until the call returns.
void EditorController::release()
{
    if (tool) {
        std::unique_ptr<EditorTool> done = std::move(tool);
        done->release(*this);
    }
}

void EditorController::wheel(int steps, double x, double y)
{
    // The sign is turned because a positive step goes back towards the top of the list: two steps
    // up scroll by -6 lines.
    if (showHelp && question == Question::NONE) {
        scrollHelp(-steps * WHEEL_HELP_LINES);
        return;
    }
    if (question != Question::NONE || cameraView || steps == 0) {
        return;
    }
    double px = 0.0;
    double py = 0.0;
    // The incoming x is the file's, so it is mirrored into the world before it becomes a pixel.
    // The zoom factor multiplies per step: two steps give 1.5625 and one step back gives 0.8,
    // which undoes 1.25 exactly.
    view.toWindow(session->getWidth() - x, y, px, py);
    view.zoomAbout(static_cast<int>(std::floor(px)), static_cast<int>(std::floor(py)), std::pow(WHEEL_ZOOM, steps));
}

// Moves the list by lines, negative towards the top, and stops at both ends. With 60 lines and 21
// rows a page is 20, so the last start is 40. The sum is signed because subtracting from an
// unsigned position near 0 would wrap round to a huge one.
void EditorController::scrollHelp(int lines)
{
    const std::size_t total = Commands::helpLines(HELP_COLUMNS).size();
    const std::size_t last = total > helpRows ? total - helpPage() : 0;
    const long long to = static_cast<long long>(helpScroll) + lines;
    helpScroll = static_cast<std::size_t>(std::clamp<long long>(to, 0, static_cast<long long>(last)));
}

// One row is kept for the line telling the position. Raising the rows to at least 2 first keeps
// the page at 1 or more and stops the unsigned subtraction from wrapping at 0 rows.
std::size_t EditorController::helpPage() const
{
    return std::max<std::size_t>(helpRows, 2) - 1;
}

std::vector<std::string> EditorController::helpLines() const
{
    std::vector<std::string> all = Commands::helpLines(HELP_COLUMNS);
    if (helpRows < 2 || all.size() <= helpRows) {
        return all;
    }
    const std::size_t shown = helpPage();
    const std::size_t first = std::min(helpScroll, all.size() - shown);
    std::vector<std::string> lines(all.begin() + static_cast<std::ptrdiff_t>(first),
                                   all.begin() + static_cast<std::ptrdiff_t>(first + shown));
    lines.push_back("  (lines " + std::to_string(first + 1) + "-" + std::to_string(first + shown) + " of " +
                    std::to_string(all.size()) + ": the wheel, the arrow keys or Page Up and Down show the rest)");
    return lines;
}

// Finds the entry at a point of the file, or null. The result points into the session's list, so
// it is good only until the next change of the level.
const Placed* EditorController::pickPlaced(double fx, double fy) const
{
    double x = session->getWidth() - fx;
    double y = fy;
    // Pixels become world units, so the reach on screen stays the same at each zoom: at a scale of
    // 30 it is 0.2. It is a minimum for the half size, not an addition, so a dot of half size 0.05
    // grows to 0.2 while a box of half size 2 stays as it is.
    double slack = PICK_SLACK / view.getScale();
    const Placed* best = nullptr;
    double bestArea = 0.0;
    for (const Placed& p : session->getPlaced()) {
        double hx = std::max(p.halfX, slack);
        double hy = std::max(p.halfY, slack);
        if (std::abs(x - p.x) > hx || std::abs(y - p.y) > hy) {
            continue;
        }
        // What stands on a prop before the prop (a dot on an island, even on
        // an island smaller than the slack), then the smallest.
        double area = hx * hy;
        // An equal area does not replace the best so far, so of two entries alike in kind and size
        // the earlier in the list wins.
        if (best == nullptr || (best->prop && !p.prop) || (best->prop == p.prop && area < bestArea)) {
            best = &p;
            bestArea = area;
        }
    }
    return best;
}

void EditorController::scrollFindings(int pages)
{
    // The start of the last possible page is the final finding, or 0 when there are none, since
    // subtracting 1 from an empty size would wrap. With 12 findings, a page on from 8 stops at 11,
    // and a page back from 3 stops at 0.
    std::size_t last = verdict.problems.size() - std::min<std::size_t>(verdict.problems.size(), 1);
    if (pages < 0) {
        std::size_t back = FINDINGS_PAGE * static_cast<std::size_t>(-pages);
        findingsScroll = findingsScroll > back ? findingsScroll - back : 0;
    } else {
        findingsScroll = std::min(findingsScroll + FINDINGS_PAGE * static_cast<std::size_t>(pages), last);
    }
}

// The keys.

void EditorController::key(int key, int mods)
{
    int named = key;
    int held = mods;
    EditorKey::normalise(named, held);
    if (question != Question::NONE) {
        answer(named);
        return;
    }
    if (prompt != Prompt::NONE && key < EditorKey::F1) {
        type(key);
        return;
    }
    if (showHelp && named == EditorKey::ESCAPE) {
        showHelp = false;
        return;
    }
    if (showHelp && (named == EditorKey::UP || named == EditorKey::DOWN)) {
        scrollHelp(named == EditorKey::UP ? -1 : 1);
        return;
    }
    if (showHelp && (named == EditorKey::PAGE_UP || named == EditorKey::PAGE_DOWN)) {
        const int page = static_cast<int>(helpPage());
        scrollHelp(named == EditorKey::PAGE_UP ? -page : page);
        return;
    }
    if (const Command* command = Commands::find(named, held)) {
        dispatch(*command, named, held);
    }
}

// The two halves share one set of actions: editByKey() returns false for an action it does not
// handle, and that alone passes it on. An action missing from both does nothing.
void EditorController::dispatch(const Command& command, int key, int mods)
{
    if (!editByKey(command.action, key, mods)) {
        otherByKey(command.action, key);
    }
}

bool EditorController::editByKey(Command::Action action, int key, int mods)
{
    using A = Command::Action;
    bool shift = (mods & EditorKey::SHIFT) != 0;
    bool alt = (mods & EditorKey::ALT) != 0;
    switch (action) {
    case A::CHOOSE_KIND:
        // The lookup may leave no kind chosen, which leftPress() treats as a mode for selecting
        // only.
        chosen = EntryKind::forKey(static_cast<char>(key));
        return true;
    case A::TYPE_NUMBERS:
        if (selected != 0) {
            prompt = Prompt::NUMBERS;
            typed = session->arguments(selected);
        } else {
            status = "select an entry to type its numbers";
        }
        return true;
    case A::ROTATE:
        // The hint takes the same way as a refusal from the session. Since the revision has not
        // moved, changed() shows it and does nothing more.
        changed(selected != 0 ? session->rotate(selected, shift ? -1 : 1) : "select a dinosaur to turn it");
        return true;
    case A::RESIZE: {
        // Shift for thin walls, Alt for long ones.
        double size = shift ? FINE_STEP : (alt ? COARSE_STEP : GRID_STEP);
        double step = key == ']' || key == '.' ? size : -size;
        bool alongX = key == '[' || key == ']';
        changed(selected != 0 ? session->resize(selected, alongX ? step : 0.0, alongX ? 0.0 : step)
                              : "select a prop to resize it");
        return true;
    }
    case A::WORLD_SIZE: {
        // Shift shrinks; Alt by five.
        double step = (alt ? 5.0 : 1.0) * (shift ? -1.0 : 1.0);
        bool alongX = key == 'w';
        changed(session->resizeWorld(session->getWidth() + (alongX ? step : 0.0),
                                     session->getHeight() + (alongX ? 0.0 : step)));
        return true;
    }
    case A::MIRROR: {
        // Off, across x, across y, both, and off again.
        int next = (static_cast<int>(session->getSymmetry()) + 1) % 4;
        session->setSymmetry(static_cast<EditSession::Symmetry>(next));
        return true;
    }
    case A::REMOVE: {
        std::vector<int> lines = selection();
        if (!lines.empty()) {
            std::string refused = lines.size() > 1 ? session->removeSeveral(lines) : session->remove(lines.front());
            // A refused removal keeps the selection, so the author can see what it was about and
            // try something else.
            if (refused.empty()) {
                selectOnly(0);
            }
            changed(refused);
        }
        return true;
    }
    case A::COPY:
        copy();
        return true;
    case A::PASTE:
        pasteAtPointer();
        return true;
    case A::DUPLICATE:
        duplicate();
        return true;
    case A::UNDO:
        changed(session->undo() ? "" : "nothing to undo");
        return true;
    case A::REDO:
        changed(session->redo() ? "" : "nothing to redo");
        return true;
    default:
        return false;
    }
}

void EditorController::otherByKey(Command::Action action, int key)
{
    using A = Command::Action;
    switch (action) {
    case A::SAVE:
        save();
        break;
    case A::SAVE_AS:
        prompt = Prompt::SAVE_AS;
        typed = baseName(paths.level);
        break;
    case A::OPEN:
        beforeLeaving(Prompt::OPEN);
        break;
    case A::NEW_LEVEL:
        beforeLeaving(Prompt::NEW_LEVEL);
        break;
    case A::GRID:
        grid = !grid;
        break;
    case A::FIT:
        fitView();
        break;
    case A::PAN:
        view.pan(key == EditorKey::LEFT    ? PAN_STEP
                 : key == EditorKey::RIGHT ? -PAN_STEP
                                           : 0.0,
                 key == EditorKey::UP     ? PAN_STEP
                 : key == EditorKey::DOWN ? -PAN_STEP
                                          : 0.0);
        break;
    case A::SCROLL:
        scrollFindings(key == EditorKey::PAGE_UP ? -1 : 1);
        break;
    case A::CAMERA:
        cameraView = !cameraView;
        break;
    case A::PLAY:
        startPlay(false);
        break;
    case A::PLAY_HERE:
        startPlay(true);
        break;
    case A::AUTOPILOT:
        startAutopilot();
        break;
    case A::HELP:
        showHelp = !showHelp;
        helpScroll = 0;
        break;
    case A::QUIT:
        if (session->isDirty()) {
            question = Question::QUIT;
        } else {
            quit(false);
        }
        break;
    default:
        break;
    }
}

// Edits the typed text one key at a time. Characters outside printable ASCII, 32 to 126, are
// ignored.
void EditorController::type(int key)
{
    if (key == EditorKey::ESCAPE) {
        prompt = Prompt::NONE;
        status.clear();
    } else if (isEnter(key)) {
        if (prompt == Prompt::NUMBERS) {
            // A refusal leaves the prompt open with the typed text in it, so that it can be
            // corrected instead of typed again.
            std::string refused = session->retype(selected, typed);
            prompt = refused.empty() ? Prompt::NONE : Prompt::NUMBERS;
            changed(refused);
        } else {
            typedName();
        }
    } else if (key == EditorKey::BACKSPACE || key == EditorKey::DELETE) {
        if (!typed.empty()) {
            typed.pop_back();
        }
    } else if (key >= 32 && key < 127) {
        typed += static_cast<char>(key);
    }
}

std::string EditorController::promptText() const
{
    switch (prompt) {
    case Prompt::SAVE_AS:
        return "save as (a name beside " + baseName(paths.level) + ", or a full path), Enter saves, Esc cancels:";
    case Prompt::OPEN:
        return "open which level? Enter opens, Esc cancels:";
    case Prompt::NEW_LEVEL:
        return "name the new level, Enter starts it, Esc cancels:";
    case Prompt::NUMBERS:
    case Prompt::NONE:
        break;
    }
    return "";
}

// Gives the path a typed name stands for, or "" when it is blank. A name without a leading slash
// goes beside the current level: " b.txt " typed at "levels/a.txt" gives "levels/b.txt". When the
// level has no slash, rfind's npos plus 1 is 0, so the prefix is empty.
std::string EditorController::resolve(const std::string& name) const
{
    std::size_t from = name.find_first_not_of(" \t");
    if (from == std::string::npos) {
        return "";
    }
    std::string trimmed = name.substr(from, name.find_last_not_of(" \t") + 1 - from);
    if (trimmed[0] == '/') {
        return trimmed;
    }
    return paths.level.substr(0, paths.level.rfind('/') + 1) + trimmed;
}

void EditorController::typedName()
{
    std::string path = resolve(typed);
    // Returning before the prompt is closed lets the author go on typing; past this point the
    // prompt is gone, whatever the outcome.
    if (path.empty()) {
        status = "type a name first";
        return;
    }
    Prompt was = prompt;
    prompt = Prompt::NONE;
    if (was == Prompt::SAVE_AS) {
        // Real paths are compared so that another spelling of the same file counts as an ordinary
        // save and does not ask whether to replace the level by itself.
        if (LevelFile::realPath(path) == LevelFile::realPath(paths.level)) {
            save();
        } else if (SafeFile::exists(path)) {
            replacing = path;
            question = Question::REPLACE;
        } else {
            saveAs(path);
        }
        return;
    }
    // Both halves of the new level are built before anything of the old one is given up, so a file
    // that cannot be read leaves the present level, its lock and its undo history in place.
    std::unique_ptr<LevelFile> next;
    std::unique_ptr<EditSession> nextSession;
    try {
        next = std::make_unique<LevelFile>(path);
        if (was == Prompt::OPEN && next->isNew()) {
            status = "no level " + path + " (Ctrl+N starts one)";
            return;
        }
        if (was == Prompt::NEW_LEVEL && !next->isNew()) {
            status = path + " exists already (Ctrl+O opens it)";
            return;
        }
        nextSession =
            std::make_unique<EditSession>(path, next->isNew() ? EditSession::newLevelText() : next->getText());
    } catch (const std::runtime_error& e) {
        status = std::string("not opened: ") + e.what();
        return;
    }
    std::string wasLevel = baseName(paths.level);
    switchTo(std::move(next), std::move(nextSession), true);
    // A new level keeps the status switchTo() gave it, which says that nothing is on disk yet.
    if (!files->isNew()) {
        status = "opened " + baseName(paths.level) + " (" + wasLevel + " closed)";
    }
}

// The file is opened before the switch, so a failure leaves the session with its old file. Saving
// then runs the usual checks against the new one and may still stop at a question.
void EditorController::saveAs(const std::string& to)
{
    std::unique_ptr<LevelFile> next;
    try {
        next = std::make_unique<LevelFile>(to);
    } catch (const std::runtime_error& e) {
        status = std::string("not saved: ") + e.what();
        return;
    }
    switchTo(std::move(next), nullptr, false);
    // Everything the session holds is unsaved in the new file.
    session->markUnsaved();
    save();
}

// Unsaved work puts the prompt off: after remembers which one was wanted, and it opens once the
// work is saved or given up. A level without unsaved changes goes straight to the prompt.
void EditorController::beforeLeaving(Prompt next)
{
    if (session->isDirty()) {
        after = next == Prompt::OPEN ? After::OPEN : After::NEW_LEVEL;
        question = Question::DISCARD;
        return;
    }
    prompt = next;
    typed.clear();
}

// Saving and the questions.

void EditorController::cancelSave()
{
    question = Question::NONE;
    status = "not saved";
    after = After::NOTHING;
    files->forgetAllowed();
}

void EditorController::reload()
{
    try {
        std::string text = files->reload();
        std::string refused = session->replaceAll(text);
        // When the text cannot be taken as a change of this session, a new one is built from it.
        // Its revisions start over, so the base is moved past the old numbers just as in
        // switchTo().
        if (!refused.empty()) {
            revisionBase += judgedRevision + 1;
            session = std::make_unique<EditSession>(paths.level, text);
            selectOnly(0);
        }
        session->markSaved();
        changed("");
        status = "reloaded " + baseName(paths.level) + " from the disk (Ctrl+Z takes it back)";
    } catch (const std::runtime_error& e) {
        status = std::string("not reloaded: ") + e.what();
    }
}

// May run several times for one save, as each permission brings it back here. The early returns
// leave after alone, so quitting with 's' and then accepting dropped lines still ends in quitting.
void EditorController::save()
{
    std::vector<int> dropped = session->refusedLines();
    // Each question once, in this order; answering it tries the save again.
    switch (files->check(!dropped.empty())) {
    case EditorFiles::Ask::DROPS:
        question = Question::SAVE_DROPS;
        return;
    case EditorFiles::Ask::CHANGED_ON_DISK:
        question = Question::CHANGED_ON_DISK;
        return;
    case EditorFiles::Ask::READ_ONLY:
        question = Question::READ_ONLY;
        return;
    case EditorFiles::Ask::NOTHING:
        break;
    }
    // On failure nothing is marked as saved and after is cleared, so work that did not reach the
    // disk is not followed by quitting or by leaving the level.
    try {
        files->save(session->savable().text());
    } catch (const std::runtime_error& e) {
        status = std::string("not saved: ") + e.what();
        after = After::NOTHING;
        return;
    }
    // The lines are gone from the file: edit what it now holds, with the
    // way back to them on the undo stack.
    session->dropRefused();
    // Taking lines out renumbers those below them, so an old selection could point at a different
    // entry.
    if (!dropped.empty()) {
        selectOnly(0);
    }
    // Called directly rather than through changed(), which would report an edit to files although
    // the disk already holds this text.
    judge();
    status = "saved " + baseName(paths.level);
    // Copied and cleared before it is acted on, so that the next save starts with nothing to
    // follow it.
    After then = after;
    after = After::NOTHING;
    if (then == After::QUIT) {
        quit(false);
    } else if (then != After::NOTHING) {
        prompt = then == After::OPEN ? Prompt::OPEN : Prompt::NEW_LEVEL;
        typed.clear();
    }
}

void EditorController::answer(int key)
{
    if (!answerSaving(key)) {
        answerOpening(key);
    }
}

// Returns whether the open question was one of its own, not whether the key answered it: a key
// without a meaning returns true and leaves the question standing.
bool EditorController::answerSaving(int key)
{
    bool escape = key == EditorKey::ESCAPE;
    switch (question) {
    case Question::QUIT:
        if (key == 's') {
            question = Question::NONE;
            // Broken lines still ask first; quitting follows that save.
            after = After::QUIT;
            save();
        } else if (key == 'd') {
            quit(false);
        } else if (escape) {
            question = Question::NONE;
        }
        return true;
    case Question::DISCARD:
        if (key == 's') {
            question = Question::NONE;
            save();
        } else if (key == 'd') {
            question = Question::NONE;
            prompt = after == After::OPEN ? Prompt::OPEN : Prompt::NEW_LEVEL;
            after = After::NOTHING;
            typed.clear();
        } else if (escape) {
            question = Question::NONE;
            after = After::NOTHING;
        }
        return true;
    case Question::REPLACE:
        if (isEnter(key)) {
            question = Question::NONE;
            saveAs(replacing);
        } else if (escape) {
            question = Question::NONE;
            status = "not saved";
        }
        return true;
    case Question::SAVE_DROPS:
    case Question::READ_ONLY:
        if (isEnter(key)) {
            // The question tells which permission is meant, so it is read before it is cleared on
            // the next line.
            files->allow(question == Question::SAVE_DROPS ? EditorFiles::Ask::DROPS : EditorFiles::Ask::READ_ONLY);
            question = Question::NONE;
            save();
        } else if (escape) {
            cancelSave();
        }
        return true;
    case Question::CHANGED_ON_DISK:
        if (key == 'o') {
            files->allow(EditorFiles::Ask::CHANGED_ON_DISK);
            question = Question::NONE;
            save();
        } else if (key == 'r') {
            // Choosing the disk's version gives up the save and whatever was to follow it, such as
            // quitting. The "not saved" status is then replaced by reload()'s own.
            cancelSave();
            reload();
        } else if (escape) {
            cancelSave();
        }
        return true;
    default:
        return false;
    }
}

void EditorController::answerOpening(int key)
{
    bool escape = key == EditorKey::ESCAPE;
    switch (question) {
    case Question::RELOAD:
        if (key == 'r') {
            question = Question::NONE;
            reload();
        } else if (escape) {
            question = Question::NONE;
            status = "kept your version; saving asks before it replaces the file";
        }
        break;
    case Question::LOCKED:
        if (isEnter(key) || escape) {
            question = files->offeredRecovery().empty() ? Question::NONE : Question::RECOVER;
        }
        break;
    case Question::RECOVER:
        if (key == 'r') {
            question = Question::NONE;
            try {
                // The offer is marked as taken only after the text is in the session, so a refusal
                // or a failed read leaves it unclaimed.
                std::string refused = session->replaceAll(files->readOffered());
                changed(refused);
                if (refused.empty()) {
                    files->tookOffered();
                    status = "restored the unsaved work; Ctrl+S keeps it";
                }
            } catch (const std::runtime_error& e) {
                status = e.what();
            }
        } else if (key == 'd') {
            question = Question::NONE;
            files->discardOffered();
        } else if (escape) {
            // Put off: the file stays, and this session writes elsewhere.
            question = Question::NONE;
        }
        break;
    default:
        break;
    }
}

// The keys named here are those answerSaving() and answerOpening() test for, so the texts and
// those branches have to change together.
std::vector<std::string> EditorController::questionLines() const
{
    std::string name = baseName(paths.level);
    switch (question) {
    case Question::QUIT:
        return {"The level has unsaved changes.", "S: save and quit   D: quit without saving", "Esc: go on editing"};
    case Question::DISCARD:
        return {name + " has unsaved changes.", "S: save it first   D: leave them unsaved", "Esc: go on editing it"};
    case Question::REPLACE:
        return {baseName(replacing) + " exists already.", "Enter: replace it with this level   Esc: cancel"};
    case Question::SAVE_DROPS: {
        std::string lines;
        for (int line : session->refusedLines()) {
            lines += (lines.empty() ? "" : ", ") + std::to_string(line);
        }
        return {"The game refuses line(s) " + lines + ":", "saving leaves them out of the file.",
                "Enter: save without them   Esc: cancel"};
    }
    case Question::RECOVER:
        return {"Unsaved work from an earlier session was kept in", baseName(files->offeredRecovery()) + ".",
                "R: restore it   D: discard it   Esc: decide later (it is kept)"};
    case Question::CHANGED_ON_DISK:
        return {name + " changed on the disk since it was opened or saved.",
                "O: overwrite it with this version   R: reload it (Ctrl+Z takes that back)", "Esc: cancel"};
    case Question::READ_ONLY:
        return {name + " is marked read-only.", "Enter: replace it anyway (it stays read-only)", "Esc: cancel"};
    case Question::RELOAD:
        return {name + " changed on the disk.", "R: reload it (Ctrl+Z takes that back)",
                "Esc: keep editing this version"};
    case Question::LOCKED:
        return {name + " is open in another editor too (process " + std::to_string(files->otherEditor()) + ").",
                "Saving asks first when the other has saved since.", "Enter: go on"};
    case Question::NONE:
        break;
    }
    return {};
}

// The three notes are kept apart so that an edit, which resets the status, does not wipe out what
// the autopilot or the play-test last said.
std::vector<std::string> EditorController::notes() const
{
    std::vector<std::string> out;
    for (const std::string* note : {&status, &pilotNote, &playNote}) {
        if (!note->empty()) {
            out.push_back(*note);
        }
    }
    out.emplace_back("F1: every key and mouse action");
    return out;
}

std::string EditorController::title() const
{
    return (session->isDirty() ? "*" : "") + baseName(paths.level) + " - tarnwick-edit";
}

std::string EditorController::panelTitle() const
{
    return baseName(paths.level) + (session->isDirty() ? " (unsaved)" : "");
}

void EditorController::focused()
{
    checkDisk();
}

// The time is noted even when a question is open, so the next look is a full interval away. The
// disk is not asked about during a question, as a second one would overwrite the first.
void EditorController::checkDisk()
{
    lastDiskCheck = steadySeconds();
    if (question == Question::NONE && files->noticeChangeOnDisk()) {
        question = Question::RELOAD;
    }
}

// Returns true when the window has to stay for the question about unsaved changes, false when the
// editor is finished. A drag in progress is dropped without its release.
bool EditorController::closeWindow()
{
    tool.reset();
    if (session->isDirty()) {
        question = Question::QUIT;
        return true;
    }
    quit(false);
    return false;
}

void EditorController::quit(bool keepRecovery)
{
    if (!keepRecovery) {
        files->discardRecovery();
    }
    pilot.stop();
    finished = true;
}

// The game, the autopilot and the clipboard.

void EditorController::startPlay(bool fromPointer)
{
    if (!session->hasPlayer()) {
        playNote = "play-test: the level needs a player first";
        return;
    }
    std::string text = session->savable().text();
    if (fromPointer) {
        if (!pointerIn) {
            playNote = "play-test: point at where the player starts";
            return;
        }
        // A copy of the level with its player moved: the author's file and
        // session stay as they are.
        EditSession copy(paths.level, text);
        // The line is looked up in the copy because leaving out refused lines may have shifted it
        // from its number in the author's session.
        int line = copy.getSource().playerLine;
        EntryLine player;
        if (!EntryLine::read(copy.getDocument().line(line), player)) {
            playNote = "play-test: the player's line cannot be read";
            return;
        }
        // move() takes a distance, so the player's position is subtracted: from (3, 2) to a cursor
        // at (10, 5) it moves by (7, 3). The copy starts with symmetry off, whatever the author
        // has set.
        std::string refused =
            copy.move(line, onGrid(pointerX) - player.numbers[0], onGrid(pointerY) - player.numbers[1]);
        if (!refused.empty()) {
            playNote = "play-test: not from there: " + refused;
            return;
        }
        text = copy.savable().text();
    }
    std::string error;
    if (game.start(paths.game, paths.dataDir, text, error)) {
        playNote = fromPointer ? "play-test: the game is running from the cursor" : "play-test: the game is running";
    } else {
        playNote = "play-test: " + error;
    }
}

// The revision goes along so that poll() can tell whether the result still describes the level.
void EditorController::startAutopilot()
{
    pilot.start(session->savable().text(), baseName(paths.level), session->getRevision());
    pilotNote = "autopilot: playing";
}

void EditorController::poll(double now)
{
    Verdict taken;
    // A verdict on an earlier revision of the same session is accepted and shown until a newer one
    // arrives; only those from before the base are dropped.
    if (verdicts.take(taken) && taken.revision >= revisionBase) {
        verdict = std::move(taken);
        findingsScroll = std::min(findingsScroll, verdict.problems.size());
    }
    std::string outcome;
    // The outcome is asked for before the running state, so a finished run shows its result rather
    // than a last tick.
    if (pilot.takeOutcome(outcome)) {
        pilotNote =
            pilot.getRevision() == session->getRevision() ? outcome : "autopilot: result dropped, the level changed";
    } else if (pilot.isRunning()) {
        pilotNote = "autopilot: playing, tick " + std::to_string(pilot.getTick());
    }
    if (game.takeOutcome(outcome)) {
        playNote = outcome;
    }
    if (now - lastDiskCheck >= DISK_CHECK_SECONDS) {
        checkDisk();
    }
    // The full text is kept, refused lines included, since work in progress may hold lines the
    // game cannot read yet. A failed write costs only a status line and editing goes on.
    if (session->isDirty() && files->isRecoveryDue(now)) {
        try {
            files->keepUnsaved(session->text());
        } catch (const std::runtime_error& e) {
            status = std::string("no recovery file: ") + e.what();
        }
    }
}

void EditorController::copy()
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
}

void EditorController::pasteAtPointer()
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
    // Both coordinates are read from this entry below, so one with fewer than two numbers is
    // turned away here. Without a line break, find() gives npos and the whole text is the first
    // line.
    if (!EntryLine::read(text.substr(0, text.find('\n')), first) || first.numbers.size() < 2) {
        changed("nothing copied to paste");
        return;
    }
    // With the first entry copied at (4, 2) and the cursor at (10, 6), the whole group moves by
    // (6, 4). With the pointer off the map the distance is 0 and the entries land on their old
    // places.
    double fx = pointerIn ? onGrid(pointerX) : first.numbers[0];
    double fy = pointerIn ? onGrid(pointerY) : first.numbers[1];
    std::vector<int> added;
    std::string refused = session->paste(text, fx - first.numbers[0], fy - first.numbers[1], added);
    if (refused.empty()) {
        several = added;
        selected = added.front();
    }
    changed(refused);
}

// Passes the text straight from copying to pasting, so what the clipboard holds is left alone. The
// new entries become the selection, ready to be dragged on.
void EditorController::duplicate()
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
