#pragma once

#include <memory>
#include <string>
#include <vector>

#include "anim/Frame.h"
#include "io/ReadError.h"

// The frames of one keyframe file, in file order, with a cursor that steps
// through them and wraps from the last frame to the first.
class FrameSequence {
public:
    // Reads the file at path. A file that cannot be opened, or that breaks the
    // format, gets one line on standard error and ends the program with
    // status -1. minFields is the least number of values every frame needs.
    explicit FrameSequence(const char* path, int minFields = 0);
    // Takes over frames as the reader returns them: at least one, the first
    // at time 0, times not decreasing.
    explicit FrameSequence(std::vector<std::unique_ptr<Frame>> frames);
    virtual ~FrameSequence();

    // The line the game prints for an animation file it refuses.
    static std::string errorMessage(const ReadError& error);

    FrameSequence(const FrameSequence&) = delete;
    FrameSequence& operator=(const FrameSequence&) = delete;

    // Moves the cursor one frame on; the last frame is followed by the first.
    virtual void nextFrame();
    // A copy of the frame at the cursor.
    virtual Frame getCurrentFrame();
    virtual int getNumFrames() const;

    // Puts the cursor on the first frame later than ms, or on frame 0 when no
    // frame is later.
    void fastForwardTo(unsigned long ms);

    unsigned int getCurrentIndex() const { return currentIndex; }
    // The frame at index, 0 <= index < getNumFrames().
    const Frame& getFrame(int index) const;

protected:
    std::vector<std::unique_ptr<Frame>> frames;
    unsigned int currentIndex;
};
