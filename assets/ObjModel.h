#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "assets/ObjLineSource.h"
#include "assets/ObjTriangle.h"
#include "io/ReadError.h"

using ObjVector = std::array<float, 3>;

// A polygon model read from the subset of the Wavefront OBJ format that the
// game accepts, in two readings of its lines: the first counts the entries,
// the second reads them. Quads are split into two triangles; faces after a
// "g Facets_8" line have their winding reversed.
class ObjModel {
public:
    static constexpr std::size_t MAX_ENTRIES = std::size_t(1) << 20;  // per kind of line

    // Reads the model, or throws ReadError when the two readings disagree
    // (COUNTS_DIFFER) or a line breaks the subset: a face without 3 or 4
    // corners (BAD_FACE), an index that is zero, negative or beyond the
    // model's entries (BAD_INDEX), a "vn" or "vt" line that ends before its
    // numbers (MISSING_NUMBERS), more than MAX_ENTRIES of a kind. path only
    // names the model in errors.
    static ObjModel read(ObjLineSource& source, const std::string& path);
    static ObjModel fromText(const char* text, std::size_t size, const std::string& path);
    // The same for the file at path; CANNOT_OPEN when it cannot be opened.
    static ObjModel readFile(const std::string& path);

    // Each sized to the first reading's count and zero-filled.
    std::vector<ObjVector> vertices;
    std::vector<ObjVector> normals;
    std::vector<ObjVector> texCoords;    // (u, v, 0)
    std::vector<ObjTriangle> triangles;  // room for two per face line
    int triangleCount = 0;               // triangles written

    // The vertices' bounding box, enlarged outward by a tenth of each
    // bound's magnitude.
    float maxX = 0.0f;
    float minX = 0.0f;
    float maxY = 0.0f;
    float minY = 0.0f;
    float maxZ = 0.0f;
    float minZ = 0.0f;
};
