#pragma once

#include <array>
#include <list>
#include <memory>
#include <vector>

#include "audio/Cue.h"
#include "audio/SoundDirector.h"
#include "audio/al/SoundDevice.h"

class DinoState;
class Engine;
class GameState;
class Listener;

// The game's sound: follows the engine tick by tick through the director and
// plays what it asks for through OpenAL. Without a device, or once it has
// gone, every call does nothing.
class GameSound {
public:
    // `on` false starts muted. The engine must outlive this. The device is
    // opened and the sounds rendered at the first tick, so the first frame
    // is not kept waiting for them.
    GameSound(Engine& engine, bool on);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    // TARNWICK_SOUND=0 in the environment starts the game silent.
    static bool wantedAtStart();

    // Follows another engine, which must outlive this, from its first tick:
    // the bots' voices are made afresh, the device stays open.
    void follow(Engine& engine);
    // Plays a one-off sound now, unless sound is off.
    void cue(Cue cue);

    // One tick of the game, heard from the camera.
    void tick(const Listener& listener);
    // Holds every sound where it is, or lets them all go on.
    void setPaused(bool paused);
    // M: sound off, or back on.
    void toggle();
    bool isOn() const { return on; }
    // A device was opened and has not gone.
    bool hasDevice() const { return live; }

private:
    // Opens the device and renders every sound into a buffer.
    void start();
    // One looping source a bot of the engine followed.
    void makeBotSources();
    void play(Cue cue);
    void voice(std::size_t bot, bool audible, Cue loop, const std::array<double, 3>& position);
    void applyVolume();

    Engine* engine;
    GameState* bots = nullptr;  // the engine's live bot states
    std::unique_ptr<SoundDevice> device;
    SoundDirector director;
    bool started = false;
    bool live = false;
    bool on = true;
    bool paused = false;
    std::array<unsigned int, static_cast<std::size_t>(Cue::COUNT)> buffers{};
    std::vector<unsigned int> shots;  // sources for one-off sounds, used in turn
    std::size_t nextShot = 0;
    std::vector<unsigned int> botSources;
    std::vector<Cue> botLoops;  // the loop each bot's source holds
    unsigned int sea = 0;
    std::vector<unsigned int> heldByPause;
};
