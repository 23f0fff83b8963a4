#include "audio/al/SoundDevice.h"

#include <al.h>
#include <alc.h>
#include <alext.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>

namespace {
SoundDevice* openDevice = nullptr;
// Set once the process has begun to exit: a device opened after that would
// be torn down under the worker by the library's own shutdown.
std::atomic<bool> exiting{false};

extern "C" {
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
}

// OpenAL logs its own failures, and ALSA, which OpenAL may try, prints its
// own on a machine without a sound card. Neither is the player's concern,
// unless they asked for OpenAL's log. ALSA is loaded here first so that the
// copy OpenAL loads later is the one already quietened.
void quietenLibraries()
{
    if (std::getenv("ALSOFT_LOGLEVEL") != nullptr) {
        return;
    }
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (alsa == nullptr) {
        return;
    }
    using SetHandler = int (*)(AlsaErrorHandler);
    auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler != nullptr) {
        setHandler(ignoreAlsaError);
    }
}
}  // namespace

void SoundDevice::prepare()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    quietenLibraries();
    // The game ends with exit() from deep inside a tick; closing then lets
    // OpenAL stop its thread and finish its output cleanly. The lock is made
    // first so that it outlives the close.
    opening();
    std::atexit(closeAtExit);
}

std::mutex& SoundDevice::opening()
{
    static std::mutex lock;
    return lock;
}

SoundDevice::SoundDevice()
{
    prepare();
    if (exiting.load()) {
        return;
    }
    ALCdevice* dev = alcOpenDevice(nullptr);
    if (dev == nullptr) {
        return;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (ctx == nullptr || alcMakeContextCurrent(ctx) != ALC_TRUE) {
        if (ctx != nullptr) {
            alcDestroyContext(ctx);
        }
        alcCloseDevice(dev);
        return;
    }
    device = dev;
    context = ctx;
    canTellDisconnect = alcIsExtensionPresent(dev, "ALC_EXT_disconnect") == ALC_TRUE;
    if (openDevice == nullptr) {
        openDevice = this;
    }
}

SoundDevice::~SoundDevice()
{
    close();
    if (openDevice == this) {
        openDevice = nullptr;
    }
}

bool SoundDevice::usable()
{
    if (device == nullptr || gone) {
        return false;
    }
    if (canTellDisconnect) {
        ALCint connected = ALC_TRUE;
        alcGetIntegerv(static_cast<ALCdevice*>(device), ALC_CONNECTED, 1, &connected);
        gone = connected == ALC_FALSE;
    }
    return !gone;
}

void SoundDevice::close()
{
    if (device == nullptr) {
        return;
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context));
    alcCloseDevice(static_cast<ALCdevice*>(device));
    context = nullptr;
    device = nullptr;
}

void SoundDevice::closeAtExit()
{
    const std::lock_guard<std::mutex> waitForOpening(opening());
    exiting.store(true);
    if (openDevice != nullptr) {
        openDevice->close();
    }
}
