#pragma once

#include <istream>
#include <string>
#include <vector>

// One level of a campaign: the file the game loads and what the player
// sees it called.
struct CampaignLevel {
    std::string path;      // as the game opens it
    std::string fileName;  // the file's own name, without its folders
    std::string name;      // the name after the path, or else the file's name
    std::string brings;    // one line on what the level brings, or ""
};

// A campaign's list of levels: one a line, a path, an optional name after
// it, and after a "|" an optional line on what the level brings
// ("l2.txt  Twin Reefs  |  walls to slip behind"); blank lines and lines
// starting with # are skipped. A relative path names a file beside the list when there is one,
// and otherwise a level in the folder the game runs in.
class CampaignList {
public:
    // Reads the list's lines; `listDir` is the folder the list lies in.
    // Throws ReadError when the list names no level.
    static CampaignList parse(std::istream& in, const std::string& listPath, const std::string& listDir);
    // Reads the list file; throws ReadError when it cannot be read or names
    // no level.
    static CampaignList load(const std::string& listPath);

    const std::vector<CampaignLevel>& levels() const { return entries; }
    int size() const { return static_cast<int>(entries.size()); }
    const CampaignLevel& at(int index) const { return entries.at(static_cast<std::size_t>(index)); }

private:
    std::vector<CampaignLevel> entries;
};
