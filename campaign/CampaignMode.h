#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/Cue.h"
#include "campaign/AttractDemo.h"
#include "campaign/CampaignFlow.h"
#include "campaign/GhostFile.h"
#include "campaign/LevelSession.h"
#include "campaign/ProgressFile.h"
#include "campaign/Settings.h"
#include "campaign/SettingsFile.h"
#include "hud/Hud.h"
#include "scene/CardOverlay.h"

class GameSound;
struct KeyBinding;

// The campaign in the game's one window: the level select, the cards and
// the levels, one after another. It owns the level in play (a
// LevelSession), the sound and the heads-up display, which carry on from
// level to level with full screen and the frame rate. The shell hands it
// each of its callbacks; it arms its own timers through the shell's.
class CampaignMode {
public:
    // Arms the shell's timer callback after this many milliseconds with this
    // value, which the callback hands back to timer().
    using ArmTimer = std::function<void(unsigned int delayMS, int value)>;

    CampaignMode(ArmTimer arm, std::ostream& out, std::ostream& err);
    ~CampaignMode();

    CampaignMode(const CampaignMode&) = delete;
    CampaignMode& operator=(const CampaignMode&) = delete;

    // Reads the list; throws the reader's ReadError. Call before the window
    // opens.
    void readList(const std::string& listPath);
    // Loads the saved progress and settings and builds the selected level
    // behind the level select; the window must be open. False, said on
    // `err`, when no level of the list can be loaded.
    bool start();

    // The shell's callbacks.
    void display();
    void reshape(int width, int height);
    void timer(int value);
    void keyboard(unsigned char key);
    void specialDown(int key);
    void specialUp(int key);
    void mouse(int button, int state, int x, int y);
    // The window manager closed the window: the campaign ends as Escape on
    // the level select ends it.
    void windowClosed();

    // The level in play, or the one behind the screen.
    LevelSession& session() { return *level; }
    const CampaignFlow& getFlow() const { return *flow; }
    // The autopilot's demo behind the level select, or null.
    const AttractDemo* getDemo() const { return demo.get(); }
    // Half a minute on the level select without a key starts the demo.
    static constexpr unsigned int IDLE_DEMO_MS = 30000;

    // Forgets the saved progress ("--forget-progress"); false when it stays.
    static bool forgetProgress(std::ostream& out, std::ostream& err);

private:
    bool showing() const;
    bool onScreenCharacter(unsigned char key);
    bool onScreenSpecial(int key);
    bool onScreenKey(CampaignKey key);
    void onGameKey(const KeyBinding& key, bool pressed);
    void act(CampaignCommand command);
    bool loadLevel(int index, bool anew);
    void restoreSettings();
    void keepSettings();
    void holdWorld();
    void levelEnded(bool won);
    void armTick();
    // Says goodbye and ends the program.
    [[noreturn]] void goodbye();
    void attachGhost(LevelSession& session, int index);
    bool demoTakesKey();
    void startDemo();
    void armIdle();

    ArmTimer arm;
    std::ostream& out;
    std::ostream& err;
    std::unique_ptr<CampaignList> list;
    std::unique_ptr<ProgressFile> progressFile;
    std::unique_ptr<GhostFile> ghosts;
    std::unique_ptr<CampaignFlow> flow;
    std::unique_ptr<LevelSession> level;
    std::unique_ptr<GameSound> sound;
    std::unique_ptr<SettingsFile> settingsFile;
    Settings settings;
    Hud hud;
    std::vector<CardLine> shownLines;           // the screen last drawn
    std::vector<CardOverlay::Span> shownSpans;  // where its lines landed
    int freshLevel = -1;                        // the level built and not yet played, or -1
    bool tickArmed = false;                     // a tick timer is pending
    int tunesAsked = 0;                         // the win tune last asked for; older ones are dropped
    bool leaving = false;                       // the program is ending
    Cue winTune = Cue::WIN;                     // the tune the pending win asks for
    std::string targetsPath;                    // the medal targets beside the list
    std::unique_ptr<AttractDemo> demo;
    std::map<std::string, RunLog> routes;  // the autopilot's runs, by level hash
    TickSchedule::Clock::time_point lastKey{};
    int idleAsked = 0;  // the idle wait last armed; older ones are dropped
};
