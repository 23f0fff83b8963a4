/*
 * Checks the keyframe files in the data directory against what playback needs from them. Each test
 * reads its files through readDataFile, which asks for at least 54 fields a frame, and then
 * compares times and field values. A change to the forward walk has to be mirrored in the backward
 * one, or the comparison of the two fails.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "anim/FrameReader.h"

namespace {

std::vector<std::unique_ptr<Frame>> readDataFile(const std::string& name)
{
    const std::string path = std::string(TARNWICK_DATA_DIR) + "/" + name;
    std::ifstream in(path);
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_TRUE(in.is_open()) << path;
    return FrameReader::read(in, name, 54);
}

// As vectors, two poses compare by field count and by value; the bare pointers would compare
// addresses.
std::vector<double> fieldsOf(const Frame& f)
{
    return std::vector<double>(f.getFields(), f.getFields() + f.getNumFields());
}

}  // namespace

TEST(DinoAnimationFiles, EveryFileIsAFullPoseLoopWithoutAJump)
{
    for (const char* name : {"mf.txt", "mb.txt", "tl.txt", "tr.txt"}) {
        SCOPED_TRACE(name);
        const auto frames = readDataFile(name);
        // Guards front and back against an empty list. With equal first and last poses, two frames
        // would show no movement at all.
        ASSERT_GE(frames.size(), 3u);
        EXPECT_EQ(0u, frames.front()->getTimeInMS());
        EXPECT_GT(frames.back()->getTimeInMS(), 0u);
        EXPECT_EQ(fieldsOf(*frames.front()), fieldsOf(*frames.back()));
    }
}

TEST(DinoAnimationFiles, BackwardWalkIsTheForwardWalkPlayedInReverse)
{
    const auto forward = readDataFile("mf.txt");
    const auto backward = readDataFile("mb.txt");
    ASSERT_EQ(forward.size(), backward.size());
    const unsigned long length = forward.back()->getTimeInMS();
    for (std::size_t i = 0; i < forward.size(); ++i) {
        // Frame i from the start pairs with frame i from the end: in a 1000 ms walk, a pose at 250
        // belongs at 750.
        const Frame& b = *backward[forward.size() - 1 - i];
        EXPECT_EQ(length - forward[i]->getTimeInMS(), b.getTimeInMS());
        EXPECT_EQ(fieldsOf(*forward[i]), fieldsOf(b));
    }
}

TEST(DinoAnimationFiles, TurnsLeanTheNeckIntoTheirOwnDirection)
{
    // Neck roll leans toward the animal's left when positive.
    const int neckRoll = 7;
    for (const auto& frame : readDataFile("tl.txt")) {
        EXPECT_GT(frame->getFields()[neckRoll], 0.0);
    }
    for (const auto& frame : readDataFile("tr.txt")) {
        EXPECT_LT(frame->getFields()[neckRoll], 0.0);
    }
}
