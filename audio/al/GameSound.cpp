/*
 * Plays the game's sounds through OpenAL, sharing the work between a worker thread and the thread
 * that calls tick. The worker opens the device, renders one buffer for each cue, starts the sea
 * silent and then stays to fade the sea and the listener's gain. Once it reports itself done, the
 * next unpaused tick takes over, makes the remaining sources and from then on turns the director's
 * output into one-off cues and bot loops. The mutex `fading` guards the wanted listener state and
 * the stop flag, while the sea's target level is passed across in seaTarget. At process exit a
 * handler plays the last blip and fades everything to silence before the worker is joined.
 */
#include "audio/al/GameSound.h"

#include <al.h>

#include <algorithm>
#include <cmath>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>

#include "audio/Listener.h"
#include "audio/SoundBank.h"
#include "audio/SoundInput.h"
#include "audio/Synth.h"
#include "sim/Engine.h"
#include "sim/GameState.h"

namespace {
constexpr int BLIP_SOURCES = 8;    // short one-off sounds that may overlap
constexpr int LONG_SOURCES = 2;    // each longer kind, so a repeat does not cut the first
constexpr float SEA_GAIN = 0.52f;  // each layer's share: heard between the bots, under every blip
constexpr std::array<Cue, 3> SEA_LAYERS = {Cue::SEA, Cue::SEA_SWELL, Cue::SEA_DEEP};
constexpr auto SEA_STEP = std::chrono::milliseconds(10);         // how often the worker moves the sea's level
constexpr auto HEARD_FADE = std::chrono::milliseconds(30);       // pause, resume and mute fade over this
constexpr auto HEARD_STEP = std::chrono::milliseconds(1);        // in steps this far apart, finer than a mix
constexpr auto LAST_BLIP = std::chrono::milliseconds(80);        // a dot's blip heard out before the end
constexpr auto EXIT_FADE = std::chrono::milliseconds(60);        // everything falls to silence in this
constexpr auto EXIT_FADE_STEP = std::chrono::milliseconds(5);    // in steps this far apart
constexpr auto SILENCE_WRITTEN = std::chrono::milliseconds(60);  // a mix or two of silence to end on

// The one sound the process's end fades out.
GameSound* heardAtExit = nullptr;

// Works because openAndRender fills the array in the order of the enum; the cue must be below
// COUNT, as the index is not checked.
unsigned int bufferOf(const std::array<unsigned int, static_cast<std::size_t>(Cue::COUNT)>& buffers, Cue cue)
{
    return buffers[static_cast<std::size_t>(cue)];
}

// Positions of these sources are offsets from the listener, so a source left at the origin sounds
// at the ear, and the bots' positions can be passed on just as the director gives them.
std::vector<unsigned int> relativeSources(std::size_t count)
{
    std::vector<unsigned int> sources(count, 0);
    if (count > 0) {
        alGenSources(static_cast<ALsizei>(count), sources.data());
    }
    for (unsigned int source : sources) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    return sources;
}
}  // namespace

GameSound::GameSound(Engine& game, bool startOn) : engine(&game), on(startOn), parts(partsFromEnvironment())
{
    // This object owns the state it gets here: follow replaces it and the destructor deletes it.
    bots = engine->getInitialState();
}

// Builds a mask from a comma-separated list, so "sea,steps" gives SEA | STEPS. Unset or empty
// means every part. Names must match exactly, with no spaces; an unknown one adds nothing, and a
// list of only unknown names leaves the mask at 0.
unsigned GameSound::partsFromEnvironment()
{
    const char* value = std::getenv("TARNWICK_SOUND_ONLY");
    if (value == nullptr || *value == '\0') {
        return ALL;
    }
    const std::pair<const char*, Part> names[] = {{"sea", SEA},           {"steps", STEPS},     {"blips", BLIPS},
                                                  {"powerups", POWERUPS}, {"endings", ENDINGS}, {"keys", KEYS}};
    unsigned wanted = 0;
    std::istringstream list(value);
    std::string name;
    while (std::getline(list, name, ',')) {
        for (const auto& [known, part] : names) {
            if (name == known) {
                wanted |= part;
            }
        }
    }
    return wanted;
}

// Cues without a case of their own, such as RATE_UP and INVINCIBLE_ON, fall to KEYS. This grouping
// sets the gain and is separate from the choice of source pool in play.
unsigned GameSound::partOf(Cue cue)
{
    switch (cue) {
    case Cue::DOT_HIGH:
    case Cue::DOT_LOW:
    case Cue::EFFECT_TICK:
        return BLIPS;
    case Cue::SPEED_TAKEN:
    case Cue::FREEZE_TAKEN:
    case Cue::FEAR_TAKEN:
        return POWERUPS;
    case Cue::EFFECT_END:
    case Cue::WIN:
    case Cue::CAUGHT:
    case Cue::CAMPAIGN_WON:
        return ENDINGS;
    case Cue::BOT_STEPS:
    case Cue::BOT_SCARED:
    case Cue::BOT_NEAR:
        return STEPS;
    case Cue::SEA:
    case Cue::SEA_SWELL:
    case Cue::SEA_DEEP:
        return SEA;
    default:
        return KEYS;
    }
}

// The order matters: the exit handler must first lose its pointer to this object, and the worker
// must be joined before the sea sources it still adjusts are deleted.
GameSound::~GameSound()
{
    if (heardAtExit == this) {
        heardAtExit = nullptr;
    }
    stopWorker();
    // `live` is tested first because the device pointer stays null until the worker has run.
    // Sources go before buffers, since OpenAL refuses to delete a buffer that a source still
    // holds.
    if (live && device->usable()) {
        for (Voices* kind : {&blips, &powerups, &endings, &invincible}) {
            alDeleteSources(static_cast<ALsizei>(kind->sources.size()), kind->sources.data());
        }
        alDeleteSources(static_cast<ALsizei>(stepSources.size()), stepSources.data());
        alDeleteSources(static_cast<ALsizei>(scaredSources.size()), scaredSources.data());
        alDeleteSources(static_cast<ALsizei>(nearSources.size()), nearSources.data());
        alDeleteSources(static_cast<ALsizei>(sea.size()), sea.data());
        alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    }
    delete bots;
}

// Only the exact value "0" turns the sound off; unset, empty or any other text leaves it on.
bool GameSound::wantedAtStart()
{
    const char* value = std::getenv("TARNWICK_SOUND");
    return value == nullptr || std::strcmp(value, "0") != 0;
}

// May be called for every frame, as startWorker does nothing after its first run.
void GameSound::frameShown()
{
    if (on) {
        startWorker();
    }
}

// Starts one worker for the life of this object. The exit handler is registered once per process,
// and it fades whichever object started its worker last.
void GameSound::startWorker()
{
    if (started) {
        return;
    }
    started = true;
    SoundDevice::prepare();
    // Registered after the device's close, so it runs before it.
    static bool armed = false;
    if (!armed) {
        armed = true;
        std::atexit(fadeOutAtExit);
    }
    heardAtExit = this;
    worker = std::thread([this] { openAndRender(); });
}

// Runs on the worker thread, so the slow opening and rendering do not hold up a frame. The
// device's opening lock is kept until every buffer is filled and the sea is playing.
void GameSound::openAndRender()
{
    bool opened = false;
    {
        const std::lock_guard<std::mutex> hold(SoundDevice::opening());
        device = std::make_unique<SoundDevice>();
        opened = device->usable();
        if (opened) {
            alGenBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
            // Buffer i holds cue i, which is what bufferOf relies on.
            for (int i = 0; i < static_cast<int>(Cue::COUNT); ++i) {
                const std::vector<int16_t> samples = SoundBank::render(static_cast<Cue>(i));
                alBufferData(buffers[i], AL_FORMAT_MONO16, samples.data(),
                             static_cast<ALsizei>(samples.size() * sizeof(int16_t)), Synth::SAMPLE_RATE);
            }
            // The sea starts with the device, silent, so it can come in on
            // the first screen, before any tick.
            const std::vector<unsigned int> layers = relativeSources(sea.size());
            for (std::size_t i = 0; i < sea.size(); ++i) {
                sea[i] = layers[i];
                alSourcei(sea[i], AL_LOOPING, AL_TRUE);
                alSourcei(sea[i], AL_BUFFER, static_cast<ALint>(bufferOf(buffers, SEA_LAYERS[i])));
                alSourcef(sea[i], AL_GAIN, 0.0f);
            }
            // One call starts all the layers together, so they keep the same alignment as they
            // loop.
            alSourcePlayv(static_cast<ALsizei>(sea.size()), sea.data());
            const std::lock_guard<std::mutex> volume(fading);
            // Nothing is heard yet: the sea starts silent.
            listenerLevel = heardNow ? 1.0f : 0.0f;
            alListenerf(AL_GAIN, listenerLevel);
        }
    }
    // Set even when the device did not open, so that tick stops waiting and takeOver can find the
    // device unusable. The release order publishes the device, buffers and sea sources written
    // above to a thread that reads the flag with acquire.
    workerDone.store(true, std::memory_order_release);
    if (opened) {
        fadeSea();
    }
}

// The worker's loop after opening, run until stopWorker. It moves two levels at different paces:
// the listener's in 1 ms steps while it is off its target, and the sea's every 10 ms. The mutex is
// held except while waiting, which is when other threads can change the targets.
void GameSound::fadeSea()
{
    float level = 0.0f;
    float from = 0.0f;
    float to = 0.0f;
    const float steps = static_cast<float>(std::chrono::duration<double>(SEA_FADE_SECONDS) / SEA_STEP);
    // The share of full gain moved in one step: 1 ms of 30 ms is 1/30, so going from 0 to 1 takes
    // about 30 steps.
    const float heardStep = static_cast<float>(HEARD_STEP / std::chrono::duration<double>(HEARD_FADE));
    auto nextSeaStep = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> hold(fading);
    while (!stopFading) {
        // The listener's gain is what pause and mute move: a step of it
        // would let a sound that starts with the resume in at full level,
        // however short the device's mix, so it is faded here.
        const float heardTarget = heardNow ? 1.0f : 0.0f;
        if (!leaving && listenerLevel != heardTarget) {
            listenerLevel = heardTarget > listenerLevel ? std::min(heardTarget, listenerLevel + heardStep)
                                                        : std::max(heardTarget, listenerLevel - heardStep);
            alListenerf(AL_GAIN, listenerLevel);
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= nextSeaStep) {
            // Counted from now and not from the missed time, so a late wake does not bring a burst
            // of catch-up steps.
            nextSeaStep = now + SEA_STEP;
            const float target = seaTarget.load() * heard(SEA);
            // Each change takes the whole fade, however far it goes.
            if (target != to) {
                // Starting from the present level lets a fade that is turned round midway go on
                // without a jump.
                from = level;
                to = target;
            }
            // Going from 0 to 0.5 in 100 steps, for example, would move 0.005 at a time. The min
            // and max below stop the level exactly on the target, so the comparison with `next`
            // then ends the updates.
            const float step = std::fabs(to - from) / steps;
            const float next = level < to ? std::min(to, level + step) : std::max(to, level - step);
            if (next != level) {
                level = next;
                for (unsigned int layer : sea) {
                    alSourcef(layer, AL_GAIN, level * SEA_GAIN);
                }
            }
        }
        // Once `leaving` is set the exit thread moves the listener, so the short waits are no
        // longer needed.
        if (!leaving && listenerLevel != (heardNow ? 1.0f : 0.0f)) {
            wake.wait_for(hold, HEARD_STEP);
        } else {
            wake.wait_until(hold, nextSeaStep);
        }
    }
}

// Can be called more than once, since a joined thread is no longer joinable. The flag is set under
// the mutex so the worker cannot miss the wake between testing it and starting to wait. If the
// device is still opening, the join lasts until the rendering is done.
void GameSound::stopWorker()
{
    {
        const std::lock_guard<std::mutex> hold(fading);
        stopFading = true;
    }
    wake.notify_all();
    if (worker.joinable()) {
        worker.join();
    }
}

// Static because atexit takes a plain function. The pointer is null if the sound was destroyed
// before the process ended.
void GameSound::fadeOutAtExit()
{
    if (heardAtExit != nullptr) {
        heardAtExit->fadeOut();
    }
}

// Blocks the exiting thread for the length of the last blip, the fade and the closing silence, so
// that the device does not stop in the middle of a wave.
void GameSound::fadeOut()
{
    if (!live || !device->usable()) {
        // A worker still opening finishes under the device's lock; one
        // fading the sea is stopped before the device closes.
        if (ready()) {
            stopWorker();
        }
        return;
    }
    {
        // From here the fade to silence is this thread's.
        const std::lock_guard<std::mutex> hold(fading);
        leaving = true;
    }
    if (on && !paused && lastEar) {
        // The tick that ended the game was not heard yet: its blip is.
        const SoundOutput out = director.tick(SoundInput::read(*engine, *bots->getNPCStates(), *lastEar));
        bool blip = false;
        for (Cue cue : out.cues) {
            play(cue, out.blipGain);
            blip = blip || cue == Cue::DOT_HIGH || cue == Cue::DOT_LOW;
        }
        if (blip) {
            std::this_thread::sleep_for(LAST_BLIP);
        }
        // 60 ms in steps of 5 ms makes 12, so the gain goes through 11/12, 10/12 and so on to 0.
        // It scales from listenerLevel, which the worker leaves alone now, so a fade caught midway
        // does not jump up first.
        const int steps = static_cast<int>(EXIT_FADE / EXIT_FADE_STEP);
        for (int i = steps - 1; i >= 0; --i) {
            alListenerf(AL_GAIN, listenerLevel * static_cast<float>(i) / static_cast<float>(steps));
            std::this_thread::sleep_for(EXIT_FADE_STEP);
        }
    }
    // Also reached when muted or paused, where the steps above are skipped but the worker's own
    // fade may not have finished.
    alListenerf(AL_GAIN, 0.0f);
    std::this_thread::sleep_for(SILENCE_WRITTEN);
    stopWorker();
}

// Called from tick once the worker is done. It makes the sources for one-off sounds and bots, and
// `live` then tells the other methods that these exist.
void GameSound::takeOver()
{
    live = device->usable();
    if (!live) {
        return;
    }
    blips.sources = relativeSources(BLIP_SOURCES);
    for (Voices* kind : {&powerups, &endings, &invincible}) {
        kind->sources = relativeSources(LONG_SOURCES);
    }
    // startedAt runs parallel to sources; play compares its entries to find the oldest sound.
    for (Voices* kind : {&blips, &powerups, &endings, &invincible}) {
        kind->startedAt.assign(kind->sources.size(), 0);
    }
    applyVolume();
    makeBotSources();
}

// Gives each bot three loops, all started silent and left running. Later only gain, pitch and
// position change, so switching between walking and scared steps never restarts a loop.
void GameSound::makeBotSources()
{
    const std::size_t botCount = bots->getNPCStates()->size();
    stepSources = relativeSources(botCount);
    scaredSources = relativeSources(botCount);
    nearSources = relativeSources(botCount);
    std::vector<unsigned int> loops;
    for (std::size_t bot = 0; bot < botCount; ++bot) {
        for (const auto& [source, cue] : botLoops(bot)) {
            const unsigned int buffer = bufferOf(buffers, cue);
            ALint samples = 0;
            alGetBufferi(buffer, AL_SIZE, &samples);
            // AL_SIZE is in bytes, while the offset below counts samples.
            samples /= static_cast<ALint>(sizeof(int16_t));
            alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
            alSourcei(source, AL_LOOPING, AL_TRUE);
            // The director weighs distance itself, so it can share out the level.
            alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
            alSourcef(source, AL_GAIN, 0.0f);
            alSourcef(source, AL_PITCH, static_cast<float>(SoundDirector::botDetune(bot)));
            // Spreads the bots around the loop: in a loop of 44100 samples bot 0 starts at 0 and
            // bot 1 at 0.618 of it, sample 27255.
            alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(SoundDirector::botPhase(bot) * samples));
            loops.push_back(source);
        }
    }
    if (!loops.empty()) {
        alSourcePlayv(static_cast<ALsizei>(loops.size()), loops.data());
    }
}

// Moves the sound to another game while keeping the device, the buffers and the sea. The bot
// sources are rebuilt because the number of bots may differ.
void GameSound::follow(Engine& game)
{
    engine = &game;
    delete bots;
    bots = engine->getInitialState();
    // A fresh director takes its first tick as the scene, so the jump in dots or effect between
    // two games gives no cues.
    director = SoundDirector();
    paused = false;
    applyVolume();
    if (!live) {
        return;
    }
    alDeleteSources(static_cast<ALsizei>(stepSources.size()), stepSources.data());
    alDeleteSources(static_cast<ALsizei>(scaredSources.size()), scaredSources.data());
    alDeleteSources(static_cast<ALsizei>(nearSources.size()), nearSources.data());
    makeBotSources();
    seaTarget.store(SEA_SCREENS);
}

// Silences the bot loops without stopping them and brings the sea to its level for screens; the
// next unpaused tick sets both again.
void GameSound::endLevel()
{
    if (!live) {
        return;
    }
    for (std::size_t bot = 0; bot < stepSources.size(); ++bot) {
        alSourcef(stepSources[bot], AL_GAIN, 0.0f);
        alSourcef(scaredSources[bot], AL_GAIN, 0.0f);
        alSourcef(nearSources[bot], AL_GAIN, 0.0f);
    }
    seaTarget.store(SEA_SCREENS);
}

// A cue that comes before the device is taken over, or while the sound is off, is dropped and not
// kept for later.
void GameSound::cue(Cue which)
{
    if (live && on && device->usable()) {
        play(which);
    }
}

// The ear is stored even before the device is ready, because fadeOut needs one for its final tick.
// The game never waits for the worker here: until it is done, the tick simply returns.
void GameSound::tick(const Listener& listener)
{
    // A tick armed before the pause still fires; it must start nothing.
    if (paused) {
        return;
    }
    lastEar = listener;
    if (!live) {
        if (!started || !ready()) {
            return;
        }
        takeOver();
        if (!live) {
            return;
        }
    }
    if (!device->usable()) {
        live = false;
        return;
    }
    seaTarget.store(SEA_PLAY);
    // The director runs even when the sound is off, so its memory of the last tick stays current
    // and switching on does not release a pile of old blips.
    const SoundOutput out = director.tick(SoundInput::read(*engine, *bots->getNPCStates(), listener));
    if (on) {
        for (Cue cue : out.cues) {
            play(cue, out.blipGain);
        }
    }
    for (std::size_t i = 0; i < out.voices.size() && i < stepSources.size(); ++i) {
        voice(i, out.voices[i]);
    }
}

// Each pool is separate, so a run of dots can only cut other short sounds. With both sources of a
// pair playing and startedAt at 5 and 3, the second is reused.
void GameSound::play(Cue cue, double blipGain)
{
    Voices* kind = &blips;
    switch (cue) {
    case Cue::SPEED_TAKEN:
    case Cue::FREEZE_TAKEN:
    case Cue::FEAR_TAKEN:
        kind = &powerups;
        break;
    case Cue::EFFECT_END:
    case Cue::WIN:
    case Cue::CAUGHT:
    case Cue::CAMPAIGN_WON:
        // An ending is heard whole, never cut by a blip.
        kind = &endings;
        break;
    case Cue::INVINCIBLE_ON:
    case Cue::INVINCIBLE_OFF:
        kind = &invincible;
        break;
    default:
        break;
    }
    // A free source if there is one, else the one started longest ago.
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < kind->sources.size(); ++i) {
        ALint state = AL_STOPPED;
        alGetSourcei(kind->sources[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            chosen = i;
            break;
        }
        if (kind->startedAt[i] < kind->startedAt[chosen]) {
            chosen = i;
        }
    }
    const unsigned int source = kind->sources[chosen];
    kind->startedAt[chosen] = ++played;
    // OpenAL rejects a new buffer on a source that is still playing, so the stop comes first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferOf(buffers, cue)));
    const bool dot = cue == Cue::DOT_HIGH || cue == Cue::DOT_LOW;
    // Set on every play because a source keeps the gain of its last cue. Tick passes blipGain with
    // every cue, but only dots use it: at 9 dots a second it is sqrt(4.5 / 9), about 0.71.
    alSourcef(source, AL_GAIN, heard(partOf(cue)) * static_cast<float>(dot ? blipGain : 1.0));
    alSourcePlay(source);
}

// Keeps the pairing of source and cue in one place for makeBotSources and voice. The bot must have
// its sources already, as the index is not checked.
std::array<std::pair<unsigned int, Cue>, 3> GameSound::botLoops(std::size_t bot) const
{
    return {
        {{stepSources[bot], Cue::BOT_STEPS}, {scaredSources[bot], Cue::BOT_SCARED}, {nearSources[bot], Cue::BOT_NEAR}}};
}

// Applies one bot's levels for this tick. Of the walking and scared loops only the wanted one is
// heard, while the warning may sound over it with a gain and position of its own. In a freeze all
// three drop to 0 but keep running.
void GameSound::voice(std::size_t bot, const BotVoice& wanted)
{
    for (const auto& [source, cue] : botLoops(bot)) {
        const bool near = cue == Cue::BOT_NEAR;
        const bool heard = wanted.audible && (wanted.loop == cue || near);
        const std::array<double, 3>& at = near ? wanted.nearPosition : wanted.position;
        alSource3f(source, AL_POSITION, static_cast<float>(at[0]), static_cast<float>(at[1]),
                   static_cast<float>(at[2]));
        const double gain = near ? wanted.nearGain : wanted.gain;
        alSourcef(source, AL_GAIN, heard ? static_cast<float>(gain) * this->heard(STEPS) : 0.0f);
        if (heard) {
            alSourcef(source, AL_PITCH, static_cast<float>(wanted.pitch));
        }
    }
}

void GameSound::setPaused(bool pause)
{
    paused = pause;
    applyVolume();
}

// A game begun with the sound off opens its device here, the first time it is switched on.
void GameSound::toggle()
{
    on = !on;
    if (on) {
        startWorker();
    }
    applyVolume();
}

// Only records what should be heard and wakes the worker. The lock is released before the notify,
// so the woken thread can take it at once.
void GameSound::applyVolume()
{
    // The worker fades the listener to it once the device is open.
    {
        const std::lock_guard<std::mutex> volume(fading);
        heardNow = on && !paused;
    }
    wake.notify_all();
}
