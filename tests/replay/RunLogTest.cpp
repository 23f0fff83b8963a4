#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "replay/RunLog.h"
#include "io/ReadError.h"

namespace {

RunLog read(const std::string& text)
{
    std::istringstream in(text);
    return RunLog::parse(in, "test.run.txt");
}

}  // namespace

// A run shared between machines may have been through a line-ending
// conversion, once or twice; what it names must not change.
TEST(RunLog, ReadsTheSameRunWhateverItsLineEndings)
{
    const char* endings[] = {"\n", "\r\n", "\r\r\n"};
    for (const char* end : endings) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        const std::string e = end;
        RunLog run = read("tarnwick-run 1" + e + "level l1.txt" + e + "hash 0123456789abcdef" + e + "3 press up" + e +
                          "5 release up" + e + "7 end" + e);
        EXPECT_EQ(run.levelName, "l1.txt");
        EXPECT_EQ(run.levelHash, "0123456789abcdef");
        ASSERT_EQ(run.events.size(), 2u);
        EXPECT_EQ(run.events[1].tick, 5);
        EXPECT_FALSE(run.events[1].pressed);
        EXPECT_EQ(run.endTick, 7);
    }
}

// What the recorder writes for a run reads back as that run.
TEST(RunLog, ReadsBackWhatTheRecorderWrites)
{
    RunLog::Event press{0, KeyAction::TURN_LEFT, true};
    RunLog::Event pause{12, KeyAction::PAUSE, true};
    RunLog::Event release{40, KeyAction::TURN_LEFT, false};
    RunLog run = read(RunLog::headerText("my level.txt", "00000000deadbeef") + RunLog::eventText(press) +
                      RunLog::eventText(pause) + RunLog::eventText(release) + RunLog::endText(41));
    EXPECT_EQ(run.levelName, "my level.txt");
    ASSERT_EQ(run.events.size(), 3u);
    EXPECT_EQ(run.events[1].key, KeyAction::PAUSE);
    EXPECT_EQ(run.events[2].key, KeyAction::TURN_LEFT);
    EXPECT_FALSE(run.events[2].pressed);
    EXPECT_EQ(run.endTick, 41);
}
