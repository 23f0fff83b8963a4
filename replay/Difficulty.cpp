#include "replay/Difficulty.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "replay/PilotedGame.h"
#include "level/Level.h"
#include "level/LevelParser.h"

namespace {

// A weaker setting that needs more than this many times the best game's
// ticks has not really won; the bound also keeps a lost cause short.
const long long WEAKER_TICK_FACTOR = 2;
// The best game gives up after an hour of play at 60 ticks a second.
const long long BEST_MAX_TICKS = 216000;

struct Game {
    ReplayPlayer::Outcome outcome;
    long long ticks;
    double closest;
};

Game play(const std::string& levelPath, Autopilot::Settings settings, long long maxTicks)
{
    std::ostringstream quiet;
    PilotedGame game(LevelParser::parseFile(levelPath), settings, quiet);
    game.play(maxTicks);
    return {game.getPlayer().getOutcome(), game.getPlayer().getTick(), game.getClosest()};
}

}  // namespace

const std::vector<Difficulty::Rung>& Difficulty::ladder()
{
    static const std::vector<Rung> rungs = {
        {"look-ahead 15", {15, 0}},
        {"reaction 2", {30, 2}},
        {"reaction 4", {30, 4}},
    };
    return rungs;
}

Difficulty Difficulty::measure(const std::string& levelPath, bool withLadder)
{
    Difficulty d;
    Game best = play(levelPath, Autopilot::Settings(), BEST_MAX_TICKS);
    d.won = best.outcome == ReplayPlayer::WON;
    d.ticks = best.ticks;
    d.closest = best.closest;
    for (const Rung& rung : withLadder ? ladder() : std::vector<Rung>()) {
        long long bound = WEAKER_TICK_FACTOR * best.ticks;
        Game game = d.won ? play(levelPath, rung.settings, bound) : Game{ReplayPlayer::PLAYING, 0, 0.0};
        d.weaker.push_back(game.outcome == ReplayPlayer::WON ? game.ticks : -1);
    }
    return d;
}

std::string Difficulty::units(double distance)
{
    if (!std::isfinite(distance)) {
        return "none";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", distance);
    return text;
}

bool Difficulty::bestWon() const
{
    return won;
}

long long Difficulty::getTicks() const
{
    return ticks;
}

double Difficulty::getClosest() const
{
    return closest;
}

int Difficulty::getWeakerWins() const
{
    int wins = 0;
    for (long long t : weaker) {
        wins += t >= 0 ? 1 : 0;
    }
    return wins;
}

// A level gets a point per ten seconds its best game takes, two for a bot
// that came within two units of touching, and ten for every weaker setting
// that loses: being forgiving matters most, then closeness, then length.
double Difficulty::score() const
{
    if (!won) {
        return std::numeric_limits<double>::infinity();
    }
    double seconds = static_cast<double>(ticks) / 60.0;
    double near = std::isfinite(closest) ? std::max(0.0, 2.0 - (closest - 0.8)) : 0.0;
    double losses = static_cast<double>(weaker.size()) - getWeakerWins();
    return std::round((seconds / 10.0 + near + 10.0 * losses) * 10.0) / 10.0;
}

std::vector<std::string> Difficulty::cells() const
{
    char scoreText[32] = "none";
    if (won) {
        std::snprintf(scoreText, sizeof scoreText, "%.1f", score());
    }
    return {won ? std::to_string(ticks) : "lost", units(closest),
            std::to_string(getWeakerWins()) + " of " + std::to_string(weaker.size()), scoreText};
}

std::string Difficulty::text() const
{
    std::vector<std::string> c = cells();
    std::ostringstream line;
    line << "ticks to win " << c[0] << ", closest bot " << c[1] << ", weaker settings that win " << c[2]
         << ", difficulty " << c[3];
    for (std::size_t i = 0; i < weaker.size(); ++i) {
        line << "\n  " << ladder()[i].name << ": "
             << (weaker[i] >= 0 ? "wins in " + std::to_string(weaker[i]) + " ticks" : std::string("does not win"));
    }
    return line.str();
}
