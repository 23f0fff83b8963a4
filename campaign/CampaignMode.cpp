#include "campaign/CampaignMode.h"

#include <GL/freeglut.h>

#include <chrono>
#include <filesystem>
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
#include "io/ReadError.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "scene/CardOverlay.h"
#include "scene/GameWindow.h"
#include "scene/GlSetup.h"
#include "scene/HudOverlay.h"

namespace {
using Clock = TickSchedule::Clock;

const unsigned char KEY_ENTER = 13;
const unsigned char KEY_SPACE = ' ';
const unsigned char KEY_ESCAPE = 27;
// The timer value of a tick; a win's tune has a number of its own above it,
// and the watch on the window, the demo's tick and the idle wait on the
// level select numbers below.
const int TICK = 0;
const int WATCH = -1;
const int DEMO_TICK = -2;
// Idle waits count down from here, so an older one is known and dropped.
const int IDLE_BASE = -3;
// How often the window is looked for, in case it was destroyed under the game.
const unsigned int WATCH_MS = 500;
// GLUT's buttons for the wheel turned up and down.
const int WHEEL_UP = 3;
const int WHEEL_DOWN = 4;
// Rows of the level select shown at once; the text grows with the window,
// so as many fit at any size.
const int SELECT_ROWS = 12;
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

bool CampaignMode::start()
{
    progressFile = std::make_unique<ProgressFile>(ProgressFile::defaultPath(), err);
    Progress progress = progressFile->load();
    std::vector<std::string> hashes;
    for (const CampaignLevel& entry : list->levels()) {
        hashes.push_back(Progress::hashOfFile(entry.path));
    }
    flow = std::make_unique<CampaignFlow>(*list, hashes, progress);
    flow->tell(progressFile->takeNotice());
    flow->setTargets(MedalTargets::load(targetsPath, err));
    ghosts = std::make_unique<GhostFile>(GhostFile::besideProgress(progressFile->path()), err);
    // A level that cannot be read is marked, never the end of the game.
    int background = -1;
    for (int i = 0; i < static_cast<int>(list->levels().size()); ++i) {
        try {
            LevelParser::parseFile(list->at(i).path);
            if (background < 0 || i == flow->selected()) {
                background = i;
            }
        } catch (const ReadError& e) {
            flow->markUnloadable(i, Level::errorMessage(e));
            err << "tarnwick: " << Level::errorMessage(e) << std::endl;
        }
    }
    if (background < 0) {
        err << "tarnwick: no level of the campaign list can be loaded." << std::endl;
        return false;
    }
    // The world waits behind the level select.
    level = std::make_unique<LevelSession>(list->at(background).path, out);
    freshLevel = background;
    attachGhost(*level, freshLevel);
    restoreSettings();
    sound = std::make_unique<GameSound>(level->getEngine(), settings.sound);
    level->hear(sound.get());
    // A frame drawn after someone else destroyed the window is not fatal:
    // the watch below notices and ends the campaign as Escape would.
    GameWindow::watchForDestruction();
    GameWindow::setDesktopClass("tarnwick", "Tarnwick");
    // The installed data beside the game, else the source tree's icon.
    if (!GameWindow::setIcon("tarnwick-icon.png")) {
        GameWindow::setIcon("../packaging/icons/tarnwick-48.png");
    }
    arm(WATCH_MS, WATCH);
    armIdle();
    return true;
}

// The last launch's full screen, sound, display and frame rate; an explicit
// TARNWICK_SOUND=0 still starts silent, and without a file the environment
// decides the display.
void CampaignMode::restoreSettings()
{
    settingsFile = std::make_unique<SettingsFile>(SettingsFile::defaultPath(), err);
    const bool kept = !settingsFile->path().empty() && std::filesystem::exists(settingsFile->path());
    settings = settingsFile->load();
    flow->tell(settingsFile->takeNotice());
    hud.start(level->getEngine());
    if (kept) {
        if (hud.shown() != settings.hud) {
            hud.toggle();
        }
    } else {
        settings.hud = hud.shown();
    }
    settings.sound = settings.sound && GameSound::wantedAtStart();
    if (settings.frameRate != static_cast<int>(Config::FRAME_RATE)) {
        Config::changeFrameRate(settings.frameRate - Config::FRAME_RATE);
    }
    if (settings.fullScreen) {
        glutFullScreen();
    }
}

// Kept at once, so a window closed or a game killed loses none of it.
void CampaignMode::keepSettings()
{
    Settings now = settings;
    now.hud = hud.shown();
    now.sound = sound->isOn();
    now.frameRate = static_cast<int>(Config::FRAME_RATE);
    if (now == settings) {
        return;
    }
    settings = now;
    settingsFile->save(settings);
    flow->tell(settingsFile->takeNotice());
}

void CampaignMode::windowClosed()
{
    // GLUT closes the window again as the program ends.
    if (!leaving) {
        goodbye();
    }
}

void CampaignMode::goodbye()
{
    leaving = true;
    out << "Thanks for playing." << std::endl;
    std::exit(0);
}

bool CampaignMode::showing() const
{
    return flow->screen() != CampaignScreen::PLAYING;
}

void CampaignMode::display()
{
    if (demo != nullptr && flow->screen() == CampaignScreen::SELECT) {
        demo->drawFrame();
        std::vector<CardLine> lines = CampaignCards::lines(*flow, SELECT_ROWS);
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
        std::vector<CardLine> lines = CampaignCards::lines(*flow, SELECT_ROWS);
        if (flow->screen() == CampaignScreen::SELECT) {
            lines.push_back({"D: watch the autopilot play the chosen level", CardLine::Style::HINT});
        }
        shownLines = lines;
        shownSpans = CardOverlay::draw(shownLines);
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
    if (value == WATCH) {
        if (GameWindow::destroyedElsewhere()) {
            windowClosed();
        }
        arm(WATCH_MS, WATCH);
        return;
    }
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
            sound->cue(winTune);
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
        // A win with invincibility on records nothing.
        flow->won(level->getEngine().isInvincible());
        if (!flow->wonInvincible()) {
            progressFile->save(flow->progress());
            flow->tell(progressFile->takeNotice());
        }
        if (flow->newBest()) {
            ghosts->save(level->getTape().log().levelHash, level->getTape().text());
        }
        out << "YOU WIN!" << std::endl;
        // The last level's win is the campaign's: a longer tune of its own.
        winTune = flow->level() + 1 == static_cast<int>(list->levels().size()) ? Cue::CAMPAIGN_WON : Cue::WIN;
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
        settings.fullScreen = !settings.fullScreen;
        settingsFile->save(settings);
        flow->tell(settingsFile->takeNotice());
        break;
    case KeyAction::PAUSE:
    case KeyAction::QUIT:
        // Space and Escape are the screens' keys; never here.
        return;
    default:
        level->onKey(key, true);
        break;
    }
    keepSettings();
    // Whatever the key changed shows at once, on a screen too.
    glutPostRedisplay();
}

void CampaignMode::mouse(int button, int state, int x, int y)
{
    (void)x;
    if (state != GLUT_DOWN || demoTakesKey() || flow->screen() != CampaignScreen::SELECT) {
        return;
    }
    // The wheel scrolls as the arrows do.
    if (button == WHEEL_UP || button == WHEEL_DOWN) {
        onScreenKey(button == WHEEL_UP ? CampaignKey::UP : CampaignKey::DOWN);
        return;
    }
    if (button != GLUT_LEFT_BUTTON) {
        return;
    }
    // A click on a row chooses it; on the chosen row, plays it.
    const int fromBottom = glutGet(GLUT_WINDOW_HEIGHT) - y;
    for (std::size_t i = 0; i < shownSpans.size() && i < shownLines.size(); ++i) {
        const int target = shownLines[i].level;
        if (target < 0 || fromBottom < shownSpans[i].bottom || fromBottom >= shownSpans[i].top) {
            continue;
        }
        if (target == flow->selected()) {
            onScreenKey(CampaignKey::GO);
            return;
        }
        const CampaignKey toward = target < flow->selected() ? CampaignKey::UP : CampaignKey::DOWN;
        int before = -1;
        while (flow->selected() != target && flow->selected() != before) {
            before = flow->selected();
            flow->key(toward);
        }
        glutPostRedisplay();
        return;
    }
}

bool CampaignMode::onScreenCharacter(unsigned char key)
{
    if (key == 'r' || key == 'R') {
        return onScreenKey(CampaignKey::RESTART);
    }
    if (!showing()) {
        // Space and Escape during play open the paused screen.
        if (key == KEY_SPACE || key == KEY_ESCAPE) {
            return onScreenKey(key == KEY_SPACE ? CampaignKey::GO : CampaignKey::BACK);
        }
        return false;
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
        loadLevel(flow->level(), false);
        return;
    case CampaignCommand::RESTART:
        ++tunesAsked;
        if (loadLevel(flow->level(), true)) {
            act(CampaignCommand::PLAY);
        }
        return;
    case CampaignCommand::PLAY:
        freshLevel = -1;
        level->setHeld(false, Clock::now());
        return;
    case CampaignCommand::PAUSE:
        level->setPaused(true, Clock::now());
        return;
    case CampaignCommand::RESUME:
        level->setPaused(false, Clock::now());
        return;
    case CampaignCommand::STOP_LEVEL:
        // Let go of the pause first, so the sea plays on quietly behind the
        // level select.
        level->setPaused(false, Clock::now());
        holdWorld();
        sound->endLevel();
        return;
    case CampaignCommand::FORGET:
        if (progressFile->forget()) {
            out << "Progress forgotten." << std::endl;
        } else {
            flow->forgetFailed(progressFile->takeNotice());
        }
        return;
    case CampaignCommand::QUIT:
        goodbye();
        return;
    case CampaignCommand::FINISHED:
        out << "All levels won." << std::endl;
        return;
    case CampaignCommand::NONE:
        return;
    }
}

// Builds the level afresh, unless the one behind the screen is it, unplayed
// and not asked for anew; false, and the reason shown, when it cannot be
// read.
bool CampaignMode::loadLevel(int index, bool anew)
{
    out << flow->title(index) << std::endl;
    if (index == freshLevel && !anew) {
        return true;
    }
    // The new session is built while the old one lives, so the sound and
    // the display never follow a deleted engine.
    std::unique_ptr<LevelSession> next;
    try {
        next = std::make_unique<LevelSession>(list->at(index).path, out);
    } catch (const ReadError& e) {
        flow->loadFailed(Level::errorMessage(e));
        return false;
    }
    attachGhost(*next, index);
    next->hear(sound.get());
    hud.follow(next->getEngine());
    level = std::move(next);
    freshLevel = index;
    return true;
}

bool CampaignMode::forgetProgress(std::ostream& output, std::ostream& errors)
{
    // The file says why it stays.
    ProgressFile file(ProgressFile::defaultPath(), errors);
    if (!file.forget()) {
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
