#pragma once

class Orientation;

// The kind of a placed thing; the values are fixed.
enum PropType : int {
    ISLAND = 0,
    TROPHY = 1,
    THRONE = 2,
    TORCH = 3,
    BOX = 4,
    DOT = 5,
    FEAR_POWERUP = 6,
    FREEZE_POWERUP = 7,
    SPEED_POWERUP = 8
};

// One placed island, box, model prop, dot or powerup. For a box the sizes are
// its full side lengths; for every other kind they are half-extents. Contact
// tests treat a dinosaur as a point.
class PropSpec {
public:
    PropSpec(int id, PropType type, double xPos, double yPos, double xDim, double yDim);

    int getID() const;
    PropType getType() const;
    double getXPos() const;
    double getYPos() const;
    double getXDim() const;
    double getYDim() const;

    void setActive(bool value);
    bool isActive() const;

    // Whether the position lies strictly inside the contact rectangle (a dot
    // reaches six times its size). Ignores the active flag.
    bool contains(Orientation* o) const;
    // Moves the position onto the nearest side of the contact rectangle; ties
    // go to the high-y side. Only for a position that contains accepted.
    void clip(Orientation* o);
    // The half-sizes of the contact rectangle around the centre: the reach
    // that contains tests when forContains, the one clip pushes to otherwise.
    void halfExtents(bool forContains, double& hx, double& hy) const;

private:
    int id = 0;
    PropType type = ISLAND;
    double xPos = 0.0;
    double yPos = 0.0;
    double xDim = 0.0;
    double yDim = 0.0;
    bool active = true;
};
