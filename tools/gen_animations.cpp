// Writes the dinosaur's four keyframe files: gen_animations [output folder]
// (default: the current folder). mf.txt walks forward, mb.txt walks the same
// gait backwards, tl.txt and tr.txt step on the spot while neck and head
// lead into the turn. Every frame holds a time and 54 joint angles in
// degrees; the last frame repeats the first so the loops have no jump.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Angles.h"

namespace {

// Where each joint angle sits in a frame's values.
enum Slot {
    HEAD_PITCH = 3,
    HEAD_YAW = 4,
    NECK1_PITCH = 5,
    NECK1_YAW = 6,
    NECK1_ROLL = 7,
    NECK2_PITCH = 8,
    NECK2_YAW = 9,
    NECK2_ROLL = 10,
    NECK3_PITCH = 11,
    NECK3_YAW = 12,
    NECK3_ROLL = 13,
    TAIL1_PITCH = 14,
    TAIL1_YAW = 15,
    TAIL1_ROLL = 16,
    TAIL2_PITCH = 17,
    TAIL2_YAW = 18,
    TAIL2_ROLL = 19,
    TAIL3_PITCH = 20,
    TAIL3_YAW = 21,
    TAIL3_ROLL = 22,
    LEFT_EYE_PITCH = 50,
    LEFT_EYE_YAW = 51,
    RIGHT_EYE_PITCH = 52,
    RIGHT_EYE_YAW = 53,
    POSE_SIZE = 54
};

// First slot (roll, then yaw, then pitch) of a leg's upper and outer joints.
struct Leg {
    int upper;
    int outer;
    double side;   // +1 for a left leg (reaching +Z), -1 for a right one
    double phase;  // where in the stride cycle this leg starts
};

// Diagonal pairs move together: front left with back right.
const Leg LEGS[] = {
    {23, 26, +1.0, 0.0},  // front left
    {29, 32, -1.0, 0.5},  // front right
    {35, 38, +1.0, 0.5},  // back left
    {41, 44, -1.0, 0.0},  // back right
};

using Pose = std::vector<double>;

// The legs hang from the sides: the upper joint rolls the leg down and out,
// the outer joint rolls the shin on to near vertical.
const double HIP_ROLL = 50.0;
const double KNEE_ROLL = 38.0;

// Poses one leg at stride phase p (0..1). reach is the fore-aft swing in
// degrees, lift how far the foot rises while it swings forward.
void poseLeg(Pose& pose, const Leg& leg, double p, double reach, double lift)
{
    const double a = 2.0 * PI * (p + leg.phase);
    // u: +1 with the foot at the front, -1 at the back. The foot travels back
    // on the ground during the first half and swings forward, raised, in the
    // second.
    const double u = std::cos(a);
    const double raised = std::max(0.0, -std::sin(a));
    const double s = leg.side;
    // Yaw swings a leg fore and aft (negative toward the head on the left
    // side); the raised foot lifts by a flatter hip and a knee folded back.
    pose[leg.upper + 0] = s * (HIP_ROLL - 20.0 * lift * raised);
    pose[leg.upper + 1] = -s * reach * u;
    pose[leg.upper + 2] = 0.0;
    pose[leg.outer + 0] = s * (KNEE_ROLL + 12.0 * lift * raised);
    pose[leg.outer + 1] = s * (40.0 * lift * raised - 0.35 * reach * u);
    pose[leg.outer + 2] = 0.0;
}

// One frame of the forward walk at cycle phase p.
Pose walkPose(double p)
{
    Pose pose(POSE_SIZE, 0.0);
    for (const Leg& leg : LEGS) {
        poseLeg(pose, leg, p, 28.0, 1.0);
    }
    const double a = 2.0 * PI * p;
    // The tail swings against the front legs' stride, each segment a little
    // later than the one before, so a wave runs down it.
    pose[TAIL1_YAW] = 14.0 * std::cos(a);
    pose[TAIL2_YAW] = 16.0 * std::cos(a - 0.7);
    pose[TAIL3_YAW] = 20.0 * std::cos(a - 1.4);
    pose[TAIL1_PITCH] = 4.0 * std::cos(2.0 * a);
    pose[TAIL2_PITCH] = -3.0 * std::cos(2.0 * a - 0.6);
    // Neck and head bob once per step, two steps a cycle; the head nods
    // against the neck so it stays nearly level, and the neck leans a little
    // towards the reaching front leg.
    const double bob = std::cos(2.0 * a);
    pose[NECK1_PITCH] = 7.0 + 3.0 * bob;
    pose[NECK2_PITCH] = 4.0 + 2.0 * std::cos(2.0 * a - 0.5);
    pose[NECK3_PITCH] = 2.0 + 1.5 * std::cos(2.0 * a - 1.0);
    pose[HEAD_PITCH] = -10.0 - 5.0 * std::cos(2.0 * a - 1.3);
    pose[NECK1_ROLL] = 3.0 * std::cos(a);
    pose[HEAD_YAW] = -4.0 * std::cos(a);
    return pose;
}

// One frame of stepping on the spot while turning; dir is +1 for a left
// turn, -1 for a right one.
Pose turnPose(double p, double dir)
{
    Pose pose(POSE_SIZE, 0.0);
    for (const Leg& leg : LEGS) {
        // Front feet step towards the turn, back feet away from it.
        const bool front = (leg.upper == 23 || leg.upper == 29);
        poseLeg(pose, leg, p, 10.0 * (front ? -dir : dir) * leg.side, 1.0);
    }
    const double a = 2.0 * PI * p;
    const double bob = std::cos(2.0 * a);
    // The neck leans and twists into the turn, the head looks further round
    // and the eyes glance the same way.
    pose[NECK1_ROLL] = dir * (14.0 + 3.0 * bob);
    pose[NECK2_ROLL] = dir * 8.0;
    pose[NECK1_YAW] = dir * 20.0;
    pose[NECK2_YAW] = dir * 12.0;
    pose[NECK3_YAW] = dir * 8.0;
    pose[HEAD_YAW] = dir * (18.0 + 4.0 * std::cos(a));
    pose[NECK1_PITCH] = 8.0 + 3.0 * bob;
    pose[HEAD_PITCH] = -10.0 - 3.0 * bob;
    pose[LEFT_EYE_YAW] = dir * 20.0;
    pose[RIGHT_EYE_YAW] = dir * 20.0;
    // The tail swings out the other way.
    pose[TAIL1_YAW] = dir * (10.0 + 3.0 * std::cos(a));
    pose[TAIL2_YAW] = dir * (8.0 + 3.0 * std::cos(a - 0.7));
    pose[TAIL3_YAW] = dir * (6.0 + 3.0 * std::cos(a - 1.4));
    return pose;
}

struct Key {
    double seconds;
    Pose pose;
};

// keys frames of one cycle of length seconds, plus the first again at the end.
template <class PoseAt>
std::vector<Key> sampleCycle(double length, int keys, PoseAt poseAt)
{
    std::vector<Key> out;
    for (int i = 0; i < keys; ++i) {
        const double p = static_cast<double>(i) / keys;
        out.push_back({length * p, poseAt(p)});
    }
    out.push_back({length, out.front().pose});
    return out;
}

// The same cycle played backwards in time.
std::vector<Key> reversed(const std::vector<Key>& keys)
{
    const double length = keys.back().seconds;
    std::vector<Key> out;
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        out.push_back({length - it->seconds, it->pose});
    }
    return out;
}

bool writeFile(const std::string& path, const char* what, const std::vector<Key>& keys)
{
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        std::perror(path.c_str());
        return false;
    }
    std::fprintf(file, "# %s\n", what);
    std::fprintf(file, "# Written by tools/gen_animations; edit the generator, not this file.\n");
    std::fprintf(file, "# time in seconds, then 54 joint angles in degrees\n");
    for (const Key& key : keys) {
        std::fprintf(file, "%.3f", key.seconds);
        for (double v : key.pose) {
            const double shown = std::fabs(v) < 0.005 ? 0.0 : v;
            std::fprintf(file, " %.2f", shown);
        }
        std::fprintf(file, "\n");
    }
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string dir = argc > 1 ? std::string(argv[1]) + "/" : std::string();
    const double walkCycle = 0.8;
    const double turnCycle = 0.9;
    const int keys = 16;
    const auto walk = sampleCycle(walkCycle, keys, walkPose);
    const auto left = sampleCycle(turnCycle, keys, [](double p) { return turnPose(p, +1.0); });
    const auto right = sampleCycle(turnCycle, keys, [](double p) { return turnPose(p, -1.0); });
    const bool ok = writeFile(dir + "mf.txt", "walking forward", walk) &&
                    writeFile(dir + "mb.txt", "walking backward: the forward gait reversed", reversed(walk)) &&
                    writeFile(dir + "tl.txt", "turning left on the spot", left) &&
                    writeFile(dir + "tr.txt", "turning right on the spot", right);
    return ok ? 0 : 1;
}
