#pragma once

#include <optional>
#include <string>
#include <vector>

#include "campaign/CampaignList.h"
#include "campaign/Progress.h"
#include "replay/MedalTargets.h"

// Where the campaign stands: the screen shown and what it leads to.
// FORGET asks whether to forget the progress.
enum class CampaignScreen { SELECT, CARD, PLAYING, WON, LOST, CLOSING, FORGET };

// The keys the campaign's screens answer to.
enum class CampaignKey { UP, DOWN, GO, BACK, FORGET, YES };

// What the window must do after a step of the flow.
enum class CampaignCommand {
    NONE,
    LOAD_LEVEL,  // build the current level afresh and show its card
    PLAY,        // the card is gone: the world ticks
    STOP_LEVEL,  // the level is left: hold the world behind the screen
    QUIT,        // say goodbye and end the program
    FORGET,      // the progress is forgotten: remove its file
    FINISHED,    // the last level is won: the closing card shows
};

// The campaign's rules without a window: level select, the card before a
// level, the level, its win or loss, the closing card after the last level;
// which levels are open; the game time of each try and the best times.
// The window drives it with keys, ticks and the level's end, and does what
// each returned command asks.
class CampaignFlow {
public:
    // The first level not yet won is selected, so a returning player goes on
    // where they stopped. `hashes` holds each level file's hash, in order.
    CampaignFlow(CampaignList list, std::vector<std::string> hashes, Progress progress);

    CampaignCommand key(CampaignKey key);
    // One tick of the world ran at this many ticks a second.
    void ticked(double ticksPerSecond);
    // The level ended; the win is recorded in the progress.
    void won();
    void lost();

    // A level is open once the one before it is won; the first always, and
    // every level once the whole list is won.
    bool isOpen(int level) const;
    bool isWon(int level) const;
    // Best time in milliseconds, or -1.
    long best(int level) const;

    // The levels' medal targets, found by each level's hash; a level
    // without a line in the table has none.
    void setTargets(const MedalTargets& table);
    // A level's targets, or null.
    const LevelTargets* targets(int level) const;
    // The best medal the progress holds for a level.
    Medal bestMedal(int level) const;
    // The medal this try earned, once won.
    Medal earnedMedal() const { return earned; }
    // The best times of the won levels added up, in milliseconds.
    long totalBest() const;
    // How many levels hold this medal as their best.
    int medalCount(Medal medal) const;

    CampaignScreen screen() const { return current; }
    int selected() const { return selection; }
    // The level loaded, the one the card, the play and its end are about.
    int level() const { return playing; }
    // This try's game time so far, in milliseconds.
    long elapsedMs() const;
    bool newBest() const { return beatBest; }
    const CampaignList& list() const { return levels; }
    const Progress& progress() const { return saved; }
    // "Level 2 of 3: Twin Reefs".
    std::string title(int level) const;

    // m:ss.t, as the screens and the terminal show a time.
    static std::string formatTime(long ms);

private:
    int firstNotWon() const;
    bool allWon() const;
    CampaignCommand load(int level);

    CampaignList levels;
    std::vector<std::string> hashes;
    Progress saved;
    CampaignScreen current = CampaignScreen::SELECT;
    int selection = 0;
    int playing = 0;
    double elapsedSeconds = 0.0;
    bool beatBest = false;
    std::vector<std::optional<LevelTargets>> levelTargets;
    Medal earned = Medal::NONE;
};
