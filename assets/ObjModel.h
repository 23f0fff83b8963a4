#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "assets/ObjLineSource.h"
#include "assets/ObjTriangle.h"

using ObjVector = std::array<float, 3>;

// A polygon model read from the subset of the Wavefront OBJ format that the
// game accepts, in two readings of its lines: the first counts the entries,
// the second reads them. Quads are split into two triangles; faces after a
// "g Facets_8" line have their winding reversed.
class ObjModel {
public:
    static constexpr int ERROR_NONE = 0;
    // The second reading found other numbers of "v", "vn" or "vt" lines
    // (or more faces) than the first counted.
    static constexpr int ERROR_COUNTS_DIFFER = 2;
    // The file could not be opened (set by objReader).
    static constexpr int ERROR_CANNOT_OPEN = 4;
    // A line breaks the subset (a face without 3 or 4 corners, an index that
    // is zero, negative or beyond the model's entries, a "vn" or "vt" line that
    // ends before its numbers, more than MAX_ENTRIES of a kind), or the model
    // has no extent to normalise.
    static constexpr int ERROR_MALFORMED = 8;

    static constexpr std::size_t MAX_ENTRIES = std::size_t(1) << 20;  // per kind of line

    // Reads the model; the result's error tells whether it may be drawn.
    static ObjModel read(ObjLineSource& source);
    static ObjModel fromText(const char* text, std::size_t size);

    // Each sized to the first reading's count and zero-filled.
    std::vector<ObjVector> vertices;
    std::vector<ObjVector> normals;
    std::vector<ObjVector> texCoords;  // (u, v, 0)
    std::vector<ObjTriangle> triangles;  // room for two per face line
    int triangleCount = 0;               // triangles written

    // The vertices' bounding box, enlarged outward by a tenth of each
    // bound's magnitude after a load without error.
    float maxX = 0.0f;
    float minX = 0.0f;
    float maxY = 0.0f;
    float minY = 0.0f;
    float maxZ = 0.0f;
    float minZ = 0.0f;

    int error = ERROR_NONE;
    int errorLine = 0;   // 1-based line of the problem; 0 for the file as a whole
    std::string reason;  // one line, empty without error
};
