/*
 * Holds the game's tuning values as shared static state and rescales the part that depends on the
 * tick rate. Start-up values are written out for 60 ticks a second; changeFrameRate then replaces
 * the rate and the per-tick values together, taking the new ones from MotionRates. framePeriodMS
 * works from whatever rate is in force. Code that keeps its own copy of a per-tick value must read
 * it again after a rate change.
 */
#include "app/Config.h"

#include <cassert>
#include <cmath>

#include "scene/ColorSpec.h"
#include "app/Angles.h"
#include "app/MotionRates.h"

// The values below divide by a literal 60, not by this variable, so a different starting rate
// means changing those divisors as well.
double Config::FRAME_RATE = 60.0;
// Start-up top speeds use 8 and 4 units per second; every rate change uses 10 and 5.
double Config::PLAYER_FORWARD_ACCELERATION = 0.2 / 60.0;
// 8 / 60 is about 0.133 units a tick. At 0.2 / 60 gained per tick, that speed is reached from rest
// in 40 ticks, two thirds of a second.
double Config::PLAYER_MAX_FORWARD_VELOCITY = 8.0 / 60.0;
double Config::PLAYER_BACKWARD_ACCELERATION = -0.2 / 60.0;
double Config::PLAYER_MAX_BACKWARD_VELOCITY = -8.0 / 60.0;
// Half a turn a second, which is 3 degrees a tick at 60 ticks; the bot's third of a turn below
// comes to 2 degrees.
double Config::PLAYER_TURN_VELOCITY = PI / 60.0;
double Config::BOT_FORWARD_ACCELERATION = 0.2 / 60.0;
double Config::BOT_MAX_FORWARD_VELOCITY = 4.0 / 60.0;
double Config::BOT_BACKWARD_ACCELERATION = -0.2 / 60.0;
double Config::BOT_MAX_BACKWARD_VELOCITY = -4.0 / 60.0;
double Config::BOT_TURN_VELOCITY = TWO_PI_THIRDS / 60.0;
// 300 ticks at the starting rate; at 30 ticks a second the same five seconds are 150.
double Config::POWERUP_DURATION_IN_TICKS = 5.0 * 60.0;
// More than the start-up top speed of about 0.133 units a tick, so a single tick's drag exceeds
// the whole speed.
const double Config::PLAYER_DRAG = 0.2;

const int Config::DEFAULT_SCREEN_WIDTH = 800;
const int Config::DEFAULT_SCREEN_HEIGHT = 600;
const double Config::DINO_RADIUS = 0.4;
const double Config::BOX_OFFSET = 0.28;
const double Config::BOX_HEIGHT = 2.0;
const double Config::DOT_DIM = 0.06;
const double Config::DOT_CENTER_HEIGHT = 0.3;
const double Config::POWERUP_DIM = 0.2;
const double Config::POWERUP_CENTER_HEIGHT = 0.3;
const double Config::OCEAN_FLOOR_DEPTH = -1.0;
const double Config::SEA_HALF_SIDE = 100.0;
const double Config::ISLAND_HEIGHT_ABOVE_WATER = 0.5;

// Distance and height both move in steps of 0.5, which a double holds exactly, so stepping lands
// right on the limits: from 3.0, four steps in reach 1.0 and six steps out reach 6.0.
const double Config::DEFAULT_CAMERA_FOLLOW_DISTANCE = 3.0;
const double Config::MIN_CAMERA_DISTANCE = 1.0;
const double Config::MAX_CAMERA_DISTANCE = 6.0;
const double Config::CAMERA_ZOOM_INCREMENT = 0.5;
const double Config::DEFAULT_CAMERA_HEIGHT = 2.0;
const double Config::MIN_CAMERA_HEIGHT = 0.5;
const double Config::MAX_CAMERA_HEIGHT = 10.0;
const double Config::CAMERA_HEIGHT_INCREMENT = 0.5;

// Unlike the other file names this one can be reassigned, and getFileForLevel returns whatever it
// holds at the time.
std::string Config::LEVEL_ONE_FILE_PATH = "l1.txt";
const char* const Config::OCEAN_FLOOR_TEXTURE = "of.sgi.txt";
const char* const Config::WALL_TEXTURE = "wall.sgi.txt";
const char* const Config::TROPHY_OBJ_FILE = "trophy.obj.txt";
const char* const Config::THRONE_OBJ_FILE = "throne.obj.txt";
const char* const Config::TORCH_OBJ_FILE = "torch.obj.txt";
const char* const Config::DINO_FORWARD_ANIMATION_FILE_PATH = "mf.txt";
const char* const Config::DINO_BACKWARD_ANIMATION_FILE_PATH = "mb.txt";
const char* const Config::DINO_TURN_LEFT_ANIMATION_FILE_PATH = "tl.txt";
const char* const Config::DINO_TURN_RIGHT_ANIMATION_FILE_PATH = "tr.txt";

// The colours are created while static objects are initialised. The order between source files is
// not fixed, so a static initialiser elsewhere must not use these pointers: they may still be
// null.
ColorSpec* Config::SKY_COLOR = new ColorSpec(0.3f, 0.45f, 0.75f, 1.0f);
ColorSpec* Config::OCEAN_WATER_COLOR = new ColorSpec(0.0f, 0.25f, 1.0f, 0.75f);
ColorSpec* Config::OCEAN_FLOOR_COLOR = new ColorSpec(1.0f, 1.0f, 0.0f, 1.0f);
ColorSpec* Config::BOX_COLOR = new ColorSpec(0.9f, 0.9f, 0.9f, 1.0f);
ColorSpec* Config::DOT_COLOR = new ColorSpec(0.0f, 0.0f, 0.0f, 1.0f);
ColorSpec* Config::FEAR_POWERUP_COLOR = new ColorSpec(1.0f, 0.0f, 0.0f, 0.7f);
ColorSpec* Config::FREEZE_POWERUP_COLOR = new ColorSpec(0.0f, 0.0f, 1.0f, 0.7f);
ColorSpec* Config::SPEED_POWERUP_COLOR = new ColorSpec(0.0f, 1.0f, 0.0f, 0.7f);
ColorSpec* Config::TORCH_COLOR = new ColorSpec(0.72f, 0.45f, 0.2f, 1.0f);
ColorSpec* Config::THRONE_COLOR = new ColorSpec(0.8f, 0.8f, 0.8f, 1.0f);
ColorSpec* Config::TROPHY_COLOR = new ColorSpec(0.6f, 0.4f, 0.0f, 1.0f);
// The player's parts have equal values but separate objects, so one can be recoloured without
// touching the rest.
ColorSpec* Config::PLAYER_BODY_COLOR = new ColorSpec(0.373f, 0.627f, 0.875f, 1.0f);
ColorSpec* Config::PLAYER_HEAD_COLOR = new ColorSpec(0.373f, 0.627f, 0.875f, 1.0f);
ColorSpec* Config::PLAYER_NECK_COLOR = new ColorSpec(0.373f, 0.627f, 0.875f, 1.0f);
ColorSpec* Config::PLAYER_TAIL_COLOR = new ColorSpec(0.373f, 0.627f, 0.875f, 1.0f);
ColorSpec* Config::PLAYER_LEG_COLOR = new ColorSpec(0.373f, 0.627f, 0.875f, 1.0f);
ColorSpec* Config::PLAYER_SPIKE_COLOR = new ColorSpec(0.565f, 0.063f, 0.314f, 1.0f);
ColorSpec* Config::PLAYER_EYE_COLOR = new ColorSpec(1.0f, 1.0f, 1.0f, 1.0f);
ColorSpec* Config::PLAYER_PUPIL_COLOR = new ColorSpec(0.1f, 0.1f, 0.1f, 1.0f);
ColorSpec* Config::PLAYER_TONGUE_COLOR = new ColorSpec(0.9f, 0.56f, 0.59f, 1.0f);
// Defined before the four bot colours that share it: static initialisation runs in order.
ColorSpec* Config::BOT_BODY_COLOR = new ColorSpec(0.5f, 0.0f, 0.0f, 1.0f);
// This and the next three copy the pointer, not the colour: a change made through one name shows
// in all five, and deleting one would leave the others dangling. A part that needs its own colour
// needs its own object.
ColorSpec* Config::BOT_HEAD_COLOR = Config::BOT_BODY_COLOR;
ColorSpec* Config::BOT_NECK_COLOR = Config::BOT_BODY_COLOR;
ColorSpec* Config::BOT_TAIL_COLOR = Config::BOT_BODY_COLOR;
ColorSpec* Config::BOT_LEG_COLOR = Config::BOT_BODY_COLOR;
ColorSpec* Config::BOT_SPIKE_COLOR = new ColorSpec(0.0f, 0.0f, 0.0f, 1.0f);
ColorSpec* Config::BOT_EYE_COLOR = new ColorSpec(1.0f, 1.0f, 0.0f, 1.0f);
ColorSpec* Config::BOT_PUPIL_COLOR = new ColorSpec(0.1f, 0.1f, 0.1f, 1.0f);
ColorSpec* Config::BOT_TONGUE_COLOR = new ColorSpec(0.0f, 0.0f, 0.0f, 1.0f);

// Four values each, because glMaterialfv and glLightfv read four floats for ambient, diffuse and
// specular colours.
const float Config::SHINY_MAT_AMB[4] = {0.117647f, 0.117647f, 0.117647f, 0.0f};
const float Config::SHINY_MAT_DIF[4] = {0.752941f, 0.752941f, 0.752941f, 0.0f};
const float Config::SHINY_MAT_SPEC[4] = {0.752941f, 0.752941f, 0.752941f, 0.0f};
// The powerup hues are stated twice, here and in the ColorSpec objects above; keep each pair in
// step.
const float Config::SPEED_POWERUP_AMB[4] = {0.0f, 0.0f, 0.0f, 0.0f};
const float Config::SPEED_POWERUP_DIF[4] = {0.0f, 1.0f, 0.0f, 1.0f};
const float Config::SPEED_POWERUP_SPEC[4] = {0.0f, 1.0f, 0.0f, 1.0f};
const float Config::FREEZE_POWERUP_AMB[4] = {0.0f, 0.0f, 0.0f, 0.0f};
const float Config::FREEZE_POWERUP_DIF[4] = {0.0f, 0.0f, 1.0f, 1.0f};
const float Config::FREEZE_POWERUP_SPEC[4] = {0.0f, 0.0f, 1.0f, 1.0f};
const float Config::FEAR_POWERUP_AMB[4] = {0.0f, 0.0f, 0.0f, 0.0f};
const float Config::FEAR_POWERUP_DIF[4] = {1.0f, 0.0f, 0.0f, 1.0f};
const float Config::FEAR_POWERUP_SPEC[4] = {1.0f, 0.0f, 0.0f, 1.0f};
const float Config::SUNLIGHT_AMB[4] = {0.15f, 0.15f, 0.15f, 0.0f};
const float Config::SUNLIGHT_DIF[4] = {1.0f, 1.0f, 1.0f, 1.0f};
const float Config::SUNLIGHT_SPEC[4] = {1.0f, 1.0f, 1.0f, 1.0f};

double Config::changeFrameRate(double delta)
{
    double rate = FRAME_RATE + delta;
    // The lower limit also keeps the rate above zero, which framePeriodMS divides by. At 20, a
    // delta of -5 gives 15 and is brought back to 20.
    if (rate < 20.0) {
        rate = 20.0;
    } else if (rate > 60.0) {
        rate = 60.0;
    }
    FRAME_RATE = rate;

    // Runs even when the clamp leaves the rate as it was, so a call that stays at 60 still
    // replaces the start-up speeds. The new set is worked out from the rate passed in, and every
    // rate-dependent value must be copied below, or it would stay scaled for the old rate.
    MotionRates next = MotionRates::forFrameRate(rate);
    PLAYER_FORWARD_ACCELERATION = next.player.forwardAcceleration;
    PLAYER_BACKWARD_ACCELERATION = next.player.backwardAcceleration;
    BOT_FORWARD_ACCELERATION = next.bot.forwardAcceleration;
    BOT_BACKWARD_ACCELERATION = next.bot.backwardAcceleration;
    PLAYER_MAX_FORWARD_VELOCITY = next.player.maxForwardVelocity;
    PLAYER_MAX_BACKWARD_VELOCITY = next.player.maxBackwardVelocity;
    BOT_MAX_FORWARD_VELOCITY = next.bot.maxForwardVelocity;
    BOT_MAX_BACKWARD_VELOCITY = next.bot.maxBackwardVelocity;
    PLAYER_TURN_VELOCITY = next.player.turnVelocity;
    BOT_TURN_VELOCITY = next.bot.turnVelocity;
    POWERUP_DURATION_IN_TICKS = next.powerupDurationInTicks;
    // The rate after clamping, which may differ from the old rate plus delta.
    return rate;
}

std::string Config::getFileForLevel(int level)
{
    // With NDEBUG defined the assertion is compiled out, and any number gets the level one path.
    assert(level == 1 && "only level 1 exists");
    return LEVEL_ONE_FILE_PATH;
}

int Config::framePeriodMS()
{
    // Rounded to the nearest millisecond: 60 gives 16.67 and so 17, 55 gives 18, 20 gives 50. A
    // plain cast would cut 16.67 to 16 and tick too fast. The real tick rate can therefore differ
    // a little from FRAME_RATE.
    return static_cast<int>(std::lround(1.0 / FRAME_RATE * 1000.0));
}
