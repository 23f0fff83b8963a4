/*
 * Turns the command line into one of four jobs: replaying a recorded run, letting the autopilot
 * play, measuring a level's difficulty or printing medal targets. The arguments are all read
 * first, then the chosen mode checks that nothing foreign to it was given and hands over to its
 * own method. Each job reads its files through readOrReport, so a refused file becomes a message
 * on err and the status PROBLEMS. Results go to out, complaints to err, and the returned number is
 * the exit status.
 */
#include "replay/ReplayCommand.h"

#include <cmath>
#include <fstream>
#include <iomanip>
#include <memory>
#include <ostream>

#include "replay/RunLog.h"
#include "replay/Autopilot.h"
#include "replay/Difficulty.h"
#include "replay/MedalTargets.h"
#include "replay/PilotedGame.h"
#include "replay/ReplayPlayer.h"
#include "io/ReadError.h"
#include "level/Level.h"
#include "level/LevelParser.h"

namespace {

// Returns the USAGE status itself, so that a caller can complain and leave in one return
// statement.
int usage(std::ostream& err, const std::string& why)
{
    err << "tarnwick-replay: " << why << "\n"
        << "Usage: tarnwick-replay LEVEL RUN.txt\n"
        << "       tarnwick-replay --autopilot [--record RUN.txt] [--max-ticks N]\n"
        << "                       [--look-ahead N] [--reaction N] LEVEL\n"
        << "       tarnwick-replay --difficulty LEVEL\n"
        << "       tarnwick-replay --targets LEVEL...\n"
        << "Try 'tarnwick-replay --help' for more." << std::endl;
    return ReplayCommand::USAGE;
}

// Runs the reading; a file that a reader refuses is named on err with its
// line and reason, and gives false.
template <typename Reading>
bool readOrReport(std::ostream& err, Reading reading)
{
    // Only ReadError is caught here; any other exception passes through to the caller. The reading
    // hands its results back through variables it captures by reference, and after a false these
    // may be only partly filled.
    try {
        reading();
        return true;
    } catch (const ReadError& e) {
        err << e.what() << std::endl;
    }
    return false;
}

}  // namespace

void ReplayCommand::printHelp(std::ostream& out)
{
    out << "Usage: tarnwick-replay LEVEL RUN.txt\n"
           "       tarnwick-replay --autopilot [--record RUN.txt] [--max-ticks N]\n"
           "                       [--look-ahead N] [--reaction N] LEVEL\n"
           "       tarnwick-replay --difficulty LEVEL\n"
           "       tarnwick-replay --targets LEVEL...\n"
           "\n"
           "Plays a game of LEVEL headless, with no window, through the game's own\n"
           "engine, and prints what the game would print, each line with its tick:\n"
           "  YOU WIN! at tick 1234 (20.6 s at 60 ticks a second)\n"
           "\n"
           "LEVEL RUN.txt   replays the keys of a run recorded by the game, started\n"
           "                with TARNWICK_RECORD=RUN.txt. A run recorded on another\n"
           "                version of the level is refused.\n"
           "--autopilot     lets the computer play LEVEL: it goes for the dots along\n"
           "                the paths the player can take and keeps away from the bots.\n"
           "--record FILE   with --autopilot, writes its keys as a run file.\n"
           "--max-ticks N   with --autopilot, gives up after N ticks (default 216000,\n"
           "                an hour at 60 ticks a second).\n"
           "--look-ahead N  with --autopilot, tries its moves N ticks ahead when bots\n"
           "                are near (default 30); fewer play more carelessly.\n"
           "--reaction N    with --autopilot, presses its keys N ticks after it saw\n"
           "                what it acts on (default 0), as a slower player does.\n"
           "--difficulty    lets the autopilot play LEVEL at its best and at weaker\n"
           "                settings, and prints how hard the level is (see the\n"
           "                manual page).\n"
           "--targets       lets the autopilot play each LEVEL at its best and prints\n"
           "                the medal targets file: the autopilot's ticks to win, and\n"
           "                gold, silver and bronze at 1.2, 1.5 and 2 times that,\n"
           "                rounded up to whole seconds.\n"
           "--help          shows this text.\n"
           "\n"
           "Exit status: 0 when the run replays to the ending the game reached, at the\n"
           "same tick, or the autopilot wins; 1 when the replay ends otherwise, the\n"
           "autopilot loses or gives up, or a file is refused; 2 on a usage error.\n"
           "With --difficulty, 0 when the level could be measured (the autopilot at\n"
           "its best wins it), 1 otherwise; with --targets, 0 when it wins every level.\n";
}

namespace {

// Reads a whole number from min to max for an option, or says why not.
bool wholeNumber(const std::string& option, const std::string& value, long long min, long long max, long long& number,
                 std::string& why)
{
    // When this returns false, number may already hold the refused value, so callers must use it
    // only after true.
    std::string range = " from " + std::to_string(min) + " to " + std::to_string(max);
    try {
        std::size_t used = 0;
        number = std::stoll(value, &used);
        // stoll stops at the first character that is no digit, so the count of characters used
        // must match the whole value: "30x" reads as 30 with 2 of 3 characters used and is
        // refused. Text with no number at all, or one too large for a long long, throws instead
        // and ends at the same message.
        if (used == value.size() && number >= min && number <= max) {
            return true;
        }
    } catch (const std::exception&) {
    }
    why = option + " needs a whole number" + range + ", not '" + value + "'";
    return false;
}

}  // namespace

// Options and files may come in any order, as the files are only collected here and counted once
// the mode is known. Help is acted on as soon as it is met, so a fault before it is still reported
// and what follows it is not looked at.
int ReplayCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    bool pilot = false;
    bool measure = false;
    bool medals = false;
    // Remembers that a skill option was given, since the settings alone cannot tell: a look-ahead
    // of 30 given by hand looks the same as the default.
    bool skillGiven = false;
    std::string recordPath;
    long long maxTicks = 216000;
    Autopilot::Settings settings;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            printHelp(out);
            return OK;
        } else if (arg == "--autopilot") {
            pilot = true;
        } else if (arg == "--difficulty") {
            measure = true;
        } else if (arg == "--targets") {
            medals = true;
        } else if (arg == "--record" || arg == "--max-ticks" || arg == "--look-ahead" || arg == "--reaction") {
            if (i + 1 >= args.size()) {
                return usage(err, arg + " needs a value");
            }
            // Stepping i here keeps the value from being read again as an option or a file. The
            // reference arg still names the option, as it was bound before the step. A value such
            // as -1 therefore reaches the range check and is not called an unknown option.
            const std::string& value = args[++i];
            if (arg == "--record") {
                recordPath = value;
                continue;
            }
            long long number = 0;
            std::string why;
            if (arg == "--max-ticks") {
                if (!wholeNumber(arg, value, 1, RunLog::MAX_TICK, number, why)) {
                    return usage(err, why);
                }
                maxTicks = number;
            } else if (arg == "--look-ahead") {
                if (!wholeNumber(arg, value, 0, Autopilot::MAX_LOOK_AHEAD, number, why)) {
                    return usage(err, why);
                }
                // The cast loses nothing as long as the upper limit just checked fits an int; keep
                // that in mind when raising it.
                settings.lookAhead = static_cast<int>(number);
                skillGiven = true;
            } else {
                if (!wholeNumber(arg, value, 0, Autopilot::MAX_REACTION_DELAY, number, why)) {
                    return usage(err, why);
                }
                settings.reactionDelay = static_cast<int>(number);
                skillGiven = true;
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not come here, as the test wants more than one character; it counts
            // as a file name.
            return usage(err, "unknown option '" + arg + "'");
        } else {
            files.push_back(arg);
        }
    }
    // The modes are tested in a fixed order, so with two of them given the complaint comes from
    // the first tested: --targets together with --autopilot gets the message about --targets.
    if (medals) {
        if (pilot || measure || skillGiven || !recordPath.empty() || files.empty()) {
            return usage(err, "--targets takes one or more levels and no other option");
        }
        return targets(files, out, err);
    }
    if (measure) {
        if (pilot || skillGiven || !recordPath.empty() || files.size() != 1) {
            return usage(err, "--difficulty takes one level and no other option");
        }
        return difficulty(files[0], out, err);
    }
    if (pilot) {
        if (files.size() != 1) {
            return usage(err, "--autopilot takes one level");
        }
        return autopilot(files[0], recordPath, maxTicks, settings, out, err);
    }
    // From here on the mode is a plain replay, so options that only the autopilot understands are
    // refused before the files are counted.
    if (!recordPath.empty()) {
        return usage(err, "--record goes with --autopilot");
    }
    if (skillGiven) {
        return usage(err, "--look-ahead and --reaction go with --autopilot");
    }
    if (files.size() != 2) {
        return usage(err, "expected a level and a run");
    }
    return replay(files[0], files[1], out, err);
}

// Succeeds only if the replay reaches an ending and, when the run has an end line, reaches it at
// that tick. A quit counts as an ending like a win or a loss.
int ReplayCommand::replay(const std::string& levelPath, const std::string& runPath, std::ostream& out,
                          std::ostream& err)
{
    RunLog run;
    std::unique_ptr<Level> level;
    bool read = readOrReport(err, [&] {
        // The run is read before the level because it holds the hash to compare with. The level is
        // parsed only after the hashes agree, since the same keys on a changed level would play a
        // different game.
        run = RunLog::parseFile(runPath);
        std::string hash = RunLog::hashOfFile(levelPath);
        if (hash != run.levelHash) {
            throw ReadError(ReadError::Kind::OTHER_LEVEL, runPath, 0,
                            "recorded on " + run.levelName + " with hash " + run.levelHash + ", but " + levelPath +
                                " has hash " + hash + ": the level is not the one the run was played on");
        }
        level = LevelParser::parseFile(levelPath);
    });
    if (!read) {
        return PROBLEMS;
    }
    ReplayPlayer player(std::move(level), out);
    ReplayPlayer::Outcome outcome = player.play(run);
    // Still playing means that the run's keys and ticks were used up before the game ended.
    if (outcome == ReplayPlayer::PLAYING) {
        err << runPath << ": the replay stops at tick " << player.getTick() << " with "
            << player.getEngine().getDotsLeft() << " dots left, with no win, loss or quit"
            << (run.endTick >= 0 ? "" : " (the run has no end line)") << std::endl;
        return PROBLEMS;
    }
    // A parsed run has no key after its end tick and play does not go past that tick, so a
    // difference here means that the replay ended too early, for example at tick 1200 when the run
    // says 1234. Without an end line there is nothing to compare and the ending alone decides.
    if (run.endTick >= 0 && run.endTick != player.getTick()) {
        err << runPath << ": the game ended at tick " << run.endTick << ", the replay at tick " << player.getTick()
            << std::endl;
        return PROBLEMS;
    }
    return OK;
}

// Plays one game with the given settings and, if a path is given, writes the keys in the form that
// RunLog::parse reads back.
int ReplayCommand::autopilot(const std::string& levelPath, const std::string& recordPath, long long maxTicks,
                             Autopilot::Settings settings, std::ostream& out, std::ostream& err)
{
    std::unique_ptr<Level> level;
    std::string hash;
    bool read = readOrReport(err, [&] {
        hash = RunLog::hashOfFile(levelPath);
        level = LevelParser::parseFile(levelPath);
    });
    if (!read) {
        return PROBLEMS;
    }
    std::ofstream record;
    if (!recordPath.empty()) {
        // Opening empties an existing file, so it is done only after the level has been read; a
        // refused level leaves an older recording as it was.
        record.open(recordPath, std::ios::binary | std::ios::trunc);
        if (!record) {
            err << recordPath << ": cannot be opened for writing" << std::endl;
            return PROBLEMS;
        }
        // The header must come before the game starts, as the events are written while it is
        // played.
        record << RunLog::headerText(levelPath, hash);
    }
    PilotedGame game(std::move(level), settings, out);
    ReplayPlayer& player = game.getPlayer();
    game.play(maxTicks, [&](const RunLog::Event& event) {
        if (record.is_open()) {
            record << RunLog::eventText(event);
        }
    });
    if (record.is_open()) {
        // The end line is written however the game went. After giving up it holds the tick at
        // which play stopped.
        record << RunLog::endText(player.getTick());
        record.close();
        // One check is enough for all the writing: a failed stream stays failed, and close flushes
        // what is left and reports its own failure too. A recording that failed gives PROBLEMS
        // even if the autopilot won.
        if (!record) {
            err << recordPath << ": could not be written" << std::endl;
            return PROBLEMS;
        }
    }
    int dotsLeft = player.getEngine().getDotsLeft();
    switch (player.getOutcome()) {
    case ReplayPlayer::WON:
        // The distance stays infinite when no bot was measured, and then there is nothing to
        // print.
        if (std::isfinite(game.getClosest())) {
            out << "The closest a bot came: " << Difficulty::units(game.getClosest()) << std::endl;
        }
        return OK;
    case ReplayPlayer::LOST:
        out << "The autopilot was caught with " << dotsLeft << " dots left" << std::endl;
        return PROBLEMS;
    // Reached when maxTicks ran out with the game still going.
    default:
        out << "The autopilot gave up at tick " << player.getTick() << " with " << dotsLeft << " dots left"
            << std::endl;
        return PROBLEMS;
    }
}

int ReplayCommand::difficulty(const std::string& levelPath, std::ostream& out, std::ostream& err)
{
    Difficulty measured;
    if (!readOrReport(err, [&] { measured = Difficulty::measure(levelPath); })) {
        return PROBLEMS;
    }
    // The text is printed even when the best setting did not win; only the exit status tells the
    // two apart.
    out << measured.text() << std::endl;
    return measured.bestWon() ? OK : PROBLEMS;
}

// Nothing is printed until every level has succeeded, so a failure on the third of five levels
// leaves out without a partial table.
int ReplayCommand::targets(const std::vector<std::string>& levelPaths, std::ostream& out, std::ostream& err)
{
    MedalTargets table;
    for (const std::string& levelPath : levelPaths) {
        Difficulty measured;
        std::string hash;
        // The hash is taken on its own first, so that a repeated level is skipped before the
        // autopilot has to play it.
        if (!readOrReport(err, [&] { hash = RunLog::hashOfFile(levelPath); })) {
            return PROBLEMS;
        }
        // The same contents twice are one level.
        if (table.find(hash) != nullptr) {
            continue;
        }
        if (!readOrReport(err, [&] { measured = Difficulty::measure(levelPath, false); })) {
            return PROBLEMS;
        }
        if (!measured.bestWon()) {
            err << levelPath << ": the autopilot does not win it, so it has no targets" << std::endl;
            return PROBLEMS;
        }
        // The times come from the autopilot's ticks alone; the hash, by which find looks a level
        // up, and the name have to be filled in here before the entry is added.
        LevelTargets targets = MedalTargets::fromAutopilot(measured.getTicks());
        targets.hash = hash;
        // Keeps what follows the last slash: "levels/one.txt" gives "one.txt". Without a slash
        // find_last_of returns npos, adding 1 wraps it to 0, and the whole path is kept.
        targets.fileName = levelPath.substr(levelPath.find_last_of('/') + 1);
        table.add(targets);
    }
    out << table.text();
    return OK;
}
