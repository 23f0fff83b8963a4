#pragma once

#include <vector>

#include "scene/CardLine.h"

class CampaignFlow;

// What each campaign screen says, as lines of text; none while a level is
// played.
class CampaignCards {
public:
    CampaignCards() = delete;

    static std::vector<CardLine> lines(const CampaignFlow& flow);
};
