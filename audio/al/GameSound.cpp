/*
 * Runs in two stages: a worker thread opens the device and renders one buffer a cue, then the
 * first unpaused tick after it finishes creates the sources on the game's thread. From then on a
 * tick passes the engine's state through the director, starts the returned cues on small pools of
 * sources and steers two looping sources a bot. The flag live divides the stages: source work is
 * skipped while it is false, and once the device is lost it stays false. Following another engine
 * rebuilds the bots' sources and keeps the buffers and pools.
 */
#include "audio/al/GameSound.h"

#include <al.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "audio/Listener.h"
#include "audio/SoundBank.h"
#include "audio/SoundInput.h"
#include "audio/Synth.h"
#include "sim/Engine.h"
#include "sim/GameState.h"

namespace {
constexpr int BLIP_SOURCES = 8;    // short one-off sounds that may overlap
constexpr int LONG_SOURCES = 2;    // each longer kind, so a repeat does not cut the first
constexpr float SEA_GAIN = 0.35f;  // heard between the bots, under every blip

unsigned int bufferOf(const std::array<unsigned int, static_cast<std::size_t>(Cue::COUNT)>& buffers, Cue cue)
{
    return buffers[static_cast<std::size_t>(cue)];
}

std::vector<unsigned int> relativeSources(std::size_t count)
{
    std::vector<unsigned int> sources(count, 0);
    if (count > 0) {
        alGenSources(static_cast<ALsizei>(count), sources.data());
    }
    // A relative source is placed from the listener, so the one-off sounds, which are given no
    // position, stay at the ear wherever the camera goes.
    for (unsigned int source : sources) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    return sources;
}
}  // namespace

GameSound::GameSound(Engine& game, bool startOn) : engine(&game), on(startOn)
{
    bots = engine->getInitialState();
}

GameSound::~GameSound()
{
    // The worker writes device and buffers through this object, so it must end before they are
    // read or freed.
    if (worker.joinable()) {
        worker.join();
    }
    if (live && device->usable()) {
        for (Voices* kind : {&blips, &powerups, &endings, &invincible}) {
            alDeleteSources(static_cast<ALsizei>(kind->sources.size()), kind->sources.data());
        }
        alDeleteSources(static_cast<ALsizei>(stepSources.size()), stepSources.data());
        alDeleteSources(static_cast<ALsizei>(scaredSources.size()), scaredSources.data());
        alDeleteSources(1, &sea);
        // Buffers go after the sources, since OpenAL refuses to delete a buffer still attached to
        // one.
        alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    }
    delete bots;
}

bool GameSound::wantedAtStart()
{
    const char* value = std::getenv("TARNWICK_SOUND");
    // Only the exact text 0 silences the start; an unset variable or a word such as off leaves
    // sound on.
    return value == nullptr || std::strcmp(value, "0") != 0;
}

void GameSound::frameShown()
{
    if (on) {
        startWorker();
    }
}

void GameSound::startWorker()
{
    if (started) {
        return;
    }
    started = true;
    SoundDevice::prepare();
    worker = std::thread([this] { openAndRender(); });
}

void GameSound::openAndRender()
{
    const std::lock_guard<std::mutex> hold(SoundDevice::opening());
    device = std::make_unique<SoundDevice>();
    if (device->usable()) {
        alGenBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
        for (int i = 0; i < static_cast<int>(Cue::COUNT); ++i) {
            const std::vector<int16_t> samples = Synth::render(SoundBank::recipe(static_cast<Cue>(i)));
            alBufferData(buffers[i], AL_FORMAT_MONO16, samples.data(),
                         static_cast<ALsizei>(samples.size() * sizeof(int16_t)), Synth::SAMPLE_RATE);
        }
    }
    // Set even when no device opened, so nobody waits forever. The release pairs with the acquire
    // in ready(), making the device and buffers visible to the thread that sees true.
    workerDone.store(true, std::memory_order_release);
}

void GameSound::takeOver()
{
    // tick() checks ready() first, so this join hardly waits. It also leaves the worker
    // unjoinable, which keeps later ticks from trying a failed device again.
    worker.join();
    live = device->usable();
    if (!live) {
        return;
    }
    blips.sources = relativeSources(BLIP_SOURCES);
    for (Voices* kind : {&powerups, &endings, &invincible}) {
        kind->sources = relativeSources(LONG_SOURCES);
    }
    for (Voices* kind : {&blips, &powerups, &endings, &invincible}) {
        kind->startedAt.assign(kind->sources.size(), 0);
    }
    sea = relativeSources(1)[0];
    alSourcei(sea, AL_LOOPING, AL_TRUE);
    alSourcei(sea, AL_BUFFER, static_cast<ALint>(bufferOf(buffers, Cue::SEA)));
    alSourcef(sea, AL_GAIN, SEA_GAIN);
    // A mute or pause made while the worker ran had no effect then, so it is applied here before
    // any loop starts.
    applyVolume();
    makeBotSources();
    alSourcePlay(sea);
}

void GameSound::makeBotSources()
{
    const std::size_t botCount = bots->getNPCStates()->size();
    stepSources = relativeSources(botCount);
    scaredSources = relativeSources(botCount);
    std::vector<unsigned int> loops;
    for (std::size_t bot = 0; bot < botCount; ++bot) {
        for (unsigned int source : {stepSources[bot], scaredSources[bot]}) {
            const Cue cue = source == stepSources[bot] ? Cue::BOT_STEPS : Cue::BOT_SCARED;
            const unsigned int buffer = bufferOf(buffers, cue);
            ALint samples = 0;
            alGetBufferi(buffer, AL_SIZE, &samples);
            samples /= static_cast<ALint>(sizeof(int16_t));
            alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
            alSourcei(source, AL_LOOPING, AL_TRUE);
            // The director weighs distance itself, so it can share out the level.
            alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
            alSourcef(source, AL_GAIN, 0.0f);
            alSourcef(source, AL_PITCH, static_cast<float>(SoundDirector::botDetune(bot)));
            // Spreads the bots around the loop: bot 1 has phase 0.618, so in a loop of 26460
            // samples it starts at sample 16353. AL_SIZE is in bytes, hence the division above.
            alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(SoundDirector::botPhase(bot) * samples));
            loops.push_back(source);
        }
    }
    if (!loops.empty()) {
        // One call starts all the loops together, which keeps the offsets between them as set.
        alSourcePlayv(static_cast<ALsizei>(loops.size()), loops.data());
    }
}

void GameSound::follow(Engine& game)
{
    engine = &game;
    delete bots;
    bots = engine->getInitialState();
    // A fresh director takes the next tick as its first; the old one would compare this engine's
    // dots and bots with the previous engine's and sound false cues.
    director = SoundDirector();
    paused = false;
    applyVolume();
    if (!live) {
        return;
    }
    alDeleteSources(static_cast<ALsizei>(stepSources.size()), stepSources.data());
    alDeleteSources(static_cast<ALsizei>(scaredSources.size()), scaredSources.data());
    makeBotSources();
    alSourcef(sea, AL_GAIN, SEA_GAIN);
}

void GameSound::endLevel()
{
    if (!live) {
        return;
    }
    for (std::size_t bot = 0; bot < stepSources.size(); ++bot) {
        alSourcef(stepSources[bot], AL_GAIN, 0.0f);
        alSourcef(scaredSources[bot], AL_GAIN, 0.0f);
    }
    alSourcef(sea, AL_GAIN, 0.0f);
}

void GameSound::cue(Cue which)
{
    if (live && on && device->usable()) {
        play(which);
    }
}

void GameSound::tick(const Listener& listener)
{
    // A tick armed before the pause still fires; it must start nothing.
    if (paused) {
        return;
    }
    if (!live) {
        if (!started || !ready() || !worker.joinable()) {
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
    // The director runs while muted too, so its memory stays current and switching sound on brings
    // no backlog of cues.
    const SoundOutput out = director.tick(SoundInput::read(*engine, *bots->getNPCStates(), listener));
    if (on) {
        for (Cue cue : out.cues) {
            play(cue);
        }
    }
    for (std::size_t i = 0; i < out.voices.size() && i < stepSources.size(); ++i) {
        voice(i, out.voices[i]);
    }
}

void GameSound::play(Cue cue)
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
    // With every source playing and start numbers 5, 3 and 4, the scan ends on the second, the
    // lowest. Starting it gives it the next value of played, making it the newest.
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
    // OpenAL rejects a buffer change on a playing source, so the stop must come first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferOf(buffers, cue)));
    alSourcePlay(source);
}

void GameSound::voice(std::size_t bot, const BotVoice& wanted)
{
    // Both loops keep running and share the position; switching between steps and scurrying only
    // swaps which one has gain. A frozen bot has neither.
    for (unsigned int source : {stepSources[bot], scaredSources[bot]}) {
        const Cue cue = source == stepSources[bot] ? Cue::BOT_STEPS : Cue::BOT_SCARED;
        const bool heard = wanted.audible && wanted.loop == cue;
        alSource3f(source, AL_POSITION, static_cast<float>(wanted.position[0]), static_cast<float>(wanted.position[1]),
                   static_cast<float>(wanted.position[2]));
        alSourcef(source, AL_GAIN, heard ? static_cast<float>(wanted.gain) : 0.0f);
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

void GameSound::toggle()
{
    on = !on;
    if (on) {
        startWorker();
    }
    applyVolume();
}

void GameSound::applyVolume()
{
    if (live) {
        alListenerf(AL_GAIN, on && !paused ? 1.0f : 0.0f);
    }
}
