#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/LevelDocument.h"
#include "editor/Placed.h"
#include "level/LevelSource.h"

class Level;
struct EntryKind;
struct EntryLine;

// The level being edited: its document, what the game reads from it, and
// every change an author makes, each one undoable. A change the level's
// rules refuse leaves the level as it was and says why; the rules are the
// game's own reader's, asked about the changed document.
class EditSession {
public:
    // path names the level in messages; text is the file's content.
    EditSession(std::string path, const std::string& text);
    ~EditSession();
    EditSession(const EditSession&) = delete;
    EditSession& operator=(const EditSession&) = delete;

    // What a new level holds: a world and a player start.
    static std::string newLevelText();

    const std::string& getPath() const { return path; }
    // The level was saved under another name.
    void setPath(const std::string& to) { path = to; }
    const LevelDocument& getDocument() const { return document; }
    std::string text() const { return document.text(); }
    // What the game reads from the document: never null, but a broken level
    // may lack a size or a player.
    Level& getLevel() const { return *level; }
    const LevelSource& getSource() const { return source; }
    bool hasPlayer() const { return source.playerLine != 0; }
    const std::vector<Placed>& getPlaced() const { return placed; }
    double getWidth() const;
    double getHeight() const;

    // Mirror lines of new entries: across the world's middle in x (the
    // image of x is width - x), in y, or both.
    enum class Symmetry { NONE, X, Y, BOTH };
    void setSymmetry(Symmetry s) { symmetry = s; }
    Symmetry getSymmetry() const { return symmetry; }

    // Each change returns "" when made, or why it was refused. Positions are
    // the file's (x as the file writes it, growing to the player's right).
    // While symmetry is on, placing places the mirror images too, and moving,
    // resizing or removing an entry does the same to its images.
    std::string place(const EntryKind& kind, double x, double y);
    std::string placeDotLine(double x1, double y1, double x2, double y2);
    // A prop that covers the rectangle between two corners, as a box or an
    // island is drawn by dragging.
    std::string placeRect(const EntryKind& kind, double x1, double y1, double x2, double y2);
    // The dots, in world coordinates, that placeDotLine with these ends
    // would put in the file: read back by the game's reader, so that what a
    // drag shows is what the level will hold.
    std::vector<std::pair<double, double>> dotLinePreview(double x1, double y1, double x2, double y2) const;
    // Takes one dot out of the dot line on `line`, the one at the file's
    // point (x, y), by splitting the line into the lines that hold the rest.
    std::string removeDot(int line, double x, double y);
    std::string move(int line, double dx, double dy);
    std::string remove(int line);
    // One quarter turn per step, positive steps turning left (E, N, W, S).
    std::string rotate(int line, int steps);
    std::string resize(int line, double dx, double dy);
    // Makes the world w x h; refused, naming the lines, while anything
    // would lie outside it.
    std::string resizeWorld(double w, double h);

    // Several entries at once, each call one undo step. The world's size
    // and the player are never among what is copied or removed together.
    std::string moveSeveral(const std::vector<int>& lines, double dx, double dy);
    std::string removeSeveral(const std::vector<int>& lines);
    // The lines' text, one entry a line, as the clipboard holds it.
    std::string copyText(const std::vector<int>& lines) const;
    // Adds the entries of `text` (as copyText gives them) moved by (dx, dy)
    // after the last entry; `added` gets their lines. Anything not an entry
    // refuses the whole paste.
    std::string paste(const std::string& text, double dx, double dy, std::vector<int>& added);

    // The words after the keyword of the entry on `line`, as the file has
    // them: what the number panel starts from.
    std::string arguments(int line) const;
    // Puts `typed` after the line's keyword in place of its arguments; the
    // game's reader decides whether the line stands, and its reason is the
    // refusal. The world's size changes as resizeWorld does. Words the game
    // ignores after the arguments are kept. While symmetry is on, the
    // entry's mirror images take the typed numbers' images.
    std::string retype(int line, const std::string& typed);

    // A drag is one change however many moves it makes: begin, move as often
    // as wanted (each move from where the drag began), end.
    void beginDrag(int line);
    std::string dragBy(double dx, double dy);
    void endDrag();
    bool isDragging() const { return dragLine != 0; }

    bool canUndo() const { return !undoStack.empty(); }
    bool canRedo() const { return !redoStack.empty(); }
    bool undo();
    bool redo();

    // Counts every change of the document, undo and redo included.
    std::uint64_t getRevision() const { return revision; }
    bool isDirty() const { return document != saved; }
    void markSaved() { saved = document; }
    // For a level not yet on disk: unsaved until it is written.
    void markUnsaved() { saved = LevelDocument(); }
    // Takes a whole other text as one undoable change (work recovered
    // after a crash); only a second player is refused.
    std::string replaceAll(const std::string& text);

    // Leaves the refused lines out, as one undoable change, and takes the
    // result as saved: what a save that drops them wrote.
    void dropRefused();

    // Lines the reader refused; saving leaves them out.
    std::vector<int> refusedLines() const;
    // The document as it is saved: the refused lines left out.
    LevelDocument savable() const;

private:
    // Takes the candidate when the changed line reads cleanly and what it
    // places stands in the world.
    // A line that holds a mirror image of another, and across which middles.
    struct Image {
        int line = 0;
        bool acrossX = false;
        bool acrossY = false;
    };
    // The mirror images of the line's entry, while symmetry is on.
    std::vector<Image> imagesOf(const LevelDocument& doc, int line) const;

    // changedCount lines from changedLine on are the ones to check.
    std::string commit(const LevelDocument& candidate, int changedLine, bool undoable, int changedCount = 1);
    // The same for changed lines that need not follow each other.
    std::string commitLines(const LevelDocument& candidate, const std::vector<int>& changed, bool undoable);
    // Inserts the entry, and its mirror images when symmetry is on, as one change.
    std::string insertEntry(const EntryLine& entry);
    EntryLine mirrored(const EntryLine& entry, bool acrossX, bool acrossY) const;
    // Undo and redo alike: the text on top of from becomes the level, and the
    // level now goes on top of to; false when from is empty.
    bool stepBack(std::vector<LevelDocument>& from, std::vector<LevelDocument>& to);
    void reread();
    void rereadInto(const LevelDocument& doc, std::unique_ptr<Level>& into, LevelSource& intoSource,
                    std::vector<Placed>& intoPlaced) const;
    std::string moved(const std::string& lineText, double dx, double dy, bool& ok) const;
    std::string movedLine(int line, double dx, double dy, std::string& text) const;

    std::string path;
    LevelDocument document;
    LevelDocument saved;
    std::unique_ptr<Level> level;
    LevelSource source;
    std::vector<Placed> placed;
    std::vector<LevelDocument> undoStack;
    std::vector<LevelDocument> redoStack;
    std::uint64_t revision = 0;
    int dragLine = 0;
    LevelDocument dragStart;
    std::vector<Image> dragImages;
    Symmetry symmetry = Symmetry::NONE;
};
