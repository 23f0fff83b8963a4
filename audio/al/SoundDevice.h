#pragma once

// The default sound device and its context, opened quietly: no device (a
// server, a container) is no error and prints nothing. OpenAL mixes on a
// thread of its own; every call here is made from the game's thread.
class SoundDevice {
public:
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
