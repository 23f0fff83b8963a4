#pragma once

#include <optional>
#include <string>
#include <vector>

#include "campaign/CampaignList.h"
#include "campaign/Progress.h"
#include "replay/MedalTargets.h"

// Where the campaign stands: the screen shown and what it leads to.
// PAUSED holds a level in play; FORGET asks whether to forget the progress;
// UNLOADABLE says why the chosen level cannot be loaded.
enum class CampaignScreen { SELECT, CARD, PLAYING, PAUSED, WON, LOST, CLOSING, FORGET, UNLOADABLE };

// The keys the campaign's screens answer to. GO is Space or Enter, BACK
// Escape, RESTART R.
enum class CampaignKey { UP, DOWN, GO, BACK, FORGET, YES, RESTART };

// What the window must do after a step of the flow.
enum class CampaignCommand {
    NONE,
    LOAD_LEVEL,  // build the current level afresh and show its card
    PLAY,        // the card is gone: the world ticks
    PAUSE,       // hold the world behind the paused screen; the level stays
    RESUME,      // the paused screen is gone: the world ticks again
    RESTART,     // build the current level afresh and play it at once
    STOP_LEVEL,  // the level is left: hold the world behind the screen
    QUIT,        // say goodbye and end the program
    FORGET,      // the progress is forgotten: remove its file
    FINISHED,    // the last level is won: the closing card shows
};

// The campaign's rules without a window: level select, the card before a
// level, the level, its pause, its win or loss, the closing card after the
// last level; which levels are open; the game time of each try and the best
// times; levels that cannot be loaded; a notice for the player.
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
    // The level ended in a win, recorded in the progress unless
    // invincibility was on: such a win opens nothing and sets no best time.
    void won(bool invincible = false);
    void lost();

    // The level cannot be loaded, for this reason ("file:line: reason"):
    // level select marks it, choosing it shows the reason, and the level
    // after it opens as if it had been passed.
    void markUnloadable(int level, const std::string& reason);
    // The level a LOAD_LEVEL or RESTART asked for could not be built: it is
    // marked and its reason shown in place of its card.
    void loadFailed(const std::string& reason);
    bool isUnloadable(int level) const;
    // "" for a level that loads.
    const std::string& unloadableReason(int level) const;

    // The forgetting a FORGET asked for did not happen: the progress comes
    // back, and the reason is shown.
    void forgetFailed(const std::string& reason);

    // A sentence the player must read (a save that failed, a file set
    // aside), shown on the screens until a key is pressed on one; "" is
    // ignored.
    void tell(const std::string& message);
    const std::string& notice() const { return shown; }

    // A level is open once the one before it is won or cannot be loaded;
    // the first always, and every level once the whole list is won.
    bool isOpen(int level) const;
    bool isWon(int level) const;
    // Best time in milliseconds of this version of the level, or -1.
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
    // The last win was with invincibility on, and so not recorded.
    bool wonInvincible() const { return invincibleWin; }
    const CampaignList& list() const { return levels; }
    const Progress& progress() const { return saved; }
    // "Level 2 of 3: Twin Reefs".
    std::string title(int level) const;

    // m:ss.t, as the screens and the terminal show a time.
    static std::string formatTime(long ms);

private:
    bool passed(int level) const;
    bool reached(int level) const;
    int firstNotPassed() const;
    bool allPassed() const;
    CampaignCommand load(int level);
    CampaignCommand restart();
    CampaignCommand afterWin();
    CampaignCommand goOnFrom(int level);

    CampaignList levels;
    std::vector<std::string> hashes;
    std::vector<std::string> unloadable;  // each level's reason, "" when it loads
    Progress saved;
    Progress beforeForget;
    std::string shown;
    CampaignScreen current = CampaignScreen::SELECT;
    int selection = 0;
    int playing = 0;
    double elapsedSeconds = 0.0;
    bool beatBest = false;
    bool invincibleWin = false;
    std::vector<std::optional<LevelTargets>> levelTargets;
    Medal earned = Medal::NONE;
};
