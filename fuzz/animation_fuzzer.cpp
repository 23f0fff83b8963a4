// Feeds arbitrary bytes to the keyframe reader, then plays the frames it
// accepts against a clock the fuzzer moves. Refusals are fine; crashes,
// sanitizer reports and broken promises of the reader are not.
#include <sys/time.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "anim/Animation.h"
#include "anim/FrameReader.h"

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// An animation whose wall clock moves only when told to.
class SteppedAnimation : public Animation {
public:
    explicit SteppedAnimation(std::vector<std::unique_ptr<Frame>> frames) : Animation(std::move(frames)) {}

    void advanceMS(unsigned long ms) { clockMS += ms; }

protected:
    timeval readClock() const override
    {
        timeval now{};
        now.tv_sec = static_cast<time_t>(clockMS / 1000);
        now.tv_usec = static_cast<suseconds_t>(clockMS % 1000 * 1000);
        return now;
    }

private:
    unsigned long clockMS = 1000000;
};

// The reader's promises: a first frame at 0, times that never decrease,
// equal field counts.
void checkFrames(const std::vector<std::unique_ptr<Frame>>& frames)
{
    require(!frames.empty());
    require(frames.front()->getTimeInMS() == 0);
    for (std::size_t i = 1; i < frames.size(); ++i) {
        require(frames[i]->getTimeInMS() >= frames[i - 1]->getTimeInMS());
        require(frames[i]->getNumFields() == frames[0]->getNumFields());
        require(frames[i]->getTimeInMS() <= FrameReader::MAX_TIME_MS);
    }
}

void play(std::vector<std::unique_ptr<Frame>> frames)
{
    const int numFields = frames.front()->getNumFields();
    const int numFrames = static_cast<int>(frames.size());
    SteppedAnimation animation(std::move(frames));
    const unsigned long length = animation.getLengthMS();
    const unsigned long steps[] = {0, 1, length / 3 + 1, length, length + 1, 3 * length + 7, 999, 1};
    animation.start();
    for (unsigned long step : steps) {
        animation.advanceMS(step);
        const Frame frame = animation.getCurrentFrame();
        require(frame.getNumFields() == numFields);
        require(animation.getCurrentTimeMS() <= length || length == 0);
    }
    animation.pause();
    animation.advanceMS(5);
    animation.nextFrame();
    require(animation.getCurrentIndex() < static_cast<unsigned>(numFrames));
    animation.unpause();
    animation.fastForwardTo(length / 2);
    require(animation.getCurrentIndex() < static_cast<unsigned>(numFrames));
    for (int i = 0; i < 3; ++i) {
        animation.advanceMS(length / 2 + 1);
        require(animation.getCurrentFrame().getNumFields() == numFields);
        animation.nextFrame();
    }
    const Frame copy = animation.FrameSequence::getCurrentFrame();
    require(copy.getNumFields() == numFields);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::unique_ptr<Frame>> frames;
    try {
        frames = FrameReader::read(in, "fuzz.txt");
    } catch (const ReadError& e) {
        require(e.getLine() >= 1 && e.getPath() == "fuzz.txt" && !e.getReason().empty());
        return 0;
    }
    checkFrames(frames);
    // The dinosaur's files must carry enough values: the same text read with
    // a minimum just above what it has is refused, at the minimum accepted.
    const int numFields = frames.front()->getNumFields();
    bool refused = false;
    try {
        std::istringstream again(in.str());
        FrameReader::read(again, "fuzz.txt", numFields + 1);
    } catch (const ReadError&) {
        refused = true;
    }
    require(refused);
    std::istringstream atMinimum(in.str());
    require(FrameReader::read(atMinimum, "fuzz.txt", numFields).size() == frames.size());
    play(std::move(frames));
    return 0;
}
