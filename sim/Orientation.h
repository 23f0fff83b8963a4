#pragma once

// The pose of a dinosaur on the ground plane: a position in world units and a
// heading in radians. A heading a moves along (cos a, sin a); a growing
// heading is a right turn.
class Orientation {
public:
    Orientation();
    Orientation(double x, double y, double angle);
    Orientation(const Orientation& other);

    double getX() const;
    double getY() const;
    double getAngle() const;

    void setX(double value);
    void setY(double value);
    // Stores the heading unchanged; only addToAngle wraps.
    void setAngle(double value);

    void addToX(double delta);
    void addToY(double delta);
    // Adds delta and wraps the heading into [0, 2 pi] by whole turns.
    void addToAngle(double delta);

private:
    double angle = 0.0;
    double x = 0.0;
    double y = 0.0;
};
