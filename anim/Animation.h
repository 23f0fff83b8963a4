#pragma once

#include <sys/time.h>

#include <string>

#include "anim/FrameSequence.h"

// A keyframe sequence played against the wall clock in whole milliseconds:
// it loops, pauses and resumes where it stopped, and interpolates linearly
// between the keyframes around the play position.
class Animation : public FrameSequence {
public:
    // Reads the file as FrameSequence does (which ends the program on failure).
    explicit Animation(const char* path, int minFields = 0);
    explicit Animation(const std::string& path, int minFields = 0);
    explicit Animation(std::vector<std::unique_ptr<Frame>> frames);

    // Play position 0, measuring from now; pausing is unchanged.
    void start();
    // Like start(), with the clock stopped.
    void startPaused();
    // Stops the clock; the play position stays where the last update left it.
    void pause();
    // Restarts the clock from now, continuing from the current play position.
    void unpause();

    bool isStarted() const { return started; }
    bool isPaused() const { return paused; }
    // True once an update has carried the position past the length.
    bool hasLooped() const { return looped; }
    unsigned long getCurrentTimeMS() const { return currentTimeMS; }
    unsigned long getLengthMS() const { return lengthMS; }

    // Advances the play position by the whole milliseconds since the last
    // update, wrapping it into 1..length once it passes the length.
    void updateTime();

    // The keyframe at the play position, or the interpolation of the two
    // around it; brings the position up to date first unless paused.
    Frame getCurrentFrame() override;
    // Jumps the play position to the next keyframe's time (frame 0 after the last).
    void nextFrame() override;

protected:
    // The wall clock (gettimeofday); tests replace it with fixed readings.
    virtual timeval readClock() const;

private:
    Frame interpolateAt(unsigned long ms) const;

    bool started = false;
    bool paused = false;
    unsigned long currentTimeMS = 0;
    timeval lastUpdate{0, 0};
    // The last frame's time, set once the frames are loaded.
    unsigned long lengthMS = 0;
    bool looped = false;
};
