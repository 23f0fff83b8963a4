#include "campaign/CampaignFlow.h"

#include <cmath>
#include <cstdio>
#include <utility>

CampaignFlow::CampaignFlow(CampaignList list, std::vector<std::string> levelHashes, Progress progress)
    : levels(std::move(list)),
      hashes(std::move(levelHashes)),
      saved(std::move(progress))
{
    hashes.resize(static_cast<std::size_t>(levels.size()));
    selection = firstNotWon();
    playing = selection;
}

bool CampaignFlow::isWon(int level) const
{
    return saved.won(levels.at(level).fileName, hashes[static_cast<std::size_t>(level)]);
}

long CampaignFlow::best(int level) const
{
    return saved.best(levels.at(level).fileName, hashes[static_cast<std::size_t>(level)]);
}

bool CampaignFlow::allWon() const
{
    for (int i = 0; i < levels.size(); ++i) {
        if (!isWon(i)) {
            return false;
        }
    }
    return true;
}

int CampaignFlow::firstNotWon() const
{
    for (int i = 0; i < levels.size(); ++i) {
        if (!isWon(i)) {
            return i;
        }
    }
    return levels.size() - 1;
}

bool CampaignFlow::isOpen(int level) const
{
    return level == 0 || isWon(level - 1) || allWon();
}

CampaignCommand CampaignFlow::load(int level)
{
    playing = level;
    selection = level;
    elapsedSeconds = 0.0;
    beatBest = false;
    earned = Medal::NONE;
    current = CampaignScreen::CARD;
    return CampaignCommand::LOAD_LEVEL;
}

CampaignCommand CampaignFlow::key(CampaignKey key)
{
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
            saved = Progress();
            selection = 0;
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
        if (key == CampaignKey::BACK) {
            current = CampaignScreen::SELECT;
            return CampaignCommand::STOP_LEVEL;
        }
        return CampaignCommand::NONE;
    case CampaignScreen::WON:
        if (key == CampaignKey::GO) {
            if (playing + 1 < levels.size()) {
                return load(playing + 1);
            }
            current = CampaignScreen::CLOSING;
            return CampaignCommand::FINISHED;
        } else if (key == CampaignKey::BACK) {
            selection = firstNotWon();
            current = CampaignScreen::SELECT;
        }
        return CampaignCommand::NONE;
    case CampaignScreen::LOST:
        if (key == CampaignKey::GO) {
            return load(playing);
        }
        if (key == CampaignKey::BACK) {
            current = CampaignScreen::SELECT;
        }
        return CampaignCommand::NONE;
    case CampaignScreen::CLOSING:
        if (key == CampaignKey::GO || key == CampaignKey::BACK) {
            selection = firstNotWon();
            current = CampaignScreen::SELECT;
        }
        return CampaignCommand::NONE;
    }
    return CampaignCommand::NONE;
}

void CampaignFlow::ticked(double ticksPerSecond)
{
    if (current == CampaignScreen::PLAYING && ticksPerSecond > 0.0) {
        elapsedSeconds += 1.0 / ticksPerSecond;
    }
}

long CampaignFlow::elapsedMs() const
{
    return std::lround(elapsedSeconds * 1000.0);
}

void CampaignFlow::won()
{
    if (current != CampaignScreen::PLAYING) {
        return;
    }
    current = CampaignScreen::WON;
    beatBest = saved.recordWin(levels.at(playing).fileName, hashes[static_cast<std::size_t>(playing)], elapsedMs());
    if (const LevelTargets* aims = targets(playing)) {
        earned = MedalTargets::earned(*aims, elapsedMs());
        saved.recordMedal(levels.at(playing).fileName, hashes[static_cast<std::size_t>(playing)], earned);
    }
}

void CampaignFlow::setTargets(const MedalTargets& table)
{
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
    const long tenths = (ms + 50) / 100;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%ld", tenths / 600, tenths / 10 % 60, tenths % 10);
    return text;
}
