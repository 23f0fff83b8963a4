#pragma once

#include <array>
#include <atomic>
#include <list>
#include <memory>
#include <thread>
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
//
// Nothing is stopped or paused while heard: loops play on from the start
// and fall silent by their gain, and pause and mute take the listener's
// gain away. OpenAL ramps every gain change over one mix, where a stop
// would cut the wave wherever it stands.
class GameSound {
public:
    // `on` false starts muted. The engine must outlive this. Nothing is
    // opened or rendered here: see frameShown.
    GameSound(Engine& engine, bool on);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    // TARNWICK_SOUND=0 in the environment starts the game silent.
    static bool wantedAtStart();

    // The first frame is up: with sound on, a worker thread opens the device
    // and renders every sound, and a later tick takes them over. Started
    // silent, nothing is opened until M.
    void frameShown();
    // Follows another engine, which must outlive this, from its first tick:
    // the bots' voices are made afresh, the device stays open.
    void follow(Engine& engine);
    // Plays a one-off sound now, unless sound is off.
    void cue(Cue cue);
    // The level is over: the bots and the sea fall quiet, while one-off
    // sounds (the last blip, a win or a loss) are heard out.
    void endLevel();
    // One tick of the game, heard from the camera.
    void tick(const Listener& listener);
    // Silences every sound, or lets them be heard again.
    void setPaused(bool paused);
    // M: sound off, or back on.
    void toggle();
    bool isOn() const { return on; }
    // A device was opened and has not gone.
    bool hasDevice() const { return live; }
    // The worker has finished, with or without a device; for callers that
    // must wait for it (a benchmark).
    bool ready() const { return workerDone.load(std::memory_order_acquire); }

private:
    // Sources that take turns at a kind of one-off sound; when all are
    // busy the one started longest ago gives way.
    struct Voices {
        std::vector<unsigned int> sources;
        std::vector<unsigned long> startedAt;
    };

    void startWorker();
    // On the worker: opens the device and fills the buffers.
    void openAndRender();
    // On the game's thread, once the worker is done: the sources.
    void takeOver();
    // A looping steps and scurry source for each bot of the engine followed.
    void makeBotSources();
    void play(Cue cue);
    void voice(std::size_t bot, const BotVoice& wanted);
    void applyVolume();

    Engine* engine;
    GameState* bots = nullptr;  // the engine's live bot states
    std::unique_ptr<SoundDevice> device;
    std::thread worker;
    std::atomic<bool> workerDone{false};
    SoundDirector director;
    bool started = false;
    bool live = false;
    bool on = true;
    bool paused = false;
    std::array<unsigned int, static_cast<std::size_t>(Cue::COUNT)> buffers{};
    Voices blips;       // dots, ticks and rate taps
    Voices powerups;    // a powerup taken
    Voices endings;     // an effect running out
    Voices invincible;  // invincibility on and off
    unsigned long played = 0;
    std::vector<unsigned int> stepSources;    // each bot's steps, always playing
    std::vector<unsigned int> scaredSources;  // each bot's scurrying, always playing
    unsigned int sea = 0;
};
