#pragma once

#include <string>
#include <vector>

class CampaignFlow;

// One line of a campaign screen and how it is shown.
struct CardLine {
    enum class Style { TITLE, TEXT, CHOSEN, LOCKED, HINT };
    std::string text;
    Style style = Style::TEXT;
    // The lines of a list share a left edge; the others are centred.
    bool listed = false;
};

// What each campaign screen says, as lines of text; none while a level is
// played.
class CampaignCards {
public:
    CampaignCards() = delete;

    static std::vector<CardLine> lines(const CampaignFlow& flow);
};
