#pragma once

#include <cstdint>
#include <vector>

// A short phrase of notes, each a soft bell-like tone (a fundamental with
// two quiet overtones) that rings down after its attack. Notes may overlap,
// so the last can be a held chord.
class Tune {
public:
    struct Note {
        double at = 0.0;       // seconds from the start
        double hz = 440.0;     // pitch
        double seconds = 0.2;  // until its release ends
        double level = 1.0;    // against the loudest note, 0 to 1
        double ring = 0.9;     // seconds for it to fade to 1/e while it sounds
    };

    Tune(std::vector<Note> notes, double peak);

    // Mono samples at `rate` to the end of the last note; starts and ends
    // silent, its loudest sample at `peak` of full scale.
    std::vector<int16_t> render(int rate) const;
    double seconds() const;

private:
    std::vector<Note> notes;
    double peak = 0.5;
};
