#pragma once

#include <string>

class ColorSpec;

// Every tuning value of the game. Per-tick values are derived from a
// per-second figure and FRAME_RATE, and are rescaled by changeFrameRate.
// Distances are world units (level-file units), angles radians.
class Config {
public:
    Config() = delete;

    // Adds delta to the frame rate, clamps it to [20, 60], recomputes every
    // per-tick motion value from it and returns the new rate.
    static double changeFrameRate(double delta);

    // The level file name for a level number; only level 1 exists, any other
    // number is a programming error and fails an assertion.
    static std::string getFileForLevel(int level);

    // Delay in milliseconds between two ticks at the current frame rate.
    static int framePeriodMS();

    // --- Frame rate and motion (change at run time) ---
    static double FRAME_RATE;                    // ticks per second, 20 to 60
    static double PLAYER_FORWARD_ACCELERATION;   // units/tick added per tick while forward is held
    static double PLAYER_MAX_FORWARD_VELOCITY;   // units/tick, player's top forward speed
    static double PLAYER_BACKWARD_ACCELERATION;  // units/tick per tick, negative
    static double PLAYER_MAX_BACKWARD_VELOCITY;  // units/tick, negative
    static double PLAYER_TURN_VELOCITY;          // radians/tick
    static double BOT_FORWARD_ACCELERATION;      // units/tick per tick
    static double BOT_MAX_FORWARD_VELOCITY;      // units/tick
    static double BOT_BACKWARD_ACCELERATION;     // units/tick per tick, negative
    static double BOT_MAX_BACKWARD_VELOCITY;     // units/tick, negative
    static double BOT_TURN_VELOCITY;             // radians/tick
    static double POWERUP_DURATION_IN_TICKS;     // ticks a powerup effect lasts (five seconds' worth)
    static const double PLAYER_DRAG;             // units/tick removed per tick without a movement key; not rate-scaled

    // --- World, props and dinosaurs ---
    static const int DEFAULT_SCREEN_WIDTH;          // pixels
    static const int DEFAULT_SCREEN_HEIGHT;         // pixels
    static const double DINO_RADIUS;                // units, dinosaur-to-dinosaur contact radius
    static const double BOX_OFFSET;                 // units, margin around a box for contact
    static const double BOX_HEIGHT;                 // units, drawn height of a box
    static const double DOT_DIM;                    // units, size of every dot (reach is 6x)
    static const double DOT_CENTER_HEIGHT;          // units above the water of a dot's rest centre
    static const double POWERUP_DIM;                // units, size and reach of every powerup
    static const double POWERUP_CENTER_HEIGHT;      // units above the water of a powerup's centre
    static const double OCEAN_FLOOR_DEPTH;          // units, height of the sea floor (water is 0)
    static const double SEA_HALF_SIDE;              // units, the sea and its floor reach this far from 0 in x and y
    static const double ISLAND_HEIGHT_ABOVE_WATER;  // units, height of an island's top

    // --- Camera ---
    static const double DEFAULT_CAMERA_FOLLOW_DISTANCE;  // units behind the player
    static const double MIN_CAMERA_DISTANCE;             // units, closest zoom
    static const double MAX_CAMERA_DISTANCE;             // units, farthest zoom
    static const double CAMERA_ZOOM_INCREMENT;           // units per zoom key press
    static const double DEFAULT_CAMERA_HEIGHT;           // units above the water
    static const double MIN_CAMERA_HEIGHT;               // units
    static const double MAX_CAMERA_HEIGHT;               // units
    static const double CAMERA_HEIGHT_INCREMENT;         // units per lift or drop key press

    // --- Files, read from the working directory ---
    static std::string LEVEL_ONE_FILE_PATH;
    static const char* const OCEAN_FLOOR_TEXTURE;
    static const char* const WALL_TEXTURE;
    static const char* const TROPHY_OBJ_FILE;
    static const char* const THRONE_OBJ_FILE;
    static const char* const TORCH_OBJ_FILE;
    static const char* const DINO_FORWARD_ANIMATION_FILE_PATH;
    static const char* const DINO_BACKWARD_ANIMATION_FILE_PATH;
    static const char* const DINO_TURN_LEFT_ANIMATION_FILE_PATH;
    static const char* const DINO_TURN_RIGHT_ANIMATION_FILE_PATH;
    static constexpr int DINO_POSE_VALUES = 54;  // values every frame of those four files carries

    // --- Colours (live for the whole run; the bot's part colours share BOT_BODY_COLOR) ---
    static ColorSpec* SKY_COLOR;
    static ColorSpec* OCEAN_WATER_COLOR;
    static ColorSpec* OCEAN_FLOOR_COLOR;
    static ColorSpec* BOX_COLOR;
    static ColorSpec* DOT_COLOR;
    static ColorSpec* FEAR_POWERUP_COLOR;
    static ColorSpec* FREEZE_POWERUP_COLOR;
    static ColorSpec* SPEED_POWERUP_COLOR;
    static ColorSpec* TORCH_COLOR;
    static ColorSpec* THRONE_COLOR;
    static ColorSpec* TROPHY_COLOR;
    static ColorSpec* PLAYER_BODY_COLOR;
    static ColorSpec* PLAYER_HEAD_COLOR;
    static ColorSpec* PLAYER_NECK_COLOR;
    static ColorSpec* PLAYER_TAIL_COLOR;
    static ColorSpec* PLAYER_LEG_COLOR;
    static ColorSpec* PLAYER_SPIKE_COLOR;
    static ColorSpec* PLAYER_EYE_COLOR;
    static ColorSpec* PLAYER_PUPIL_COLOR;
    static ColorSpec* PLAYER_TONGUE_COLOR;
    static ColorSpec* BOT_BODY_COLOR;
    static ColorSpec* BOT_HEAD_COLOR;
    static ColorSpec* BOT_NECK_COLOR;
    static ColorSpec* BOT_TAIL_COLOR;
    static ColorSpec* BOT_LEG_COLOR;
    static ColorSpec* BOT_SPIKE_COLOR;
    static ColorSpec* BOT_EYE_COLOR;
    static ColorSpec* BOT_PUPIL_COLOR;
    static ColorSpec* BOT_TONGUE_COLOR;

    // --- Materials and lights: RGBA handed straight to glMaterialfv / glLightfv ---
    static const float SHINY_MAT_AMB[4];
    static const float SHINY_MAT_DIF[4];
    static const float SHINY_MAT_SPEC[4];
    static const float SPEED_POWERUP_AMB[4];
    static const float SPEED_POWERUP_DIF[4];
    static const float SPEED_POWERUP_SPEC[4];
    static const float FREEZE_POWERUP_AMB[4];
    static const float FREEZE_POWERUP_DIF[4];
    static const float FREEZE_POWERUP_SPEC[4];
    static const float FEAR_POWERUP_AMB[4];
    static const float FEAR_POWERUP_DIF[4];
    static const float FEAR_POWERUP_SPEC[4];
    static const float SUNLIGHT_AMB[4];
    static const float SUNLIGHT_DIF[4];
    static const float SUNLIGHT_SPEC[4];
};
