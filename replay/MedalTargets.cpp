#include "replay/MedalTargets.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "io/ReadError.h"
#include "io/TextTokens.h"
#include "replay/RunLog.h"

namespace {
const char* const TARGETS_HEADER = "tarnwick-targets 1";
const std::size_t MAX_TARGETS_LINE = 4096;

// Gold asks for a game within a fifth of the machine's, silver within a
// half, bronze within twice: the margin a weaker autopilot still counts as
// winning in the difficulty measure.
const double GOLD_MARGIN = 1.2;
const double SILVER_MARGIN = 1.5;
const double BRONZE_MARGIN = 2.0;

long long wholeSeconds(double ticks)
{
    const long long second = static_cast<long long>(MedalTargets::TICKS_PER_SECOND);
    const long long rounded = static_cast<long long>(std::ceil(ticks - 1e-9));
    return (rounded + second - 1) / second * second;
}

bool readTicks(const std::string& word, long long& ticks)
{
    if (word.empty() || word.size() > 12) {
        return false;
    }
    ticks = 0;
    for (char c : word) {
        if (c < '0' || c > '9') {
            return false;
        }
        ticks = ticks * 10 + (c - '0');
    }
    return ticks > 0 && ticks <= RunLog::MAX_TICK;
}

const char* const MEDAL_NAMES[] = {"", "bronze", "silver", "gold", "autopilot"};
const char* const MEDAL_TITLES[] = {"", "Bronze", "Silver", "Gold", "Autopilot"};
}  // namespace

LevelTargets MedalTargets::fromAutopilot(long long ticks)
{
    LevelTargets targets;
    targets.autopilot = ticks;
    targets.gold = wholeSeconds(static_cast<double>(ticks) * GOLD_MARGIN);
    targets.silver = wholeSeconds(static_cast<double>(ticks) * SILVER_MARGIN);
    targets.bronze = wholeSeconds(static_cast<double>(ticks) * BRONZE_MARGIN);
    return targets;
}

long MedalTargets::msOf(long long ticks)
{
    return std::lround(static_cast<double>(ticks) * 1000.0 / TICKS_PER_SECOND);
}

long long MedalTargets::ticksFor(const LevelTargets& targets, Medal medal)
{
    switch (medal) {
    case Medal::AUTOPILOT:
        return targets.autopilot;
    case Medal::GOLD:
        return targets.gold;
    case Medal::SILVER:
        return targets.silver;
    case Medal::BRONZE:
        return targets.bronze;
    case Medal::NONE:
        break;
    }
    return 0;
}

Medal MedalTargets::earned(const LevelTargets& targets, long ms)
{
    for (Medal medal : {Medal::AUTOPILOT, Medal::GOLD, Medal::SILVER, Medal::BRONZE}) {
        if (ms <= msOf(ticksFor(targets, medal))) {
            return medal;
        }
    }
    return Medal::NONE;
}

Medal MedalTargets::next(Medal medal)
{
    return medal == Medal::AUTOPILOT ? Medal::NONE : static_cast<Medal>(static_cast<int>(medal) + 1);
}

const char* MedalTargets::name(Medal medal)
{
    return MEDAL_NAMES[static_cast<int>(medal)];
}

const char* MedalTargets::title(Medal medal)
{
    return MEDAL_TITLES[static_cast<int>(medal)];
}

bool MedalTargets::fromName(const std::string& word, Medal& medal)
{
    for (int i = 1; i <= static_cast<int>(Medal::AUTOPILOT); ++i) {
        if (word == MEDAL_NAMES[i]) {
            medal = static_cast<Medal>(i);
            return true;
        }
    }
    return false;
}

MedalTargets MedalTargets::parse(std::istream& in, const std::string& path)
{
    MedalTargets table;
    std::string line;
    int number = 0;
    bool headerSeen = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.size() > MAX_TARGETS_LINE) {
            throw ReadError(ReadError::Kind::LINE_TOO_LONG, path, number,
                            "line longer than " + std::to_string(MAX_TARGETS_LINE) + " characters");
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::vector<std::string> words = TextTokens::split(line, TextTokens::BLANKS);
        if (words.empty() || words[0][0] == '#') {
            continue;
        }
        if (!headerSeen) {
            if (line != TARGETS_HEADER) {
                throw ReadError(ReadError::Kind::BAD_HEADER, path, number,
                                "does not start with \"" + std::string(TARGETS_HEADER) + "\"");
            }
            headerSeen = true;
            continue;
        }
        if (words[0] != "level" || words.size() < 7) {
            throw ReadError(ReadError::Kind::UNKNOWN_ENTITY, path, number,
                            "is not \"level HASH AUTOPILOT GOLD SILVER BRONZE NAME\"");
        }
        LevelTargets targets;
        if (!RunLog::isHash(words[1])) {
            throw ReadError(ReadError::Kind::BAD_NUMBER, path, number, "the hash is not 16 hexadecimal digits");
        }
        targets.hash = words[1];
        long long* const ticks[] = {&targets.autopilot, &targets.gold, &targets.silver, &targets.bronze};
        for (int i = 0; i < 4; ++i) {
            if (!readTicks(words[static_cast<std::size_t>(i) + 2], *ticks[i])) {
                throw ReadError(ReadError::Kind::BAD_NUMBER, path, number,
                                "\"" + words[static_cast<std::size_t>(i) + 2] + "\" is not a tick from 1 to " +
                                    std::to_string(RunLog::MAX_TICK));
            }
        }
        if (!(targets.autopilot <= targets.gold && targets.gold <= targets.silver &&
              targets.silver <= targets.bronze)) {
            throw ReadError(ReadError::Kind::BAD_NUMBER, path, number,
                            "the targets must not shorten from autopilot to bronze");
        }
        targets.fileName = words[6];
        for (std::size_t i = 7; i < words.size(); ++i) {
            targets.fileName += " " + words[i];
        }
        if (table.find(targets.hash) != nullptr) {
            throw ReadError(ReadError::Kind::TOO_MANY_ENTRIES, path, number, "a second line for hash " + targets.hash);
        }
        table.entries.push_back(targets);
    }
    if (in.bad()) {
        throw ReadError(ReadError::Kind::READ_FAILED, path, 0, "could not be read");
    }
    if (!headerSeen) {
        throw ReadError(ReadError::Kind::BAD_HEADER, path, 0, "is empty");
    }
    return table;
}

std::string MedalTargets::besideList(const std::string& listPath)
{
    const std::size_t slash = listPath.find_last_of('/');
    return (slash == std::string::npos ? std::string() : listPath.substr(0, slash + 1)) + "targets.txt";
}

MedalTargets MedalTargets::load(const std::string& path, std::ostream& err)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return MedalTargets();
    }
    try {
        return parse(in, path);
    } catch (const ReadError& e) {
        err << "tarnwick: " << e.what() << "; the levels show no medal targets." << std::endl;
    }
    return MedalTargets();
}

std::string MedalTargets::text() const
{
    std::ostringstream out;
    out << "# The medal targets of each level: its file's hash, then the ticks (60 a\n"
           "# second) of the autopilot's best game, gold, silver and bronze, and the\n"
           "# file's name. Written by tarnwick-replay --targets; do not edit.\n"
        << TARGETS_HEADER << "\n";
    for (const LevelTargets& t : entries) {
        out << "level " << t.hash << " " << t.autopilot << " " << t.gold << " " << t.silver << " " << t.bronze << " "
            << t.fileName << "\n";
    }
    return out.str();
}

const LevelTargets* MedalTargets::find(const std::string& hash) const
{
    for (const LevelTargets& t : entries) {
        if (t.hash == hash) {
            return &t;
        }
    }
    return nullptr;
}

void MedalTargets::add(const LevelTargets& targets)
{
    entries.push_back(targets);
}
