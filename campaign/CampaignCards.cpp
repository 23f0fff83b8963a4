#include "campaign/CampaignCards.h"

#include "campaign/CampaignFlow.h"
#include "campaign/MedalCards.h"

namespace {
using Style = CardLine::Style;

// Names are cut to keep the list inside an 800-pixel window.
const std::size_t NAME_COLUMNS = 26;

std::string padded(std::string text, std::size_t width)
{
    if (text.size() > width) {
        text = text.substr(0, width - 1) + "~";
    }
    return text + std::string(width - text.size(), ' ');
}

std::vector<CardLine> select(const CampaignFlow& flow)
{
    std::vector<CardLine> lines = {{"Tarnwick", Style::TITLE}, {"", Style::TEXT}};
    const int count = flow.list().size();
    const std::size_t numberWidth = std::to_string(count).size() + 1;
    for (int i = 0; i < count; ++i) {
        std::string number = std::to_string(i + 1) + ".";
        std::string text = (i == flow.selected() ? "> " : "  ") + padded(number, numberWidth) + " " +
                           padded(flow.list().at(i).name, NAME_COLUMNS);
        if (!flow.isOpen(i)) {
            text += " locked";
        } else if (flow.isWon(i)) {
            text += " won   best " + CampaignFlow::formatTime(flow.best(i)) + MedalCards::selectMark(flow, i);
        }
        text.erase(text.find_last_not_of(' ') + 1);
        lines.push_back(
            {text, i == flow.selected() ? Style::CHOSEN : (flow.isOpen(i) ? Style::TEXT : Style::LOCKED), true});
    }
    lines.push_back({"", Style::TEXT});
    for (const CardLine& line : MedalCards::totals(flow)) {
        lines.push_back(line);
    }
    lines.push_back({"Up, Down: choose   Enter or Space: play   F: forget progress   Escape: quit", Style::HINT});
    return lines;
}
}  // namespace

std::vector<CardLine> CampaignCards::lines(const CampaignFlow& flow)
{
    const int level = flow.level();
    const long best = flow.best(level);
    switch (flow.screen()) {
    case CampaignScreen::SELECT:
        return select(flow);
    case CampaignScreen::CARD: {
        std::vector<CardLine> lines = {{flow.title(level), Style::TITLE}};
        if (best >= 0) {
            lines.push_back({"Best time " + CampaignFlow::formatTime(best), Style::TEXT});
        }
        for (const CardLine& line : MedalCards::targets(flow)) {
            lines.push_back(line);
        }
        lines.push_back({"Space to start", Style::HINT});
        return lines;
    }
    case CampaignScreen::WON: {
        std::vector<CardLine> lines = {
            {"Well done!", Style::TITLE},
            {"Level " + std::to_string(level + 1) + " won in " + CampaignFlow::formatTime(flow.elapsedMs()),
             Style::TEXT},
            {flow.newBest() ? "A new best time!" : "Best time " + CampaignFlow::formatTime(best),
             flow.newBest() ? Style::CHOSEN : Style::TEXT}};
        for (const CardLine& line : MedalCards::earned(flow)) {
            lines.push_back(line);
        }
        lines.push_back({level + 1 < flow.list().size() ? "Space: next level   Escape: level select"
                                                        : "Space: go on   Escape: level select",
                         Style::HINT});
        return lines;
    }
    case CampaignScreen::LOST:
        return {{"Caught!", Style::TITLE},
                {"You lasted " + CampaignFlow::formatTime(flow.elapsedMs()), Style::TEXT},
                {"Space: try again   Escape: level select", Style::HINT}};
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
    return {};
}
