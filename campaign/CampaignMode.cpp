#include "campaign/CampaignMode.h"

#include <GL/freeglut.h>

#include <chrono>
#include <ostream>
#include <utility>
#include <vector>

#include "app/ArrowKeys.h"
#include "app/Config.h"
#include "app/KeyMap.h"
#include "audio/al/GameSound.h"
#include "campaign/CampaignCards.h"
#include "io/ReadError.h"
#include "replay/AutopilotRoute.h"
#include "replay/GhostRun.h"
#include "replay/RunTape.h"
#include "hud/HudFacts.h"
#include "scene/CardOverlay.h"
#include "scene/GlSetup.h"
#include "scene/HudOverlay.h"

namespace {
using Clock = TickSchedule::Clock;

const unsigned char KEY_ENTER = 13;
const unsigned char KEY_SPACE = ' ';
const unsigned char KEY_ESCAPE = 27;
// The timer value of a tick; a win's tune has a number of its own above it,
// the demo's tick and the idle wait on the level select numbers below.
const int TICK = 0;
const int DEMO_TICK = -1;
// Idle waits count down from here, so an older one is known and dropped.
const int IDLE_BASE = -2;
const unsigned char KEY_DEMO = 'd';
// The autopilot gives up on a demo after this many ticks.
const long long DEMO_MAX_TICKS = 60LL * 60 * 10;
// The last dot's blip is heard before the win's tune: about a blip's length.
const unsigned int WIN_TUNE_DELAY_MS = 110;
}  // namespace

CampaignMode::CampaignMode(ArmTimer armTimer, std::ostream& output, std::ostream& errors)
    : arm(std::move(armTimer)),
      out(output),
      err(errors)
{
}

CampaignMode::~CampaignMode() = default;

void CampaignMode::readList(const std::string& listPath)
{
    list = std::make_unique<CampaignList>(CampaignList::load(listPath));
    targetsPath = MedalTargets::besideList(listPath);
}

void CampaignMode::start()
{
    progressFile = std::make_unique<ProgressFile>(ProgressFile::defaultPath(), err);
    Progress progress = progressFile->path().empty() ? Progress() : progressFile->load();
    std::vector<std::string> hashes;
    for (const CampaignLevel& entry : list->levels()) {
        hashes.push_back(Progress::hashOfFile(entry.path));
    }
    flow = std::make_unique<CampaignFlow>(*list, hashes, progress);
    flow->setTargets(MedalTargets::load(targetsPath, err));
    ghosts = std::make_unique<GhostFile>(GhostFile::besideProgress(progressFile->path()), err);
    // The world waits behind the level select.
    level = std::make_unique<LevelSession>(list->at(flow->selected()).path, out);
    freshLevel = flow->selected();
    attachGhost(*level, freshLevel);
    sound = std::make_unique<GameSound>(level->getEngine(), GameSound::wantedAtStart());
    level->hear(sound.get());
    hud.start(level->getEngine());
    armIdle();
}

bool CampaignMode::showing() const
{
    return flow->screen() != CampaignScreen::PLAYING;
}

void CampaignMode::display()
{
    if (demo != nullptr && flow->screen() == CampaignScreen::SELECT) {
        demo->drawFrame();
        std::vector<CardLine> lines = CampaignCards::lines(*flow);
        lines.push_back({"The autopilot plays it: any key stops", CardLine::Style::HINT});
        CardOverlay::draw(lines);
        glutSwapBuffers();
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(demo->nextDue() - Clock::now()).count();
        arm(wait > 0 ? static_cast<unsigned int>(wait) : 0U, DEMO_TICK);
        return;
    }
    // The held world is drawn again whenever the window asks: never black.
    level->drawFrame();
    if (hud.shown() && !showing()) {
        HudFacts facts = hud.facts(level->getEngine(), Clock::now(), sound->isOn());
        facts.ghost = level->ghostGap();
        HudOverlay::draw(facts);
    }
    if (showing()) {
        std::vector<CardLine> lines = CampaignCards::lines(*flow);
        if (flow->screen() == CampaignScreen::SELECT) {
            lines.push_back({"D: watch the autopilot play the chosen level", CardLine::Style::HINT});
        }
        CardOverlay::draw(lines);
    }
    glutSwapBuffers();
    sound->frameShown();
    armTick();
}

void CampaignMode::reshape(int width, int height)
{
    GlSetup::applyProjection(width, height);
    glutPostRedisplay();
}

// One timer at a time, set for the next tick due; none while the world is
// held. Between cheap frames the process sleeps in GLUT's wait for it.
void CampaignMode::armTick()
{
    if (tickArmed || !level->running()) {
        return;
    }
    const Clock::duration wait = level->nextDue() - Clock::now();
    const auto waitMS = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    tickArmed = true;
    arm(waitMS > 0 ? static_cast<unsigned int>(waitMS) : 0U, TICK);
}

void CampaignMode::timer(int value)
{
    if (value == DEMO_TICK) {
        if (demo != nullptr && !demo->keepTime(Clock::now())) {
            demo.reset();
            armIdle();
        }
        glutPostRedisplay();
        return;
    }
    if (value <= IDLE_BASE) {
        if (value == IDLE_BASE - idleAsked && demo == nullptr && flow->screen() == CampaignScreen::SELECT &&
            Clock::now() - lastKey >= std::chrono::milliseconds(IDLE_DEMO_MS)) {
            startDemo();
        }
        return;
    }
    if (value != TICK) {
        if (value == tunesAsked) {
            sound->cue(Cue::WIN);
        }
        return;
    }
    tickArmed = false;
    if (showing()) {
        return;
    }
    const Clock::time_point now = Clock::now();
    const int due = level->takeDueTicks(now);
    if (due == 0) {
        // Woken early: wait on for the tick.
        armTick();
        return;
    }
    for (int i = 0; i < due; ++i) {
        const TickResult result = level->tick();
        hud.ticked(now);
        flow->ticked(Config::FRAME_RATE);
        if (result != TickResult::PLAYING) {
            levelEnded(result == TickResult::WON);
            break;
        }
    }
    glutPostRedisplay();
}

void CampaignMode::levelEnded(bool won)
{
    holdWorld();
    sound->endLevel();
    if (won) {
        // Saved before the line is printed: whoever reads it may count on it.
        flow->won();
        if (!progressFile->path().empty()) {
            progressFile->save(flow->progress());
        }
        if (flow->newBest()) {
            ghosts->save(level->getTape().log().levelHash, level->getTape().text());
        }
        out << "YOU WIN!" << std::endl;
        arm(WIN_TUNE_DELAY_MS, ++tunesAsked);
    } else {
        out << "YOU LOSE!" << std::endl;
        flow->lost();
        sound->cue(Cue::CAUGHT);
    }
}

// The frame behind a screen stands still; keys held are let go.
void CampaignMode::holdWorld()
{
    level->setHeld(true, Clock::now());
}

void CampaignMode::keyboard(unsigned char key)
{
    if (demoTakesKey()) {
        return;
    }
    if (flow->screen() == CampaignScreen::SELECT && (key == KEY_DEMO || key == 'D')) {
        startDemo();
        return;
    }
    if (onScreenCharacter(key)) {
        return;
    }
    const KeyBinding* binding = KeyMap::forCharacter(key);
    if (binding != nullptr) {
        onGameKey(*binding, true);
    }
}

void CampaignMode::specialDown(int key)
{
    if (demoTakesKey()) {
        return;
    }
    if (onScreenSpecial(key)) {
        return;
    }
    const KeyBinding* binding = KeyMap::forSpecial(key);
    if (binding != nullptr) {
        onGameKey(*binding, true);
    }
}

void CampaignMode::specialUp(int key)
{
    const KeyBinding* binding = KeyMap::forSpecial(key);
    if (binding != nullptr) {
        onGameKey(*binding, false);
    }
}

void CampaignMode::onGameKey(const KeyBinding& key, bool pressed)
{
    if (!pressed) {
        level->onKey(key, false);
        return;
    }
    switch (key.action) {
    case KeyAction::TOGGLE_HUD:
        hud.toggle();
        break;
    case KeyAction::TOGGLE_SOUND:
        sound->toggle();
        break;
    case KeyAction::FULL_SCREEN:
        // freeglut keeps the window's size and place for the way back.
        glutFullScreenToggle();
        break;
    case KeyAction::PAUSE:
        if (!showing()) {
            level->setPaused(!level->paused(), Clock::now());
        }
        break;
    case KeyAction::QUIT:
        // Escape is the screens' and the level's way back; never here.
        return;
    default:
        level->onKey(key, true);
        break;
    }
    // Whatever the key changed shows at once, on a screen too.
    glutPostRedisplay();
}

bool CampaignMode::onScreenCharacter(unsigned char key)
{
    if (!showing()) {
        return key == KEY_ESCAPE && onScreenKey(CampaignKey::BACK);
    }
    if (flow->screen() == CampaignScreen::FORGET) {
        return onScreenKey(key == 'y' || key == 'Y' ? CampaignKey::YES : CampaignKey::BACK);
    }
    if (flow->screen() == CampaignScreen::SELECT && (key == 'f' || key == 'F')) {
        return onScreenKey(CampaignKey::FORGET);
    }
    if (key == KEY_ENTER || key == KEY_SPACE) {
        return onScreenKey(CampaignKey::GO);
    }
    if (key == KEY_ESCAPE) {
        return onScreenKey(CampaignKey::BACK);
    }
    // Any other key on a screen is the game's (camera, sound, display) or
    // nothing: it never reaches a held level's engine as a press it keeps.
    return KeyMap::forCharacter(key) == nullptr;
}

bool CampaignMode::onScreenSpecial(int key)
{
    // On the cards the arrows are the game's: held, they are held as the
    // level starts.
    if (flow->screen() != CampaignScreen::SELECT) {
        return false;
    }
    if (key == ArrowKeys::KEY_UP) {
        return onScreenKey(CampaignKey::UP);
    }
    if (key == ArrowKeys::KEY_DOWN) {
        return onScreenKey(CampaignKey::DOWN);
    }
    return key == ArrowKeys::KEY_LEFT || key == ArrowKeys::KEY_RIGHT;
}

bool CampaignMode::onScreenKey(CampaignKey key)
{
    act(flow->key(key));
    glutPostRedisplay();
    armIdle();
    return true;
}

void CampaignMode::act(CampaignCommand command)
{
    switch (command) {
    case CampaignCommand::LOAD_LEVEL:
        ++tunesAsked;
        loadLevel(flow->level());
        return;
    case CampaignCommand::PLAY:
        freshLevel = -1;
        level->setHeld(false, Clock::now());
        return;
    case CampaignCommand::STOP_LEVEL:
        holdWorld();
        sound->setPaused(true);
        return;
    case CampaignCommand::FORGET:
        if (!progressFile->path().empty()) {
            progressFile->forget();
        }
        out << "Progress forgotten." << std::endl;
        return;
    case CampaignCommand::QUIT:
        out << "Thanks for playing." << std::endl;
        std::exit(0);
    case CampaignCommand::FINISHED:
        out << "All levels won." << std::endl;
        return;
    case CampaignCommand::NONE:
        return;
    }
}

// Builds the level afresh, unless the one behind the screen is it, unplayed.
void CampaignMode::loadLevel(int index)
{
    out << flow->title(index) << std::endl;
    if (index == freshLevel) {
        return;
    }
    // The new session is built while the old one lives, so the sound and
    // the display never follow a deleted engine.
    auto next = std::make_unique<LevelSession>(list->at(index).path, out);
    attachGhost(*next, index);
    next->hear(sound.get());
    hud.follow(next->getEngine());
    level = std::move(next);
    freshLevel = index;
}

bool CampaignMode::forgetProgress(std::ostream& output, std::ostream& errors)
{
    ProgressFile file(ProgressFile::defaultPath(), errors);
    if (file.path().empty() || !file.forget()) {
        errors << "tarnwick: the progress file " << file.path() << " could not be removed." << std::endl;
        return false;
    }
    output << "Progress forgotten." << std::endl;
    return true;
}

// The level's kept best run, if any, plays beside the player.
void CampaignMode::attachGhost(LevelSession& session, int index)
{
    std::optional<RunLog> run = ghosts->load(session.getTape().log().levelHash);
    if (!run) {
        return;
    }
    try {
        session.setGhost(std::make_unique<GhostRun>(list->at(index).path, std::move(*run)));
    } catch (const ReadError& e) {
        err << "tarnwick: " << e.what() << "; the level is played without its ghost." << std::endl;
    }
}

// Any key stops the demo and is taken; every key restarts the idle wait.
bool CampaignMode::demoTakesKey()
{
    lastKey = Clock::now();
    if (demo == nullptr) {
        return false;
    }
    demo.reset();
    armIdle();
    glutPostRedisplay();
    return true;
}

// The wait for the select's idle demo, from the last key.
void CampaignMode::armIdle()
{
    lastKey = Clock::now();
    if (flow->screen() == CampaignScreen::SELECT) {
        ++idleAsked;
        arm(IDLE_DEMO_MS, IDLE_BASE - idleAsked);
    }
}

// The autopilot's run of the chosen level, played behind the list; a level
// it cannot win shows none.
void CampaignMode::startDemo()
{
    const CampaignLevel& chosen = list->at(flow->selected());
    const std::string hash = Progress::hashOfFile(chosen.path);
    try {
        if (routes.count(hash) == 0) {
            std::optional<RunLog> route = AutopilotRoute::play(chosen.path, DEMO_MAX_TICKS);
            if (!route) {
                out << "The autopilot cannot win " << chosen.name << "." << std::endl;
                return;
            }
            routes[hash] = *route;
        }
        demo = std::make_unique<AttractDemo>(chosen.path, routes[hash], Clock::now());
    } catch (const ReadError& e) {
        err << "tarnwick: " << e.what() << std::endl;
        return;
    }
    glutPostRedisplay();
}
