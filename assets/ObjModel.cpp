/*
 * Turns OBJ lines into arrays of vertices, normals, texture coordinates and triangles by going
 * through the source twice. countEntries finds the array sizes, then readPiece passes each piece
 * to a reader that fills the next free slot, while Reading holds the progress and the winding
 * flag. Face indices are checked against the array sizes, not against what has been read so far,
 * so a face may come before the vertices it uses. read ends by comparing the totals of both
 * readings and enlarging the bounds.
 */
#include "assets/ObjModel.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "assets/ObjFileSource.h"
#include "assets/ObjTextSource.h"

namespace {

// Totals of the first reading: they size the arrays and are the yardstick for the second.
struct Counts {
    std::size_t vertices = 0;
    std::size_t normals = 0;
    std::size_t texCoords = 0;
    std::size_t faces = 0;
};

// One corner as written: 1-based indices and which of them were given.
struct Corner {
    int vertex = 0;
    int texCoord = 0;
    int normal = 0;
    bool hasTexCoord = false;
    bool hasNormal = false;
};

// The second reading's progress.
struct Reading {
    // Entries met so far, which is also the next index to fill. They go on counting when an array
    // is full, so that read can notice the surplus.
    std::size_t vertices = 0;
    std::size_t normals = 0;
    std::size_t texCoords = 0;
    // Set by the latest "g " line and applied to the faces that follow it.
    bool flip = false;
};

Counts countEntries(ObjLineSource& source)
{
    Counts counts;
    char piece[ObjLineSource::PIECE_SIZE];
    while (source.next(piece)) {
        // Too short for a keyword, a separator and data. A final "v " without a line feed is
        // skipped here but read as a vertex by readPiece, so read then reports COUNTS_DIFFER.
        if (std::strlen(piece) < 3) {
            continue;
        }
        if (piece[0] == 'v' && piece[1] == ' ') {
            ++counts.vertices;
        } else if (piece[0] == 'v' && piece[1] == 'n') {
            ++counts.normals;
        } else if (piece[0] == 'v' && piece[1] == 't') {
            ++counts.texCoords;
        } else if (piece[0] == 'f' && piece[1] == ' ') {
            ++counts.faces;
        }
    }
    return counts;
}

[[noreturn]] void fail(ReadError::Kind kind, const std::string& path, int line, const std::string& reason)
{
    throw ReadError(kind, path, line, reason);
}

// Reads the corners of the four forms in turn, each for as long as it
// matches, moving past the next space after each corner. Returns how many
// corners there were; only the first four are stored.
int readCorners(const char* rest, Corner (&corners)[4])
{
    struct Form {
        const char* format;
        int fields;
        bool texCoord;
        bool normal;
    };
    // The order matters. "%i/%i" would also match the start of "1/2/3" and "%i" the start of any
    // corner, so the fuller forms are tried first. For "5//7 6//7 8//7" the first form yields one
    // number instead of three, and the second then takes all three corners.
    static const Form forms[] = {
        {"%i/%i/%i", 3, true, true}, {"%i//%i", 2, false, true}, {"%i/%i", 2, true, false}, {"%i", 1, false, false}};
    int n = 0;
    const char* p = rest;
    for (const Form& form : forms) {
        while (p) {
            int a = 0;
            int b = 0;
            int c = 0;
            if (std::sscanf(p, form.format, &a, &b, &c) != form.fields) {
                break;
            }
            // Corners beyond the fourth are counted but not stored, so that readFace can give
            // their number in its error.
            if (n < 4) {
                Corner& corner = corners[n];
                corner.vertex = a;
                corner.hasTexCoord = form.texCoord;
                corner.hasNormal = form.normal;
                corner.texCoord = form.texCoord ? b : 0;
                // In the "%i//%i" form the normal is the second number read, so it is in b, not c.
                corner.normal = form.normal ? (form.texCoord ? c : b) : 0;
            }
            ++n;
            // Without a further space p becomes null, which ends this loop and keeps the remaining
            // forms from starting.
            p = std::strchr(p, ' ');
            if (p) {
                ++p;
            }
        }
    }
    return n;
}

// Empty when index is 1 to count, else why not.
std::string checkIndex(const char* kind, int index, std::size_t count)
{
    if (index >= 1 && static_cast<std::size_t>(index) <= count) {
        return std::string();
    }
    if (index < 1) {
        return std::string("a face uses ") + kind + " index " + std::to_string(index) +
               "; indices count from 1 and relative ones are not read";
    }
    return std::string("a face uses ") + kind + " " + std::to_string(index) + " of " + std::to_string(count);
}

// Turns 1-based indices into 0-based ones. A normal or texture coordinate that was not given
// becomes 0, the same value as a reference to the first entry.
void setCorner(ObjTriangle& triangle, int place, const Corner& corner)
{
    triangle.vertex[place] = corner.vertex - 1;
    triangle.normal[place] = corner.hasNormal ? corner.normal - 1 : 0;
    triangle.texCoord[place] = corner.hasTexCoord ? corner.texCoord - 1 : 0;
}

// Exchanging two corners reverses the winding. All three index sets move together so that each
// corner keeps its own normal and texture coordinate.
void swapFirstTwo(ObjTriangle& triangle)
{
    std::swap(triangle.vertex[0], triangle.vertex[1]);
    std::swap(triangle.normal[0], triangle.normal[1]);
    std::swap(triangle.texCoord[0], triangle.texCoord[1]);
}

void readFace(ObjModel& model, const Reading& reading, const char* rest, const std::string& path, int line)
{
    Corner corners[4];
    const int n = readCorners(rest, corners);
    if (n < 3 || n > 4) {
        fail(ReadError::Kind::BAD_FACE, path, line, "a face with " + std::to_string(n) + " corners; faces need 3 or 4");
    }
    // All corners are checked before a triangle is written, so setCorner gets only indices within
    // the arrays.
    for (int i = 0; i < n; ++i) {
        std::string problem = checkIndex("vertex", corners[i].vertex, model.vertices.size());
        if (problem.empty() && corners[i].hasNormal) {
            problem = checkIndex("normal", corners[i].normal, model.normals.size());
        }
        if (problem.empty() && corners[i].hasTexCoord) {
            problem = checkIndex("texture coordinate", corners[i].texCoord, model.texCoords.size());
        }
        if (!problem.empty()) {
            fail(ReadError::Kind::BAD_INDEX, path, line, problem);
        }
    }
    const std::size_t needed = n == 4 ? 2 : 1;
    const std::size_t at = static_cast<std::size_t>(model.triangleCount);
    // triangleCount grows only after this test has passed, so it never exceeds the array size and
    // the subtraction cannot wrap.
    if (model.triangles.size() - at < needed) {
        fail(ReadError::Kind::COUNTS_DIFFER, path, line, "more faces than the first reading counted");
    }
    ObjTriangle& first = model.triangles[at];
    // For a quad i reaches 3, which puts the last corner in the first triangle's place 3.
    for (int i = 0; i < n; ++i) {
        setCorner(first, i, corners[i]);
    }
    if (n == 4) {
        // Corners 0 1 2 3 become the triangles 0 1 2 and 0 2 3, which share the diagonal from 0 to
        // 2 and keep the quad's winding.
        ObjTriangle& second = model.triangles[at + 1];
        setCorner(second, 0, corners[0]);
        setCorner(second, 1, corners[2]);
        setCorner(second, 2, corners[3]);
    }
    // Flipping waits until the quad is split so that both halves turn: 0 1 2 and 0 2 3 become 1 0
    // 2 and 2 0 3.
    for (std::size_t i = 0; i < needed && reading.flip; ++i) {
        swapFirstTwo(model.triangles[at + i]);
    }
    model.triangleCount += static_cast<int>(needed);
}

void widen(float value, float& low, float& high)
{
    if (value > high) {
        high = value;
    }
    if (value < low) {
        low = value;
    }
}

void readVertex(ObjModel& model, Reading& reading, const char* rest)
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Numbers that are missing or cannot be parsed leave their coordinates at 0.
    std::sscanf(rest, "%f%f%f", &x, &y, &z);
    if (reading.vertices < model.vertices.size()) {
        model.vertices[reading.vertices] = {x, y, z};
        // The first vertex sets both ends of each range. Widening from the initial zeros instead
        // would always draw the origin into the box.
        if (reading.vertices == 0) {
            model.minX = model.maxX = x;
            model.minY = model.maxY = y;
            model.minZ = model.maxZ = z;
        } else {
            widen(x, model.minX, model.maxX);
            widen(y, model.minY, model.maxY);
            widen(z, model.minZ, model.maxZ);
        }
    }
    ++reading.vertices;
}

// Reads a "vn" (three numbers) or "vt" (two) line into the next entry.
void readVector(std::vector<ObjVector>& entries, std::size_t& read, const char* rest, bool normal)
{
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    if (normal) {
        std::sscanf(rest, "%f%f%f", &a, &b, &c);
    } else {
        std::sscanf(rest, "%f%f", &a, &b);
    }
    if (read < entries.size()) {
        entries[read] = {a, b, c};
    }
    ++read;
}

// One piece of the second reading.
void readPiece(ObjModel& model, Reading& reading, const char* piece, const std::string& path, int line)
{
    const std::size_t length = std::strlen(piece);
    if (length < 2) {
        return;
    }
    if (piece[1] == ' ') {
        switch (piece[0]) {
        case 'v':
            readVertex(model, reading, piece + 2);
            return;
        case 'f':
            readFace(model, reading, piece + 2, path, line);
            return;
        case 'g':
            // The line feed is part of the comparison, so only this exact name turns flipping on;
            // any other "g " line turns it off.
            reading.flip = std::strcmp(piece + 2, "Facets_8\n") == 0;
            return;
        default:
            return;
        }
    }
    if (piece[0] == 'v' && (piece[1] == 'n' || piece[1] == 't')) {
        // The numbers start after the keyword's space; a piece of two
        // characters has none.
        if (length < 3) {
            fail(ReadError::Kind::MISSING_NUMBERS, path, line,
                 std::string("a \"v") + piece[1] + "\" line without numbers");
        }
        // With at least three characters, piece + 3 points at worst to the terminating NUL, which
        // leaves the numbers at 0.
        if (piece[1] == 'n') {
            readVector(model.normals, reading.normals, piece + 3, true);
        } else {
            readVector(model.texCoords, reading.texCoords, piece + 3, false);
        }
    }
}

// Using the magnitude moves each bound outward whatever its sign: a maximum of 2 becomes 2.2 and
// one of -2 becomes -1.8. A bound of 0 stays where it is.
void enlargeBounds(ObjModel& model)
{
    model.maxX += std::fabs(model.maxX) * 0.1f;
    model.minX -= std::fabs(model.minX) * 0.1f;
    model.maxY += std::fabs(model.maxY) * 0.1f;
    model.minY -= std::fabs(model.minY) * 0.1f;
    model.maxZ += std::fabs(model.maxZ) * 0.1f;
    model.minZ -= std::fabs(model.minZ) * 0.1f;
}

}  // namespace

ObjModel ObjModel::read(ObjLineSource& source, const std::string& path)
{
    ObjModel model;
    const Counts counts = countEntries(source);
    // Tested before anything is allocated. It also keeps triangleCount within 2 x 1048576 =
    // 2097152, which fits an int.
    if (counts.vertices > MAX_ENTRIES || counts.normals > MAX_ENTRIES || counts.texCoords > MAX_ENTRIES ||
        counts.faces > MAX_ENTRIES) {
        fail(ReadError::Kind::TOO_MANY_ENTRIES, path, 0,
             "more than " + std::to_string(MAX_ENTRIES) + " entries of one kind");
    }
    try {
        model.vertices.assign(counts.vertices, ObjVector{});
        model.normals.assign(counts.normals, ObjVector{});
        model.texCoords.assign(counts.texCoords, ObjVector{});
        // Room for every face to be a quad. Slots that three-cornered faces leave over stay zeroed
        // beyond triangleCount.
        model.triangles.assign(counts.faces * 2, ObjTriangle());
    } catch (const std::bad_alloc&) {
        fail(ReadError::Kind::OUT_OF_MEMORY, path, 0, "out of memory");
    }

    source.rewind();
    Reading reading;
    char piece[ObjLineSource::PIECE_SIZE];
    int line = 1;
    while (source.next(piece)) {
        // Taken before the line feed advances the count. Only a piece that ends in a line feed
        // ends a line, so all pieces of a long line report the same number.
        const int pieceLine = line;
        const std::size_t length = std::strlen(piece);
        if (length > 0 && piece[length - 1] == '\n') {
            ++line;
        }
        readPiece(model, reading, piece, path, pieceLine);
    }
    // Catches a source that changed between the readings, such as a file being rewritten, which
    // would leave slots unfilled or entries dropped.
    if (reading.vertices != counts.vertices || reading.normals != counts.normals ||
        reading.texCoords != counts.texCoords) {
        fail(ReadError::Kind::COUNTS_DIFFER, path, 0, "the two readings found different numbers of entries");
    }
    enlargeBounds(model);
    return model;
}

ObjModel ObjModel::fromText(const char* text, std::size_t size, const std::string& path)
{
    // The source is needed only during this call; the model holds numbers and no pointer into
    // text.
    ObjTextSource source(text, size);
    return read(source, path);
}

ObjModel ObjModel::readFile(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        throw ReadError(ReadError::Kind::CANNOT_OPEN, path, 0, "could not be opened");
    }
    // Closes the file however the reading ends.
    std::unique_ptr<FILE, int (*)(FILE*)> closer(file, std::fclose);
    ObjFileSource source(file);
    return read(source, path);
}
