#pragma once

#include <sstream>
#include <string>

#include "anim/Animation.h"
#include "anim/FrameReader.h"

// Frames parsed from the text of a keyframe file.
inline std::vector<std::unique_ptr<Frame>> framesFromText(const std::string& text)
{
    std::istringstream in(text);
    return FrameReader::read(in, "test.txt");
}

// An animation whose wall clock only moves when the test moves it.
class FakeClockAnimation : public Animation {
public:
    explicit FakeClockAnimation(const std::string& text) : Animation(framesFromText(text)) {}

    void setClock(long seconds, long microseconds)
    {
        clock.tv_sec = seconds;
        clock.tv_usec = microseconds;
    }
    void advanceMS(long ms)
    {
        const long long us =
            static_cast<long long>(clock.tv_sec) * 1000000LL + clock.tv_usec + static_cast<long long>(ms) * 1000LL;
        clock.tv_sec = static_cast<time_t>(us / 1000000LL);
        clock.tv_usec = static_cast<suseconds_t>(us % 1000000LL);
    }

protected:
    timeval readClock() const override { return clock; }

private:
    timeval clock{1000, 0};
};
