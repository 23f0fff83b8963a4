/*
 * Plays keyframes against the clock. The base class loads and owns the frames, and getCurrentFrame
 * first lets updateTime add the elapsed time to currentTimeMS, then has interpolateAt turn that
 * position into a frame. lastUpdate is the reading from which the next update measures, so start
 * and unpause both reset it to leave out time spent stopped. The inherited cursor matters only to
 * nextFrame and to sequences of length 0, where every key sits at time 0.
 */
#include "anim/Animation.h"

#include <algorithm>
#include <cmath>

Animation::Animation(const char* path, int minFields)
    : FrameSequence(path, minFields),
      lengthMS(frames.back()->getTimeInMS())
{
}

Animation::Animation(const std::string& path, int minFields) : Animation(path.c_str(), minFields) {}

Animation::Animation(std::vector<std::unique_ptr<Frame>> loaded)
    : FrameSequence(std::move(loaded)),
      lengthMS(frames.back()->getTimeInMS())
{
}

void Animation::start()
{
    started = true;
    currentTimeMS = 0;
    lastUpdate = readClock();
}

void Animation::startPaused()
{
    paused = true;
    start();
}

void Animation::pause()
{
    paused = true;
}

void Animation::unpause()
{
    paused = false;
    lastUpdate = readClock();
    currentTimeMS = getCurrentFrame().getTimeInMS();
}

void Animation::updateTime()
{
    const timeval now = readClock();
    const long long elapsedUS =
        (static_cast<long long>(now.tv_sec) - static_cast<long long>(lastUpdate.tv_sec)) * 1000000LL +
        (static_cast<long long>(now.tv_usec) - static_cast<long long>(lastUpdate.tv_usec));
    // Sub-millisecond remainders are dropped, not carried over.
    long long elapsedMS = elapsedUS / 1000;
    // Stored even when the clock has stepped back, so counting resumes from the new reading
    // instead of waiting for the clock to catch up with the old one.
    lastUpdate = now;
    // A clock that steps back holds the pose rather than jumping.
    if (elapsedMS < 0) {
        elapsedMS = 0;
    }
    currentTimeMS += static_cast<unsigned long>(elapsedMS);
    if (currentTimeMS > lengthMS) {
        looped = true;
    }
    // With a length of 1000, position 1000 stays, 1001 becomes 1 and 2000 becomes 1000. Length 0
    // must not reach the modulo.
    if (lengthMS != 0 && currentTimeMS > lengthMS) {
        // As many whole cycles off as needed, leaving a position in 1..length.
        currentTimeMS = (currentTimeMS - 1) % lengthMS + 1;
    }
}

Frame Animation::getCurrentFrame()
{
    if (!paused) {
        updateTime();
    }
    if (lengthMS == 0) {
        return FrameSequence::getCurrentFrame();
    }
    return interpolateAt(currentTimeMS);
}

Frame Animation::interpolateAt(unsigned long ms) const
{
    std::size_t next = 0;
    while (next < frames.size()) {
        const unsigned long t = frames[next]->getTimeInMS();
        // Of several keys with the same time, an exact hit returns the first.
        if (t == ms) {
            return *frames[next];
        }
        if (t > ms) {
            break;
        }
        ++next;
    }
    // Positions outside the keys hold the nearest one.
    if (next == 0) {
        return *frames.front();
    }
    if (next == frames.size()) {
        return *frames.back();
    }
    const Frame& prev = *frames[next - 1];
    const Frame& after = *frames[next];
    // Never 0 here, because prev lies strictly before ms and after strictly behind it.
    const unsigned long span = after.getTimeInMS() - prev.getTimeInMS();
    const unsigned long done = ms - prev.getTimeInMS();
    const double ratio = static_cast<double>(done) / static_cast<double>(span);

    Frame result(prev);
    const int shared = std::min(prev.getNumFields(), after.getNumFields());
    for (int j = 0; j < shared; ++j) {
        const double d = after.getFields()[j] - prev.getFields()[j];
        const double s = ratio * d;
        result.getFields()[j] = s + prev.getFields()[j];
    }
    result.setTimeInMS(prev.getTimeInMS() + static_cast<unsigned long>(std::floor(static_cast<double>(span) * ratio)));
    return result;
}

void Animation::nextFrame()
{
    // With keys at 0, 500 and 1000, position 600 moves to 1000, and position 1000 moves to 0.
    fastForwardTo(currentTimeMS);
    currentTimeMS = frames[currentIndex]->getTimeInMS();
}

timeval Animation::readClock() const
{
    timeval now{0, 0};
    gettimeofday(&now, nullptr);
    return now;
}
