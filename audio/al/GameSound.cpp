#include "audio/al/GameSound.h"

#include <al.h>

#include <cstdlib>
#include <cstring>

#include "audio/Listener.h"
#include "audio/SoundBank.h"
#include "audio/SoundInput.h"
#include "audio/Synth.h"
#include "sim/Engine.h"
#include "sim/GameState.h"

namespace {
constexpr int SHOT_SOURCES = 8;          // one-off sounds that may overlap
constexpr float BOT_FULL_VOLUME = 3.0f;  // units from the ear within which a bot is heard at full level
constexpr float SEA_GAIN = 0.6f;        // the sea stays under everything else
}  // namespace

GameSound::GameSound(Engine& game, bool startOn) : engine(&game), on(startOn)
{
    bots = engine->getInitialState();
}

void GameSound::start()
{
    started = true;
    device = std::make_unique<SoundDevice>();
    live = device->usable();
    if (!live) {
        return;
    }
    alGenBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    for (int i = 0; i < static_cast<int>(Cue::COUNT); ++i) {
        const std::vector<int16_t> samples = Synth::render(SoundBank::recipe(static_cast<Cue>(i)));
        alBufferData(buffers[i], AL_FORMAT_MONO16, samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), Synth::SAMPLE_RATE);
    }
    shots.resize(SHOT_SOURCES);
    alGenSources(SHOT_SOURCES, shots.data());
    for (unsigned int source : shots) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    }
    makeBotSources();
    alGenSources(1, &sea);
    alSourcei(sea, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(sea, AL_LOOPING, AL_TRUE);
    alSourcei(sea, AL_BUFFER, static_cast<ALint>(buffers[static_cast<int>(Cue::SEA)]));
    alSourcef(sea, AL_GAIN, SEA_GAIN);
    alSourcePlay(sea);
    applyVolume();
}

GameSound::~GameSound()
{
    if (live && device->usable()) {
        alDeleteSources(static_cast<ALsizei>(shots.size()), shots.data());
        alDeleteSources(static_cast<ALsizei>(botSources.size()), botSources.data());
        alDeleteSources(1, &sea);
        alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    }
    delete bots;
}

bool GameSound::wantedAtStart()
{
    const char* value = std::getenv("TARNWICK_SOUND");
    return value == nullptr || std::strcmp(value, "0") != 0;
}

void GameSound::tick(const Listener& listener)
{
    // A tick armed before the pause still fires; it must start nothing.
    if (paused) {
        return;
    }
    if (!started) {
        start();
    }
    if (!live) {
        return;
    }
    if (!device->usable()) {
        live = false;
        return;
    }
    const SoundOutput out = director.tick(SoundInput::read(*engine, *bots->getNPCStates(), listener));
    if (on) {
        for (Cue cue : out.cues) {
            play(cue);
        }
    }
    for (std::size_t i = 0; i < out.voices.size() && i < botSources.size(); ++i) {
        voice(i, out.voices[i].audible, out.voices[i].loop, out.voices[i].position);
    }
}

void GameSound::play(Cue cue)
{
    const unsigned int source = shots[nextShot];
    nextShot = (nextShot + 1) % shots.size();
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers[static_cast<int>(cue)]));
    alSourcePlay(source);
}

void GameSound::voice(std::size_t bot, bool audible, Cue loop, const std::array<double, 3>& position)
{
    const unsigned int source = botSources[bot];
    alSource3f(source, AL_POSITION, static_cast<float>(position[0]), static_cast<float>(position[1]),
               static_cast<float>(position[2]));
    const Cue now = audible ? loop : Cue::COUNT;
    if (now == botLoops[bot]) {
        return;
    }
    botLoops[bot] = now;
    alSourceStop(source);
    if (audible) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers[static_cast<int>(loop)]));
        alSourcePlay(source);
    }
}

void GameSound::setPaused(bool pause)
{
    if (pause == paused) {
        return;
    }
    paused = pause;
    if (!live) {
        return;
    }
    if (paused) {
        heldByPause.clear();
        std::vector<unsigned int> all = shots;
        all.insert(all.end(), botSources.begin(), botSources.end());
        all.push_back(sea);
        for (unsigned int source : all) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) {
                heldByPause.push_back(source);
            }
        }
        alSourcePausev(static_cast<ALsizei>(heldByPause.size()), heldByPause.data());
    } else {
        alSourcePlayv(static_cast<ALsizei>(heldByPause.size()), heldByPause.data());
        heldByPause.clear();
    }
}

void GameSound::toggle()
{
    on = !on;
    applyVolume();
}

void GameSound::applyVolume()
{
    if (live) {
        alListenerf(AL_GAIN, on ? 1.0f : 0.0f);
    }
}

void GameSound::follow(Engine& game)
{
    engine = &game;
    delete bots;
    bots = engine->getInitialState();
    director = SoundDirector();
    heldByPause.clear();
    paused = false;
    if (!live) {
        return;
    }
    alDeleteSources(static_cast<ALsizei>(botSources.size()), botSources.data());
    makeBotSources();
    alSourcePlay(sea);
}

void GameSound::makeBotSources()
{
    const std::size_t botCount = bots->getNPCStates()->size();
    botSources.resize(botCount);
    botLoops.assign(botCount, Cue::COUNT);
    if (botCount > 0) {
        alGenSources(static_cast<ALsizei>(botCount), botSources.data());
    }
    for (unsigned int source : botSources) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcei(source, AL_LOOPING, AL_TRUE);
        alSourcef(source, AL_REFERENCE_DISTANCE, BOT_FULL_VOLUME);
    }
}

void GameSound::cue(Cue which)
{
    if (live && on && device->usable()) {
        play(which);
    }
}
