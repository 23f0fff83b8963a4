#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "campaign/TickSchedule.h"

namespace {
using Clock = TickSchedule::Clock;
using std::chrono::duration_cast;
using std::chrono::microseconds;

Clock::time_point at(double seconds)
{
    return Clock::time_point() + duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Frames of the given length, in seconds, from a start at 0: how many ticks
// each frame finds due.
std::vector<int> dueEachFrame(double rate, const std::vector<double>& frameTimes)
{
    TickSchedule schedule;
    schedule.start(at(0.0), rate);
    std::vector<int> due;
    double now = 0.0;
    for (double frame : frameTimes) {
        now += frame;
        due.push_back(schedule.takeDue(at(now)));
    }
    return due;
}
}  // namespace

TEST(TickSchedule, KeepsTheNominalRateWhateverTheFrames)
{
    struct Case {
        const char* name;
        double rate;
        std::vector<double> frames;  // seconds each frame took
        std::vector<int> due;
    };
    const Case cases[] = {
        {"quick frames wait for their tick", 60.0, {0.005, 0.005, 0.005, 0.005}, {0, 0, 0, 1}},
        {"a frame a period", 50.0, {0.021, 0.02, 0.02}, {1, 1, 1}},
        {"a slow frame is followed by what fell due", 60.0, {0.051, 0.0167}, {3, 1}},
        {"twenty a second", 20.0, {0.101, 0.05}, {2, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.due, dueEachFrame(c.rate, c.frames)) << c.name;
    }
}

TEST(TickSchedule, DropsABacklogBeyondTheCapAndStartsAfresh)
{
    TickSchedule schedule;
    schedule.start(at(0.0), 60.0);
    // A second's stall: a frame's worth runs, the rest is dropped.
    EXPECT_EQ(TickSchedule::MAX_TICKS_PER_FRAME, schedule.takeDue(at(1.0)));
    EXPECT_EQ(0, schedule.takeDue(at(1.0)));
    // Time counts from the stall's end: one period later, one tick.
    EXPECT_EQ(1, schedule.takeDue(at(1.0 + 1.0 / 60.0 + 1e-6)));
}

TEST(TickSchedule, NextDueIsOnePeriodAfterTheLastTickRun)
{
    TickSchedule schedule;
    schedule.start(at(10.0), 40.0);
    EXPECT_NEAR(25000.0, static_cast<double>(duration_cast<microseconds>(schedule.nextDue() - at(10.0)).count()), 1.0);
    // Waking at the time it gives always finds the tick due.
    for (int tick = 0; tick < 1000; ++tick) {
        ASSERT_EQ(1, schedule.takeDue(schedule.nextDue())) << "tick " << tick;
    }
}

TEST(TickSchedule, NothingFallsDueWhileStopped)
{
    TickSchedule schedule;
    EXPECT_EQ(0, schedule.takeDue(at(5.0)));
    schedule.start(at(0.0), 60.0);
    schedule.stop();
    EXPECT_FALSE(schedule.running());
    EXPECT_EQ(0, schedule.takeDue(at(5.0)));
}
