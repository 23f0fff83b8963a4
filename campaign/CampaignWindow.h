#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "campaign/CampaignFlow.h"
#include "campaign/ProgressFile.h"

class Engine;
class EngineInput;
class GameSound;
class Hud;
class Scene;
class TickChain;

// The campaign in the game's one window: the level select, the cards and
// the levels, one after another. It drives the same engine and scene as a
// single level, reads each level's end as a value, and builds the next
// level in place of the last. Sound, the heads-up display, full screen and
// the frame rate carry on from level to level.
class CampaignWindow {
public:
    // The shell's own objects, which this replaces level by level.
    struct Shell {
        Engine*& engine;
        Scene*& scene;
        GameSound*& sound;
        Hud& hud;
        EngineInput& inputs;
        TickChain& tickChain;
    };

    CampaignWindow(Shell shell, std::ostream& out, std::ostream& err);
    ~CampaignWindow();

    // Reads the list, or says why not and ends the program with status -1;
    // call before the window opens.
    void readList(const std::string& listPath);
    // Loads the saved progress and builds the selected level behind the
    // level select; the window must be open.
    void start();

    // A screen is up: the world is held behind it.
    bool showing() const;
    // Draws the screen over the finished frame.
    void drawScreen() const;
    // One tick of the level in play.
    void tick();
    // Keys the campaign answers to before the game's own: true when taken.
    bool onCharacter(unsigned char key);
    bool onSpecial(int key);

    // Forgets the saved progress ("--forget-progress"); false when it stays.
    static bool forgetProgress(std::ostream& out, std::ostream& err);

private:
    bool onKey(CampaignKey key);
    void act(CampaignCommand command);
    void loadLevel(int level);
    void holdWorld();
    void levelEnded(bool won);

    Shell shell;
    std::ostream& out;
    std::ostream& err;
    std::unique_ptr<CampaignList> list;
    std::unique_ptr<ProgressFile> progressFile;
    std::unique_ptr<CampaignFlow> flow;
    int freshLevel = -1;  // the level built and not yet played, or -1
};
