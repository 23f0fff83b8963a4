#pragma once

#include <vector>

// One keyframe: a time in whole milliseconds and a row of values. The frame
// owns its values; copies are deep.
class Frame {
public:
    // A frame at time 0 with room for numFields values, all 0.
    explicit Frame(int numFields);

    unsigned long getTimeInMS() const { return timeInMS; }
    void setTimeInMS(unsigned long ms) { timeInMS = ms; }

    // The frame's own values, getNumFields() of them; valid while the frame lives.
    double* getFields() { return fields.data(); }
    const double* getFields() const { return fields.data(); }
    int getNumFields() const { return static_cast<int>(fields.size()); }

private:
    unsigned long timeInMS;
    std::vector<double> fields;
};
