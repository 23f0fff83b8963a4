#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "audio/SoundDirector.h"
#include "level/Level.h"
#include "level/LevelParser.h"
#include "sim/Engine.h"
#include "sim/GameState.h"
#include "sim/Orientation.h"

namespace {
using Cues = std::vector<Cue>;

SoundInput calm()
{
    SoundInput in;
    in.dotsLeft = 10;
    in.frameRate = 60.0;
    return in;
}

// Feeds the director a run of ticks and gathers what each tick played.
class Director : public ::testing::Test {
protected:
    Cues tick(const SoundInput& in) { return director.tick(in).cues; }
    SoundDirector director;
};

TEST_F(Director, FirstTickPlaysNothingWhateverTheState)
{
    SoundInput in = calm();
    in.effect = FEAR_EFFECT;
    in.effectTicksLeft = 30.0;
    in.invincible = true;
    EXPECT_EQ(Cues{}, tick(in));
    EXPECT_EQ(Cues{}, tick(in));
}

TEST_F(Director, DotsAlternateTwoPitchesOneBlipATick)
{
    SoundInput in = calm();
    tick(in);
    in.dotsLeft = 9;
    EXPECT_EQ(Cues{Cue::DOT_HIGH}, tick(in));
    EXPECT_EQ(Cues{}, tick(in));
    // Two in one tick: both heard, one after the other.
    in.dotsLeft = 7;
    EXPECT_EQ(Cues{Cue::DOT_LOW}, tick(in));
    EXPECT_EQ(Cues{Cue::DOT_HIGH}, tick(in));
    EXPECT_EQ(Cues{}, tick(in));
    in.dotsLeft = 6;
    EXPECT_EQ(Cues{Cue::DOT_LOW}, tick(in));
}

// A blip every `gap` ticks for four seconds: the last blip's gain, and
// the power of the run a second, against one blip heard whole.
struct BlipRun {
    double lastGain = 1.0;
    double powerASecond = 0.0;
};

BlipRun runOfBlips(int gap)
{
    SoundDirector director;
    SoundInput in = calm();
    in.dotsLeft = 1000;
    director.tick(in);
    BlipRun run;
    const int ticks = 240;
    for (int t = 1; t <= ticks; ++t) {
        if (t % gap == 0) {
            --in.dotsLeft;
        }
        const SoundOutput out = director.tick(in);
        if (!out.cues.empty()) {
            run.lastGain = out.blipGain;
            if (t > ticks / 2) {
                run.powerASecond += out.blipGain * out.blipGain / 2.0;
            }
        }
    }
    return run;
}

// Dots a walk apart are heard whole; a quicker run of them shares out the
// power of the quickest whole one, so it is no louder, and no quieter.
TEST_F(Director, AQuickRunOfBlipsIsNoLouderThanAWalk)
{
    const double whole = SoundDirector::BLIPS_WHOLE;
    EXPECT_DOUBLE_EQ(1.0, runOfBlips(20).lastGain) << "three a second";
    for (int gap : {8, 6, 4, 2, 1}) {
        const BlipRun run = runOfBlips(gap);
        const double rate = 60.0 / gap;
        EXPECT_LT(run.lastGain, 1.0) << rate << " a second";
        EXPECT_NEAR(whole, run.powerASecond, 0.1 * whole) << rate << " a second";
    }
}

struct TakenCase {
    PowerupEffect effect;
    Cue cue;
};

TEST_F(Director, EachPowerupHasItsSoundAndTakingItAgainReplaysIt)
{
    const TakenCase cases[] = {
        {SPEED_EFFECT, Cue::SPEED_TAKEN}, {FREEZE_EFFECT, Cue::FREEZE_TAKEN}, {FEAR_EFFECT, Cue::FEAR_TAKEN}};
    SoundInput in = calm();
    tick(in);
    for (const TakenCase& c : cases) {
        in.effect = c.effect;
        in.effectTicksLeft = 300.0;
        EXPECT_EQ(Cues{c.cue}, tick(in)) << c.effect;
        in.effectTicksLeft = 299.0;
        EXPECT_EQ(Cues{}, tick(in)) << c.effect;
        in.effectTicksLeft = 300.0;
        EXPECT_EQ(Cues{c.cue}, tick(in)) << c.effect << " again";
    }
}

// The last second is four soft ticks, then the effect ends with a fall.
TEST_F(Director, EffectRunsOutWithTicksThenAFall)
{
    SoundInput in = calm();
    in.frameRate = 20.0;
    tick(in);
    in.effect = SPEED_EFFECT;
    in.effectTicksLeft = 100.0;
    tick(in);
    Cues heard;
    for (int left = 99; left > 0; --left) {
        in.effectTicksLeft = left;
        for (Cue cue : tick(in)) {
            heard.push_back(cue);
            EXPECT_LE(left, 20) << "a tick before the last second";
        }
    }
    in.effect = NO_EFFECT;
    in.effectTicksLeft = 0.0;
    for (Cue cue : tick(in)) {
        heard.push_back(cue);
    }
    EXPECT_EQ((Cues{Cue::EFFECT_TICK, Cue::EFFECT_TICK, Cue::EFFECT_TICK, Cue::EFFECT_TICK, Cue::EFFECT_END}), heard);
}

TEST_F(Director, InvincibilityAndRateChangesClick)
{
    SoundInput in = calm();
    tick(in);
    in.invincible = true;
    EXPECT_EQ(Cues{Cue::INVINCIBLE_ON}, tick(in));
    in.invincible = false;
    EXPECT_EQ(Cues{Cue::INVINCIBLE_OFF}, tick(in));
    // Game speed up takes frames a second away.
    in.frameRate = 55.0;
    EXPECT_EQ(Cues{Cue::RATE_UP}, tick(in));
    in.frameRate = 60.0;
    EXPECT_EQ(Cues{Cue::RATE_DOWN}, tick(in));
    EXPECT_EQ(Cues{}, tick(in));
}

struct VoiceCase {
    PowerupEffect effect;
    bool audible;
    Cue loop;
};

TEST_F(Director, BotsGrowlFallSilentFrozenAndScurryFrightened)
{
    const VoiceCase cases[] = {{NO_EFFECT, true, Cue::BOT_STEPS},
                               {SPEED_EFFECT, true, Cue::BOT_STEPS},
                               {FREEZE_EFFECT, false, Cue::BOT_STEPS},
                               {FEAR_EFFECT, true, Cue::BOT_SCARED}};
    for (const VoiceCase& c : cases) {
        SoundInput in = calm();
        in.effect = c.effect;
        in.effectTicksLeft = 50.0;
        in.bots = {{1.0, 0.0, 2.0}, {3.0, 0.0, 4.0}};
        const SoundOutput out = director.tick(in);
        ASSERT_EQ(2u, out.voices.size());
        for (const BotVoice& voice : out.voices) {
            EXPECT_EQ(c.audible, voice.audible) << c.effect;
            if (c.audible) {
                EXPECT_EQ(c.loop, voice.loop) << c.effect;
            }
        }
    }
}

// Bots are heard while they walk, by distance; together their power never
// goes over the bus, however many crowd the ear, and a crowd keeps it all.
TEST_F(Director, BotsAreHeardWalkingAndTogetherStayUnderTheBus)
{
    struct {
        int bots;
        double step;      // units each bot moves a tick
        double distance;  // from the ear
        double each;      // gain of each bot
    } cases[] = {
        {1, 0.05, 2.0, 1.0},                                      // near and walking: whole
        {1, 0.05, 6.0, SoundDirector::BOT_FULL_VOLUME / 6.0},     // twice as far: half
        {1, 0.0, 2.0, 0.0},                                       // standing or blocked: silent
        {8, 0.05, 2.0, SoundDirector::BOT_BUS / std::sqrt(8.0)},  // a crowd shares the bus by power
    };
    for (const auto& c : cases) {
        SoundDirector fresh;
        SoundInput in = calm();
        in.botTopSpeed = 0.05;
        // The player far ahead, so no bot here is near enough to warn.
        in.listener = Listener({0.0, 0.0, 0.0}, {0.0, 0.0, -20.0});
        in.bots.assign(c.bots, {0.0, 0.0, c.distance});
        fresh.tick(in);
        for (auto& bot : in.bots) {
            bot[0] += c.step;
        }
        const SoundOutput out = fresh.tick(in);
        double power = 0.0;
        for (const BotVoice& voice : out.voices) {
            EXPECT_NEAR(c.each, voice.gain, 0.01) << c.bots << " bots at " << c.distance;
            power += voice.gain * voice.gain;
        }
        EXPECT_LE(power, SoundDirector::BOT_BUS * SoundDirector::BOT_BUS + 1e-9);
    }
}

// A walking bot near the player warns, whatever the ear's distance, and
// its walk gives way to the warning's run; a standing, frozen or
// frightened one gives no warning.
TEST_F(Director, ABotNearThePlayerWarns)
{
    struct {
        PowerupEffect effect;
        double step;     // units each bot moves a tick
        double z;        // where, the player at 3 and the ear at 0
        double warning;  // the warning's gain
    } cases[] = {
        {NO_EFFECT, 0.05, -3.5, 0.0},                          // behind the ear, far from the player
        {NO_EFFECT, 0.05, 3.5, 1.0},                           // at the player's heels: whole
        {NO_EFFECT, 0.05, 7.0, SoundDirector::nearness(4.0)},  // on its way
        {NO_EFFECT, 0.0, 3.5, 0.0},                            // standing or blocked
        {FREEZE_EFFECT, 0.05, 3.5, 0.0},                       // frozen: silent
        {FEAR_EFFECT, 0.05, 3.5, 0.0},                         // frightened: running away
    };
    double walkFar = 0.0;
    double walkNear = 0.0;
    for (const auto& c : cases) {
        SoundDirector fresh;
        SoundInput in = calm();
        in.effect = c.effect;
        in.effectTicksLeft = 50.0;
        in.botTopSpeed = 0.05;
        in.listener = Listener({0.0, 0.0, 0.0}, {0.0, 0.0, 3.0});
        in.bots = {{0.0, 0.0, c.z}};
        fresh.tick(in);
        in.bots[0][0] += c.step;
        const BotVoice voice = fresh.tick(in).voices.at(0);
        EXPECT_NEAR(c.warning, voice.nearGain, 0.01) << c.effect << " at " << c.z << " stepping " << c.step;
        // Both 3.5 from the ear, one far from the player and one at its heels.
        if (c.effect == NO_EFFECT && c.step > 0.0 && std::fabs(c.z) == 3.5) {
            (c.z < 0.0 ? walkFar : walkNear) = voice.gain;
        }
    }
    EXPECT_GT(SoundDirector::nearness(4.0), 0.0);
    EXPECT_LT(SoundDirector::nearness(4.0), 1.0);
    EXPECT_GT(walkFar, 0.0);
    EXPECT_LT(walkNear, 0.5 * walkFar) << "the walk gives way to the run";
}

// Ticks of bots walking from where they stand, the player at z = 3.
SoundOutput walked(std::vector<std::array<double, 3>> bots)
{
    SoundDirector director;
    SoundInput in = calm();
    in.botTopSpeed = 0.05;
    in.listener = Listener({0.0, 0.0, 0.0}, {0.0, 0.0, 3.0});
    in.bots = std::move(bots);
    director.tick(in);
    for (auto& bot : in.bots) {
        bot[2] += 0.05;
    }
    return director.tick(in);
}

// A bot off to the player's side: the warning leans its way from the
// player, less far out than the bot's own steps.
TEST(SoundDirectorBots, TheWarningLeansFromThePlayerTowardsTheBot)
{
    const BotVoice side = walked({{1.5, 0.0, 3.0}}).voices.at(0);
    EXPECT_GT(side.nearGain, 0.0);
    EXPECT_GT(side.nearPosition[0] * side.position[0], 0.0) << "on the bot's side";
    EXPECT_LT(std::fabs(side.nearPosition[0]), 0.5 * std::fabs(side.position[0]));
}

// A crowd at the player's heels: their power, warnings and all, stays on
// the bus.
TEST(SoundDirectorBots, WarningsShareTheBus)
{
    double power = 0.0;
    for (const BotVoice& voice : walked(std::vector<std::array<double, 3>>(8, {0.0, 0.0, 3.5})).voices) {
        EXPECT_GT(voice.nearGain, 0.0);
        power += voice.gain * voice.gain + voice.nearGain * voice.nearGain;
    }
    EXPECT_NEAR(SoundDirector::BOT_BUS * SoundDirector::BOT_BUS, power, 1e-6);
}

// No two of a level's bots share a start in the loop or a pitch.
TEST(SoundDirectorBots, EachBotHasItsOwnPhaseAndPitch)
{
    for (std::size_t a = 0; a < 12; ++a) {
        EXPECT_NEAR(1.0, SoundDirector::botDetune(a), 0.05);
        for (std::size_t b = a + 1; b < 12; ++b) {
            EXPECT_GT(std::fabs(SoundDirector::botPhase(a) - SoundDirector::botPhase(b)), 0.02) << a << " " << b;
            EXPECT_GT(std::fabs(SoundDirector::botDetune(a) - SoundDirector::botDetune(b)), 0.001) << a << " " << b;
        }
    }
}

// The listener stands as the camera does: behind and above, looking at the
// water under the point it follows. x as stored, height, y.
TEST(Listener, PlacesPointsRightUpAndBehind)
{
    const Listener ear({0.0, 2.0, -3.0}, {0.0, 0.0, 0.0});  // looking along +y stored
    struct {
        std::array<double, 3> point;
        int right;   // sign of the listener's x
        int behind;  // sign of its z
    } cases[] = {
        {{0.0, 0.0, 5.0}, 0, -1},   // straight ahead
        {{0.0, 2.0, -6.0}, 0, 1},   // straight behind
        {{-2.0, 0.0, 0.0}, 1, -1},  // a heading along +y has -x to its right
        {{2.0, 0.0, 0.0}, -1, -1},
    };
    for (const auto& c : cases) {
        const std::array<double, 3> r = ear.relative(c.point);
        EXPECT_EQ(c.right, (r[0] > 1e-9) - (r[0] < -1e-9)) << c.point[0] << " " << c.point[2];
        EXPECT_EQ(c.behind, (r[2] > 1e-9) - (r[2] < -1e-9)) << c.point[0] << " " << c.point[2];
    }
    const std::array<double, 3> centre = ear.relative({0.0, 0.0, 0.0});
    EXPECT_NEAR(std::sqrt(13.0), -centre[2], 1e-9) << "the point looked at is straight ahead";
    EXPECT_NEAR(0.0, centre[0], 1e-9);
    EXPECT_NEAR(0.0, centre[1], 1e-9);
}

// A level file's x is mirrored when loaded: facing north, a bot written
// west of the player (smaller x) stands to the player's left.
TEST(SoundInput, ReadsTheEngineAndPlacesBotsFromTheMirroredLevel)
{
    std::istringstream text(
        "LEVEL_WIDTH 10\nLEVEL_HEIGHT 10\nPLAYER_STARTING_ORIENTATION 5 2 N\n"
        "NPC_STARTING_ORIENTATION 2 5 S\nNPC_STARTING_ORIENTATION 8 5 S\nDOT 1 1\nDOT 9 9\n");
    Engine engine(LevelParser::parse(text, "level.txt").release());
    std::unique_ptr<GameState> state(engine.getInitialState());
    // The camera three units behind and two above, as the game starts.
    const Orientation* player = state->getPlayerState()->getOrientation();
    const Listener ear({player->getX(), 2.0, player->getY() - 3.0}, {player->getX(), 0.0, player->getY()});
    const SoundInput in = SoundInput::read(engine, *state->getNPCStates(), ear);
    EXPECT_EQ(2, in.dotsLeft);
    EXPECT_EQ(NO_EFFECT, in.effect);
    EXPECT_FALSE(in.invincible);
    ASSERT_EQ(2u, in.bots.size());
    EXPECT_DOUBLE_EQ(8.0, in.bots[0][0]) << "stored mirrored";
    SoundDirector director;
    const SoundOutput out = director.tick(in);
    ASSERT_EQ(2u, out.voices.size());
    EXPECT_NEAR(-3.0, out.voices[0].position[0], 1e-9) << "west bot on the left";
    EXPECT_NEAR(3.0, out.voices[1].position[0], 1e-9) << "east bot on the right";
    EXPECT_LT(out.voices[0].position[2], 0.0) << "ahead";
}
}  // namespace
