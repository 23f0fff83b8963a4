/*
 * Plays short keyframe texts against a clock that stands still until the test moves it, and checks
 * the play position, the interpolated values and the looped flag. A test starts the animation,
 * moves the clock, then lets updateTime or getCurrentFrame take in the time that has passed.
 * getCurrentTimeMS is read after such a step, since moving the clock alone changes nothing in the
 * animation.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "FakeClockAnimation.h"
#include "support/Process.h"

namespace {

// Value 0 at 0 ms, 10 at 250 ms, 0 at 500 ms.
const char* const SWING = "0 0\n0.25 10\n0.5 0\n";

// A running animation at play position ms.
void runTo(FakeClockAnimation& anim, long ms)
{
    // start has to come before the clock moves, because play time counts from the clock reading at
    // the start.
    anim.start();
    anim.advanceMS(ms);
    anim.updateTime();
}

}  // namespace

TEST(Animation, LengthIsTheLastFrameTime)
{
    FakeClockAnimation anim(SWING);
    EXPECT_EQ(500u, anim.getLengthMS());
    EXPECT_FALSE(anim.isStarted());
    EXPECT_FALSE(anim.isPaused());
    EXPECT_FALSE(anim.hasLooped());
}

TEST(Animation, ReadsFileGivenAsString)
{
    const std::string path = makeTempDir() + "/mb.txt";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // animation opens the file.
    std::ofstream(path) << SWING;
    Animation anim(path);
    EXPECT_EQ(3, anim.getNumFrames());
    EXPECT_EQ(500u, anim.getLengthMS());
}

TEST(Animation, StartedPausedHoldsTheFirstFrame)
{
    FakeClockAnimation anim(SWING);
    anim.startPaused();
    EXPECT_TRUE(anim.isPaused());
    // Each step is ten whole lengths. A running animation would show 500 ms and have looped.
    for (int i = 0; i < 3; ++i) {
        anim.advanceMS(5000);
        const Frame f = anim.getCurrentFrame();
        EXPECT_EQ(0u, f.getTimeInMS());
        EXPECT_EQ(0.0, f.getFields()[0]);
    }
    EXPECT_FALSE(anim.hasLooped());
}

TEST(Animation, InterpolatesBetweenKeyframes)
{
    // On the way up the value is 10 * 100 / 250 = 4, on the way down 10 * (500 - 499) / 250 =
    // 0.04.
    const struct {
        long position;
        double value;
        unsigned long time;
    } cases[] = {{100, 4, 100}, {250, 10, 250}, {375, 5, 375}, {499, 0.04, 499}};
    for (const auto& c : cases) {
        FakeClockAnimation anim(SWING);
        anim.start();
        anim.advanceMS(c.position);
        const Frame f = anim.getCurrentFrame();
        EXPECT_EQ(c.time, f.getTimeInMS()) << c.position;
        EXPECT_NEAR(c.value, f.getFields()[0], 1e-12) << c.position;
        EXPECT_EQ(1, f.getNumFields());
    }
}

TEST(Animation, WrapsPastTheLengthAndRemembersLooping)
{
    // Whole multiples of the length land on its end, not on 0: 1000 gives 500, and 1250 - 2 * 500
    // gives 250. Reaching 500 the first time is not yet a loop.
    const struct {
        long step;
        unsigned long position;
        bool looped;
    } cases[] = {{500, 500, false}, {600, 100, true}, {1000, 500, true}, {1250, 250, true}};
    for (const auto& c : cases) {
        FakeClockAnimation anim(SWING);
        runTo(anim, c.step);
        EXPECT_EQ(c.position, anim.getCurrentTimeMS()) << c.step;
        EXPECT_EQ(c.looped, anim.hasLooped()) << c.step;
    }
    FakeClockAnimation anim(SWING);
    runTo(anim, 500);
    EXPECT_EQ(0.0, anim.getCurrentFrame().getFields()[0]);
    // The first and last frames hold the same value, so the time is what tells them apart.
    EXPECT_EQ(500u, anim.getCurrentFrame().getTimeInMS());

    runTo(anim, 600);
    anim.advanceMS(100);
    anim.updateTime();
    EXPECT_EQ(200u, anim.getCurrentTimeMS());
    EXPECT_TRUE(anim.hasLooped()) << "looping is never forgotten";
}

TEST(Animation, DropsTheSubMillisecondRemainder)
{
    FakeClockAnimation anim(SWING);
    // 200 us pass across a change of second, so the microseconds alone would give a negative
    // difference.
    anim.setClock(10, 999900);
    anim.start();
    anim.setClock(11, 100);
    anim.updateTime();
    EXPECT_EQ(0u, anim.getCurrentTimeMS());
    // 1100 us have passed since start, but the 200 of the first update were dropped.
    anim.setClock(11, 1000);
    anim.updateTime();
    EXPECT_EQ(0u, anim.getCurrentTimeMS());
    // 1000 us after the previous update, which makes exactly one millisecond.
    anim.setClock(11, 2000);
    anim.updateTime();
    EXPECT_EQ(1u, anim.getCurrentTimeMS());
}

TEST(Animation, ResumesWherePauseStopped)
{
    FakeClockAnimation anim(SWING);
    runTo(anim, 100);
    anim.pause();
    // 7000 is 14 whole lengths, so the position would come out as 100 even if the pause were
    // counted; the looped check at the end tells the difference.
    anim.advanceMS(7000);
    EXPECT_EQ(100u, anim.getCurrentFrame().getTimeInMS());
    anim.unpause();
    EXPECT_FALSE(anim.isPaused());
    EXPECT_EQ(100u, anim.getCurrentTimeMS());
    anim.advanceMS(150);
    const Frame f = anim.getCurrentFrame();
    EXPECT_EQ(250u, f.getTimeInMS());
    EXPECT_EQ(10.0, f.getFields()[0]);
    EXPECT_FALSE(anim.hasLooped());
}

TEST(Animation, PauseDoesNotCatchUpFirst)
{
    FakeClockAnimation anim(SWING);
    runTo(anim, 100);
    anim.advanceMS(50);
    anim.pause();
    EXPECT_EQ(100u, anim.getCurrentFrame().getTimeInMS());
}

TEST(Animation, NextFrameJumpsToTheNextKeyframe)
{
    FakeClockAnimation anim(SWING);
    anim.startPaused();
    const std::pair<unsigned long, unsigned long> steps[] = {{0, 250}, {250, 500}, {500, 0}};
    for (const auto& s : steps) {
        EXPECT_EQ(s.first, anim.getCurrentTimeMS());
        anim.nextFrame();
        EXPECT_EQ(s.second, anim.getCurrentTimeMS());
    }
    FakeClockAnimation mid(SWING);
    runTo(mid, 100);
    // From 100 the jump goes to the key at 250, not 250 ms further on.
    mid.nextFrame();
    EXPECT_EQ(250u, mid.getCurrentTimeMS());
    EXPECT_FALSE(mid.isPaused());
}

TEST(Animation, SingleFrameFileAlwaysShowsItsFrame)
{
    FakeClockAnimation anim("0 7 8\n");
    EXPECT_EQ(0u, anim.getLengthMS());
    anim.start();
    anim.advanceMS(0);
    Frame f = anim.getCurrentFrame();
    EXPECT_EQ(7.0, f.getFields()[0]);
    EXPECT_FALSE(anim.hasLooped());
    // With a length of 0, one millisecond is already past the end.
    anim.advanceMS(1);
    f = anim.getCurrentFrame();
    EXPECT_EQ(8.0, f.getFields()[1]);
    EXPECT_EQ(0u, f.getTimeInMS());
    EXPECT_TRUE(anim.hasLooped());
}

TEST(Animation, RepeatedKeyTimesHoldThenMoveOn)
{
    FakeClockAnimation anim("0 0\n0.1 4\n0.1 8\n0.2 0\n");
    runTo(anim, 100);
    EXPECT_EQ(4.0, anim.getCurrentFrame().getFields()[0]) << "the first key at a time wins";
    // Halfway from the second key at 0.1 (value 8) to 0 at 0.2, which is 4; starting from the
    // first key would give 2.
    anim.advanceMS(50);
    EXPECT_EQ(4.0, anim.getCurrentFrame().getFields()[0]);
}

TEST(Animation, ClockSteppingBackHoldsThePose)
{
    FakeClockAnimation anim(SWING);
    runTo(anim, 100);
    anim.advanceMS(-5000);
    EXPECT_EQ(100u, anim.getCurrentFrame().getTimeInMS());
    EXPECT_FALSE(anim.hasLooped());
    // Counted from the set-back clock, so playback goes on at once instead of waiting for the old
    // reading to come round again.
    anim.advanceMS(50);
    EXPECT_EQ(150u, anim.getCurrentFrame().getTimeInMS());
}

TEST(Animation, HugeGapIsCaughtUpInOneStep)
{
    FakeClockAnimation anim("0 0\n0.001 1\n");
    anim.start();
    // About 2e12 ms pass with a length of 1 ms: too many for 32 bits, and too many to take off one
    // length at a time.
    anim.setClock(2000000000, 3000);
    anim.updateTime();
    EXPECT_EQ(1u, anim.getCurrentTimeMS());
    EXPECT_TRUE(anim.hasLooped());
}
