/*
 * Checks how FrameSequence steps through its frames and how it ends the program when a file is of
 * no use. The stepping tests mostly build the sequence from text, and the death tests construct it
 * from a path. There the constructor itself has to print one line to the error output and exit
 * with status 255, so no caller gets a half-built sequence.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "anim/FrameSequence.h"
#include "FakeClockAnimation.h"
#include "support/Process.h"

namespace {

const char* const THREE_FRAMES = "# swing\n0 0\n0.25 10\n0.5 0\n";

std::string writeFile(const std::string& dir, const std::string& name, const std::string& text)
{
    // Kept in a variable because the caller needs the same path again for the expected message.
    std::string path = dir + "/" + name;
    std::ofstream(path) << text;
    return path;
}

}  // namespace

TEST(FrameSequence, ReadsFileFromDisk)
{
    const std::string path = writeFile(makeTempDir(), "mf.txt", THREE_FRAMES);
    FrameSequence seq(path.c_str());
    EXPECT_EQ(3, seq.getNumFrames());
    EXPECT_EQ(250u, seq.getFrame(1).getTimeInMS());
    EXPECT_EQ(0u, seq.getCurrentIndex());
}

TEST(FrameSequence, NextFrameWrapsFromLastToFirst)
{
    FrameSequence seq(framesFromText(THREE_FRAMES));
    // Three steps in all over three frames: 0, 1, 2 and back to 0.
    seq.nextFrame();
    EXPECT_EQ(1u, seq.getCurrentIndex());
    seq.nextFrame();
    seq.nextFrame();
    EXPECT_EQ(0u, seq.getCurrentIndex());

    FrameSequence single(framesFromText("0 1\n"));
    single.nextFrame();
    EXPECT_EQ(0u, single.getCurrentIndex());
}

TEST(FrameSequence, CurrentFrameIsAnIndependentCopy)
{
    FrameSequence seq(framesFromText(THREE_FRAMES));
    {
        Frame copy = seq.getCurrentFrame();
        EXPECT_EQ(0u, copy.getTimeInMS());
        // The copy is changed and destroyed before the sequence is read again, so a shared field
        // array would show up as 99 or as freed memory.
        copy.getFields()[0] = 99;
    }
    EXPECT_EQ(0.0, seq.getFrame(0).getFields()[0]);
    EXPECT_EQ(0.0, seq.getCurrentFrame().getFields()[0]);
}

TEST(FrameSequence, FastForwardGoesToFirstLaterFrame)
{
    FrameSequence seq(framesFromText(THREE_FRAMES));
    // Later means strictly later: 249 finds the frame at 250, but 250 itself moves on to the one
    // at 500. From 500 on there is no later frame and the index goes back to 0. One sequence
    // serves all the cases, so the result must not depend on where the last one left it.
    const std::pair<unsigned long, unsigned int> cases[] = {{0, 1},   {249, 1}, {250, 2},
                                                            {499, 2}, {500, 0}, {100000, 0}};
    for (const auto& c : cases) {
        seq.fastForwardTo(c.first);
        EXPECT_EQ(c.second, seq.getCurrentIndex()) << "at " << c.first << " ms";
    }
}

TEST(FrameSequenceDeathTest, MissingFileEndsTheProgram)
{
    const std::string path = makeTempDir() + "/nowhere.txt";
    // The constructor runs in a child process. The pattern is anchored at both ends, so nothing
    // else may be printed.
    EXPECT_EXIT(FrameSequence seq(path.c_str()), ::testing::ExitedWithCode(255),
                "^File " + path + " could not be opened.\n$");
}

TEST(FrameSequenceDeathTest, DirectoryCannotBeOpened)
{
    // On Linux a directory can be opened for reading and fails only when read, so a check of the
    // open alone would not catch it.
    const std::string dir = makeTempDir();
    EXPECT_EXIT(FrameSequence seq(dir.c_str()), ::testing::ExitedWithCode(255),
                "^File " + dir + " could not be opened.\n$");
}

TEST(FrameSequenceDeathTest, BrokenFileEndsTheProgramWithItsLine)
{
    const std::string path = writeFile(makeTempDir(), "tl.txt", "0 1 2\n0.5 1 oops\n");
    EXPECT_EXIT(FrameSequence seq(path.c_str()), ::testing::ExitedWithCode(255),
                "^File " + path + ", line 2: \"oops\" is not a number.\n$");
}

TEST(FrameSequenceDeathTest, TooFewValuesForTheCallerEndTheProgram)
{
    const std::string path = writeFile(makeTempDir(), "tr.txt", "0 1 2\n");
    // The time is not counted, so this line has 2 values.
    EXPECT_EXIT(FrameSequence seq(path.c_str(), 54), ::testing::ExitedWithCode(255),
                "^File " + path + ", line 1: the frame has 2 values after its time, at least 54 are needed.\n$");
}
