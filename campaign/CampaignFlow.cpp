/*
 * Moves the campaign from screen to screen and keeps the rules on which levels are open, how long
 * a try has lasted and what a win records. Keys come in through key, which changes the current
 * screen and returns a command for the caller to carry out; ticks and the level's end come in
 * through ticked, won and lost, which count only while a level is in play. Which levels are open
 * is not stored but worked out each time from the saved wins and the unloadable reasons, while the
 * selection is a stored index that is moved explicitly.
 */
#include "campaign/CampaignFlow.h"

#include <cmath>
#include <cstdio>
#include <utility>

CampaignFlow::CampaignFlow(CampaignList list, std::vector<std::string> levelHashes, Progress progress)
    : levels(std::move(list)),
      hashes(std::move(levelHashes)),
      saved(std::move(progress))
{
    // Both lists are brought to one entry per level, since the rest of the class indexes them by
    // level. This must come before firstNotPassed, which reads the unloadable reasons.
    hashes.resize(static_cast<std::size_t>(levels.size()));
    unloadable.resize(static_cast<std::size_t>(levels.size()));
    selection = firstNotPassed();
    playing = selection;
}

bool CampaignFlow::isWon(int level) const
{
    return saved.won(levels.at(level).fileName);
}

long CampaignFlow::best(int level) const
{
    // The hash ties the time to the level file's content, while isWon goes by the name alone.
    return saved.best(levels.at(level).fileName, hashes[static_cast<std::size_t>(level)]);
}

bool CampaignFlow::isUnloadable(int level) const
{
    return !unloadableReason(level).empty();
}

const std::string& CampaignFlow::unloadableReason(int level) const
{
    return unloadable.at(static_cast<std::size_t>(level));
}

void CampaignFlow::markUnloadable(int level, const std::string& reason)
{
    // An empty reason is what marks a level as loadable, so one that comes in empty is replaced by
    // words.
    unloadable.at(static_cast<std::size_t>(level)) = reason.empty() ? "cannot be loaded" : reason;
    // A returning player starts on the next level that can be played.
    if (current == CampaignScreen::SELECT && selection == level && firstNotPassed() > level) {
        selection = firstNotPassed();
    }
}

void CampaignFlow::loadFailed(const std::string& reason)
{
    markUnloadable(playing, reason);
    current = CampaignScreen::UNLOADABLE;
}

// A level that cannot be loaded is passed over once the player reaches it,
// not before: it opens nothing the level before it has not.
bool CampaignFlow::passed(int level) const
{
    // passed and reached call each other, each round one level lower, until a level that is won,
    // one that loads but is not won, or level 0. If level 0 is won and level 1 cannot be loaded,
    // level 1 counts as passed and level 2 is reached; if level 0 is not won, neither is.
    return isWon(level) || (isUnloadable(level) && reached(level));
}

bool CampaignFlow::reached(int level) const
{
    return level == 0 || passed(level - 1);
}

bool CampaignFlow::allPassed() const
{
    for (int i = 0; i < levels.size(); ++i) {
        if (!passed(i)) {
            return false;
        }
    }
    return true;
}

int CampaignFlow::firstNotPassed() const
{
    for (int i = 0; i < levels.size(); ++i) {
        if (!passed(i)) {
            return i;
        }
    }
    // With everything passed the last level is taken. An empty list would give -1, but
    // CampaignList::parse refuses to make one.
    return levels.size() - 1;
}

bool CampaignFlow::isOpen(int level) const
{
    return reached(level) || allPassed();
}

void CampaignFlow::tell(const std::string& message)
{
    if (!message.empty()) {
        // A newer message replaces one still waiting; there is no queue.
        shown = message;
    }
}

void CampaignFlow::forgetFailed(const std::string& reason)
{
    // Call this only after key has returned FORGET, as that is where the copy is made. The
    // selection is chosen again because the wins that came back open levels again.
    saved = beforeForget;
    selection = firstNotPassed();
    tell(reason);
}

CampaignCommand CampaignFlow::load(int level)
{
    playing = level;
    selection = level;
    elapsedSeconds = 0.0;
    beatBest = false;
    invincibleWin = false;
    earned = Medal::NONE;
    // There is nothing to build for such a level, so the caller gets no command and the reason
    // shows in place of the card.
    if (isUnloadable(level)) {
        current = CampaignScreen::UNLOADABLE;
        return CampaignCommand::NONE;
    }
    current = CampaignScreen::CARD;
    return CampaignCommand::LOAD_LEVEL;
}

CampaignCommand CampaignFlow::restart()
{
    elapsedSeconds = 0.0;
    beatBest = false;
    invincibleWin = false;
    current = CampaignScreen::PLAYING;
    return CampaignCommand::RESTART;
}

// On from a level won or that cannot be loaded: the next level, or after
// the last the closing card once every level is won.
CampaignCommand CampaignFlow::goOnFrom(int level)
{
    if (level + 1 < levels.size()) {
        return load(level + 1);
    }
    // An earlier win also makes isWon true, so a win with invincibility has to be ruled out
    // separately.
    if (isWon(level) && !invincibleWin) {
        current = CampaignScreen::CLOSING;
        return CampaignCommand::FINISHED;
    }
    selection = firstNotPassed();
    current = CampaignScreen::SELECT;
    return CampaignCommand::NONE;
}

// A win with invincibility on opens nothing: the next level if it was open
// already, or else the level again.
CampaignCommand CampaignFlow::afterWin()
{
    if (invincibleWin && !(playing + 1 < levels.size() && isOpen(playing + 1))) {
        return restart();
    }
    return goOnFrom(playing);
}

// Each screen answers only the keys that mean something on it; any other key changes no screen and
// returns NONE, except on FORGET, where every key leads back to level select.
CampaignCommand CampaignFlow::key(CampaignKey key)
{
    // A notice is cleared once a screen has shown it; none shows over play.
    if (current != CampaignScreen::PLAYING) {
        shown.clear();
    }
    switch (current) {
    case CampaignScreen::SELECT:
        if (key == CampaignKey::UP && selection > 0) {
            --selection;
        } else if (key == CampaignKey::DOWN && selection + 1 < levels.size() && isOpen(selection + 1)) {
            ++selection;
        } else if (key == CampaignKey::GO && isOpen(selection)) {
            return load(selection);
        } else if (key == CampaignKey::BACK) {
            return CampaignCommand::QUIT;
        } else if (key == CampaignKey::FORGET) {
            current = CampaignScreen::FORGET;
        }
        return CampaignCommand::NONE;
    case CampaignScreen::FORGET:
        current = CampaignScreen::SELECT;
        if (key == CampaignKey::YES) {
            // The copy has to be taken before the progress is emptied, or forgetFailed would have
            // nothing to bring back.
            beforeForget = saved;
            saved = Progress();
            selection = firstNotPassed();
            return CampaignCommand::FORGET;
        }
        return CampaignCommand::NONE;
    case CampaignScreen::CARD:
        if (key == CampaignKey::GO) {
            current = CampaignScreen::PLAYING;
            return CampaignCommand::PLAY;
        }
        if (key == CampaignKey::BACK) {
            current = CampaignScreen::SELECT;
        }
        return CampaignCommand::NONE;
    case CampaignScreen::PLAYING:
        if (key == CampaignKey::GO || key == CampaignKey::BACK) {
            current = CampaignScreen::PAUSED;
            return CampaignCommand::PAUSE;
        }
        return key == CampaignKey::RESTART ? restart() : CampaignCommand::NONE;
    case CampaignScreen::PAUSED:
        if (key == CampaignKey::GO) {
            current = CampaignScreen::PLAYING;
            return CampaignCommand::RESUME;
        }
        if (key == CampaignKey::BACK) {
            // Unlike leaving from the card, this leaves a level already in play, so the caller is
            // told to stop it.
            current = CampaignScreen::SELECT;
            return CampaignCommand::STOP_LEVEL;
        }
        return key == CampaignKey::RESTART ? restart() : CampaignCommand::NONE;
    case CampaignScreen::WON:
        if (key == CampaignKey::GO) {
            return afterWin();
        }
        if (key == CampaignKey::RESTART) {
            return restart();
        }
        if (key == CampaignKey::BACK) {
            // After a win the selection moves to the first level not passed, whereas after a loss
            // it stays on the level just tried.
            selection = firstNotPassed();
            current = CampaignScreen::SELECT;
        }
        return CampaignCommand::NONE;
    case CampaignScreen::LOST:
        if (key == CampaignKey::GO || key == CampaignKey::RESTART) {
            return restart();
        }
        if (key == CampaignKey::BACK) {
            current = CampaignScreen::SELECT;
        }
        return CampaignCommand::NONE;
    case CampaignScreen::UNLOADABLE:
        if (key == CampaignKey::GO) {
            return goOnFrom(playing);
        }
        if (key == CampaignKey::BACK) {
            selection = playing;
            current = CampaignScreen::SELECT;
        }
        return CampaignCommand::NONE;
    case CampaignScreen::CLOSING:
        if (key == CampaignKey::GO || key == CampaignKey::BACK) {
            selection = firstNotPassed();
            current = CampaignScreen::SELECT;
        }
        return CampaignCommand::NONE;
    }
    return CampaignCommand::NONE;
}

void CampaignFlow::ticked(double ticksPerSecond)
{
    // Time grows only by ticks run in play, so pauses cost nothing: at 40 ticks a second each tick
    // adds 0.025 seconds. A rate of zero would divide by zero and a negative one would run time
    // backwards.
    if (current == CampaignScreen::PLAYING && ticksPerSecond > 0.0) {
        elapsedSeconds += 1.0 / ticksPerSecond;
    }
}

long CampaignFlow::elapsedMs() const
{
    // Rounds to the nearest millisecond, as the sum of many small fractions can end a hair below
    // the whole number.
    return std::lround(elapsedSeconds * 1000.0);
}

void CampaignFlow::won(bool invincible)
{
    // Once the screen has changed, a second report of the same win is ignored and cannot be
    // recorded twice.
    if (current != CampaignScreen::PLAYING) {
        return;
    }
    current = CampaignScreen::WON;
    invincibleWin = invincible;
    // The && keeps recordWin from being called at all for a win with invincibility.
    beatBest = !invincible &&
               saved.recordWin(levels.at(playing).fileName, hashes[static_cast<std::size_t>(playing)], elapsedMs());
    // Null stands both for a win that does not count and for a level without targets; either way
    // no medal is recorded.
    const LevelTargets* aims = invincible ? nullptr : targets(playing);
    if (aims != nullptr) {
        earned = MedalTargets::earned(*aims, elapsedMs());
        saved.recordMedal(levels.at(playing).fileName, hashes[static_cast<std::size_t>(playing)], earned);
    }
}

void CampaignFlow::setTargets(const MedalTargets& table)
{
    // Clears what an earlier table gave, so a level missing from the new one ends up without
    // targets. The entries are copies, so the table need not outlive this call.
    levelTargets.assign(hashes.size(), std::nullopt);
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        if (const LevelTargets* found = table.find(hashes[i])) {
            levelTargets[i] = *found;
        }
    }
}

const LevelTargets* CampaignFlow::targets(int level) const
{
    const std::size_t at = static_cast<std::size_t>(level);
    // Before setTargets is called the list is empty and every level gives null. The pointer leads
    // into this object and goes stale at the next setTargets.
    return at < levelTargets.size() && levelTargets[at] ? &*levelTargets[at] : nullptr;
}

Medal CampaignFlow::bestMedal(int level) const
{
    return saved.medal(levels.at(level).fileName, hashes[static_cast<std::size_t>(level)]);
}

long CampaignFlow::totalBest() const
{
    long total = 0;
    for (int i = 0; i < levels.size(); ++i) {
        total += isWon(i) ? best(i) : 0;
    }
    return total;
}

int CampaignFlow::medalCount(Medal medal) const
{
    int count = 0;
    for (int i = 0; i < levels.size(); ++i) {
        // Levels not won are left out before the medal is compared, so asking for NONE does not
        // count them.
        count += isWon(i) && bestMedal(i) == medal ? 1 : 0;
    }
    return count;
}

void CampaignFlow::lost()
{
    if (current == CampaignScreen::PLAYING) {
        current = CampaignScreen::LOST;
    }
}

std::string CampaignFlow::title(int level) const
{
    return "Level " + std::to_string(level + 1) + " of " + std::to_string(levels.size()) + ": " + levels.at(level).name;
}

std::string CampaignFlow::formatTime(long ms)
{
    // Rounds to tenths before splitting, so the carry reaches the minutes: 59960 ms is 600 tenths
    // and shows as 1:00.0, not 0:60.0.
    const long tenths = (ms + 50) / 100;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}
