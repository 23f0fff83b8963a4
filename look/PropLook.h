#pragma once

#include "sim/PropSpec.h"

class ColorSpec;

// How a model prop (torch, throne, trophy) is shown: its model file, colour
// and where the normalised model lands. The prop node draws by it, the model
// generator designs by it and the tests check the data files against it.
// Needs no GL.
struct PropLook {
    const char* file;        // OBJ model, in the working directory
    const ColorSpec* color;  // becomes the reflectance through colour tracking
    double centreHeight;     // units above the water of the model's centre
    double verticalScale;    // units from the centre to the top
    double footprint;        // multiplies the prop's sizes

    // The look of a model prop; any other type is a programming error.
    static PropLook of(PropType type);
    // The one colour a prop of this type is drawn in: every type but the
    // island, which is textured; null for an island.
    static const ColorSpec* colorOf(PropType type);
};
