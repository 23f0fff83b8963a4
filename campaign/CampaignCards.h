#pragma once

#include <string>
#include <vector>

#include "scene/CardLine.h"

class CampaignFlow;

// What each campaign screen says, as lines of text; none while a level is
// played. A notice the flow holds comes last on every screen.
class CampaignCards {
public:
    CampaignCards() = delete;

    // Level select lists every level.
    static std::vector<CardLine> lines(const CampaignFlow& flow);
    // Level select lists at most `rows` levels (at least 3), a window over
    // the list that keeps the chosen level in view; a line above and below
    // says how many more there are.
    static std::vector<CardLine> lines(const CampaignFlow& flow, int rows);

    // The level's goal, and the keys that play it, as the level card says.
    static const char* const GOAL;
    static const char* const KEYS;

    // `text` cut to at most `columns` characters (not bytes: UTF-8 stays
    // whole), the last one an ellipsis when it was longer.
    static std::string cut(const std::string& text, std::size_t columns);
    // Characters in UTF-8 text.
    static std::size_t columnsOf(const std::string& text);
};
