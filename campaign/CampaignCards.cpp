/*
 * Turns the state of a CampaignFlow into the styled lines of text its current screen shows. The
 * public lines call gets the screen's text from screenLines, which builds the short screens on the
 * spot and leaves level select, the level card and the win to helpers, then adds the notice. Medal
 * lines come from MedalCards. Nothing is kept between calls and the flow is only read, so the key
 * hints here must be kept in step by hand with what CampaignFlow::key does.
 */
#include "campaign/CampaignCards.h"

#include <algorithm>

#include "campaign/CampaignFlow.h"
#include "campaign/MedalCards.h"

const char* const CampaignCards::GOAL = "Eat every dot. A bot that touches you ends the try, even a frozen one.";
const char* const CampaignCards::KEYS = "Arrows: walk and turn   X, Z, S, A: camera   Space: pause   R: restart";

namespace {
using Style = CardLine::Style;

// Names are cut to keep the list inside an 800-pixel window.
const std::size_t NAME_COLUMNS = 26;
// With three rows, two can go to the counts of hidden levels and one is left for the chosen level.
const int FEWEST_ROWS = 3;
const char* const ELLIPSIS = "\xe2\x80\xa6";  // U+2026

// In UTF-8 every byte of a character after its first has the form 10xxxxxx, so counting the other
// bytes counts characters.
bool continues(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Fills up by characters, not bytes, so names with accents still line up. The cut comes first: it
// leaves at most width columns, and without it the unsigned subtraction could wrap round to a huge
// count.
std::string padded(const std::string& text, std::size_t width)
{
    std::string cut = CampaignCards::cut(text, width);
    return cut + std::string(width - CampaignCards::columnsOf(cut), ' ');
}

std::string row(const CampaignFlow& flow, int i, std::size_t numberWidth)
{
    std::string number = std::to_string(i + 1) + ".";
    std::string text = (i == flow.selected() ? "> " : "  ") + padded(number, numberWidth) + " " +
                       padded(flow.list().at(i).name, NAME_COLUMNS);
    // The order of these tests matters: a level that cannot be loaded says so even when it is also
    // locked or was won before.
    if (flow.isUnloadable(i)) {
        text += " cannot be loaded";
    } else if (!flow.isOpen(i)) {
        text += " locked";
    } else if (flow.isWon(i)) {
        text += " won";
        // A won level can lack a time, since the win is looked up by file name alone but the best
        // time by the file's hash as well.
        if (flow.best(i) >= 0) {
            text += "   best " + CampaignFlow::formatTime(flow.best(i)) + MedalCards::selectMark(flow, i);
        }
    }
    // Drops the padding after a name with no mark behind it. The number is always there, so the
    // search finds a character to stop at.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::vector<CardLine> select(const CampaignFlow& flow, int rows)
{
    std::vector<CardLine> lines = {{"Tarnwick", Style::TITLE}, {"", Style::TEXT}};
    const int count = flow.list().size();
    // The digits of the highest number plus its dot: with 12 levels the width is 3, so \"1.\" gets
    // a space and lines up with \"12.\".
    const std::size_t numberWidth = std::to_string(count).size() + 1;
    int first = 0;
    int last = count;
    if (rows < count) {
        // The lines saying what is hidden take a row each.
        const int shown = std::max(1, rows - 2);
        // Centres the window on the chosen level and holds it inside the list. With 20 levels and
        // 7 rows, 5 are shown: choosing index 10 starts the window at 8, while index 19 would
        // start it at 17 and is held at 15. As rows is below count here, the upper bound cannot
        // fall below 0.
        first = std::clamp(flow.selected() - shown / 2, 0, count - shown);
        last = first + shown;
    }
    // As indices start at 0, first is also the number of levels hidden above.
    if (first > 0) {
        lines.push_back({"  ... " + std::to_string(first) + " more above", Style::HINT, true});
    }
    for (int i = first; i < last; ++i) {
        lines.push_back({row(flow, i, numberWidth),
                         i == flow.selected() ? Style::CHOSEN : (flow.isOpen(i) ? Style::TEXT : Style::LOCKED), true,
                         i});
    }
    if (last < count) {
        lines.push_back({"  ... " + std::to_string(count - last) + " more below", Style::HINT, true});
    }
    lines.push_back({"", Style::TEXT});
    for (const CardLine& line : MedalCards::totals(flow)) {
        lines.push_back(line);
    }
    if (flow.isUnloadable(flow.selected())) {
        lines.push_back({flow.unloadableReason(flow.selected()), Style::LOCKED});
    }
    lines.push_back({"Up, Down: choose   Enter or Space: play   F: forget progress   Escape: quit", Style::HINT});
    return lines;
}

std::vector<CardLine> levelCard(const CampaignFlow& flow, int level)
{
    std::vector<CardLine> lines = {{flow.title(level), Style::TITLE}};
    if (!flow.list().at(level).brings.empty()) {
        lines.push_back({flow.list().at(level).brings, Style::TEXT});
    }
    lines.push_back({CampaignCards::GOAL, Style::TEXT});
    const long best = flow.best(level);
    if (best >= 0) {
        lines.push_back({"Best time " + CampaignFlow::formatTime(best), Style::TEXT});
    }
    for (const CardLine& line : MedalCards::targets(flow)) {
        lines.push_back(line);
    }
    lines.push_back({CampaignCards::KEYS, Style::HINT});
    lines.push_back({"Space: start   Escape: level select", Style::HINT});
    return lines;
}

std::vector<CardLine> wonCard(const CampaignFlow& flow, int level)
{
    const std::string time = CampaignFlow::formatTime(flow.elapsedMs());
    const bool next = level + 1 < flow.list().size();
    // This card returns early because the flow records nothing for such a win, so there may be no
    // best time to show. Its Space hint follows CampaignFlow::afterWin, which goes on only to a
    // next level that was open already.
    if (flow.wonInvincible()) {
        const bool nextOpen = next && flow.isOpen(level + 1);
        return {{"Won with invincibility on", Style::TITLE},
                {"Level " + std::to_string(level + 1) + " in " + time + ": no win and no best time are recorded",
                 Style::TEXT},
                {"I: invincibility off", Style::TEXT},
                {(nextOpen ? "Space: next level" : "Space: try again") +
                     std::string("   R: restart   Escape: level select"),
                 Style::HINT}};
    }
    const long best = flow.best(level);
    std::vector<CardLine> lines = {{"Well done!", Style::TITLE},
                                   {"Level " + std::to_string(level + 1) + " won in " + time, Style::TEXT},
                                   {flow.newBest() ? "A new best time!" : "Best time " + CampaignFlow::formatTime(best),
                                    flow.newBest() ? Style::CHOSEN : Style::TEXT}};
    for (const CardLine& line : MedalCards::earned(flow)) {
        lines.push_back(line);
    }
    lines.push_back(
        {next ? "Space: next level   Escape: level select" : "Space: go on   Escape: level select", Style::HINT});
    return lines;
}

std::vector<CardLine> screenLines(const CampaignFlow& flow, int rows)
{
    const int level = flow.level();
    switch (flow.screen()) {
    case CampaignScreen::SELECT:
        return select(flow, rows);
    case CampaignScreen::CARD:
        return levelCard(flow, level);
    case CampaignScreen::PAUSED:
        return {{"Paused", Style::TITLE},
                {flow.title(level) + "   " + CampaignFlow::formatTime(flow.elapsedMs()), Style::TEXT},
                {"Space: resume   R: restart   Escape: level select", Style::HINT}};
    case CampaignScreen::WON:
        return wonCard(flow, level);
    case CampaignScreen::LOST:
        return {{"Caught!", Style::TITLE},
                {"You lasted " + CampaignFlow::formatTime(flow.elapsedMs()), Style::TEXT},
                {"Space or R: try again   Escape: level select", Style::HINT}};
    case CampaignScreen::UNLOADABLE: {
        std::vector<CardLine> lines = {{flow.title(level), Style::TITLE},
                                       {"This level cannot be loaded:", Style::TEXT}};
        // Where, then why, each on a line of its own, so a long path does not
        // cut the reason off.
        const std::string& reason = flow.unloadableReason(level);
        // A reason such as \"reef.txt:12: bad wall\" becomes \"reef.txt:12:\" and \"bad wall\".
        // Only a colon followed by a space splits it, so the one before the line number does not.
        const std::size_t split = reason.find(": ");
        if (split == std::string::npos) {
            lines.push_back({reason, Style::LOCKED});
        } else {
            lines.push_back({reason.substr(0, split + 1), Style::LOCKED});
            lines.push_back({reason.substr(split + 2), Style::LOCKED});
        }
        lines.push_back({level + 1 < flow.list().size() ? "Space: next level   Escape: level select"
                                                        : "Space or Escape: level select",
                         Style::HINT});
        return lines;
    }
    case CampaignScreen::CLOSING: {
        std::vector<CardLine> lines = {{"Every level won!", Style::TITLE}, {"Thanks for playing.", Style::TEXT}};
        for (const CardLine& line : MedalCards::totals(flow)) {
            lines.push_back(line);
        }
        lines.push_back({"Space: level select", Style::HINT});
        return lines;
    }
    case CampaignScreen::FORGET:
        return {{"Forget your progress?", Style::TITLE},
                {"Every level won and every best time", Style::TEXT},
                {"Y: forget   any other key: keep", Style::HINT}};
    case CampaignScreen::PLAYING:
        break;
    }
    // Empty lines mean that no card shows, and the public lines call then leaves the notice out
    // too.
    return {};
}
}  // namespace

std::size_t CampaignCards::columnsOf(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !continues(static_cast<unsigned char>(c)); }));
}

// Cutting \"Harbour\" to 5 columns gives \"Harb\" and the ellipsis, which is itself one column
// wide. Zero columns leave no room even for that, so the result is empty.
std::string CampaignCards::cut(const std::string& text, std::size_t columns)
{
    if (columnsOf(text) <= columns || columns == 0) {
        return columns == 0 ? std::string() : text;
    }
    // Keep columns - 1 characters, then the ellipsis.
    std::size_t end = 0;
    // The loop stops at the first byte of the character that no longer fits, so the continuation
    // bytes of the last one kept are copied with it.
    for (std::size_t kept = 0; end < text.size(); ++end) {
        if (!continues(static_cast<unsigned char>(text[end])) && kept++ == columns - 1) {
            break;
        }
    }
    return text.substr(0, end) + ELLIPSIS;
}

std::vector<CardLine> CampaignCards::lines(const CampaignFlow& flow)
{
    // With as many rows as levels, the window in select is never used.
    return lines(flow, flow.list().size());
}

std::vector<CardLine> CampaignCards::lines(const CampaignFlow& flow, int rows)
{
    std::vector<CardLine> lines = screenLines(flow, std::max(rows, FEWEST_ROWS));
    if (!lines.empty() && !flow.notice().empty()) {
        lines.push_back({flow.notice(), Style::NOTICE});
    }
    return lines;
}
