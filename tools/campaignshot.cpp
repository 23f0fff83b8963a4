// Pictures of the campaign's medals, ghost and demo, drawn by the campaign's
// own pieces and read back before the swap: campaignshot OUT_FOLDER
// Run it in the game's data folder, under an X display. Writes select.png
// (the level select with medals), ghost.png (a level with its ghost beside
// the player, the heads-up display on), win.png (the win card with its
// medal) and demo.png (the autopilot's demo behind the list).
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/KeyMap.h"
#include "campaign/AttractDemo.h"
#include "campaign/CampaignCards.h"
#include "campaign/CampaignFlow.h"
#include "campaign/LevelSession.h"
#include "hud/HudFacts.h"
#include "replay/AutopilotRoute.h"
#include "replay/GhostRun.h"
#include "replay/MedalTargets.h"
#include "scene/CardOverlay.h"
#include "scene/GameWindow.h"
#include "scene/HudOverlay.h"
#include "sim/Engine.h"
#include "tools/PngWriter.h"

namespace {

bool save(const std::string& path)
{
    if (!writeRgbPng(path, GameWindow::width(), GameWindow::height(), GameWindow::readBack(), true)) {
        std::fprintf(stderr, "campaignshot: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

// The session's keys from a run, `delay` ticks late, up to tick `upTo`.
void follow(LevelSession& session, const RunLog& run, long long delay, long long upTo)
{
    std::size_t next = 0;
    for (long long tick = 0; tick < upTo; ++tick) {
        while (next < run.events.size() && run.events[next].tick + delay <= tick) {
            const RunLog::Event& event = run.events[next++];
            session.onKey(KeyMap::forAction(event.key), event.pressed);
        }
        session.tick();
    }
}

// The same run with its keys and end `ticks` later.
RunLog delayed(RunLog run, long long ticks)
{
    for (RunLog::Event& event : run.events) {
        event.tick += ticks;
    }
    run.endTick += ticks;
    return run;
}

// How far the ghost trails the player in the ghost's picture.
const long long GHOST_DELAY = 25;

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: campaignshot OUT_FOLDER\n");
        return 2;
    }
    const std::string outDir = argv[1];
    GameWindow::open(argv[0]);
    CampaignList list = CampaignList::load("campaign.txt");
    std::vector<std::string> hashes;
    for (const CampaignLevel& entry : list.levels()) {
        hashes.push_back(Progress::hashOfFile(entry.path));
    }
    const MedalTargets targets = MedalTargets::load("targets.txt", std::cerr);

    // Seven levels won, each at a time that earns a different medal.
    Progress progress;
    const double shares[] = {0.98, 1.1, 1.3, 1.7, 1.4, 2.4, 1.15};
    for (int i = 0; i < 7; ++i) {
        const LevelTargets* t = targets.find(hashes[static_cast<std::size_t>(i)]);
        const long ms = MedalTargets::msOf(static_cast<long long>(static_cast<double>(t->autopilot) * shares[i]));
        progress.recordWin(list.at(i).fileName, hashes[static_cast<std::size_t>(i)], ms);
        progress.recordMedal(list.at(i).fileName, hashes[static_cast<std::size_t>(i)], MedalTargets::earned(*t, ms));
    }
    CampaignFlow flow(list, hashes, progress);
    flow.setTargets(targets);

    std::ostringstream said;
    const std::string first = list.at(0).path;
    {
        LevelSession behind(list.at(flow.selected()).path, said);
        behind.drawFrame();
        CardOverlay::draw(CampaignCards::lines(flow));
        if (!save(outDir + "/select.png")) {
            return 1;
        }
    }

    // The ghost is the autopilot's run a little late, so that the player,
    // playing it on time, has the ghost beside and behind, in view.
    const std::optional<RunLog> route = AutopilotRoute::play(first, 100000);
    if (!route) {
        std::fprintf(stderr, "campaignshot: the autopilot does not win %s\n", first.c_str());
        return 1;
    }
    {
        LevelSession session(first, said);
        session.setGhost(std::make_unique<GhostRun>(first, delayed(*route, GHOST_DELAY)));
        const int dots = session.getEngine().getDotsLeft();
        follow(session, *route, 0, 820);
        session.drawFrame();
        HudFacts facts = HudFacts::read(session.getEngine(), dots, 60, true);
        facts.ghost = session.ghostGap();
        HudOverlay::draw(facts);
        if (!save(outDir + "/ghost.png")) {
            return 1;
        }
    }

    // Level 1 won in 40 s: silver, and what gold needs.
    while (flow.selected() != 0) {
        flow.key(CampaignKey::UP);
    }
    flow.key(CampaignKey::GO);
    flow.key(CampaignKey::GO);
    for (int i = 0; i < 40 * 60; ++i) {
        flow.ticked(60.0);
    }
    flow.won();
    {
        LevelSession session(first, said);
        follow(session, *route, 0, route->endTick - 1);
        session.drawFrame();
        CardOverlay::draw(CampaignCards::lines(flow));
        if (!save(outDir + "/win.png")) {
            return 1;
        }
    }

    // The demo of the chosen level, ten seconds in.
    flow.key(CampaignKey::BACK);
    const auto start = TickSchedule::Clock::now();
    AttractDemo demo(list.at(flow.selected()).path, *AutopilotRoute::play(list.at(flow.selected()).path, 100000),
                     start);
    for (int frame = 1; frame <= 120; ++frame) {
        demo.keepTime(start + std::chrono::milliseconds(frame * 84));
    }
    demo.drawFrame();
    std::vector<CardLine> lines = CampaignCards::lines(flow);
    lines.push_back({"The autopilot plays it: any key stops", CardLine::Style::HINT});
    CardOverlay::draw(lines);
    return save(outDir + "/demo.png") ? 0 : 1;
}
