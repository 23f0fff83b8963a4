#pragma once

#include "assets/ObjModel.h"
#include "assets/ObjTriangle.h"
#include "io/ReadError.h"

// Loads a polygon model from an OBJ file (the subset ObjModel reads),
// normalises it into the cube from -1 to 1 and draws it as triangles.
//
// getError() codes:
//   0  no error
//   2  the second reading of the file found other numbers of vertices,
//      normals or texture coordinates than the first counted
//   4  the file could not be opened
//   8  the model breaks the subset (a face with fewer than 3 or more than 4
//      corners, an index that is zero, negative or beyond the model's
//      entries, a "vn" or "vt" line that ends before its numbers) or, found
//      by resizeObject, has no extent at all
// A reader in error draws nothing; nothing is printed.
class objReader {
public:
    static constexpr int ERROR_NONE = 0;
    static constexpr int ERROR_COUNTS_DIFFER = 2;
    static constexpr int ERROR_CANNOT_OPEN = 4;
    static constexpr int ERROR_MALFORMED = 8;

    // The getError() code of a model the reader refused.
    static int errorCode(ReadError::Kind kind);

    objReader();
    ~objReader();
    objReader(const objReader&) = delete;
    objReader& operator=(const objReader&) = delete;

    // Reads the model at path, releasing the arrays of an earlier load. A
    // failure shows in getError(); an earlier error code is kept.
    void loadObj(char* path);

    int getError();
    int getVertexCount();    // 0 while in error
    int getTriangleCount();  // 0 while in error
    // Writes the bounds in the order of the arguments; nothing while in error.
    void getBoundingVolume(float* minX, float* maxX, float* minY, float* maxY, float* minZ, float* maxZ);
    // Moves the bounding box's centre to the origin; nothing while in error.
    void centerObject();
    // Scales the model so its largest absolute bound becomes 1. A model with
    // no extent is left as it is and, unless already in error, gets code 8.
    void resizeObject();
    // Draws every triangle as its own polygon; nothing while in error.
    void displayObj();
    // The same triangles in the same order and winding, all within one
    // GL_TRIANGLES primitive: the same picture, and one primitive for the
    // driver to set up instead of one per triangle. Nothing while in error.
    void displayTriangles();

private:
    void release();
    // One corner's texture coordinate, normal and vertex, as the model has them.
    void corner(const ObjTriangle& triangle, int index) const;

    float (*vertices)[3] = nullptr;
    float (*normals)[3] = nullptr;
    float (*texCoords)[3] = nullptr;
    ObjTriangle* triangles = nullptr;
    int vertexCount = 0;
    int normalCount = 0;
    int texCoordCount = 0;
    int triangleCount = 0;
    float maxX = 0.0f;
    float minX = 0.0f;
    float maxY = 0.0f;
    float minY = 0.0f;
    float maxZ = 0.0f;
    float minZ = 0.0f;
    int error = 0;
};
