#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/AutopilotRun.h"
#include "editor/Commands.h"
#include "editor/EditorTool.h"
#include "editor/GameLaunch.h"
#include "editor/TopView.h"
#include "editor/Verdict.h"
#include "editor/VerdictWorker.h"

class EditSession;
class EditorFiles;
class LevelFile;
struct EntryKind;
struct Placed;

// The editor without its window: it takes the mouse in the file's
// coordinates and the keys, and owns the level being edited, its files, the
// selection, the tool of the gesture under way, the questions asked before
// work could be lost, the prompts that take typed numbers and names, and
// the notes the panel shows. The window only converts pixels, forwards
// events and paints what this says.
class EditorController {
public:
    struct Paths {
        // The level, as an absolute path.
        std::string level;
        // The game's executable and its data folder, as the launcher runs it.
        std::string game;
        std::string dataDir;
    };
    enum class Button { LEFT, MIDDLE, RIGHT };
    enum class Question {
        NONE,
        QUIT,
        SAVE_DROPS,
        CHANGED_ON_DISK,
        READ_ONLY,
        RELOAD,
        RECOVER,
        LOCKED,
        // Unsaved work before another level is opened or started.
        DISCARD,
        // Save As onto a file that exists.
        REPLACE
    };
    // What the panel's typed line is for.
    enum class Prompt { NONE, NUMBERS, SAVE_AS, OPEN, NEW_LEVEL };

    // The grid's step in world units.
    static constexpr double GRID_STEP = 0.5;

    // The session holds the file's text, or a new level when it is new.
    EditorController(Paths paths, std::unique_ptr<EditSession> session, std::unique_ptr<LevelFile> file);
    ~EditorController();
    EditorController(const EditorController&) = delete;
    EditorController& operator=(const EditorController&) = delete;

    // The mouse on the map, in the file's coordinates; mods as EditorKey's.
    void press(Button button, double x, double y, int mods);
    void drag(double x, double y);
    void release();
    // Wheel steps up (positive) zoom in about the point.
    void wheel(int steps, double x, double y);
    // Where the pointer is on the map, or that it left it.
    void pointAt(double x, double y);
    void leaveMap();
    // A key as typed (a character, or an EditorKey code) with the modifiers.
    void key(int key, int mods);
    // A finding's row in the panel was clicked.
    void selectLine(int line);
    // Scrolls the findings by pages (positive: down).
    void scrollFindings(int pages);
    // Scrolls the F1 list by lines (positive: down).
    void scrollHelp(int lines);
    // The window came back into view: a change on disk is worth a look.
    void focused();
    // The window was closed: true when it has to come back to ask.
    bool closeWindow();
    // Called often: the verdict, the background runs, the disk, the
    // recovery file. now is in steady seconds.
    void poll(double now);

    // Used by the tools.
    EditSession& edit() { return *session; }
    const EditSession& getSession() const { return *session; }
    TopView& getView() { return view; }
    const TopView& getView() const { return view; }
    double snapped(double v) const;
    // Snaps when the grid shows.
    double onGrid(double v) const { return grid ? snapped(v) : v; }
    const EntryKind* getChosen() const { return chosen; }
    // Shows the outcome of a change: "" when made, else why it was refused.
    void changed(const std::string& refused);
    void selectOnly(int line);
    void selectSeveral(const std::vector<int>& lines);
    void note(const std::string& text) { status = text; }
    // The line the next entry is placed on.
    int nextEntryLine() const;

    const Paths& getPaths() const { return paths; }
    const Verdict& getVerdict() const { return verdict; }
    int getSelected() const { return selected; }
    const std::vector<int>& getSeveral() const { return several; }
    bool isGridOn() const { return grid; }
    bool isCameraView() const { return cameraView; }
    bool isHelpShown() const { return showHelp; }
    // The part of the F1 list the window's rows hold (setHelpRows), from
    // where it is scrolled to; when it is cut, its last line says how to see
    // the rest.
    std::vector<std::string> helpLines() const;
    // How many lines the window shows the F1 list in; they bound its scrolling.
    void setHelpRows(std::size_t rows) { helpRows = rows; }
    bool isGesture() const { return tool != nullptr; }
    EditorTool::Sketch sketch() const;
    Question getQuestion() const { return question; }
    std::vector<std::string> questionLines() const;
    Prompt getPrompt() const { return prompt; }
    const std::string& getTyped() const { return typed; }
    // What the prompt asks for, as the panel shows it.
    std::string promptText() const;
    std::vector<std::string> notes() const;
    std::size_t getFindingsScroll() const { return findingsScroll; }
    // The level's name, starred while unsaved, as the window's title.
    std::string title() const;
    std::string panelTitle() const;
    bool hasPointer() const { return pointerIn; }
    double getPointerX() const { return pointerX; }
    double getPointerY() const { return pointerY; }
    // The author quit: the window closes.
    bool isFinished() const { return finished; }
    // The view was fitted to the world once, and is fitted again when
    // another level is opened.
    bool needsFit() const { return fitPending; }
    void fitView();

private:
    // The F1 list's lines shown at once where the window cannot hold them
    // all: one row is kept for the line that says there is more.
    std::size_t helpPage() const;
    // What follows a save the author asked for on the way to something else.
    enum class After { NOTHING, QUIT, OPEN, NEW_LEVEL };

    void answer(int key);
    // The questions a save or quitting asks; false for others.
    bool answerSaving(int key);
    // The questions about what is on disk besides the level being edited.
    void answerOpening(int key);
    void type(int key);
    void dispatch(const Command& command, int key, int mods);
    // The keys that change the level or what is selected; false for others.
    bool editByKey(Command::Action action, int key, int mods);
    // The keys for files, the view, the game and quitting.
    void otherByKey(Command::Action action, int key);
    void leftPress(double x, double y, int mods);
    void erase(double x, double y);
    void toggle(int line);
    // The entry under the point (for a dot line, its dot there), or null.
    const Placed* pickPlaced(double x, double y) const;
    void judge();
    void save();
    void cancelSave();
    void reload();
    void checkDisk();
    void quit(bool keepRecovery);
    void startPlay(bool fromPointer);
    void startAutopilot();
    std::vector<int> selection() const;
    void copy();
    void pasteAtPointer();
    void duplicate();
    // Asks before unsaved work goes, then asks for the name.
    void beforeLeaving(Prompt next);
    void typedName();
    // Edits the file from now on, with its own lock and recovery file.
    void switchTo(std::unique_ptr<LevelFile> to, std::unique_ptr<EditSession> with, bool askAboutOthers);
    void saveAs(const std::string& to);
    // A typed name as a path: relative ones from the level's folder.
    std::string resolve(const std::string& name) const;

    Paths paths;
    std::unique_ptr<EditSession> session;
    std::unique_ptr<EditorFiles> files;
    Verdict verdict;
    VerdictWorker verdicts;
    // The session's revision last handed to the worker.
    std::uint64_t judgedRevision = 0;
    // Added to the session's revisions in what the worker is handed, so
    // that a verdict on a level opened before can be told and dropped.
    std::uint64_t revisionBase = 0;
    TopView view;
    AutopilotRun pilot;
    GameLaunch game;
    std::unique_ptr<EditorTool> tool;

    const EntryKind* chosen = nullptr;
    int selected = 0;
    // Entries selected together (a rubber band, Shift+click), selected among them.
    std::vector<int> several;
    bool grid = true;
    bool cameraView = false;
    bool showHelp = false;
    // The F1 list's first line shown, and how many lines the window shows
    // it in.
    std::size_t helpScroll = 0;
    std::size_t helpRows = 0;
    bool finished = false;
    bool fitPending = true;
    Prompt prompt = Prompt::NONE;
    std::string typed;
    Question question = Question::NONE;
    After after = After::NOTHING;
    // The Save As waiting for its REPLACE answer.
    std::string replacing;
    double lastDiskCheck = 0.0;
    std::size_t findingsScroll = 0;
    bool pointerIn = false;
    double pointerX = 0.0;
    double pointerY = 0.0;
    std::string status;
    std::string pilotNote;
    std::string playNote;
};
