#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "editor/Commands.h"
#include "editor/EditSession.h"
#include "editor/EditorController.h"
#include "editor/EditorKey.h"
#include "editor/LevelFile.h"
#include "io/SafeFile.h"
#include "support/Process.h"

using namespace std::chrono_literals;

namespace {

// The tests lean on these positions: the player at 2 5, the island centred on 10 5, the single dot
// at 4 4 and the line's dots at x = 12, 13 and 14. The text ends in a newline, so an expected
// result can be written as LEVEL plus the added lines.
const std::string LEVEL =
    "LEVEL_WIDTH 20\n"
    "LEVEL_HEIGHT 10\n"
    "PLAYER_STARTING_ORIENTATION 2 5 E\n"
    "ISLAND 10 5 2 2\n"
    "DOT 4 4\n"
    "DOT_LINE 12 8 14 8\n";

using Question = EditorController::Question;
using Prompt = EditorController::Prompt;

// The editor on a level file in a folder of its own, driven by lines of
// events as the window would send them, in the file's coordinates:
//   click X Y [shift|ctrl]   press X Y [shift|ctrl]   drag X Y   release
//   right X Y   middle X Y   point X Y
//   key K [shift|ctrl|alt]...  (K a character, or Enter Esc Del Tab F1)
//   type TEXT                  (each character as a key)
class EditorControllerTest : public ::testing::Test {
protected:
    // Starts over in a new folder, so a lock, a recovery file or a changed level from an earlier
    // call cannot affect this one. A test may call it repeatedly; dir, path and editor then belong
    // to the latest call.
    void open(const std::string& text, const std::string& name = "level.txt")
    {
        dir = makeTempDir();
        path = dir + "/" + name;
        SafeFile::write(path, text);
        openPath(path);
    }

    // Opens a level without writing it, for tests that prepare the folder themselves. dir must be
    // set first, as it becomes the data folder, and so must game if the test needs a real one.
    void openPath(const std::string& at)
    {
        auto file = std::make_unique<LevelFile>(at);
        // The session's text comes from the file object, so the file is built first and handed
        // over only after this line.
        auto session = std::make_unique<EditSession>(at, file->isNew() ? EditSession::newLevelText() : file->getText());
        EditorController::Paths paths;
        paths.level = at;
        paths.game = game;
        paths.dataDir = dir;
        // The new controller is complete before the assignment destroys the previous one, so for a
        // moment two exist; open() gives them separate folders.
        editor = std::make_unique<EditorController>(paths, std::move(session), std::move(file));
    }

    // Reads to the end of the line, so coordinates or the key's name must be taken out first.
    // Words add up: "ctrl shift" sets both bits. A word other than these two counts as ALT.
    static int modsOf(std::istringstream& words)
    {
        int mods = 0;
        std::string word;
        while (words >> word) {
            mods |= word == "shift" ? EditorKey::SHIFT : word == "ctrl" ? EditorKey::CTRL : EditorKey::ALT;
        }
        return mods;
    }

    static int keyOf(const std::string& name)
    {
        if (name == "Enter") {
            return EditorKey::ENTER;
        }
        if (name == "Esc") {
            return EditorKey::ESCAPE;
        }
        if (name == "Del") {
            return EditorKey::DELETE;
        }
        if (name == "Tab") {
            return EditorKey::TAB;
        }
        if (name == "F1") {
            return EditorKey::F1;
        }
        // A name not listed above stands for its first character. The cast keeps a character above
        // 127 from becoming a negative key code.
        return static_cast<unsigned char>(name[0]);
    }

    // Plays the events in order on the current editor, so state such as a held button or an open
    // prompt carries over to the next event and even to the next call.
    void run(const std::vector<std::string>& events)
    {
        for (const std::string& event : events) {
            std::istringstream words(event);
            std::string verb;
            words >> verb;
            double x = 0.0;
            double y = 0.0;
            // Coordinates are read just for the verbs that have them; for the others the next word
            // is a key name or text and must stay in the stream.
            if (verb == "click" || verb == "press" || verb == "drag" || verb == "right" || verb == "middle" ||
                verb == "point") {
                words >> x >> y;
            }
            if (verb == "click" || verb == "press") {
                editor->press(EditorController::Button::LEFT, x, y, modsOf(words));
                // A click is a press and a release at one spot. After "press" the button stays
                // down, so drags can follow until a "release" event.
                if (verb == "click") {
                    editor->release();
                }
            } else if (verb == "right") {
                editor->press(EditorController::Button::RIGHT, x, y, 0);
                editor->release();
            } else if (verb == "middle") {
                // Unlike a right press, this one is not released here: a pan lasts over the drags
                // that follow, until "release".
                editor->press(EditorController::Button::MIDDLE, x, y, 0);
            } else if (verb == "drag") {
                editor->drag(x, y);
            } else if (verb == "point") {
                editor->pointAt(x, y);
            } else if (verb == "release") {
                editor->release();
            } else if (verb == "key") {
                std::string name;
                words >> name;
                int mods = modsOf(words);
                int key = keyOf(name);
                // Ctrl+letter comes as its control character, as GLUT gives it.
                if ((mods & EditorKey::CTRL) != 0 && key >= 'a' && key <= 'z') {
                    // Taking away 96 maps a to 1 and z to 26, so "key z ctrl" arrives as 26, with
                    // CTRL still set in the modifiers. Capitals and signs such as ] pass
                    // unchanged.
                    key -= 'a' - 1;
                }
                editor->key(key, mods);
            } else if (verb == "type") {
                std::string rest;
                std::getline(words, rest);
                // The first character is the space after the verb and is dropped; later spaces are
                // typed. "type \b\b\b7 6" thus sends three backspaces, 7, a space and 6. At least
                // that one space must follow "type", or substr throws.
                for (char c : rest.substr(1)) {
                    editor->key(static_cast<unsigned char>(c), 0);
                }
            } else {
                // FAIL returns from run() alone: the remaining events are skipped, but the calling
                // test goes on to its own checks.
                FAIL() << "no such event: " << event;
            }
        }
    }

    std::string text() const { return editor->getSession().text(); }

    std::string dir;
    std::string path;
    // A program that just exits with failure, for tests that never need a game to run. Another
    // value takes effect only if set before openPath().
    std::string game = "/bin/false";
    // Null until open() or openPath() has run, so no event may be sent before that.
    std::unique_ptr<EditorController> editor;
};

// One row of the table: events played on a fresh LEVEL and the text they must leave. When whole is
// filled in, added is ignored.
struct EditCase {
    const char* name;
    std::vector<std::string> events;
    // What the level's lines after the first six are then.
    std::string added;
    // Or, when not empty, the whole text.
    std::string whole;
};

}  // namespace

// Each row gets its own editor, so rows do not depend on their order. Expectations are whole texts
// rather than single entries, which also catches an unwanted change elsewhere in the level.
TEST_F(EditorControllerTest, EventsEditTheDocumentAsTheTableSays)
{
    const std::vector<EditCase> cases = {
        {"a click places the chosen dot on the grid", {"click 5.2 8.1"}, "DOT 5 8\n", ""},
        {"a key chooses the kind", {"key 0", "click 6 2"}, "FEAR_POWERUP 6 2\n", ""},
        {"a torch is placed on an island, not the island selected",
         {"key 5", "click 10 5"},
         "TORCH 10 5 0.5 0.5\n",
         ""},
        {"a box is drawn by dragging its rectangle",
         {"key 4", "press 1 1", "drag 3 1.6", "drag 5 2", "release"},
         "BOX 3 1.5 4 1\n",
         ""},
        {"a diagonal dot line keeps to the nearer axis",
         {"key 9", "press 2 2", "drag 8 3", "release"},
         "DOT_LINE 2 2 8 2\n",
         ""},
        {"a dragged dot lands on the grid, as one undo step",
         {"press 4 4", "drag 5 4.2", "drag 6.2 4.9", "release"},
         "",
         "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\nISLAND 10 5 2 2\nDOT 6 5\n"
         "DOT_LINE 12 8 14 8\n"},
        {"undo takes a whole drag back", {"press 4 4", "drag 5 4", "drag 6 5", "release", "key z ctrl"}, "", LEVEL},
        {"redo puts it back", {"click 1 1", "key z ctrl", "key y ctrl"}, "DOT 1 1\n", ""},
        {"a right click removes one dot of a line",
         {"right 13 8"},
         "",
         "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\nISLAND 10 5 2 2\nDOT 4 4\n"
         "DOT_LINE 12 8 12 8\nDOT_LINE 14 8 14 8\n"},
        {"Ctrl+click selects the island; ] widens it by half a unit",
         {"click 10 5 ctrl", "key ]"},
         "",
         "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\nISLAND 10 5 2.5 2\nDOT 4 4\n"
         "DOT_LINE 12 8 14 8\n"},
        {"Shift makes the step a tenth, for thin walls",
         {"click 10 5 ctrl", "key } shift", "key , shift"},
         "",
         "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\nISLAND 10 5 2.1 1.9\nDOT 4 4\n"
         "DOT_LINE 12 8 14 8\n"},
        {"typed numbers set the selected entry",
         {"click 4 4", "key Enter", "type \b\b\b7 6", "key Enter"},
         "",
         "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\nISLAND 10 5 2 2\nDOT 7 6\n"
         "DOT_LINE 12 8 14 8\n"},
        {"typed numbers outside the world are refused",
         {"click 4 4", "key Enter", "type \b\b\b30 6", "key Enter"},
         "",
         LEVEL},
        {"a rubber band and Delete remove what it covers, as one change",
         {"press 3 3 ctrl", "drag 15 9", "release", "key Del"},
         "",
         "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\n"},
        {"and one undo brings them all back",
         {"press 3 3 ctrl", "drag 15 9", "release", "key Del", "key z ctrl"},
         "",
         LEVEL},
        {"Shift+click selects two that one drag moves",
         {"click 4 4", "click 13 8 shift", "press 4 4", "drag 5 3", "release"},
         "",
         "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\nISLAND 10 5 2 2\nDOT 5 3\n"
         "DOT_LINE 13 7 15 7\n"},
        {"mirroring across x places the image too", {"key m", "click 3 2"}, "DOT 3 2\nDOT 17 2\n", ""},
        {"typed numbers move the mirror image the mirrored way",
         {"key m", "click 3 2", "key Enter", "type \b\b\b5 1", "key Enter"},
         "DOT 5 1\nDOT 15 1\n",
         ""},
        {"W widens the world, Shift+W narrows it back",
         {"key w", "key w", "key W shift"},
         "",
         "LEVEL_WIDTH 21\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\nISLAND 10 5 2 2\nDOT 4 4\n"
         "DOT_LINE 12 8 14 8\n"},
        {"R turns the selected player left",
         {"click 2 5", "key r"},
         "",
         "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 N\nISLAND 10 5 2 2\nDOT 4 4\n"
         "DOT_LINE 12 8 14 8\n"},
        {"with the grid off a click places where it is", {"key g", "click 5.3 8.1"}, "DOT 5.3 8.1\n", ""},
        {"Ctrl+D duplicates the selected one unit along x", {"click 4 4", "key d ctrl"}, "DOT 5 4\n", ""},
        {"Ctrl+C and Ctrl+V paste the copy at the pointer",
         {"click 4 4", "key c ctrl", "point 7.1 2", "key v ctrl"},
         "DOT 7 2\n",
         ""},
        {"a question stops the keys: Escape with unsaved work asks, and asks again",
         {"click 1 1", "key Esc", "key z ctrl", "click 2 2"},
         "DOT 1 1\n",
         ""},
        {"F1's list hides on Escape and does not quit", {"key F1", "key Esc", "click 1 1"}, "DOT 1 1\n", ""},
        {"in the camera's view the mouse edits nothing",
         {"key Tab", "click 1 1", "key Tab", "click 2 2"},
         "DOT 2 2\n",
         ""},
    };
    // The clipboard file every editor shares, in a folder of the test's own.
    std::string cache = makeTempDir();
    const char* before = std::getenv("XDG_CACHE_HOME");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards the
    // pointer only tells whether the variable was set at all, which an empty copy could not.
    std::string kept = before != nullptr ? before : "";
    // Done before the first editor is opened, so the copy and paste row does not touch the user's
    // own cache folder.
    ASSERT_EQ(setenv("XDG_CACHE_HOME", cache.c_str(), 1), 0);
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(LEVEL);
        run(c.events);
        EXPECT_EQ(text(), c.whole.empty() ? LEVEL + c.added : c.whole);
        // No row may end with a drag, a rubber band or a drawn shape still in progress.
        EXPECT_FALSE(editor->isGesture());
    }
    // The environment belongs to the whole process, so later tests must find it as it was: a
    // variable that was unset is removed again, not left empty.
    if (before != nullptr) {
        setenv("XDG_CACHE_HOME", kept.c_str(), 1);
    } else {
        unsetenv("XDG_CACHE_HOME");
    }
}

// Zoomed out, the pointer's slack is wider than a small island: the dot on it
// is still what a press grabs, not the island to place another dot on.
TEST_F(EditorControllerTest, ADotOnAnIslandSmallerThanThePointersSlackIsGrabbed)
{
    const std::string level =
        "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\n"
        "ISLAND 10 5 0.2 0.2\nDOT 10 5\n";
    open(level);
    // Dot and island share the centre 10 5, so the press meets both. Taking the island would leave
    // the old dot in place or move the island; the expected text has one dot, at 12 5, and the
    // island unmoved.
    run({"press 10 5", "drag 12 5", "release"});
    EXPECT_EQ(text(),
              "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\nISLAND 10 5 0.2 0.2\nDOT 12 5\n");
}

// A window too short for every key and mouse action shows a part of the
// list, says so, and scrolls through the rest without going past its end.
TEST_F(EditorControllerTest, TheF1ListScrollsWhenTheWindowCannotHoldIt)
{
    open(LEVEL);
    run({"key F1"});
    // The reference for all comparisons below. The last check wants the controller's full list
    // equal to this one, so both must be laid out to the same width.
    const std::vector<std::string> all = Commands::helpLines(110);
    const std::size_t rows = 10;
    // Guards the indexing below and leaves enough lines to scroll through: with ten rows, the list
    // must have more than 30.
    ASSERT_GT(all.size(), rows * 3);
    editor->setHelpRows(rows);
    std::vector<std::string> shown = editor->helpLines();
    ASSERT_EQ(shown.size(), rows);
    EXPECT_EQ(shown.front(), all.front());
    // The last row is given to the position, so ten rows show nine lines of the list. That is why
    // the last list line is looked for at rows - 2 from here on.
    EXPECT_NE(shown.back().find("lines 1-9 of " + std::to_string(all.size())), std::string::npos) << shown.back();

    editor->wheel(-1, 0.0, 0.0);
    // One wheel notch down moves the list by three lines.
    EXPECT_EQ(editor->helpLines().front(), all[3]);
    // The first F1 hides the list and the second shows it again; the scroll position must not
    // survive this.
    run({"key F1"});
    run({"key F1"});
    EXPECT_EQ(editor->helpLines().front(), all.front()) << "shown again, from the top";

    // Far more pages than the list has, so that a position not held at the end would run well past
    // it.
    for (int page = 0; page < 100; ++page) {
        editor->key(EditorKey::PAGE_DOWN, 0);
    }
    shown = editor->helpLines();
    EXPECT_EQ(shown[rows - 2], all.back()) << "the last page ends on the last line";
    // A single step back must show at once. Had the paging above counted on past the end, this key
    // would only use up some of the excess and the last line would stay in view.
    editor->key(EditorKey::UP, 0);
    EXPECT_EQ(editor->helpLines()[rows - 2], all[all.size() - 2]) << "one up from the end, not from past it";

    // With exactly as many rows as lines, no row is spent on the position, and the earlier
    // scrolling no longer hides the top.
    editor->setHelpRows(all.size());
    EXPECT_EQ(editor->helpLines(), all) << "a window that holds it all shows it all";
}

TEST_F(EditorControllerTest, TheGrabbedPointStaysUnderThePointerWhilePanning)
{
    open(LEVEL);
    // A reference into the current editor: opening another one in this test would leave it
    // dangling.
    TopView& view = editor->getView();
    double beforeX = view.getCentreX();
    run({"middle 5 5", "drag 7 4"});
    // The point grabbed is where the pointer now is.
    double px = 0.0;
    double py = 0.0;
    double qx = 0.0;
    double qy = 0.0;
    // The view's x runs opposite to the file's, so in a world 20 wide the file's x = 5 is 15 here.
    // Measured while the button is still down, this is where the grabbed point 5 5 has got to in
    // the window.
    view.toWindow(20 - 5.0, 5.0, px, py);
    run({"release"});
    // Without this, a pan that moved nothing could go unnoticed until the comparison below, which
    // would not say why.
    EXPECT_NE(view.getCentreX(), beforeX);
    view.toWindow(20 - 5.0, 5.0, qx, qy);
    EXPECT_EQ(text(), LEVEL);
    // Where (7, 4) was before the pan, (5, 5) is now.
    TopView unpanned;
    // A newly made view stands for the one before the pan. Its window position for 7 4 is where
    // the drag ended, and the grabbed point must match it up to rounding.
    unpanned.toWindow(20 - 7.0, 4.0, qx, qy);
    EXPECT_NEAR(px, qx, 1e-9);
    EXPECT_NEAR(py, qy, 1e-9);
}

TEST_F(EditorControllerTest, QuittingWithUnsavedWorkAsksAndLeavesOnlyWhenTold)
{
    open(LEVEL);
    run({"key Esc"});
    EXPECT_TRUE(editor->isFinished()) << "nothing to lose, nothing to ask";

    open(LEVEL);
    // The click leaves unsaved work, so Escape now raises the question instead of finishing.
    run({"click 1 1", "key Esc"});
    EXPECT_EQ(editor->getQuestion(), Question::QUIT);
    // At the question, a second Escape means stay: it clears the question and does not quit.
    run({"key Esc"});
    EXPECT_FALSE(editor->isFinished());
    EXPECT_EQ(editor->getQuestion(), Question::NONE);
    // The question comes up again, and s answers it by saving first and then finishing.
    run({"key Esc", "key s"});
    EXPECT_TRUE(editor->isFinished());
    EXPECT_EQ(SafeFile::read(path), LEVEL + "DOT 1 1\n");
}

TEST_F(EditorControllerTest, OpenAsksBeforeUnsavedWorkGoesAndTakesTheOtherLevelWithItsLock)
{
    open(LEVEL);
    const std::string other = dir + "/other.txt";
    SafeFile::write(other, "LEVEL_WIDTH 8\nLEVEL_HEIGHT 8\nPLAYER_STARTING_ORIENTATION 1 1 E\n");
    run({"click 1 1", "key o ctrl"});
    ASSERT_EQ(editor->getQuestion(), Question::DISCARD);
    run({"key Esc"});
    EXPECT_EQ(editor->getPrompt(), Prompt::NONE);
    EXPECT_EQ(text(), LEVEL + "DOT 1 1\n") << "the work stays";

    // Answering d leads on to the prompt for a name, but the work is not gone yet.
    run({"key o ctrl", "key d"});
    ASSERT_EQ(editor->getPrompt(), Prompt::OPEN);
    run({"type missing.txt", "key Enter"});
    EXPECT_EQ(editor->getPaths().level, path) << "a level that is not there opens nothing";
    // The question has to be answered again here because the failed attempt kept the unsaved dot.
    // The bare name is looked up in the level's folder.
    run({"key o ctrl", "key d", "type other.txt", "key Enter"});
    EXPECT_EQ(editor->getPaths().level, other);
    EXPECT_EQ(text(), SafeFile::read(other));
    // The lock goes along with the level: the new one is marked and the old one is free for other
    // editors.
    EXPECT_TRUE(SafeFile::exists(other + ".lock"));
    EXPECT_FALSE(SafeFile::exists(path + ".lock"));
    EXPECT_EQ(SafeFile::read(path), LEVEL) << "left unsaved, as answered";
}

TEST_F(EditorControllerTest, SavingFirstThenOpeningKeepsTheWork)
{
    open(LEVEL);
    SafeFile::write(dir + "/other.txt", LEVEL);
    // Here s saves and then carries on with what was asked for, so the prompt is open without
    // another Ctrl+O.
    run({"click 1 1", "key o ctrl", "key s"});
    EXPECT_EQ(SafeFile::read(path), LEVEL + "DOT 1 1\n");
    EXPECT_EQ(editor->getPrompt(), Prompt::OPEN);
}

TEST_F(EditorControllerTest, AFolderIsNotOpened)
{
    open(LEVEL);
    ASSERT_EQ(mkdir((dir + "/sub").c_str(), 0755), 0);
    // Nothing has been edited, so Ctrl+O goes straight to the prompt. The name does exist on disk,
    // so a mere check for existence would let it through.
    run({"key o ctrl", "type sub", "key Enter"});
    EXPECT_EQ(editor->getPaths().level, path);
    EXPECT_EQ(text(), LEVEL);
}

TEST_F(EditorControllerTest, ANewLevelIsWrittenAtItsFirstSave)
{
    open(LEVEL);
    run({"key n ctrl", "type fresh.txt", "key Enter"});
    const std::string fresh = dir + "/fresh.txt";
    EXPECT_EQ(editor->getPaths().level, fresh);
    EXPECT_EQ(text(), EditSession::newLevelText());
    // Choosing a name creates no file; the level exists only in the session until it is saved.
    EXPECT_FALSE(SafeFile::exists(fresh));
    // Unwritten, the new level counts as unsaved work.
    run({"key n ctrl"});
    EXPECT_EQ(editor->getQuestion(), Question::DISCARD);
    // level.txt is the file open() wrote, so the name is taken, and the editor stays on the
    // unwritten level.
    run({"key d", "type level.txt", "key Enter"});
    EXPECT_EQ(editor->getPaths().level, fresh) << "New does not take a level that exists";
    run({"click 1 1", "key s ctrl"});
    EXPECT_EQ(SafeFile::read(fresh), EditSession::newLevelText() + "DOT 1 1\n");
}

TEST_F(EditorControllerTest, SaveAsWritesTheOtherFileAndEditsItFromThen)
{
    open(LEVEL);
    // The prompt starts with the current name, and the nine backspaces erase the nine characters
    // of "level.txt". A different default name in open() would need a different number here.
    run({"click 1 1", "key s ctrl shift", "type \b\b\b\b\b\b\b\b\bcopy.txt", "key Enter"});
    const std::string copy = dir + "/copy.txt";
    EXPECT_EQ(SafeFile::read(copy), LEVEL + "DOT 1 1\n");
    EXPECT_EQ(SafeFile::read(path), LEVEL) << "the first file is left as it was";
    EXPECT_EQ(editor->title(), "copy.txt - tarnwick-edit");
    EXPECT_TRUE(SafeFile::exists(copy + ".lock"));
    EXPECT_FALSE(SafeFile::exists(path + ".lock"));
    // A plain save now goes to the copy, with no prompt in between.
    run({"click 2 2", "key s ctrl"});
    EXPECT_EQ(SafeFile::read(copy), LEVEL + "DOT 1 1\nDOT 2 2\n");
    // Undo still reaches back past the Save As.
    run({"key z ctrl", "key z ctrl"});
    EXPECT_EQ(text(), LEVEL);
}

TEST_F(EditorControllerTest, SaveAsOntoAnotherLevelAsksFirst)
{
    open(LEVEL);
    const std::string other = dir + "/other.txt";
    SafeFile::write(other, "keep me\n");
    run({"click 1 1", "key s ctrl shift", "type \b\b\b\b\b\b\b\b\bother.txt", "key Enter"});
    ASSERT_EQ(editor->getQuestion(), Question::REPLACE);
    run({"key Esc"});
    EXPECT_EQ(SafeFile::read(other), "keep me\n");
    EXPECT_EQ(editor->getPaths().level, path);
    // The first Enter accepts the name, the second says yes to replacing the file.
    run({"key s ctrl shift", "type \b\b\b\b\b\b\b\b\bother.txt", "key Enter", "key Enter"});
    EXPECT_EQ(SafeFile::read(other), LEVEL + "DOT 1 1\n");
}

TEST_F(EditorControllerTest, PlayTestingFromTheCursorPlaysACopyWithThePlayerThere)
{
    // Does the work of open() by hand, because game must name the script before openPath() passes
    // it to the controller.
    dir = makeTempDir();
    // A game that keeps the level it was given.
    const std::string kept = dir + "/played.txt";
    game = dir + "/game.sh";
    // The script receives the level's path as its first argument and copies that file, so the test
    // can read what the game was given.
    SafeFile::write(game, "#!/bin/sh\ncp \"$1\" " + kept + "\necho played\n");
    ASSERT_EQ(chmod(game.c_str(), 0755), 0);
    path = dir + "/level.txt";
    SafeFile::write(path, LEVEL);
    openPath(path);
    // The pointer at 6.2 2.9 snaps to 6 3, which becomes the player's start in the copy; the
    // heading E stays.
    run({"point 6.2 2.9", "key P shift"});
    // The game runs as a process of its own, so its result is waited for, up to 200 times 20 ms,
    // or about four seconds.
    for (int i = 0; i < 200 && !SafeFile::exists(kept); ++i) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(SafeFile::exists(kept));
    // cp creates the file before it has filled it, so existing is not yet complete; the pause
    // gives it time to finish.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(SafeFile::read(kept),
              "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 6 3 E\nISLAND 10 5 2 2\nDOT 4 4\n"
              "DOT_LINE 12 8 14 8\n");
    // The moved start belongs to the copy alone: file, document and unsaved state are as before.
    EXPECT_EQ(SafeFile::read(path), LEVEL);
    EXPECT_EQ(text(), LEVEL);
    EXPECT_FALSE(editor->getSession().isDirty());
}

TEST_F(EditorControllerTest, PlayTestingFromInsideAnIslandIsRefusedWithTheReason)
{
    open(LEVEL);
    // x = 30 lies beyond the world's width of 20, so the player cannot start there.
    run({"point 30 2", "key P shift"});
    std::string notes;
    for (const std::string& n : editor->notes()) {
        notes += n + "\n";
    }
    EXPECT_NE(notes.find("play-test: not from there"), std::string::npos) << notes;
}

TEST_F(EditorControllerTest, SavingOverAFileChangedOnDiskAsksAndOverwritesOnlyWhenTold)
{
    open(LEVEL);
    run({"click 1 1"});
    const std::string theirs = LEVEL + "DOT 9 9\n";
    // Written behind the editor's back, as another program would do it.
    SafeFile::write(path, theirs);
    run({"key s ctrl"});
    ASSERT_EQ(editor->getQuestion(), Question::CHANGED_ON_DISK);
    // Escape calls the save off, and the other program's version stays on disk.
    run({"key Esc"});
    EXPECT_EQ(SafeFile::read(path), theirs);
    // With o the save goes through and replaces the other version, so its dot at 9 9 is gone.
    run({"key s ctrl", "key o"});
    EXPECT_EQ(SafeFile::read(path), LEVEL + "DOT 1 1\n");
    // Allowed once: the next change on disk asks again.
    SafeFile::write(path, theirs);
    run({"click 2 2", "key s ctrl"});
    EXPECT_EQ(editor->getQuestion(), Question::CHANGED_ON_DISK);
}

TEST_F(EditorControllerTest, AChangeOnDiskIsOfferedOnceWhenTheWindowComesBackAndReloadCanBeUndone)
{
    open(LEVEL);
    // Called directly, as there is no window here to report that it has the focus again.
    editor->focused();
    EXPECT_EQ(editor->getQuestion(), Question::NONE) << "nothing changed";
    const std::string theirs = LEVEL + "DOT 9 9\n";
    SafeFile::write(path, theirs);
    editor->focused();
    ASSERT_EQ(editor->getQuestion(), Question::RELOAD);
    run({"key Esc"});
    // The file still differs from the document, but this change has been turned down once and is
    // not offered again.
    editor->focused();
    EXPECT_EQ(editor->getQuestion(), Question::NONE) << "offered once";
    EXPECT_EQ(text(), LEVEL);

    // A new editor, which has not yet been told no about any change.
    open(LEVEL);
    SafeFile::write(path, theirs);
    editor->focused();
    run({"key r"});
    EXPECT_EQ(text(), theirs);
    EXPECT_FALSE(editor->getSession().isDirty());
    // The reload is a single undo step, so one Ctrl+Z returns to the text from before it.
    run({"key z ctrl"});
    EXPECT_EQ(text(), LEVEL);
}

TEST_F(EditorControllerTest, ASecondEditorOnTheLevelIsToldAtOpening)
{
    // Not open(), since the lock must already be there when the controller is built.
    dir = makeTempDir();
    path = dir + "/level.txt";
    SafeFile::write(path, LEVEL);
    // Another running process's mark: the first process of all.
    SafeFile::write(path + ".lock", "1\n");
    openPath(path);
    ASSERT_EQ(editor->getQuestion(), Question::LOCKED);
    run({"click 1 1"});
    EXPECT_EQ(text(), LEVEL) << "the question comes first";
    // Enter goes on in spite of the lock, and the same click that was ignored before now places
    // its dot.
    run({"key Enter", "click 1 1"});
    EXPECT_EQ(editor->getQuestion(), Question::NONE);
    EXPECT_EQ(text(), LEVEL + "DOT 1 1\n");
    EXPECT_EQ(SafeFile::read(path + ".lock"), "1\n") << "the other's mark stays";
}

TEST_F(EditorControllerTest, AnotherLevelOpenedShowsOnlyItsOwnFindings)
{
    // A dot the player cannot reach, walled in: the checker finds it.
    const std::string walled =
        "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\n"
        "BOX 15 5 0.5 10\nDOT 18 5\n";
    // The box is centred on x = 15 and is 10 high, the full height of the world, so it cuts the
    // dot at x = 18 off from the player at x = 2.
    open(walled);
    SafeFile::write(dir + "/clean.txt", LEVEL);
    // The verdict arrives through poll(), so the wait keeps calling it, up to 500 times with 5 ms
    // between. Returns whether the condition held in the end.
    auto waitForVerdict = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            editor->poll(0.0);
            std::this_thread::sleep_for(5ms);
        }
        return done();
    };
    // There must be findings first, or their absence after the switch would prove nothing.
    ASSERT_TRUE(waitForVerdict([&] { return !editor->getVerdict().problems.empty(); }));
    run({"key o ctrl", "type clean.txt", "key Enter"});
    // Checked before any further poll(), so opening the level must itself clear the old verdict.
    EXPECT_TRUE(editor->getVerdict().problems.empty()) << "the level before's findings are gone at once";
    // Its own verdict comes, and no late one about the level before.
    std::this_thread::sleep_for(300ms);
    editor->poll(0.0);
    EXPECT_TRUE(editor->getVerdict().problems.empty());
    EXPECT_TRUE(editor->getVerdict().unreachable.empty());
}

TEST_F(EditorControllerTest, OpeningALevelACrashLeftWorkOnOffersItAndRestoresIt)
{
    open(LEVEL);
    const std::string other = dir + "/other.txt";
    SafeFile::write(other, LEVEL);
    SafeFile::write(other + ".recover", LEVEL + "DOT 9 9\n");
    // The recovery file is newer than its level, as a crash leaves it.
    struct timeval times[2] = {{1000000000, 0}, {1000000000, 0}};
    // Sets the level's times far into the past. Two files written one right after the other might
    // otherwise carry the same time, and neither would count as newer.
    ASSERT_EQ(utimes(other.c_str(), times), 0);
    run({"key o ctrl", "type other.txt", "key Enter"});
    ASSERT_EQ(editor->getQuestion(), Question::RECOVER);
    // r puts the recovered text into the session only; the level on disk keeps its old content
    // until it is saved.
    run({"key r"});
    EXPECT_EQ(text(), LEVEL + "DOT 9 9\n");
    EXPECT_TRUE(editor->getSession().isDirty()) << "restored, not yet saved";
    EXPECT_EQ(SafeFile::read(other), LEVEL);
}
