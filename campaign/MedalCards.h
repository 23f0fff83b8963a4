#pragma once

#include <string>
#include <vector>

#include "scene/CardLine.h"

class CampaignFlow;

// The campaign screens' lines about medals: the select's mark and totals,
// the level card's targets, the win card's medal and what the next needs.
// A level without targets gets no medal line.
class MedalCards {
public:
    MedalCards() = delete;

    // "  gold" after a won level's best time on the select; "" for none.
    static std::string selectMark(const CampaignFlow& flow, int level);
    // The campaign's total best time and medals, once a level is won.
    static std::vector<CardLine> totals(const CampaignFlow& flow);
    // The level card's targets.
    static std::vector<CardLine> targets(const CampaignFlow& flow);
    // The win card's medal and the time the next one needs.
    static std::vector<CardLine> earned(const CampaignFlow& flow);
};
