/*
 * Checks the in-game heads-up display without a window, from counting ticks to the lines of text
 * it would show. Ticks are given made-up times, so no test waits on a real clock. Levels are built
 * from short text and run by a real engine, whose state is read into facts and compared as
 * wording, order and numbers. The frame rate setting and the environment are shared by the whole
 * process, so tests that change them also clean up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Config.h"
#include "app/EngineInput.h"
#include "hud/Hud.h"
#include "hud/HudFacts.h"
#include "hud/TickMeter.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/Engine.h"
#include "support/ConfigRestorer.h"

namespace {
using Clock = TickMeter::Clock;

// Times count from the clock's epoch, so only the differences between them matter.
Clock::time_point ms(int n)
{
    return Clock::time_point(std::chrono::milliseconds(n));
}

struct MeterCase {
    const char* name;
    std::vector<int> ticksMS;
    int nowMS;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MeterCase.
void PrintTo(const MeterCase& c, std::ostream* os)
{
    *os << c.name;
}

// The last time is fromMS + (count - 1) * stepMS: every(2000, 16, 60) ends at 2944, not 2960.
std::vector<int> every(int fromMS, int stepMS, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(fromMS + i * stepMS);
    }
    return out;
}

class TickMeterCounts : public ::testing::TestWithParam<MeterCase> {};

TEST_P(TickMeterCounts, TheTicksOfTheLastSecond)
{
    TickMeter meter;
    for (int t : GetParam().ticksMS) {
        meter.tick(ms(t));
    }
    EXPECT_EQ(GetParam().expected, meter.perSecond(ms(GetParam().nowMS)));
}

// In SlowDrawingShowsFewer the window runs from 2560 to 3560; the tick at 2560 is out, and 2600 to
// 3560 in steps of 40 leaves 25.
INSTANTIATE_TEST_SUITE_P(Hud, TickMeterCounts,
                         ::testing::Values(MeterCase{"NoTicks", {}, 5000, 0},
                                           MeterCase{"SixtyInOneSecond", every(2000, 16, 60), 2999, 60},
                                           MeterCase{"SlowDrawingShowsFewer", every(2000, 40, 40), 3560, 25},
                                           // A tick exactly a second old has left the window.
                                           MeterCase{"WindowIsOneSecondOpenAtItsStart", {1000, 1500, 2000}, 2000, 2},
                                           // Pruning on a late tick keeps the ticks still inside.
                                           MeterCase{"LateTickKeepsRecentOnes", {0, 900, 1800}, 1800, 2},
                                           MeterCase{"AfterALongStopNone", every(0, 17, 100), 9000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The body follows a header that puts the player at 50 50, so an object placed there is under the
// player from the start. The parsed level is handed over to the engine by release().
std::unique_ptr<Engine> engineFor(const std::string& body)
{
    std::istringstream in("LEVEL_WIDTH 100\nLEVEL_HEIGHT 100\nPLAYER_STARTING_ORIENTATION 50 50 N\n" + body);
    return std::make_unique<Engine>(LevelParser::parse(in, "test.txt").release());
}

std::vector<std::string> texts(const HudFacts& facts)
{
    std::vector<std::string> out;
    for (const HudFacts::Line& line : facts.lines()) {
        out.push_back(line.text);
    }
    return out;
}

// The dot and the freeze powerup under the player are taken by the first
// tick; the second runs the effect's first tick.
TEST(HudFacts, FollowTheEngineThroughATick)
{
    // Declared first, so it is destroyed last, after the engine and the HUD.
    ConfigRestorer restorer;
    auto engine = engineFor("DOT 50 50\nDOT 10 10\nDOT 90 90\nFREEZE_POWERUP 50 50\n");
    Hud hud;
    hud.start(*engine);
    EngineInput idle;

    HudFacts before = hud.facts(*engine, ms(0), true);
    EXPECT_EQ(3, before.dotsLeft);
    EXPECT_EQ(3, before.dotsTotal);
    EXPECT_EQ(NO_EFFECT, before.effect);
    EXPECT_EQ(std::vector<std::string>({"Dots 3 / 3", "60 FPS set, 0 ticks/s"}), texts(before));

    // The HUD is told of each tick separately from the engine. Both times fall in the second
    // before 30, hence 2 ticks/s below.
    for (int t : {10, 27}) {
        engine->tick(idle);
        hud.ticked(ms(t));
    }
    engine->toggleInvincible();
    HudFacts after = hud.facts(*engine, ms(30), false);
    EXPECT_EQ(2, after.dotsLeft);
    EXPECT_EQ(3, after.dotsTotal);
    EXPECT_EQ(FREEZE_EFFECT, after.effect);
    // 299 / 60 is about 4.98 seconds, which the line below rounds up to 5.0.
    EXPECT_DOUBLE_EQ(299.0 / 60.0, after.effectSecondsLeft);
    EXPECT_DOUBLE_EQ(299.0 / 300.0, after.effectShare);
    EXPECT_EQ(
        std::vector<std::string>({"Dots 2 / 3", "Freeze 5.0 s", "Invincible", "Sound off", "60 FPS set, 2 ticks/s"}),
        texts(after));
    EXPECT_TRUE(after.lines()[1].isEffect);
}

// The effect's seconds are ticks at the setting: at 20 a second, 299 ticks
// are 15 seconds; the bar, whose full length the rate change shortened to
// 100 ticks, stays full.
TEST(HudFacts, EffectSecondsFollowTheFrameRateSetting)
{
    ConfigRestorer restorer;
    auto engine = engineFor("DOT 10 10\nSPEED_POWERUP 50 50\n");
    EngineInput idle;
    engine->tick(idle);
    engine->tick(idle);
    // Eight steps of -5 bring the rate from 60 down to 20.
    for (int i = 0; i < 8; ++i) {
        Config::changeFrameRate(-5.0);
    }
    // Read without a Hud, so the 20 ticks/s is passed in rather than measured.
    HudFacts facts = HudFacts::read(*engine, 1, 20, true);
    EXPECT_DOUBLE_EQ(299.0 / 20.0, facts.effectSecondsLeft);
    // 299 ticks left of 100 would be 2.99, so the share has to be capped at 1.
    EXPECT_DOUBLE_EQ(1.0, facts.effectShare);
    EXPECT_EQ("Speed 15.0 s", facts.lines()[1].text);
    EXPECT_EQ("20 FPS set, 20 ticks/s", facts.lines()[2].text);
}

struct EffectLineCase {
    PowerupEffect effect;
    double seconds;
    const char* text;
};

TEST(HudFacts, EffectLineNamesTheEffectAndRoundsItsSecondsUp)
{
    // 2.34 tells rounding up from rounding to nearest, which would give 2.3; 5.0 and 0.1 are
    // already whole tenths and must not gain another.
    const EffectLineCase cases[] = {
        {SPEED_EFFECT, 5.0, "Speed 5.0 s"},
        {FEAR_EFFECT, 2.34, "Fear 2.4 s"},
        {FREEZE_EFFECT, 0.01, "Freeze 0.1 s"},
        {FEAR_EFFECT, 0.1, "Fear 0.1 s"},
    };
    for (const EffectLineCase& c : cases) {
        HudFacts facts;
        facts.effect = c.effect;
        facts.effectSecondsLeft = c.seconds;
        // Stops the test before lines()[1] could be read out of range.
        ASSERT_EQ(3u, facts.lines().size());
        EXPECT_EQ(c.text, facts.lines()[1].text) << c.seconds;
    }
}

struct ShownCase {
    const char* value;  // nullptr: unset
    bool shown;
};

TEST(Hud, ShownAtStartOnlyWhenTheEnvironmentAsks)
{
    auto engine = engineFor("DOT 10 10\n");
    const ShownCase cases[] = {{nullptr, false}, {"1", true}, {"0", false}, {"", false}};
    for (const ShownCase& c : cases) {
        if (c.value == nullptr) {
            unsetenv(Hud::ENVIRONMENT_VARIABLE);
        } else {
            // The final 1 overwrites the value an earlier case left.
            setenv(Hud::ENVIRONMENT_VARIABLE, c.value, 1);
        }
        // A new Hud for each case, started only once the variable is set, so no toggled state
        // carries over.
        Hud hud;
        hud.start(*engine);
        EXPECT_EQ(c.shown, hud.shown()) << (c.value ? c.value : "unset");
        hud.toggle();
        EXPECT_EQ(!c.shown, hud.shown()) << (c.value ? c.value : "unset");
    }
    // Keeps the last case's value from reaching later tests in this process.
    unsetenv(Hud::ENVIRONMENT_VARIABLE);
}

}  // namespace
