/*
 * Plays a level text with the autopilot on a worker thread and turns the end of the game into one
 * sentence. The owner starts a run, polls the flag and the tick while it goes, and takes the
 * sentence when it is over. The two threads share the atomic flags and tick and the pending
 * outcome; the game itself lives inside the worker's function. A new run first stops and joins the
 * one before.
 */
#include "editor/AutopilotRun.h"

#include <sstream>
#include <utility>

#include "replay/PilotedGame.h"
#include "replay/ReplayPlayer.h"
#include "editor/EntryLine.h"
#include "io/ReadError.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/DinoState.h"
#include "sim/Engine.h"
#include "sim/Orientation.h"

// A std::thread destroyed while joinable ends the program, so the worker has to be joined first.
AutopilotRun::~AutopilotRun()
{
    stop();
}

void AutopilotRun::start(const std::string& text, const std::string& path, std::uint64_t revision)
{
    // Must come first: assigning to a joinable std::thread ends the program, and the old worker
    // would still be using the fields reset below.
    stop();
    cancelled = false;
    tick = 0;
    runRevision = revision;
    // Cleared after the join, so a sentence the old run left behind is not taken for the new
    // one's.
    outcome.clear();
    // Set before the thread exists; set afterwards, it could overwrite the false of a worker that
    // had already finished.
    running = true;
    // std::thread copies both strings, so the references in play() are to the worker's own copies
    // and the caller's may change or go away.
    worker = std::thread(&AutopilotRun::play, this, text, path);
}

void AutopilotRun::stop()
{
    // Raised before the join, or the wait would last until the game ended by itself. Without a run
    // there is nothing to join and the call does no harm.
    cancelled = true;
    if (worker.joinable()) {
        worker.join();
    }
    running = false;
}

bool AutopilotRun::takeOutcome(std::string& text)
{
    return outcome.take(text);
}

void AutopilotRun::play(const std::string& text, const std::string& path)
{
    std::string said;
    try {
        std::istringstream in(text);
        std::ostringstream quiet;
        // The level is parsed from the text passed in, not from the file, and what the player
        // prints goes into a stream that is thrown away.
        PilotedGame game(LevelParser::parse(in, path), Autopilot::Settings(), quiet);
        ReplayPlayer& player = game.getPlayer();
        while (player.getOutcome() == ReplayPlayer::PLAYING && player.getTick() < MAX_TICKS && !cancelled) {
            game.playTick();
            tick = player.getTick();
        }
        std::string at = " at tick " + std::to_string(player.getTick());
        if (player.getOutcome() == ReplayPlayer::WON) {
            said = "autopilot: won" + at;
        } else if (player.getOutcome() == ReplayPlayer::LOST) {
            Level& level = player.getLevel();
            const Orientation* o = level.getInitPCState()->getOrientation();
            // The game's x runs opposite to the level file's, so it is turned back for the author:
            // in a world 20 wide, 5 is reported as 15.
            said = "autopilot: lost" + at + ", caught at (" + EntryLine::number(level.getWidth() - o->getX()) + ", " +
                   EntryLine::number(o->getY()) + ") with " + std::to_string(player.getEngine().getDotsLeft()) +
                   " dots left";
        } else {
            // Covers the tick limit, and also a cancelled run, whose sentence is dropped below.
            said =
                "autopilot: gave up" + at + " with " + std::to_string(player.getEngine().getDotsLeft()) + " dots left";
        }
    } catch (const ReadError& error) {
        said =
            "autopilot: the game refuses the level: line " + std::to_string(error.getLine()) + ": " + error.getReason();
    }
    if (!cancelled) {
        outcome.set(said);
    }
    // Lowered after the outcome is set, so an owner who sees the run ended can already take its
    // sentence.
    running = false;
}
