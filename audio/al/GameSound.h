#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "audio/Cue.h"
#include "audio/Listener.h"
#include "audio/SoundDirector.h"
#include "audio/al/SoundDevice.h"

class DinoState;
class Engine;
class GameState;

// The game's sound: follows the engine tick by tick through the director and
// plays what it asks for through OpenAL. Without a device, or once it has
// gone, every call does nothing.
//
// Nothing is stopped or paused while heard: loops play on from the start
// and fall silent by their gain, and pause and mute fade the listener's
// gain away and back over a few milliseconds. OpenAL ramps a gain change
// over one mix, where a stop would cut the wave wherever it stands, but a
// sound started in that mix starts at full level. The sea is faded slowly by the
// worker, which stays on for that once the device is open; it plays on the
// campaign's screens too, quieter than in play. When the process ends,
// whatever is playing fades out first, after the last tick's blip.
//
// TARNWICK_SOUND_ONLY=sea,steps,blips,powerups,endings,keys (any of them)
// plays those parts of the mix alone, to measure each.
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
    // The level is over, or left: the bots fall quiet and the sea to its
    // screens' level, while one-off sounds (the last blip, a win or a loss)
    // are heard out.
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

    static constexpr float SEA_PLAY = 1.0f;          // the sea's level in play, against its buffers
    static constexpr float SEA_SCREENS = 0.5f;       // its level behind the campaign's screens
    static constexpr double SEA_FADE_SECONDS = 1.0;  // every change of the sea's level takes this long

private:
    // Which part of the mix a sound belongs to, for TARNWICK_SOUND_ONLY.
    enum Part : unsigned { SEA = 1, STEPS = 2, BLIPS = 4, POWERUPS = 8, ENDINGS = 16, KEYS = 32, ALL = 63 };

    // Sources that take turns at a kind of one-off sound; when all are
    // busy the one started longest ago gives way.
    struct Voices {
        std::vector<unsigned int> sources;
        std::vector<unsigned long> startedAt;
    };

    void startWorker();
    // On the worker: opens the device, fills the buffers and starts the sea,
    // then fades the sea until told to stop.
    void openAndRender();
    void fadeSea();
    void stopWorker();
    // At the process's end, on the thread that ends it: hears out the last
    // tick, fades everything and leaves the device silent.
    static void fadeOutAtExit();
    void fadeOut();
    static unsigned partsFromEnvironment();
    static unsigned partOf(Cue cue);
    float heard(unsigned part) const { return (parts & part) != 0 ? 1.0f : 0.0f; }
    // On the game's thread, once the worker is done: the sources.
    void takeOver();
    // A looping steps and scurry source for each bot of the engine followed.
    void makeBotSources();
    // A bot's loops with what each plays.
    std::array<std::pair<unsigned int, Cue>, 3> botLoops(std::size_t bot) const;
    // A dot's blip plays at `blipGain`, every other sound whole.
    void play(Cue cue, double blipGain = 1.0);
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
    std::vector<unsigned int> stepSources;      // each bot's steps, always playing
    std::vector<unsigned int> scaredSources;    // each bot's scurrying, always playing
    std::vector<unsigned int> nearSources;      // each bot's warning, always playing
    std::array<unsigned int, 3> sea{};          // the sea's layers, always playing
    std::atomic<float> seaTarget{SEA_SCREENS};  // the level the worker fades the sea to
    std::mutex fading;
    std::condition_variable wake;
    bool stopFading = false;          // under `fading`
    bool heardNow = true;             // under `fading`: on and not paused
    float listenerLevel = 0.0f;       // under `fading`: the listener's gain, faded to heardNow
    bool leaving = false;             // under `fading`: the process's end fades the listener
    std::optional<Listener> lastEar;  // where the last tick was heard from, for the end
    unsigned parts = ALL;
};
