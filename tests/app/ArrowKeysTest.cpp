/*
 * Replays presses and releases of the arrow keys through ArrowKeys and checks the movement flags
 * they leave in EngineInput. Each KeyCase is a list of events applied in order to a fresh input,
 * with the flags expected at the end. The first key of an opposite pair wins, and the refused one
 * is forgotten even while it is still held.
 */
#include <GL/glut.h>
#include <gtest/gtest.h>

#include "app/ArrowKeys.h"
#include "app/EngineInput.h"

namespace {

// The codes GLUT hands the special-key callbacks.
const int UP = GLUT_KEY_UP;
const int DOWN = GLUT_KEY_DOWN;
const int LEFT = GLUT_KEY_LEFT;
const int RIGHT = GLUT_KEY_RIGHT;

// The cases fill this by position, so the order of the members matters.
struct Flags {
    bool forward, backward, left, right;
};

Flags flagsOf(const EngineInput& in)
{
    return {in.playerMovingForward(), in.playerMovingBackward(), in.playerTurningLeft(), in.playerTurningRight()};
}

// EXPECT_EQ needs this to compare two Flags, and the stream operator below to show them when they
// differ, for example as F1 B0 L0 R1.
bool operator==(const Flags& a, const Flags& b)
{
    return a.forward == b.forward && a.backward == b.backward && a.left == b.left && a.right == b.right;
}

std::ostream& operator<<(std::ostream& os, const Flags& f)
{
    return os << "F" << f.forward << " B" << f.backward << " L" << f.left << " R" << f.right;
}

// A key event: positive codes are presses, negative codes releases.
struct KeyCase {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    std::vector<int> events;
    Flags expected;
};

// GoogleTest calls this to show a parameter; without it a failure would print the raw bytes of the
// struct.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArrowKeysSequence : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ArrowKeysSequence, LeavesTheFlagsOfTheAcceptedHeldKeys)
{
    EngineInput input;
    // The sign can mark a release because the key codes used here are above zero; a code of 0
    // could not be told apart.
    for (int e : GetParam().events) {
        if (e > 0) {
            ArrowKeys::press(input, e);
        } else {
            ArrowKeys::release(input, -e);
        }
    }
    EXPECT_EQ(GetParam().expected, flagsOf(input));
}

// For right, left, left released: the left press is refused while right is held, so its release
// has nothing to clear and the right turn stays on.
INSTANTIATE_TEST_SUITE_P(
    ArrowKeys, ArrowKeysSequence,
    ::testing::Values(KeyCase{"Nothing", {}, {false, false, false, false}},
                      KeyCase{"EachKeyAlone", {UP, LEFT}, {true, false, true, false}},
                      KeyCase{"DownAndRight", {DOWN, RIGHT}, {false, true, false, true}},
                      KeyCase{"UpThenDownKeepsOnlyForward", {UP, DOWN}, {true, false, false, false}},
                      // Down is still held, but its press was refused and is not remembered.
                      KeyCase{"ReleasingUpLeavesNoMovement", {UP, DOWN, -UP}, {false, false, false, false}},
                      KeyCase{"DownThenUpKeepsOnlyBackward", {DOWN, UP}, {false, true, false, false}},
                      KeyCase{"FirstOfLeftAndRightWins", {LEFT, RIGHT}, {false, false, true, false}},
                      KeyCase{"FirstOfRightAndLeftWins", {RIGHT, LEFT}, {false, false, false, true}},
                      KeyCase{
                          "ReleasingARefusedKeyChangesNothingElse", {RIGHT, LEFT, -LEFT}, {false, false, false, true}},
                      KeyCase{"ReleaseThenPressAgain", {UP, -UP, DOWN}, {false, true, false, false}},
                      KeyCase{"OtherKeysIgnored", {1, 99, 104, 27, -1, -104}, {false, false, false, false}},
                      KeyCase{"OtherReleaseKeepsFlags", {UP, RIGHT, -104}, {true, false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineInput, StartsWithEveryFlagClearAndStoresEachFlagOnItsOwn)
{
    EngineInput input;
    EXPECT_EQ((Flags{false, false, false, false}), flagsOf(input));
    input.setPlayerMovingBackward(true);
    EXPECT_EQ((Flags{false, true, false, false}), flagsOf(input));
    // Set before the backward flag is cleared, to show that clearing one leaves the other alone.
    input.setPlayerTurningRight(true);
    input.setPlayerMovingBackward(false);
    EXPECT_EQ((Flags{false, false, false, true}), flagsOf(input));
}

}  // namespace
