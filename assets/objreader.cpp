/*
 * Loads an OBJ model into heap arrays, fits it to the cube from -1 to 1 and draws it with
 * immediate-mode OpenGL. loadObj reads through ObjModel and copies the result into arrays the
 * object owns until release frees them. centerObject should run before resizeObject, which scales
 * about the origin and does not move the model. The error field is shared by all steps: once set
 * it is not cleared here, and the counts, bounds, centring and drawing check it first.
 */
#include "assets/objreader.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A zero-filled copy of entries on the heap; null when there are none.
float (*copyVectors(const std::vector<ObjVector>& entries, bool& ok))[3]
{
    if (entries.empty()) {
        return nullptr;
    }
    // calloc matches the std::free in release; new or a vector's storage could not be freed there.
    auto* copy = static_cast<float(*)[3]>(std::calloc(entries.size(), sizeof(float[3])));
    if (!copy) {
        ok = false;
        return nullptr;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::memcpy(copy[i], entries[i].data(), sizeof(float[3]));
    }
    return copy;
}

}  // namespace

objReader::objReader() = default;

objReader::~objReader()
{
    release();
}

void objReader::release()
{
    // Freeing null does nothing, so this may run on a fresh object or twice in a row. The bounds
    // and the error code are left alone.
    std::free(vertices);
    std::free(normals);
    std::free(texCoords);
    std::free(triangles);
    vertices = nullptr;
    normals = nullptr;
    texCoords = nullptr;
    triangles = nullptr;
    vertexCount = 0;
    normalCount = 0;
    texCoordCount = 0;
    triangleCount = 0;
}

int objReader::errorCode(ReadError::Kind kind)
{
    switch (kind) {
    case ReadError::Kind::CANNOT_OPEN:
        return ERROR_CANNOT_OPEN;
    case ReadError::Kind::COUNTS_DIFFER:
        return ERROR_COUNTS_DIFFER;
    // Every other kind of failure, a read that breaks off included, shares code 8.
    default:
        return ERROR_MALFORMED;
    }
}

void objReader::loadObj(char* path)
{
    // Reading into a local model keeps the arrays of an earlier load intact until the outcome is
    // known.
    ObjModel model;
    try {
        model = ObjModel::readFile(path);
    } catch (const ReadError& e) {
        // A file that cannot be opened leaves the arrays of an earlier load.
        if (e.getKind() != ReadError::Kind::CANNOT_OPEN) {
            release();
        }
        error = errorCode(e.getKind());
        return;
    }

    release();
    bool ok = true;
    vertices = copyVectors(model.vertices, ok);
    normals = copyVectors(model.normals, ok);
    texCoords = copyVectors(model.texCoords, ok);
    if (!model.triangles.empty()) {
        triangles = static_cast<ObjTriangle*>(std::calloc(model.triangles.size(), sizeof(ObjTriangle)));
        ok = ok && triangles;
        if (triangles) {
            // A plain byte copy, so ObjTriangle has to stay trivially copyable.
            std::memcpy(triangles, model.triangles.data(), model.triangles.size() * sizeof(ObjTriangle));
        }
    }
    vertexCount = static_cast<int>(model.vertices.size());
    normalCount = static_cast<int>(model.normals.size());
    texCoordCount = static_cast<int>(model.texCoords.size());
    triangleCount = model.triangleCount;
    maxX = model.maxX;
    minX = model.minX;
    maxY = model.maxY;
    minY = model.minY;
    maxZ = model.maxZ;
    minZ = model.minZ;
    // If an allocation failed, a count could be above zero while its array is null. Releasing
    // everything sets the pointers and counts back together.
    if (!ok) {
        release();
        error = ERROR_MALFORMED;
    }
}

int objReader::getError()
{
    return error;
}

int objReader::getVertexCount()
{
    return error ? 0 : vertexCount;
}

int objReader::getTriangleCount()
{
    return error ? 0 : triangleCount;
}

void objReader::getBoundingVolume(float* minX, float* maxX, float* minY, float* maxY, float* minZ, float* maxZ)
{
    // The parameters hide the members of the same names, hence this-> below. In error the caller's
    // floats keep what they held, so they need values beforehand.
    if (error) {
        return;
    }
    *minX = this->minX;
    *maxX = this->maxX;
    *minY = this->minY;
    *maxY = this->maxY;
    *minZ = this->minZ;
    *maxZ = this->maxZ;
}

void objReader::centerObject()
{
    if (error) {
        return;
    }
    // The middle of each axis: bounds of 2 and 6 give 4, and the subtraction below turns them into
    // -2 and 2.
    const float centre[3] = {minX + (maxX - minX) * 0.5f, minY + (maxY - minY) * 0.5f, minZ + (maxZ - minZ) * 0.5f};
    for (int i = 0; i < vertexCount; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            vertices[i][axis] -= centre[axis];
        }
    }
    minX -= centre[0];
    maxX -= centre[0];
    minY -= centre[1];
    maxY -= centre[1];
    minZ -= centre[2];
    maxZ -= centre[2];
}

void objReader::resizeObject()
{
    float m = 0.0f;
    // The minima are negated so that the largest value is the farthest reach from the origin on
    // either side. Bounds of -2 to 2, -1 to 1 and -4 to 4 give m = 4 and a scale of 0.25. A NaN
    // bound fails the comparison and is passed over.
    for (float bound : {-minX, -minY, -minZ, maxX, maxY, maxZ}) {
        if (bound > m) {
            m = bound;
        }
    }
    // A point-sized model has nothing to scale to the cube; an infinite one
    // would collapse to the origin.
    if (!(m > 0.0f) || !std::isfinite(m)) {
        if (!error) {
            error = ERROR_MALFORMED;
        }
        return;
    }
    const float s = 1.0f / m;
    for (int i = 0; i < vertexCount; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            vertices[i][axis] *= s;
        }
    }
    minX *= s;
    maxX *= s;
    minY *= s;
    maxY *= s;
    minZ *= s;
    maxZ *= s;
}

void objReader::displayObj()
{
    if (error) {
        return;
    }
    for (int t = 0; t < triangleCount; ++t) {
        glBegin(GL_POLYGON);
        for (int c = 0; c < 3; ++c) {
            corner(triangles[t], c);
        }
        glEnd();
    }
}

void objReader::displayTriangles()
{
    if (error) {
        return;
    }
    // OpenGL groups the vertices in threes, so every triangle must send exactly three corners; one
    // too few would shift all that follow.
    glBegin(GL_TRIANGLES);
    for (int t = 0; t < triangleCount; ++t) {
        // From the second corner round, as Mesa splits a polygon: the same
        // winding, and each triangle set up, and so rasterised, as before.
        for (int c = 0; c < 3; ++c) {
            corner(triangles[t], (c + 1) % 3);
        }
    }
    glEnd();
}

void objReader::corner(const ObjTriangle& triangle, int index) const
{
    // A model without texture coordinates or normals has null arrays here, so the count must be
    // tested before indexing. The indices are used as they stand, so they must count from 0 and
    // lie inside the arrays.
    if (texCoordCount > 0) {
        const float* uv = texCoords[triangle.texCoord[index]];
        glTexCoord3f(uv[0], uv[1], uv[2]);
    }
    if (normalCount > 0) {
        const float* n = normals[triangle.normal[index]];
        glNormal3f(n[0], n[1], n[2]);
    }
    // The vertex goes last, because glVertex3f emits the corner with the texture coordinate and
    // normal current at that moment.
    const float* v = vertices[triangle.vertex[index]];
    glVertex3f(v[0], v[1], v[2]);
}
