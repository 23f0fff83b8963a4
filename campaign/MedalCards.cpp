/*
 * Turns a campaign's medals and times into short lines of text for its screens. It keeps no state:
 * each method reads the flow it is given, asks MedalTargets for names and tick targets, and has
 * CampaignFlow format the times. An empty list tells the caller there is nothing to show.
 */
#include "campaign/MedalCards.h"

#include <cstdio>

#include "campaign/CampaignFlow.h"
#include "replay/MedalTargets.h"

namespace {
using Style = CardLine::Style;

// Best first, which sets the order in the totals and the targets; NONE is left out, so it is
// neither counted nor listed.
const Medal DOWNWARD[] = {Medal::AUTOPILOT, Medal::GOLD, Medal::SILVER, Medal::BRONZE};

std::string targetTime(const LevelTargets& targets, Medal medal)
{
    // Targets are kept in ticks and shown as time, so they go through milliseconds first.
    return CampaignFlow::formatTime(MedalTargets::msOf(MedalTargets::ticksFor(targets, medal)));
}
}  // namespace

std::string MedalCards::selectMark(const CampaignFlow& flow, int level)
{
    const Medal medal = flow.bestMedal(level);
    return medal == Medal::NONE ? "" : std::string("  ") + MedalTargets::name(medal);
}

std::vector<CardLine> MedalCards::totals(const CampaignFlow& flow)
{
    int won = 0;
    for (int i = 0; i < flow.list().size(); ++i) {
        won += flow.isWon(i) ? 1 : 0;
    }
    // Without a win there is no total to show, and no medals are looked up.
    if (won == 0) {
        return {};
    }
    std::string text = "Total best " + CampaignFlow::formatTime(flow.totalBest()) + " over " + std::to_string(won) +
                       (won == 1 ? " level" : " levels");
    std::string medals;
    for (Medal medal : DOWNWARD) {
        const int count = flow.medalCount(medal);
        if (count > 0) {
            // The separator goes before each medal but the first; wrapping it in std::string makes
            // the + join text, as two plain literals could not be added.
            medals +=
                std::string(medals.empty() ? "" : "  ") + MedalTargets::title(medal) + " " + std::to_string(count);
        }
    }
    std::vector<CardLine> lines = {{text, Style::TEXT}};
    if (!medals.empty()) {
        lines.push_back({"Medals: " + medals, Style::TEXT});
    }
    return lines;
}

std::vector<CardLine> MedalCards::targets(const CampaignFlow& flow)
{
    // Null when the level has no targets.
    const LevelTargets* aims = flow.targets(flow.level());
    if (aims == nullptr) {
        return {};
    }
    std::string text;
    for (Medal medal : DOWNWARD) {
        text += std::string(text.empty() ? "" : "   ") + MedalTargets::title(medal) + " " + targetTime(*aims, medal);
    }
    return {{text, Style::TEXT}};
}

std::vector<CardLine> MedalCards::earned(const CampaignFlow& flow)
{
    const LevelTargets* aims = flow.targets(flow.level());
    if (aims == nullptr) {
        return {};
    }
    const Medal medal = flow.earnedMedal();
    std::vector<CardLine> lines;
    if (medal == Medal::AUTOPILOT) {
        lines.push_back({"The autopilot's medal: as fast as the machine!", Style::CHOSEN});
    } else if (medal == Medal::NONE) {
        lines.push_back({"No medal this time", Style::TEXT});
    } else {
        lines.push_back({std::string(MedalTargets::title(medal)) + " medal", Style::CHOSEN});
    }
    // Also asked after a miss, so a player without a medal sees what the one after NONE needs.
    const Medal next = MedalTargets::next(medal);
    if (next != Medal::NONE) {
        const long needed = MedalTargets::msOf(MedalTargets::ticksFor(*aims, next));
        char faster[48];
        // With 65300 ms played and 62000 needed, 3300 / 1000.0 gives "3.3 s faster"; the division
        // is in floating point to keep the tenths.
        std::snprintf(faster, sizeof faster, "%.1f s faster", static_cast<double>(flow.elapsedMs() - needed) / 1000.0);
        lines.push_back(
            {std::string(MedalTargets::title(next)) + " needs " + CampaignFlow::formatTime(needed) + ": " + faster,
             Style::TEXT});
    }
    return lines;
}
