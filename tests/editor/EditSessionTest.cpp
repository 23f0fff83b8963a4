/*
 * Drives an editing session through its public calls and checks the level text it holds, the
 * entries it shows and its undo history. A typical test opens a short level, makes an edit on an
 * entry named by its line number, and compares the text byte for byte. An edit answers with an
 * empty string when it is made and with a reason when it is refused. Helpers save the level and
 * read it back through the game's parser, so that what the editor shows can be held against what
 * the game reads. Undo then shows that an edit was one step and left nothing behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "editor/EditSession.h"
#include "editor/EntryKind.h"
#include "editor/EntryLine.h"
#include "io/SafeFile.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "support/Process.h"

namespace {

const std::string SMALL =
    "LEVEL_WIDTH 20\n"
    "LEVEL_HEIGHT 10\n"
    "PLAYER_STARTING_ORIENTATION 2 5 E\n"
    "NPC_STARTING_ORIENTATION 18 8 W\n"
    "ISLAND 10 5 2 2\n"
    "DOT 4 4\n"
    "DOT_LINE 12 8 14 8\n"
    "SPEED_POWERUP 15 2\n";

const EntryKind& kind(const char* keyword)
{
    // The keyword must be one that EntryKind knows, since the pointer is used without a check.
    return *EntryKind::find(keyword);
}

// What the game reads, as (line, x, y) of every placed thing, in the
// session's own form: the editor must show exactly what the game plays.
std::vector<std::string> seen(const EditSession& session)
{
    std::vector<std::string> out;
    for (const Placed& p : session.getPlaced()) {
        std::ostringstream s;
        // Only keyword, position and half sizes go into the string. The way an entry faces does
        // not, so turns are checked through the level text instead.
        s << p.keyword << ' ' << p.x << ' ' << p.y << ' ' << p.halfX << ' ' << p.halfY;
        out.push_back(s.str());
    }
    return out;
}

// Saves the session as the editor does and reads the file back, as a new
// session would, through the game's reader.
std::vector<std::string> savedAndReread(const EditSession& session)
{
    std::string path = makeTempDir() + "/level.txt";
    // savable() is written rather than text(), as the two differ once the level holds refused
    // lines. The parser must accept the file before a second session is opened on it.
    SafeFile::write(path, session.savable().text());
    EXPECT_NO_THROW(LevelParser::parseFile(path)) << session.text();
    EditSession reread(path, SafeFile::read(path));
    return seen(reread);
}

// Lines of b that differ from a, as "N: text"; both the same length.
std::vector<std::string> changedLines(const std::string& a, const std::string& b)
{
    std::istringstream sa(a);
    std::istringstream sb(b);
    std::vector<std::string> out;
    std::string la;
    std::string lb;
    int n = 0;
    while (true) {
        // Both streams are read before either result is tested, so they stay in step. If b is
        // longer, its extra lines are reported: SMALL has eight lines, so an added dot gives "9:
        // DOT 3 7.5". If b is shorter, the missing lines read "<gone>".
        bool ha = static_cast<bool>(std::getline(sa, la));
        bool hb = static_cast<bool>(std::getline(sb, lb));
        if (!ha && !hb) {
            break;
        }
        ++n;
        if (!ha || !hb || la != lb) {
            out.push_back(std::to_string(n) + ": " + (hb ? lb : "<gone>"));
        }
    }
    return out;
}

}  // namespace

TEST(EditSessionTest, EveryBundledLevelSavesByteForByteAndReadsAsTheGameReadsIt)
{
    int levels = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TARNWICK_DATA_DIR)) {
        std::string path = entry.path().string();
        std::string text = SafeFile::read(path);
        // The game's parser decides which files count as levels. The text is parsed from memory,
        // so the session below opens exactly the bytes that were judged.
        try {
            std::istringstream in(text);
            LevelParser::parse(in, path);
        } catch (const ReadError&) {
            continue;  // animations and models share the folder
        }
        ++levels;
        EditSession session(path, text);
        EXPECT_EQ(session.savable().text(), text) << path;
        EXPECT_FALSE(session.isDirty()) << path;
        EXPECT_EQ(savedAndReread(session), seen(session)) << path;
        // A change taken back leaves the bytes as they were.
        ASSERT_EQ(session.place(kind("DOT"), 1, 1), "") << path;
        EXPECT_TRUE(session.isDirty());
        // Going back to the loaded text must also make the session clean again, so dirty cannot
        // simply mean that an edit was once made.
        ASSERT_TRUE(session.undo());
        EXPECT_EQ(session.savable().text(), text) << path;
        EXPECT_FALSE(session.isDirty()) << path;
    }
    // Without this count a folder with no levels in it would pass with nothing tested.
    EXPECT_GE(levels, 1) << "no level found in " << TARNWICK_DATA_DIR;
}

TEST(EditSessionTest, EachEditChangesOnlyItsOwnLineAndTheGameReadsWhatTheEditorShows)
{
    struct Case {
        const char* name;
        // Passes on the session's own answer: "" when the edit was made, otherwise the reason it
        // was not.
        std::function<std::string(EditSession&)> edit;
        std::vector<std::string> changed;
    };
    const std::vector<Case> cases = {
        {"place a dot, at the end of the entries",
         [](EditSession& s) { return s.place(kind("DOT"), 3, 7.5); },
         {"9: DOT 3 7.5"}},
        {"place a box with the default size",
         [](EditSession& s) { return s.place(kind("BOX"), 6, 1); },
         {"9: BOX 6 1 2 0.5"}},
        {"place a bot facing back",
         [](EditSession& s) { return s.place(kind("NPC_STARTING_ORIENTATION"), 1, 9); },
         {"9: NPC_STARTING_ORIENTATION 1 9 S"}},
        {"place a dot line, ends put in order",
         [](EditSession& s) { return s.placeDotLine(8, 3, 5, 3); },
         {"9: DOT_LINE 5 3 8 3"}},
        {"move the island", [](EditSession& s) { return s.move(5, 1.5, -1); }, {"5: ISLAND 11.5 4 2 2"}},
        {"move a dot line by both ends", [](EditSession& s) { return s.move(7, -2, 1); }, {"7: DOT_LINE 10 9 12 9"}},
        {"turn the player left",
         [](EditSession& s) { return s.rotate(3, 1); },
         {"3: PLAYER_STARTING_ORIENTATION 2 5 N"}},
        {"turn a bot right past east",
         [](EditSession& s) { return s.rotate(4, 3); },
         {"4: NPC_STARTING_ORIENTATION 18 8 N"}},
        {"grow the island", [](EditSession& s) { return s.resize(5, 0.5, 1); }, {"5: ISLAND 10 5 2.5 3"}},
    };
    for (const Case& c : cases) {
        // A new session for each case keeps the line numbers of SMALL valid, whatever the case
        // before it added.
        EditSession session("level.txt", SMALL);
        ASSERT_EQ(c.edit(session), "") << c.name;
        EXPECT_EQ(changedLines(SMALL, session.text()), c.changed) << c.name;
        EXPECT_EQ(savedAndReread(session), seen(session)) << c.name;
    }

    EditSession session("level.txt", SMALL);
    ASSERT_EQ(session.remove(6), "");
    EXPECT_EQ(session.text(),
              "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\n"
              "NPC_STARTING_ORIENTATION 18 8 W\nISLAND 10 5 2 2\nDOT_LINE 12 8 14 8\n"
              "SPEED_POWERUP 15 2\n");
}

TEST(EditSessionTest, NewEntriesGoBeforeTheBlankLineThatEndsTheLevelAndKeepTheTail)
{
    // The level's lines end in CRLF, but the blank line after them ends in a bare LF and the notes
    // have no ending at all. The new dot goes in just above the blank line and takes LF, as the
    // blank line does, not the CRLF of the line above it.
    const std::string text = "LEVEL_WIDTH 20\r\nLEVEL_HEIGHT 10\r\nPLAYER_STARTING_ORIENTATION 2 5 E\r\n\nnotes here";
    EditSession session("level.txt", text);
    EXPECT_EQ(session.savable().text(), text);
    ASSERT_EQ(session.place(kind("DOT"), 4, 4), "");
    EXPECT_EQ(session.text(),
              "LEVEL_WIDTH 20\r\nLEVEL_HEIGHT 10\r\nPLAYER_STARTING_ORIENTATION 2 5 E\r\nDOT 4 4\n\nnotes here");
    EXPECT_EQ(session.getPlaced().back().keyword, "DOT");
}

TEST(EditSessionTest, RefusesWhatTheLevelFormatRefusesAndLeavesTheLevelAsItWas)
{
    struct Case {
        const char* name;
        std::function<std::string(EditSession&)> edit;
        const char* reason;  // a part of the refusal
    };
    const std::vector<Case> cases = {
        {"a dot beyond the east edge", [](EditSession& s) { return s.place(kind("DOT"), 20.5, 3); }, "outside"},
        {"a dot below the world", [](EditSession& s) { return s.place(kind("DOT"), 3, -0.1); }, "outside"},
        {"a second player", [](EditSession& s) { return s.place(kind("PLAYER_STARTING_ORIENTATION"), 5, 5); },
         "player already"},
        {"a dot line running off the world", [](EditSession& s) { return s.placeDotLine(15, 2, 25, 2); }, "outside"},
        {"the island dragged off the world", [](EditSession& s) { return s.move(5, 0, 6); }, "outside"},
        {"an island shrunk to nothing", [](EditSession& s) { return s.resize(5, -2, 0); }, "above 0"},
        {"an island turned inside out", [](EditSession& s) { return s.resize(5, 0, -3); }, "above 0"},
        {"a dot turned", [](EditSession& s) { return s.rotate(6, 1); }, "face"},
        {"a dot resized", [](EditSession& s) { return s.resize(6, 1, 1); }, "size"},
        {"the player removed", [](EditSession& s) { return s.remove(3); }, "needs its player"},
        {"the world's width removed", [](EditSession& s) { return s.remove(1); }, "needs its size"},
        {"the width moved", [](EditSession& s) { return s.move(1, 1, 1); }, "nothing that can move"},
        // Typed numbers, refused as the game's reader refuses them.
        {"a word for a number", [](EditSession& s) { return s.retype(3, "two 5 E"); }, "not a finite number: two"},
        {"an endless number", [](EditSession& s) { return s.retype(6, "4 inf"); }, "not a finite number: inf"},
        {"a direction the game lacks", [](EditSession& s) { return s.retype(4, "18 8 Q"); }, "E, N, W or S, not Q"},
        {"an island without its depth", [](EditSession& s) { return s.retype(5, "10 5 2"); }, "missing its argument"},
        {"nothing typed", [](EditSession& s) { return s.retype(8, ""); }, "missing its argument"},
        {"a dot typed off the world", [](EditSession& s) { return s.retype(6, "21 4"); }, "outside"},
        {"a width the reader refuses", [](EditSession& s) { return s.retype(1, "wide"); }, "not a finite number"},
        {"a width that leaves the bot outside", [](EditSession& s) { return s.retype(1, "16"); }, "line 4 would lie"},
    };
    for (const Case& c : cases) {
        EditSession session("level.txt", SMALL);
        std::string refused = c.edit(session);
        // An edit that was wrongly made returns "", which holds none of the reasons, so it fails
        // here as well.
        EXPECT_NE(refused.find(c.reason), std::string::npos) << c.name << ": " << refused;
        EXPECT_EQ(session.text(), SMALL) << c.name;
        // A refused edit must not leave an undo step, or the user's next undo would seem to do
        // nothing.
        EXPECT_FALSE(session.canUndo()) << c.name;
    }
}

TEST(EditSessionTest, TypedNumbersReplaceAnEntrysOwnAndAreOneUndoStep)
{
    struct Case {
        int line;
        const char* shown;  // what the panel starts from
        const char* typed;
        const char* after;  // the line as the file then holds it
    };
    // Leading blanks of the typed text are dropped, but the double blank inside " 12  8 12 2" is
    // kept. The ends of a typed dot line stay in the order typed, 8 before 2, while placeDotLine
    // sorts them. The island's half depth of 6 around y 5 reaches past the world's edges and is
    // still accepted.
    const Case cases[] = {
        {3, "2 5 E", "3.25 6 N", "PLAYER_STARTING_ORIENTATION 3.25 6 N"},
        {5, "10 5 2 2", "10 5 0.3 6", "ISLAND 10 5 0.3 6"},
        {7, "12 8 14 8", " 12  8 12 2", "DOT_LINE 12  8 12 2"},
        {1, "20", "30.5", "LEVEL_WIDTH 30.5"},
    };
    for (const Case& c : cases) {
        EditSession session("level.txt", SMALL);
        EXPECT_EQ(session.arguments(c.line), c.shown) << c.line;
        EXPECT_EQ(session.retype(c.line, c.typed), "") << c.line;
        EXPECT_EQ(session.getDocument().line(c.line), c.after);
        // One undo has to bring back the whole old line, however many of its numbers were typed
        // anew.
        ASSERT_TRUE(session.undo());
        EXPECT_EQ(session.text(), SMALL) << c.line;
    }
    // Words after the arguments, which the game ignores, stay.
    EditSession kept("level.txt",
                     "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\nDOT 4 4 "
                     "first\n");
    EXPECT_EQ(kept.arguments(4), "4 4");
    EXPECT_EQ(kept.retype(4, "5 5"), "");
    EXPECT_EQ(kept.getDocument().line(4), "DOT 5 5 first");
    // A line the game refused is mended by typing what it lacked.
    EditSession broken("level.txt",
                       "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\nDOT 4\n"
                       "DOT 6 6\n");
    // A refused line still gives the arguments it has, so that typing can start from them.
    EXPECT_EQ(broken.arguments(4), "4");
    EXPECT_EQ(broken.retype(4, "4 7"), "");
    EXPECT_TRUE(broken.refusedLines().empty());
}

TEST(EditSessionTest, SeveralEntriesMoveGoCopyAndPasteAsOneUndoStep)
{
    struct Case {
        const char* name;
        std::function<std::string(EditSession&)> edit;
        const char* refusal;               // a part of it, or "" when the edit is made
        std::vector<std::string> changed;  // the lines that then differ from SMALL, as "N: text"
    };
    // The paste cases capture this by reference and paste writes to it, so it has to be declared
    // before the table and outlive it.
    std::vector<int> added;
    // Line numbers in a list all refer to the level before the edit. Removing {4, 7, 6} takes the
    // bot, the line and the dot, though each removal would shift what follows. One bad entry
    // refuses the whole edit: moving {6, 4} by 3 suits the dot at x 4 but puts the bot at 21.
    // Copying {8, 6, 3, 1} leaves out the player and the width, and gives the dot before the
    // powerup, in file order.
    const std::vector<Case> cases = {
        {"the island and the dot moved",
         [](EditSession& s) {
             return s.moveSeveral({5, 6}, 1, -1);
         },
         "",
         {"5: ISLAND 11 4 2 2", "6: DOT 5 3"}},
        {"the player and the bot moved",
         [](EditSession& s) {
             return s.moveSeveral({3, 4}, -1, 0);
         },
         "",
         {"3: PLAYER_STARTING_ORIENTATION 1 5 E", "4: NPC_STARTING_ORIENTATION 17 8 W"}},
        {"one of them pushed off the world",
         [](EditSession& s) {
             return s.moveSeveral({6, 4}, 3, 0);
         },
         "outside",
         {}},
        {"the bot, the dot and the line removed",
         [](EditSession& s) {
             return s.removeSeveral({4, 7, 6});
         },
         "",
         {"4: ISLAND 10 5 2 2", "5: SPEED_POWERUP 15 2"}},
        {"the player among the removed",
         [](EditSession& s) {
             return s.removeSeveral({6, 3});
         },
         "needs its player",
         {}},
        {"the dot and the powerup pasted one higher",
         [&added](EditSession& s) {
             return s.paste(s.copyText({8, 6, 3, 1}), 0, 1, added);
         },
         "",
         {"9: DOT 4 5", "10: SPEED_POWERUP 15 3"}},
        {"a paste off the world",
         [&added](EditSession& s) { return s.paste("DOT 4 4\n", 0, 7, added); },
         "outside",
         {}},
        {"a paste of a second size",
         [&added](EditSession& s) { return s.paste("DOT 4 4\nLEVEL_WIDTH 5\n", 0, 0, added); },
         "no entry to paste",
         {}},
    };
    for (const Case& c : cases) {
        EditSession session("level.txt", SMALL);
        std::string refused = c.edit(session);
        if (std::string(c.refusal).empty()) {
            EXPECT_EQ(refused, "") << c.name;
            std::vector<std::string> was = LevelDocument::fromText(SMALL).lines();
            std::vector<std::string> now;
            for (std::size_t i = 0; i < session.getDocument().lineCount(); ++i) {
                const std::string& line = session.getDocument().lines()[i];
                if (i >= was.size() || was[i] != line) {
                    now.push_back(std::to_string(i + 1) + ": " + line);
                }
            }
            EXPECT_EQ(now, c.changed) << c.name;
            ASSERT_TRUE(session.undo()) << c.name;
            // Nothing being left to undo after a single undo proves that the whole group was one
            // step.
            EXPECT_FALSE(session.canUndo()) << c.name;
        } else {
            EXPECT_NE(refused.find(c.refusal), std::string::npos) << c.name << ": " << refused;
            EXPECT_FALSE(session.canUndo()) << c.name;
        }
        EXPECT_EQ(session.text(), SMALL) << c.name;
    }
    EditSession session("level.txt", SMALL);
    // The list is out of order and names the player. The copy comes in file order without it,
    // since a level has one player.
    EXPECT_EQ(session.copyText({7, 3, 6}), "DOT 4 4\nDOT_LINE 12 8 14 8\n");
    EXPECT_EQ(session.paste("DOT 4 4\nDOT 5 5\n", 1, 1, added), "");
    // The new entries are given as line numbers counted from 1. The cases above have already used
    // this vector, so paste has to replace its contents, not append to them.
    EXPECT_EQ(added, (std::vector<int>{9, 10}));
}

TEST(EditSessionTest, UndoAndRedoWalkEveryChangeAndADragIsOneChange)
{
    EditSession session("level.txt", SMALL);
    // Holds the text after each change. The drag adds a single state for all its steps, so five
    // states stand for four undo steps.
    std::vector<std::string> states = {session.text()};
    ASSERT_EQ(session.place(kind("DOT"), 1, 1), "");
    states.push_back(session.text());
    ASSERT_EQ(session.rotate(3, 1), "");
    states.push_back(session.text());
    session.beginDrag(5);
    for (int step = 1; step <= 4; ++step) {
        // The offset counts from where the drag began, not from the last step. The fourth step
        // gives 0.5 * 4 = 2, so the island goes from x 10 to 12. Adding the steps up would move it
        // by 0.5 + 1 + 1.5 + 2 = 5, to 15.
        ASSERT_EQ(session.dragBy(0.5 * step, 0), "");
    }
    // A step the rules refuse leaves the last good one in place.
    EXPECT_NE(session.dragBy(0, 20), "");
    session.endDrag();
    EXPECT_NE(session.text().find("ISLAND 12 5 2 2"), std::string::npos);
    states.push_back(session.text());
    ASSERT_EQ(session.remove(6), "");
    states.push_back(session.text());

    // Walks from the last state to the first. After these four undos the history must be empty and
    // the session clean.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        ASSERT_TRUE(session.undo());
        EXPECT_EQ(session.text(), states[i - 1]) << "undo to state " << i - 1;
    }
    EXPECT_FALSE(session.undo());
    EXPECT_FALSE(session.isDirty());
    for (std::size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(session.redo());
        EXPECT_EQ(session.text(), states[i]) << "redo to state " << i;
    }
    EXPECT_FALSE(session.redo());
    // One step is taken back first so that there is something to redo, which the new dot must then
    // discard.
    session.undo();
    ASSERT_EQ(session.place(kind("DOT"), 2, 2), "");
    EXPECT_FALSE(session.canRedo()) << "a new change drops what was undone";
}

TEST(EditSessionTest, ABrokenLevelOpensWithWhatCanBeReadAndSavesWithoutTheRefusedLines)
{
    const std::string text =
        "LEVEL_WIDTH 20\n"
        "LEVEL_HEIGHT 10\n"
        "PLAYER_STARTING_ORIENTATION 2 5 E\n"
        "DOTT 4 4\n"
        "NPC_STARTING_ORIENTATION 18 8 Q\n"
        "DOT 6 6\n"
        "ISLAND 10 5 two 2\n";
    EditSession session("level.txt", text);
    EXPECT_EQ(session.refusedLines(), (std::vector<int>{4, 5, 7}));
    ASSERT_EQ(session.getPlaced().size(), 2u);
    EXPECT_EQ(session.getPlaced()[1].keyword, "DOT");
    EXPECT_EQ(session.text(), text) << "nothing is dropped before a save";
    EXPECT_EQ(session.savable().text(),
              "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\nDOT 6 6\n");
}

TEST(EditSessionTest, ASaveThatDropsBrokenLinesKeepsTheWayBackToThem)
{
    const std::string text = SMALL + "DOTT 4 4\n";
    EditSession session("level.txt", text);
    ASSERT_EQ(session.place(kind("DOT"), 3, 3), "");
    // Stands for what a save does to the session: the refused lines go, and the remaining text
    // counts as saved. The drop is a step of its own in the history, so the first undo brings back
    // the broken line and the second removes the dot.
    session.dropRefused();
    EXPECT_EQ(session.text(), SMALL + "DOT 3 3\n");
    EXPECT_FALSE(session.isDirty()) << "what was written is what the session holds";
    ASSERT_TRUE(session.undo()) << "the drop is undoable";
    EXPECT_EQ(session.text(), text + "DOT 3 3\n");
    ASSERT_TRUE(session.undo()) << "and so is the edit before it";
    EXPECT_EQ(session.text(), text);
}

// The dots the game reads from the session, as "x y" in world units.
std::vector<std::string> dotsOf(const EditSession& session)
{
    std::vector<std::string> out;
    for (const Placed& p : session.getPlaced()) {
        // A dot line appears among the placed things as one entry for each of its dots, so lines
        // and single dots can be compared as one list.
        if (p.keyword == "DOT" || p.keyword == "DOT_LINE") {
            std::ostringstream s;
            s << p.x << ' ' << p.y;
            out.push_back(s.str());
        }
    }
    // Sorted as text, so "10 2" comes before "2 2". The order does not matter as long as both
    // lists compared are sorted in the same way.
    std::sort(out.begin(), out.end());
    return out;
}

TEST(EditSessionTest, ADotLineHoldsExactlyTheDotsItsPreviewShowed)
{
    struct Case {
        double x1, y1, x2, y2;
        std::size_t dots;
    };
    // Along x, along y, a diagonal drag (a grid), ends given backwards,
    // and a fraction that stops short of the far end.
    const Case cases[] = {{2, 2, 6, 2, 5}, {3, 1, 3, 4, 4}, {2, 2, 5, 4, 12}, {6, 4, 2, 2, 15}, {2, 2, 4.5, 2, 3}};
    for (const Case& c : cases) {
        // The level holds no dots of its own, so what dotsOf finds comes from the placed line
        // alone.
        EditSession session("level.txt", "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 10 8 S\n");
        std::vector<std::string> shown;
        // The preview is compared unchanged with the positions the game reads, so it has to give
        // world units, not the x of the file.
        for (const auto& dot : session.dotLinePreview(c.x1, c.y1, c.x2, c.y2)) {
            std::ostringstream s;
            s << dot.first << ' ' << dot.second;
            shown.push_back(s.str());
        }
        std::sort(shown.begin(), shown.end());
        ASSERT_EQ(session.placeDotLine(c.x1, c.y1, c.x2, c.y2), "");
        // Dots stand 1 apart, starting from the lower end. From x 2 to 5 and y 2 to 4 that is 4 *
        // 3 = 12. From 2 to 4.5 there are dots at 2, 3 and 4, as 5 would lie past the end.
        EXPECT_EQ(shown.size(), c.dots) << c.x1 << ' ' << c.y1 << ' ' << c.x2 << ' ' << c.y2;
        EXPECT_EQ(dotsOf(session), shown) << c.x1 << ' ' << c.y1 << ' ' << c.x2 << ' ' << c.y2;
    }
}

TEST(EditSessionTest, RemovingOneDotOfALineSplitsItAndKeepsEveryOtherDot)
{
    struct Case {
        const char* line;
        double x, y;
        // How many lines take the place of the old one. Losing an end of 2..6 leaves one line,
        // losing 4 leaves 2..3 and 5..6, and a 3 by 3 grid without its middle needs four. A line
        // of a single dot leaves none.
        std::size_t linesAfter;
    };
    // The file's points: the ends, the middle of a line, the middle of a grid.
    const Case cases[] = {{"DOT_LINE 2 3 6 3", 2, 3, 1}, {"DOT_LINE 2 3 6 3", 6, 3, 1},
                          {"DOT_LINE 2 3 6 3", 4, 3, 2}, {"DOT_LINE 3 1 3 5", 3, 2, 2},
                          {"DOT_LINE 2 2 4 4", 3, 3, 4}, {"DOT_LINE 2.5 2 5.5 2", 3.5, 2, 2},
                          {"DOT_LINE 4 4 4 4", 4, 4, 0}};
    const std::string head = "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 10 8 S\n";
    for (const Case& c : cases) {
        EditSession session("level.txt", head + c.line + "\nDOT 9 9\n");
        std::vector<std::string> expected = dotsOf(session);
        std::ostringstream gone;
        // The game's x runs against the file's in this world 20 wide, so the dot written at x 4 is
        // looked for at 16. The y is the same in both.
        gone << 20 - c.x << ' ' << c.y;
        // Takes out one match only. The dot named in a case must really be on its line, as erase
        // may not be given the end iterator.
        expected.erase(std::find(expected.begin(), expected.end(), gone.str()));
        ASSERT_EQ(session.removeDot(4, c.x, c.y), "") << c.line;
        EXPECT_EQ(dotsOf(session), expected) << c.line << " less " << c.x << ' ' << c.y << ":\n" << session.text();
        // The 4 are the three lines of head and the last dot. The pieces go where the old line
        // stood, so "DOT 9 9" must still come last.
        EXPECT_EQ(session.getDocument().lineCount(), 4 + c.linesAfter) << session.text();
        EXPECT_EQ(session.getDocument().lines().back(), "DOT 9 9");
        ASSERT_TRUE(session.undo()) << "one step";
        EXPECT_EQ(session.text(), head + c.line + "\nDOT 9 9\n");
    }
    EditSession session("level.txt", head + "DOT_LINE 2 3 6 3\n");
    EXPECT_NE(session.removeDot(4, 4.5, 3), "") << "between two dots";
    EXPECT_NE(session.removeDot(3, 10, 8), "") << "not a dot line";
}

TEST(EditSessionTest, ACrlfLevelKeepsCrlfOnEveryLineItsEditsWrite)
{
    const std::string text = "LEVEL_WIDTH 20\r\nLEVEL_HEIGHT 10\r\nPLAYER_STARTING_ORIENTATION 2 5 E\r\nDOT 4 4\r\n";
    EditSession session("level.txt", text);
    EXPECT_EQ(session.text(), text) << "unchanged, byte for byte";
    // Covers both ways of writing a line: the move rewrites one that has an ending, and the
    // placement adds a new one at the end of the file.
    ASSERT_EQ(session.move(4, 1, 0), "");
    ASSERT_EQ(session.place(kind("DOT"), 6, 6), "");
    EXPECT_EQ(session.text(),
              "LEVEL_WIDTH 20\r\nLEVEL_HEIGHT 10\r\nPLAYER_STARTING_ORIENTATION 2 5 E\r\nDOT 5 4\r\nDOT 6 6\r\n");
    // A file with mixed endings keeps each line's own, and an LF file stays LF.
    const std::string mixed = "LEVEL_WIDTH 20\r\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 2 5 E\r\n";
    EXPECT_EQ(EditSession("level.txt", mixed).text(), mixed);
    // The last line has no ending, and opening the level must not give it one.
    const std::string unended = "LEVEL_WIDTH 20\r\nLEVEL_HEIGHT 10\r\nPLAYER_STARTING_ORIENTATION 2 5 E";
    EXPECT_EQ(EditSession("level.txt", unended).text(), unended);
}

TEST(EditSessionTest, ARectangleDragPlacesAPropCoveringIt)
{
    struct Case {
        const char* keyword;
        double x1, y1, x2, y2;
        const char* line;
    };
    // A box's sizes are its sides, an island's its half-sides; corners in
    // any order; a thin wall.
    const Case cases[] = {{"BOX", 2, 1, 8, 1.5, "BOX 5 1.25 6 0.5"},
                          {"ISLAND", 9, 7, 5, 3, "ISLAND 7 5 2 2"},
                          {"BOX", 4, 2, 4.3, 6, "BOX 4.15 4 0.3 4"}};
    // The centre is the middle of the two corners: x 2 to 8 and y 1 to 1.5 give 5 1.25, with sides
    // 6 and 0.5. The island from 9 7 to 5 3 measures 4 by 4 and is written with half sizes 2 2. In
    // doubles 4.3 - 4 is not exactly 0.3, so the thin wall also shows that numbers are rounded
    // when written.
    for (const Case& c : cases) {
        EditSession session("level.txt", SMALL);
        ASSERT_EQ(session.placeRect(kind(c.keyword), c.x1, c.y1, c.x2, c.y2), "") << c.line;
        EXPECT_EQ(session.getDocument().lines().back(), c.line);
    }
    EditSession session("level.txt", SMALL);
    EXPECT_NE(session.placeRect(kind("BOX"), 2, 2, 6, 2), "") << "a flat rectangle";
    EXPECT_NE(session.placeRect(kind("DOT"), 2, 2, 6, 4), "") << "a dot has no size";
    EXPECT_EQ(session.text(), SMALL);
}

TEST(EditSessionTest, SymmetryPlacesTheMirrorImagesInOneChange)
{
    struct Case {
        EditSession::Symmetry symmetry;
        std::function<std::string(EditSession&)> edit;
        std::vector<std::string> added;
    };
    // X mirrors x in the width, 20 - 3 = 17, and Y mirrors y in the height, 10 - 2 = 8, which also
    // turns a bot from S to N. BOTH gives up to four entries, the drawn one first. The line from 1
    // to 3.5 has dots at 1, 2 and 3, whose images are 19, 18 and 17. Mirroring its ends instead
    // would start the image at 16.5 and put its dots between the right places.
    const Case cases[] = {
        {EditSession::Symmetry::X, [](EditSession& s) { return s.place(kind("DOT"), 3, 4); }, {"DOT 3 4", "DOT 17 4"}},
        {EditSession::Symmetry::Y,
         [](EditSession& s) { return s.place(kind("NPC_STARTING_ORIENTATION"), 3, 2); },
         {"NPC_STARTING_ORIENTATION 3 2 S", "NPC_STARTING_ORIENTATION 3 8 N"}},
        {EditSession::Symmetry::BOTH,
         [](EditSession& s) { return s.placeRect(kind("BOX"), 1, 1, 3, 2); },
         {"BOX 2 1.5 2 1", "BOX 18 1.5 2 1", "BOX 2 8.5 2 1", "BOX 18 8.5 2 1"}},
        // On the middle line an entry is its own image.
        {EditSession::Symmetry::BOTH, [](EditSession& s) { return s.place(kind("DOT"), 10, 5); }, {"DOT 10 5"}},
        // The image of a line whose far end is no dot holds the images of its dots.
        {EditSession::Symmetry::X,
         [](EditSession& s) { return s.placeDotLine(1, 1, 3.5, 1); },
         {"DOT_LINE 1 1 3.5 1", "DOT_LINE 17 1 19 1"}},
    };
    for (const Case& c : cases) {
        EditSession session("level.txt", SMALL);
        session.setSymmetry(c.symmetry);
        std::size_t before = session.getDocument().lineCount();
        ASSERT_EQ(c.edit(session), "") << c.added[0];
        std::vector<std::string> lines = session.getDocument().lines();
        // Entries are added at the end of SMALL, so all lines from the old count on are the new
        // ones, in the order they were written.
        std::vector<std::string> added(lines.begin() + static_cast<long>(before), lines.end());
        EXPECT_EQ(added, c.added);
        session.undo();
        EXPECT_EQ(session.text(), SMALL) << "one undo takes every image back";
    }
    // The player stands once.
    EditSession session("level.txt", "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\n");
    // Even with both mirrors on, a player gets no images, since a second one would be refused.
    // This level starts without a player so that one can be placed.
    session.setSymmetry(EditSession::Symmetry::BOTH);
    ASSERT_EQ(session.place(kind("PLAYER_STARTING_ORIENTATION"), 4, 4), "");
    EXPECT_EQ(session.text(), "LEVEL_WIDTH 20\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 4 4 N\n");
}

TEST(EditSessionTest, TheWorldResizesAndNamesWhatWouldFallOutside)
{
    struct Case {
        double w, h;
        const char* refusal;  // a part of it, or "" when made
    };
    // SMALL: 20 x 10, its far entries the bot at (18, 8) and the line to x 14.
    const Case cases[] = {{30, 26, ""},
                          {18, 8, ""},
                          {17.5, 10, "line 4 would lie outside a world of 17.5 x 10"},
                          {13, 7, "lines 4, 7, 8 would lie outside"},
                          {0, 10, "at least 1 x 1"}};
    // An entry exactly on the edge still fits, so 18 x 8 is accepted with the bot at (18, 8). At
    // 13 x 7 the bot, the dot line at y 8 and the powerup at x 15 are all out and all named, while
    // the island with its far edges at 12 and 7 fits.
    for (const Case& c : cases) {
        EditSession session("level.txt", SMALL);
        std::string refused = session.resizeWorld(c.w, c.h);
        if (std::string(c.refusal).empty()) {
            ASSERT_EQ(refused, "") << c.w << " x " << c.h;
            EXPECT_EQ(session.getWidth(), c.w);
            EXPECT_EQ(session.getHeight(), c.h);
            EXPECT_EQ(session.getDocument().line(1), "LEVEL_WIDTH " + EntryLine::number(c.w));
            // Width and height are two lines of the file, but one undo has to restore both.
            ASSERT_TRUE(session.undo());
            EXPECT_EQ(session.text(), SMALL);
        } else {
            EXPECT_NE(refused.find(c.refusal), std::string::npos) << refused;
            EXPECT_EQ(session.text(), SMALL);
        }
    }
}

TEST(EditSessionTest, WithSymmetryOnAnEditDoesTheSameToTheMirrorImages)
{
    EditSession session("level.txt", SMALL);
    session.setSymmetry(EditSession::Symmetry::X);
    ASSERT_EQ(session.placeRect(kind("ISLAND"), 2, 1, 4, 3), "");
    ASSERT_EQ(session.place(kind("DOT"), 2, 9), "");
    EXPECT_EQ(session.text(), SMALL + "ISLAND 3 2 1 1\nISLAND 17 2 1 1\nDOT 2 9\nDOT 18 9\n");
    ASSERT_EQ(session.resize(9, 0.5, 0), "");
    session.beginDrag(11);
    // The image moves as in a mirror: the dot goes from 2 to 3 while its image goes from 18 to 17,
    // and both go down by 1.
    ASSERT_EQ(session.dragBy(1, -1), "");
    session.endDrag();
    EXPECT_EQ(session.text(), SMALL + "ISLAND 3 2 1.5 1\nISLAND 17 2 1.5 1\nDOT 3 8\nDOT 17 8\n");
    ASSERT_EQ(session.remove(10), "");
    EXPECT_EQ(session.text(), SMALL + "DOT 3 8\nDOT 17 8\n");
    // The three undos take back the removal, the drag and the resize. The two placements stay,
    // which shows that a change to a pair is a single step.
    ASSERT_TRUE(session.undo());
    ASSERT_TRUE(session.undo());
    ASSERT_TRUE(session.undo());
    EXPECT_EQ(session.text(), SMALL + "ISLAND 3 2 1 1\nISLAND 17 2 1 1\nDOT 2 9\nDOT 18 9\n") << "one step each";
    // Without symmetry an edit is the entry's alone.
    session.setSymmetry(EditSession::Symmetry::NONE);
    ASSERT_EQ(session.remove(9), "");
    EXPECT_EQ(session.text(), SMALL + "ISLAND 17 2 1 1\nDOT 2 9\nDOT 18 9\n");
}
