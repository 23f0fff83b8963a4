#include "app/CampaignWindow.h"

#include <GL/freeglut.h>

#include <array>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "app/ArrowKeys.h"
#include "app/CampaignCards.h"
#include "app/Config.h"
#include "app/EngineInput.h"
#include "app/Hud.h"
#include "app/TickChain.h"
#include "audio/Listener.h"
#include "audio/al/GameSound.h"
#include "io/ReadError.h"
#include "scene/CameraNode.h"
#include "scene/CardOverlay.h"
#include "scene/GameWindow.h"
#include "scene/Scene.h"
#include "sim/Engine.h"
#include "sim/GameState.h"

namespace {
const unsigned char KEY_ENTER = 13;
const unsigned char KEY_SPACE = ' ';
const unsigned char KEY_ESCAPE = 27;
// The last dot's blip is heard before the win's tune: about a blip's length.
const unsigned int WIN_TUNE_DELAY_MS = 110;

// A win's tune waits for a timer; a tune still pending when the player has
// gone on is dropped.
GameSound* tuneSound = nullptr;
int tunesAsked = 0;
Cue tune = Cue::WIN;

void playWinTune(int which)
{
    if (which == tunesAsked && tuneSound != nullptr) {
        tuneSound->cue(tune);
    }
}
}  // namespace

CampaignWindow::CampaignWindow(Shell theShell, std::ostream& output, std::ostream& errors)
    : shell(theShell),
      out(output),
      err(errors)
{
}

CampaignWindow::~CampaignWindow() = default;

void CampaignWindow::readList(const std::string& listPath)
{
    try {
        list = std::make_unique<CampaignList>(CampaignList::load(listPath));
    } catch (const ReadError& e) {
        err << "tarnwick: the campaign list " << listPath << " " << e.getReason() << "." << std::endl;
        std::exit(-1);
    }
}

void CampaignWindow::start()
{
    progressFile = std::make_unique<ProgressFile>(ProgressFile::defaultPath(), err);
    // With no path there is nowhere to keep progress, so play begins from an empty record.
    Progress progress = progressFile->path().empty() ? Progress() : progressFile->load();
    std::vector<std::string> hashes;
    // Hashes are gathered in list order, so the hash at index i belongs to level i.
    for (const CampaignLevel& level : list->levels()) {
        hashes.push_back(Progress::hashOfFile(level.path));
    }
    flow = std::make_unique<CampaignFlow>(*list, hashes, progress);
    std::string path = list->at(flow->selected()).path;
    GameWindow::start(path.data(), shell.engine, shell.scene);
    freshLevel = flow->selected();
    // The world waits behind the level select.
    shell.tickChain.togglePause();
}

bool CampaignWindow::showing() const
{
    return flow->screen() != CampaignScreen::PLAYING;
}

void CampaignWindow::drawScreen() const
{
    CardOverlay::draw(CampaignCards::lines(*flow));
}

void CampaignWindow::tick()
{
    if (showing()) {
        return;
    }
    // Read before the tick so that it tells how this tick began; play time is counted only for
    // ticks that began unblocked.
    const bool ran = !shell.engine->isBlocked();
    const TickResult result = shell.engine->tick(shell.inputs);
    if (ran) {
        flow->ticked(Config::FRAME_RATE);
    }
    // The state is this method's to delete. The camera is read after the scene has taken the state
    // in, so the listener stands where this frame is seen from.
    GameState* state = shell.engine->getCurrentState();
    shell.scene->update(state);
    delete state;
    std::array<double, 3> eye;
    std::array<double, 3> centre;
    shell.scene->getCamera()->viewPoints(eye, centre);
    // The last dot's blip comes with this tick, before the card.
    shell.sound->tick(Listener(eye, centre));
    if (result != TickResult::PLAYING) {
        levelEnded(result == TickResult::WON);
    }
}

void CampaignWindow::levelEnded(bool won)
{
    holdWorld();
    shell.sound->endLevel();
    if (won) {
        // Saved before the line is printed: whoever reads it may count on it.
        flow->won();
        if (!progressFile->path().empty()) {
            progressFile->save(flow->progress());
        }
        out << "YOU WIN!" << std::endl;
        tuneSound = shell.sound;
        // The last level's win is the campaign's: a longer tune of its own.
        tune = flow->level() + 1 == static_cast<int>(list->levels().size()) ? Cue::CAMPAIGN_WON : Cue::WIN;
        glutTimerFunc(WIN_TUNE_DELAY_MS, playWinTune, ++tunesAsked);
    } else {
        out << "YOU LOSE!" << std::endl;
        flow->lost();
        shell.sound->cue(Cue::CAUGHT);
    }
}

// Stops the tick chain, so the frame behind a screen stands still.
void CampaignWindow::holdWorld()
{
    // The chain offers a toggle, not a stop: without this check, holding a world that is already
    // held would set it running.
    if (!shell.tickChain.paused()) {
        shell.tickChain.togglePause();
    }
    // Keys held when the level ended are let go.
    shell.inputs = EngineInput();
}

bool CampaignWindow::onCharacter(unsigned char key)
{
    if (!showing()) {
        // During play only Escape is taken; other characters return false and are left to the
        // game.
        return key == KEY_ESCAPE && onKey(CampaignKey::BACK);
    }
    if (flow->screen() == CampaignScreen::FORGET) {
        // Any key but Y counts as a refusal, so a stray press cannot erase progress.
        return onKey(key == 'y' || key == 'Y' ? CampaignKey::YES : CampaignKey::BACK);
    }
    if (flow->screen() == CampaignScreen::SELECT && (key == 'f' || key == 'F')) {
        return onKey(CampaignKey::FORGET);
    }
    if (key == KEY_ENTER || key == KEY_SPACE) {
        return onKey(CampaignKey::GO);
    }
    if (key == KEY_ESCAPE) {
        return onKey(CampaignKey::BACK);
    }
    return false;
}

bool CampaignWindow::onSpecial(int key)
{
    // On the cards the arrows are the game's: held, they are held as the
    // level starts.
    if (flow->screen() != CampaignScreen::SELECT) {
        return false;
    }
    if (key == ArrowKeys::KEY_UP) {
        return onKey(CampaignKey::UP);
    }
    if (key == ArrowKeys::KEY_DOWN) {
        return onKey(CampaignKey::DOWN);
    }
    // Left and Right do nothing on the level select but are still reported as taken, so they don't
    // reach the game behind it.
    return key == ArrowKeys::KEY_LEFT || key == ArrowKeys::KEY_RIGHT;
}

bool CampaignWindow::onKey(CampaignKey key)
{
    act(flow->key(key));
    glutPostRedisplay();
    return true;
}

void CampaignWindow::act(CampaignCommand command)
{
    switch (command) {
    case CampaignCommand::LOAD_LEVEL:
        ++tunesAsked;
        loadLevel(flow->level());
        return;
    case CampaignCommand::PLAY:
        freshLevel = -1;
        shell.tickChain.togglePause();
        return;
    case CampaignCommand::STOP_LEVEL:
        holdWorld();
        shell.sound->endLevel();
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
void CampaignWindow::loadLevel(int level)
{
    out << flow->title(level) << std::endl;
    if (level == freshLevel) {
        return;
    }
    std::string path = list->at(level).path;
    Engine* engine = new Engine(path.data());
    GameState* initial = engine->getInitialState();
    Scene* scene = new Scene(initial);
    delete initial;
    // The sound moves to the new engine before the old one is deleted, so it is not left following
    // a deleted engine. The new scene is also complete before the old pair goes.
    shell.sound->follow(*engine);
    delete shell.scene;
    delete shell.engine;
    shell.engine = engine;
    shell.scene = scene;
    shell.hud.follow(*engine);
    freshLevel = level;
}

bool CampaignWindow::forgetProgress(std::ostream& output, std::ostream& errors)
{
    ProgressFile file(ProgressFile::defaultPath(), errors);
    if (file.path().empty() || !file.forget()) {
        errors << "tarnwick: the progress file " << file.path() << " could not be removed." << std::endl;
        return false;
    }
    output << "Progress forgotten." << std::endl;
    return true;
}
