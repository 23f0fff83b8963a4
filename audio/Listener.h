#pragma once

#include <array>

// Where the player hears from: the camera's eye, facing the point it looks
// at, with the sky up. Points are in the drawn world's frame (x as stored,
// height, y as stored), the frame the camera itself is placed in, so what is
// drawn on the left is heard on the left.
class Listener {
public:
    // Both points in the drawn frame; they must differ.
    Listener(const std::array<double, 3>& eye, const std::array<double, 3>& centre);

    // The point in the listener's own frame, as OpenAL takes a relative
    // source: x to the right, y up, z behind.
    std::array<double, 3> relative(const std::array<double, 3>& point) const;
    // The point faced: the player, whom the camera follows.
    const std::array<double, 3>& facing() const { return centre; }

private:
    std::array<double, 3> eye;
    std::array<double, 3> centre;
    std::array<double, 3> right;
    std::array<double, 3> up;
    std::array<double, 3> forward;
};
