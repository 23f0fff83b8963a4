#pragma once

#include <mutex>

// The default sound device and its context, opened quietly: no device (a
// server, a container) is no error and prints nothing. OpenAL mixes on a
// thread of its own. A device may be opened on a worker thread while the
// game runs; whoever does so holds `opening()` until done with it, so that
// the game ending at that moment waits for it before closing.
class SoundDevice {
public:
    // Quietens the libraries and arms the close at exit; call it on the
    // game's thread before any device is opened.
    static void prepare();
    static std::mutex& opening();

    SoundDevice();
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // A device is open and still there. Once it has gone (unplugged, the
    // sound server stopped) it stays false.
    bool usable();

private:
    void close();
    static void closeAtExit();

    void* device = nullptr;   // ALCdevice
    void* context = nullptr;  // ALCcontext
    bool canTellDisconnect = false;
    bool gone = false;
};
