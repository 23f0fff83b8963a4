/*
 * Holds a level file under edit as text and swaps in a new version of that text for a change. An
 * edit alters a copy of the document and hands it to commit or commitLines, which read it through
 * LevelParser and either refuse it with a reason or make it current; an empty string means
 * success. Level, source lines and placed items are derived from the document, so they must change
 * together with it. Whole documents serve as undo steps. Lines count from 1, but insertLine and
 * lines() from 0. Entries hold the file's x, placed items the world's: the width less it.
 */
#include "editor/EditSession.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "app/Config.h"
#include "editor/EntryKind.h"
#include "editor/EntryLine.h"
#include "io/TextTokens.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/DinoState.h"
#include "sim/Orientation.h"
#include "sim/PropSpec.h"

namespace {

// The direction letters in turning order: a left turn grows the heading.
const char TURN_ORDER[] = {'E', 'N', 'W', 'S'};

// The first word of a line, without splitting the rest: every change asks
// this of every line, so it must cost little.
std::string firstWord(const std::string& text)
{
    std::size_t start = text.find_first_not_of(TextTokens::WHITE_SPACE);
    if (start == std::string::npos) {
        return std::string();
    }
    std::size_t end = text.find_first_of(TextTokens::WHITE_SPACE, start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string keywordOf(const LevelDocument& doc, int line)
{
    if (line < 1 || static_cast<std::size_t>(line) > doc.lineCount()) {
        return std::string();
    }
    return firstWord(doc.line(line));
}

// Dots and power-ups count as collectible and other types as props, so exactly one of the two
// flags is set here.
Placed placedProp(const LevelDocument& doc, int line, const PropSpec& prop)
{
    Placed p;
    p.line = line;
    p.keyword = keywordOf(doc, line);
    p.x = prop.getXPos();
    p.y = prop.getYPos();
    prop.halfExtents(true, p.halfX, p.halfY);
    PropType type = prop.getType();
    p.collectible = type == DOT || type == FEAR_POWERUP || type == FREEZE_POWERUP || type == SPEED_POWERUP;
    p.prop = !p.collectible;
    return p;
}

// Players and bots share this. Neither the collectible nor the prop flag is set, and the extents
// are the same radius both ways, whatever the direction.
Placed placedDino(const LevelDocument& doc, int line, const DinoState& dino)
{
    Placed p;
    p.line = line;
    p.keyword = keywordOf(doc, line);
    p.x = dino.getOrientation()->getX();
    p.y = dino.getOrientation()->getY();
    p.halfX = Config::DINO_RADIUS;
    p.halfY = Config::DINO_RADIUS;
    return p;
}

}  // namespace

// The saved copy is taken before any edit, and reread fills the level at once, because getWidth
// and getHeight dereference it without a check.
EditSession::EditSession(std::string path, const std::string& text)
    : path(std::move(path)),
      document(LevelDocument::fromText(text)),
      saved(document)
{
    reread();
}

// Defined here because destroying the unique_ptr to Level needs the complete type, which this file
// includes.
EditSession::~EditSession() = default;

std::string EditSession::newLevelText()
{
    return "LEVEL_WIDTH 20\nLEVEL_HEIGHT 16\nPLAYER_STARTING_ORIENTATION 10 2 N\n";
}

double EditSession::getWidth() const
{
    return level->getWidth();
}

double EditSession::getHeight() const
{
    return level->getHeight();
}

void EditSession::reread()
{
    rereadInto(document, level, source, placed);
}

// Reads a document into the caller's variables and leaves the session's own alone, so commitLines
// can test a candidate before accepting it. Items are listed as player, bots, props, dots, then
// power-ups. A dot line yields one item per dot, so several items may carry the same line number.
void EditSession::rereadInto(const LevelDocument& doc, std::unique_ptr<Level>& into, LevelSource& intoSource,
                             std::vector<Placed>& intoPlaced) const
{
    intoSource = LevelSource();
    std::istringstream in(doc.text());
    into = LevelParser::parseAll(in, path, intoSource);
    intoPlaced.clear();
    if (into->getInitPCState() != nullptr && intoSource.playerLine != 0) {
        intoPlaced.push_back(placedDino(doc, intoSource.playerLine, *into->getInitPCState()));
    }
    for (int i = 0; i < into->getNumNPCs(); ++i) {
        intoPlaced.push_back(
            placedDino(doc, intoSource.botLines[static_cast<std::size_t>(i)], *into->getInitNPCState(i)));
    }
    // Items made by the reader know only their id, and lineOfId leads from there to the line. An
    // id past its end gives 0, which is no line.
    auto lineOf = [&](const PropSpec* prop) {
        std::size_t id = static_cast<std::size_t>(prop->getID());
        return id < intoSource.lineOfId.size() ? intoSource.lineOfId[id] : 0;
    };
    if (std::list<PropSpec*>* props = into->getInitPropSpecs()) {
        for (const PropSpec* prop : *props) {
            intoPlaced.push_back(placedProp(doc, lineOf(prop), *prop));
        }
    }
    for (const PropSpec* dot : *into->getDots()) {
        intoPlaced.push_back(placedProp(doc, lineOf(dot), *dot));
    }
    for (const PropSpec* powerup : *into->getPowerups()) {
        intoPlaced.push_back(placedProp(doc, lineOf(powerup), *powerup));
    }
}

// Names a run of changed lines for commitLines: changedLine 5 with changedCount 3 gives 5, 6 and
// 7. A changedLine of 0 names none, so reading errors and the world's bounds refuse nothing; only
// the count of players still can.
std::string EditSession::commit(const LevelDocument& candidate, int changedLine, bool undoable, int changedCount)
{
    std::vector<int> changed;
    for (int i = 0; changedLine != 0 && i < changedCount; ++i) {
        changed.push_back(changedLine + i);
    }
    return commitLines(candidate, changed, undoable);
}

// Tests the candidate first and touches the session last, so a refusal leaves the document, both
// stacks and the revision as they were. With undoable false the change is made without an undo
// step, which dragBy needs for the steps in between.
std::string EditSession::commitLines(const LevelDocument& candidate, const std::vector<int>& changed, bool undoable)
{
    auto isChanged = [&](int line) { return std::find(changed.begin(), changed.end(), line) != changed.end(); };
    std::unique_ptr<Level> nextLevel;
    LevelSource nextSource;
    std::vector<Placed> nextPlaced;
    rereadInto(candidate, nextLevel, nextSource, nextPlaced);
    // Only errors on changed lines refuse the edit. A file that already holds bad lines can thus
    // still be edited elsewhere, and those lines stay listed by refusedLines. A missing entry is
    // no fault of a changed line and passes too.
    for (const ReadError& error : nextSource.errors) {
        if (isChanged(error.getLine()) && error.getKind() != ReadError::Kind::MISSING_ENTRY) {
            return error.getReason();
        }
    }
    std::size_t players = 0;
    const std::size_t entries = candidate.endOfEntries();
    for (std::size_t i = 0; i < entries; ++i) {
        if (firstWord(candidate.lines()[i]) == "PLAYER_STARTING_ORIENTATION") {
            ++players;
        }
    }
    if (players > 1) {
        return "the level has its player already: drag it to move it";
    }
    double w = nextLevel->getWidth();
    double h = nextLevel->getHeight();
    // The edges belong to the world: in a width of 20, x may be 0 or 20. Since a dot line is
    // checked dot by dot, one dot outside refuses the entire line.
    for (const Placed& p : nextPlaced) {
        if (isChanged(p.line) && (p.x < 0.0 || p.x > w || p.y < 0.0 || p.y > h)) {
            return "that lies outside the world, which is " + EntryLine::number(w) + " x " + EntryLine::number(h);
        }
    }
    // The old document must be pushed before it is overwritten below. A new change also ends what
    // could be redone, as those documents follow from a state that is no longer current.
    if (undoable) {
        undoStack.push_back(document);
        redoStack.clear();
    }
    document = candidate;
    level = std::move(nextLevel);
    source = std::move(nextSource);
    placed = std::move(nextPlaced);
    ++revision;
    return std::string();
}

// Builds an entry of the kind at a point in the file's coordinates, with the kind's own sizes for
// a prop. A dot line starts as a single dot, both ends at the same point, and goes through
// placeDotLine for its check of the bounds.
std::string EditSession::place(const EntryKind& kind, double x, double y)
{
    EntryLine entry;
    entry.kind = &kind;
    switch (kind.shape) {
    case EntryKind::SIZE:
        return "the world's size is not placed";
    case EntryKind::LINE:
        return placeDotLine(x, y, x, y);
    case EntryKind::DINO:
        entry.numbers = {x, y};
        // The player looks into the level from its foot; bots look back.
        entry.direction = kind.isSingle() ? "N" : "S";
        break;
    case EntryKind::PROP:
        entry.numbers = {x, y, kind.xDim, kind.yDim};
        break;
    case EntryKind::POINT:
        entry.numbers = {x, y};
        break;
    }
    return insertEntry(entry);
}

namespace {

// The entry placeDotLine writes: the game expands a line only from its low
// end to its high end.
EntryLine dotLineEntry(double x1, double y1, double x2, double y2)
{
    EntryLine entry;
    entry.kind = EntryKind::find("DOT_LINE");
    entry.numbers = {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    return entry;
}

}  // namespace

// Writes a small level of the current size with just this line and has the real reader expand it,
// so the preview follows the same stepping and number format as the file. Its errors stay in a
// local source and are dropped. The dots come back in the world's coordinates.
std::vector<std::pair<double, double>> EditSession::dotLinePreview(double x1, double y1, double x2, double y2) const
{
    std::string text = "LEVEL_WIDTH " + EntryLine::number(getWidth()) + "\nLEVEL_HEIGHT " +
                       EntryLine::number(getHeight()) + "\n" + dotLineEntry(x1, y1, x2, y2).text() + "\n";
    LevelSource lineSource;
    std::istringstream in(text);
    std::unique_ptr<Level> read = LevelParser::parseAll(in, path, lineSource);
    std::vector<std::pair<double, double>> dots;
    for (const PropSpec* dot : *read->getDots()) {
        dots.emplace_back(dot->getXPos(), dot->getYPos());
    }
    return dots;
}

std::string EditSession::removeDot(int line, double x, double y)
{
    EntryLine entry;
    if (line < 1 || static_cast<std::size_t>(line) > document.lineCount() ||
        !EntryLine::read(document.line(line), entry) || entry.kind->shape != EntryKind::LINE) {
        return "only a dot line has dots to take out";
    }
    const std::vector<double>& n = entry.numbers;
    double x1 = n[0];
    double y1 = n[1];
    // Dots stand 1 apart from the low end, so the last index is the whole part of the length: from
    // 2 to 5.5 it is 3, the dot at 5.
    double lastColumn = std::floor(n[2] - x1);
    double lastRow = std::floor(n[3] - y1);
    double column = std::round(x - x1);
    double row = std::round(y - y1);
    // The point must lie within a quarter of a dot both ways. With x1 at 2, an x of 4.2 meets
    // column 2, while 4.3 rounds to the same column but is refused.
    if (lastColumn < 0.0 || lastRow < 0.0 || column < 0.0 || column > lastColumn || row < 0.0 || row > lastRow ||
        std::abs(x - (x1 + column)) > 0.25 || std::abs(y - (y1 + row)) > 0.25) {
        return "line " + std::to_string(line) + " has no dot there";
    }
    // The columns before and after the dot's, then its column above and below it.
    std::vector<std::vector<double>> parts;
    double cx = x1 + column;
    if (column > 0.0) {
        parts.push_back({x1, y1, x1 + column - 1.0, n[3]});
    }
    if (column < lastColumn) {
        parts.push_back({cx + 1.0, y1, n[2], n[3]});
    }
    if (row > 0.0) {
        parts.push_back({cx, y1, cx, y1 + row - 1.0});
    }
    if (row < lastRow) {
        parts.push_back({cx, y1 + row + 1.0, cx, n[3]});
    }
    LevelDocument candidate = document;
    candidate.eraseLine(line);
    // The index from 0 of the line just erased, so the parts take its place in the file, in the
    // order they were made. Each copies the entry and changes only its numbers.
    std::size_t at = static_cast<std::size_t>(line - 1);
    for (const std::vector<double>& part : parts) {
        EntryLine piece = entry;
        piece.numbers = part;
        candidate.insertLine(at++, piece.text());
    }
    return commit(candidate, 0, true);
}

// Works out the entry's image from the current world size; the entry itself is not changed. Sizes
// stay as they are, and a direction turns round only along the mirrored axis: across x, E and W
// swap while N and S stay.
EntryLine EditSession::mirrored(const EntryLine& entry, bool acrossX, bool acrossY) const
{
    EntryLine image = entry;
    std::vector<double>& n = image.numbers;
    bool line = entry.kind->shape == EntryKind::LINE;
    // A dot line's image runs between the images of its last and first
    // dot, which its far end need not be.
    auto flip = [&](std::size_t low, double size) {
        if (line) {
            // In a width of 20, a line from 2 to 5.5 has its last dot at 5, so its image runs from
            // 15 to 18. Mirroring 5.5 itself would start it at 14.5 and put the dots between their
            // true places. The high end is set first because it needs the old low end.
            double last = n[low] + std::floor(n[low + 2] - n[low]);
            n[low + 2] = size - n[low];
            n[low] = size - last;
        } else {
            n[low] = size - n[low];
        }
    };
    if (acrossX) {
        flip(0, getWidth());
    }
    if (acrossY) {
        flip(1, getHeight());
    }
    if (entry.kind->hasDirection() && !image.direction.empty()) {
        char& d = image.direction[0];
        if (acrossX && (d == 'E' || d == 'W')) {
            d = d == 'E' ? 'W' : 'E';
        }
        if (acrossY && (d == 'N' || d == 'S')) {
            d = d == 'N' ? 'S' : 'N';
        }
    }
    return image;
}

// Adds the entry and the images that the symmetry asks for behind the existing entries, as one
// undo step. If any of them is refused, none is added.
std::string EditSession::insertEntry(const EntryLine& entry)
{
    std::vector<std::string> lines = {entry.text()};
    // The player stands once; everything else has its mirror images too.
    if (!entry.kind->isSingle()) {
        bool x = symmetry == Symmetry::X || symmetry == Symmetry::BOTH;
        bool y = symmetry == Symmetry::Y || symmetry == Symmetry::BOTH;
        // The bits of k choose the axes: 1 is across x, 2 across y, 3 both. Under Symmetry::BOTH
        // an entry off the middle lines becomes four; under X only k = 1 passes.
        for (int k = 1; k < 4; ++k) {
            bool acrossX = (k & 1) != 0;
            bool acrossY = (k & 2) != 0;
            if ((acrossX && !x) || (acrossY && !y)) {
                continue;
            }
            std::string image = mirrored(entry, acrossX, acrossY).text();
            // On the middle line an entry is its own image.
            if (std::find(lines.begin(), lines.end(), image) == lines.end()) {
                lines.push_back(image);
            }
        }
    }
    LevelDocument candidate = document;
    std::size_t at = candidate.endOfEntries();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        candidate.insertLine(at + i, lines[i]);
    }
    // The index from 0 becomes a line number by adding 1. The count makes commit check the images
    // as well as the entry itself.
    return commit(candidate, static_cast<int>(at) + 1, true, static_cast<int>(lines.size()));
}

// The corners may come in any order, as the centre is their mean and the sizes are absolute. From
// (2, 3) to (6, 5) the centre is (4, 4); a BOX gets sizes 4 and 2, other props 2 and 1.
std::string EditSession::placeRect(const EntryKind& kind, double x1, double y1, double x2, double y2)
{
    if (kind.shape != EntryKind::PROP) {
        return "only islands, boxes and model props cover a rectangle";
    }
    // A box's sizes are its sides; every other prop's are half of them.
    double share = kind.keyword == "BOX" ? 1.0 : 0.5;
    EntryLine entry;
    entry.kind = &kind;
    entry.numbers = {(x1 + x2) / 2.0, (y1 + y2) / 2.0, std::abs(x2 - x1) * share, std::abs(y2 - y1) * share};
    // Compares the written form, because a tiny size above 0 can still be written to the file as
    // 0.
    if (EntryLine::number(entry.numbers[2]) == "0" || EntryLine::number(entry.numbers[3]) == "0") {
        return "a size must stay above 0";
    }
    return insertEntry(entry);
}

std::string EditSession::placeDotLine(double x1, double y1, double x2, double y2)
{
    EntryLine entry = dotLineEntry(x1, y1, x2, y2);
    // A line off the world's edge has dots outside it; its ends tell.
    const std::vector<double>& n = entry.numbers;
    // dotLineEntry has sorted the ends, so the low ones need testing only against 0 and the high
    // ones only against the size.
    if (n[0] < 0.0 || n[1] < 0.0 || n[2] > getWidth() || n[3] > getHeight()) {
        return "that lies outside the world, which is " + EntryLine::number(getWidth()) + " x " +
               EntryLine::number(getHeight());
    }
    return insertEntry(entry);
}

// Shifts an entry given as text, without touching the document. A dot line moves both its ends,
// which keeps its length and number of dots. If ok comes back false, the text is returned
// unchanged.
std::string EditSession::moved(const std::string& lineText, double dx, double dy, bool& ok) const
{
    EntryLine entry;
    ok = EntryLine::read(lineText, entry) && entry.kind->shape != EntryKind::SIZE;
    if (!ok) {
        return lineText;
    }
    entry.numbers[0] += dx;
    entry.numbers[1] += dy;
    if (entry.kind->shape == EntryKind::LINE) {
        entry.numbers[2] += dx;
        entry.numbers[3] += dy;
    }
    return entry.text();
}

// The line of the document moved, into `text`; why not, or "".
std::string EditSession::movedLine(int line, double dx, double dy, std::string& text) const
{
    if (line < 1 || static_cast<std::size_t>(line) > document.lineCount()) {
        return "no such line";
    }
    bool ok = false;
    text = moved(document.line(line), dx, dy, ok);
    return ok ? "" : "line " + std::to_string(line) + " places nothing that can move";
}

// Moves this one line only; mirror images follow in a drag, not here.
std::string EditSession::move(int line, double dx, double dy)
{
    std::string text;
    std::string refused = movedLine(line, dx, dy, text);
    if (!refused.empty()) {
        return refused;
    }
    LevelDocument candidate = document;
    candidate.setLine(line, text);
    return commit(candidate, line, true);
}

// Finds the lines that hold the entry's mirror images under the current symmetry. A line counts
// only if its text equals the image's written form exactly, so a partner that was moved alone or
// is spaced differently is not found. In a width of 20, an entry at x 3 looks for its twin at x
// 17.
std::vector<EditSession::Image> EditSession::imagesOf(const LevelDocument& doc, int line) const
{
    std::vector<Image> images;
    EntryLine entry;
    if (symmetry == Symmetry::NONE || line < 1 || static_cast<std::size_t>(line) > doc.lineCount() ||
        !EntryLine::read(doc.line(line), entry) || entry.kind->shape == EntryKind::SIZE || entry.kind->isSingle()) {
        return images;
    }
    bool x = symmetry == Symmetry::X || symmetry == Symmetry::BOTH;
    bool y = symmetry == Symmetry::Y || symmetry == Symmetry::BOTH;
    for (int k = 1; k < 4; ++k) {
        Image image;
        image.acrossX = (k & 1) != 0;
        image.acrossY = (k & 2) != 0;
        if ((image.acrossX && !x) || (image.acrossY && !y)) {
            continue;
        }
        std::string text = mirrored(entry, image.acrossX, image.acrossY).text();
        for (std::size_t i = 0; i < doc.lineCount(); ++i) {
            int other = static_cast<int>(i) + 1;
            // A line may serve as one image only. Otherwise, for an entry on a middle line, two
            // axes could claim the same line, and remove would erase its number twice. The entry's
            // own line is left out for the same reason.
            bool taken = false;
            for (const Image& found : images) {
                taken = taken || found.line == other;
            }
            if (other != line && !taken && doc.lines()[i] == text) {
                image.line = other;
                images.push_back(image);
                break;
            }
        }
    }
    return images;
}

// Remembers the document and the images as they are at the press, since dragBy starts from them
// each time. The line must be one of the document's; 0 stands for no drag.
void EditSession::beginDrag(int line)
{
    dragLine = line;
    dragStart = document;
    dragImages = imagesOf(document, line);
}

// dx and dy are the whole way since beginDrag, not since the last call: the step is applied to
// dragStart anew, so rounding in the written numbers does not add up. A refused step leaves the
// document at the last position that was accepted.
std::string EditSession::dragBy(double dx, double dy)
{
    if (dragLine == 0) {
        return "nothing is being dragged";
    }
    bool ok = false;
    std::string text = moved(dragStart.line(dragLine), dx, dy, ok);
    if (!ok) {
        return "line " + std::to_string(dragLine) + " places nothing that can move";
    }
    LevelDocument candidate = dragStart;
    candidate.setLine(dragLine, text);
    // Each mirror image moves the mirrored way.
    for (const Image& image : dragImages) {
        bool same = false;
        // For an image across x, a drag by +1 that takes the entry from 3 to 4 takes the image
        // from 17 to 16 in a width of 20.
        std::string imageText =
            moved(dragStart.line(image.line), image.acrossX ? -dx : dx, image.acrossY ? -dy : dy, same);
        if (same) {
            candidate.setLine(image.line, imageText);
        }
    }
    // Not undoable, or one drag would leave an undo step for each mouse movement; endDrag adds the
    // single step.
    return commit(candidate, dragLine, false);
}

// Makes the drag one undo step that leads back to dragStart. A drag that ends where it began adds
// no step and keeps what can be redone.
void EditSession::endDrag()
{
    if (dragLine != 0 && document != dragStart) {
        undoStack.push_back(dragStart);
        redoStack.clear();
    }
    dragLine = 0;
}

// Takes the mirror images out along with the line. The player is protected only on the line the
// reader took it from, so a surplus player line can be removed.
std::string EditSession::remove(int line)
{
    if (line < 1 || static_cast<std::size_t>(line) > document.lineCount()) {
        return "no such line";
    }
    std::string keyword = keywordOf(document, line);
    if (keyword == "LEVEL_WIDTH" || keyword == "LEVEL_HEIGHT") {
        return "the level needs its size";
    }
    if (keyword == "PLAYER_STARTING_ORIENTATION" && line == source.playerLine) {
        return "the level needs its player: drag it to move it";
    }
    std::vector<int> lines = {line};
    for (const Image& image : imagesOf(document, line)) {
        lines.push_back(image.line);
    }
    std::sort(lines.rbegin(), lines.rend());
    LevelDocument candidate = document;
    for (int gone : lines) {
        candidate.eraseLine(gone);
    }
    return commit(candidate, 0, true);
}

// Moves the group as one undo step, or not at all. Each line is read from the unchanged document,
// so one that is listed twice still moves once. Mirror images move only if they are listed
// themselves.
std::string EditSession::moveSeveral(const std::vector<int>& lines, double dx, double dy)
{
    LevelDocument candidate = document;
    for (int line : lines) {
        std::string text;
        std::string refused = movedLine(line, dx, dy, text);
        if (!refused.empty()) {
            return refused;
        }
        candidate.setLine(line, text);
    }
    return commitLines(candidate, lines, true);
}

std::string EditSession::removeSeveral(const std::vector<int>& lines)
{
    std::vector<int> gone;
    for (int line : lines) {
        if (line < 1 || static_cast<std::size_t>(line) > document.lineCount()) {
            return "no such line";
        }
        std::string keyword = keywordOf(document, line);
        if (keyword == "LEVEL_WIDTH" || keyword == "LEVEL_HEIGHT") {
            return "the level needs its size";
        }
        if (line == source.playerLine) {
            return "the level needs its player: drag it to move it";
        }
        // A number listed twice must be erased once, or the second time would take the line that
        // moved up into its place.
        if (std::find(gone.begin(), gone.end(), line) == gone.end()) {
            gone.push_back(line);
        }
    }
    std::sort(gone.rbegin(), gone.rend());
    LevelDocument candidate = document;
    for (int line : gone) {
        candidate.eraseLine(line);
    }
    return commit(candidate, 0, true);
}

// Gives the entries in the file's order, whatever the order of selection, and without repeats.
// Lines that do not read as entries and entries that a level holds once are passed over, since
// paste would refuse them.
std::string EditSession::copyText(const std::vector<int>& lines) const
{
    std::vector<int> sorted = lines;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    std::string out;
    for (int line : sorted) {
        EntryLine entry;
        if (line < 1 || static_cast<std::size_t>(line) > document.lineCount() ||
            !EntryLine::read(document.line(line), entry) || entry.kind->isSingle()) {
            continue;
        }
        out += entry.text() + "\n";
    }
    return out;
}

// Adds the copied entries, shifted by dx and dy, behind the existing ones as one undo step, and
// reports their line numbers in added. One line that cannot be pasted refuses the entire text. No
// mirror images are made.
std::string EditSession::paste(const std::string& text, double dx, double dy, std::vector<int>& added)
{
    added.clear();
    LevelDocument pasted = LevelDocument::fromText(text);
    LevelDocument candidate = document;
    std::size_t at = document.endOfEntries();
    for (const std::string& line : pasted.lines()) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        EntryLine entry;
        bool ok = false;
        // ok stays false when the line does not read or its kind is single, as moved is then not
        // called; the test below catches these cases together.
        std::string movedText = EntryLine::read(line, entry) && !entry.kind->isSingle() ? moved(line, dx, dy, ok) : "";
        if (!ok) {
            return "the clipboard holds a line that is no entry to paste: " + line;
        }
        candidate.insertLine(at, movedText);
        ++at;
        added.push_back(static_cast<int>(at));
    }
    if (added.empty()) {
        return "the clipboard holds no entries";
    }
    std::string refused = commitLines(candidate, added, true);
    if (!refused.empty()) {
        // The numbers belong to the refused candidate and would point at the wrong lines of the
        // document.
        added.clear();
    }
    return refused;
}

// The text offered for typing, which retype takes back: the entry without its keyword and without
// the words in rest, which retype adds again by itself.
std::string EditSession::arguments(int line) const
{
    if (line < 1 || static_cast<std::size_t>(line) > document.lineCount()) {
        return std::string();
    }
    EntryLine entry;
    if (!EntryLine::read(document.line(line), entry)) {
        // A line the game refuses: its words after the first, to be mended.
        const std::string& text = document.line(line);
        // Three steps: the start of the first word, its end, then the start of the next. If one
        // finds nothing, the search goes on from the text's end and the result is empty.
        std::size_t from = text.find_first_not_of(" \t");
        from = from == std::string::npos ? text.size() : text.find_first_of(" \t", from);
        from = from == std::string::npos ? text.size() : text.find_first_not_of(" \t", from);
        return from == std::string::npos ? std::string() : text.substr(from);
    }
    entry.rest.clear();
    std::string text = entry.text();
    return text.size() > entry.kind->keyword.size() ? text.substr(entry.kind->keyword.size() + 1) : std::string();
}

// Keeps the keyword, so typing can change an entry's values but not its kind. Typed text is
// trimmed at both ends, and the words in rest go back behind it. An unknown keyword ends in the
// last commit, where the reader's error for the line is the answer.
std::string EditSession::retype(int line, const std::string& typed)
{
    if (line < 1 || static_cast<std::size_t>(line) > document.lineCount()) {
        return "select an entry to type its numbers";
    }
    std::string keyword = firstWord(document.line(line));
    if (keyword.empty() || keyword[0] == '#') {
        return "that line holds no entry";
    }
    std::string text = keyword;
    std::size_t from = typed.find_first_not_of(" \t");
    if (from != std::string::npos) {
        text += " " + typed.substr(from, typed.find_last_not_of(" \t") + 1 - from);
    }
    EntryLine entry;
    if (EntryLine::read(document.line(line), entry)) {
        for (const std::string& word : entry.rest) {
            text += " " + word;
        }
    }
    LevelDocument candidate = document;
    candidate.setLine(line, text);
    const EntryKind* kind = EntryKind::find(keyword);
    if (kind != nullptr && kind->shape != EntryKind::SIZE) {
        // Mirror images take the typed numbers' images, as a drag moves them.
        std::vector<int> changed = {line};
        EntryLine typedEntry;
        if (EntryLine::read(text, typedEntry)) {
            // Looked up in the document, not the candidate, because the images match the entry's
            // old numbers. They are then written from the new ones and checked as changed lines
            // too.
            for (const Image& image : imagesOf(document, line)) {
                candidate.setLine(image.line, mirrored(typedEntry, image.acrossX, image.acrossY).text());
                changed.push_back(image.line);
            }
        }
        return commitLines(candidate, changed, true);
    }
    if (kind != nullptr && kind->shape == EntryKind::SIZE) {
        // The reader reads the number; the world's own rules then apply.
        std::unique_ptr<Level> nextLevel;
        LevelSource nextSource;
        std::vector<Placed> nextPlaced;
        // This reading only turns the typed text into numbers. The candidate is then dropped and
        // resizeWorld starts from the document, so that entries which would fall outside are
        // noticed.
        rereadInto(candidate, nextLevel, nextSource, nextPlaced);
        for (const ReadError& error : nextSource.errors) {
            if (error.getLine() == line) {
                return error.getReason();
            }
        }
        return resizeWorld(nextLevel->getWidth(), nextLevel->getHeight());
    }
    return commit(candidate, line, true);
}

// Positive steps turn left, negative ones right, by a quarter each.
std::string EditSession::rotate(int line, int steps)
{
    EntryLine entry;
    if (line < 1 || static_cast<std::size_t>(line) > document.lineCount() ||
        !EntryLine::read(document.line(line), entry) || !entry.kind->hasDirection()) {
        return "only the player and the bots face a direction";
    }
    const char* at = std::find(std::begin(TURN_ORDER), std::end(TURN_ORDER), entry.direction[0]);
    if (at == std::end(TURN_ORDER)) {
        return "the direction " + entry.direction + " is none the game knows";
    }
    int index = static_cast<int>(at - std::begin(TURN_ORDER));
    // The remainder of a negative number is negative in C++, so 4 is added before the second one.
    // From E, index 0, one step right gives -1, then 3, which is S.
    index = ((index + steps) % 4 + 4) % 4;
    entry.direction = std::string(1, TURN_ORDER[index]);
    LevelDocument candidate = document;
    candidate.setLine(line, entry.text());
    return commit(candidate, line, true);
}

// dx and dy are added to the two sizes as the file writes them; the position stays, so a prop
// grows about its centre.
std::string EditSession::resize(int line, double dx, double dy)
{
    EntryLine entry;
    if (line < 1 || static_cast<std::size_t>(line) > document.lineCount() ||
        !EntryLine::read(document.line(line), entry) || !entry.kind->hasSize()) {
        return "only islands, boxes and model props have a size";
    }
    double xDim = entry.numbers[2] + dx;
    double yDim = entry.numbers[3] + dy;
    // Below this the game draws the prop flat or inside out.
    if (!(xDim > 0.0 && yDim > 0.0) || EntryLine::number(xDim) == "0" || EntryLine::number(yDim) == "0") {
        return "a size must stay above 0";
    }
    entry.numbers[2] = xDim;
    entry.numbers[3] = yDim;
    LevelDocument candidate = document;
    candidate.setLine(line, entry.text());
    // A mirror image's sizes are the same.
    for (const Image& image : imagesOf(document, line)) {
        EntryLine other;
        if (EntryLine::read(document.line(image.line), other)) {
            other.numbers[2] = xDim;
            other.numbers[3] = yDim;
            candidate.setLine(image.line, other.text());
        }
    }
    return commit(candidate, line, true);
}

// Changes both size lines in one undo step, and only if the placed items still fit. The other
// lines keep their text, so the items' x in the world shifts by the change in width.
std::string EditSession::resizeWorld(double w, double h)
{
    if (source.widthLine == 0 || source.heightLine == 0) {
        return "the level has no size lines to change";
    }
    if (!(w >= 1.0 && h >= 1.0)) {
        return "the world must be at least 1 x 1";
    }
    EntryLine width;
    EntryLine height;
    if (!EntryLine::read(document.line(source.widthLine), width) ||
        !EntryLine::read(document.line(source.heightLine), height)) {
        return "the size lines cannot be read";
    }
    // The file's x, which stays as written: the game mirrors it by the width.
    std::vector<int> outside;
    double oldW = getWidth();
    for (const Placed& p : placed) {
        // Undoes the mirroring to get the number in the file. In a width of 20, an item at world x
        // 2 stands in the file at 18, so a new width of 15 would leave it outside. y is the same
        // in both.
        double fileX = oldW - p.x;
        if ((fileX < 0.0 || fileX > w || p.y < 0.0 || p.y > h) &&
            std::find(outside.begin(), outside.end(), p.line) == outside.end()) {
            outside.push_back(p.line);
        }
    }
    if (!outside.empty()) {
        std::sort(outside.begin(), outside.end());
        std::string named;
        // Ten lines outside are reported as the first eight and "and 2 more". A dot line was
        // entered once above, however many of its dots lie outside.
        for (std::size_t i = 0; i < outside.size() && i < 8; ++i) {
            named += (i == 0 ? "" : ", ") + std::to_string(outside[i]);
        }
        if (outside.size() > 8) {
            named += " and " + std::to_string(outside.size() - 8) + " more";
        }
        return "line" + std::string(outside.size() == 1 ? " " : "s ") + named + " would lie outside a world of " +
               EntryLine::number(w) + " x " + EntryLine::number(h) + ": move them first";
    }
    width.numbers[0] = w;
    height.numbers[0] = h;
    LevelDocument candidate = document;
    candidate.setLine(source.widthLine, width.text());
    candidate.setLine(source.heightLine, height.text());
    return commit(candidate, 0, true);
}

// Names no changed line, so text with lines the reader refuses is still taken in, and those lines
// then show up in refusedLines. The old document stays one undo away.
std::string EditSession::replaceAll(const std::string& text)
{
    return commit(LevelDocument::fromText(text), 0, true);
}

bool EditSession::undo()
{
    return stepBack(undoStack, redoStack);
}

bool EditSession::redo()
{
    return stepBack(redoStack, undoStack);
}

// Serves undo and redo with the stacks swapped: the current document goes onto one and the top of
// the other replaces it. It goes round commit, so it must read the level again and raise the
// revision itself. It also ends a drag, so a later endDrag adds no step.
bool EditSession::stepBack(std::vector<LevelDocument>& from, std::vector<LevelDocument>& to)
{
    if (from.empty()) {
        return false;
    }
    to.push_back(document);
    document = from.back();
    from.pop_back();
    dragLine = 0;
    reread();
    ++revision;
    return true;
}

// Sorted and without repeats, as one line may have several errors and savable walks the result
// backwards. A missing entry is left out because it has no line of its own to erase.
std::vector<int> EditSession::refusedLines() const
{
    std::vector<int> lines;
    for (const ReadError& error : source.errors) {
        int line = error.getLine();
        if (error.getKind() != ReadError::Kind::MISSING_ENTRY && line >= 1 &&
            static_cast<std::size_t>(line) <= document.lineCount()) {
            lines.push_back(line);
        }
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

void EditSession::dropRefused()
{
    // The lines go in an undoable change, so undo can bring them back. This comes before
    // markSaved, which is also called when nothing was refused.
    if (!refusedLines().empty()) {
        commit(savable(), 0, true);
    }
    markSaved();
}

// Works on a copy, so the refused lines stay in the session to be mended. They are erased from the
// last to the first to keep the remaining numbers right.
LevelDocument EditSession::savable() const
{
    LevelDocument out = document;
    std::vector<int> lines = refusedLines();
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        out.eraseLine(*it);
    }
    return out;
}
