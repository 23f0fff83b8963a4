/*
 * Turns a level's text into what the editor draws: judge runs a LevelChecker over it, copies the
 * problems, collects their line numbers and asks which dots and powerups are out of reach, and
 * flags looks a line up among those numbers.
 */
#include "editor/Verdict.h"

#include <algorithm>
#include <sstream>

#include "check/LevelChecker.h"
#include "level/Level.h"
#include "sim/PropSpec.h"

Verdict Verdict::judge(const std::string& text, const std::string& path, std::uint64_t revision)
{
    Verdict verdict;
    verdict.revision = revision;
    std::istringstream in(text);
    LevelChecker checker(in, path);
    verdict.problems = checker.getProblems();
    for (const Problem& problem : verdict.problems) {
        if (problem.line > 0) {
            verdict.flaggedLines.push_back(problem.line);
        }
    }
    std::sort(verdict.flaggedLines.begin(), verdict.flaggedLines.end());
    verdict.flaggedLines.erase(std::unique(verdict.flaggedLines.begin(), verdict.flaggedLines.end()),
                               verdict.flaggedLines.end());
    Level* level = checker.getLevel();
    // Without a level there are no props to ask about, so the verdict carries the findings alone.
    if (level == nullptr) {
        return verdict;
    }
    std::vector<const PropSpec*> items(level->getDots()->begin(), level->getDots()->end());
    items.insert(items.end(), level->getPowerups()->begin(), level->getPowerups()->end());
    for (const PropSpec* item : items) {
        if (checker.isUnreachable(*item)) {
            verdict.unreachable.push_back(Mark{checker.lineOf(*item), item->getXPos(), item->getYPos()});
        }
    }
    return verdict;
}

bool Verdict::flags(int line) const
{
    return std::binary_search(flaggedLines.begin(), flaggedLines.end(), line);
}
