// Feeds arbitrary bytes to the OBJ reader twice: as text in memory through
// the parsing core, and as a file through the game's loader, which then
// centres, scales and draws the model into stand-in GL calls. Refusals are
// fine; crashes, sanitizer reports and the two readings disagreeing are not.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "GlRecord.h"
#include "MemoryFile.h"
#include "assets/ObjModel.h"
#include "assets/objreader.h"

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool inRange(int index, std::size_t count)
{
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

// Every corner of every triangle written names an existing entry; a corner
// without a normal or texture index uses the first one.
void checkTriangles(const ObjModel& model)
{
    require(model.triangleCount >= 0 && static_cast<std::size_t>(model.triangleCount) <= model.triangles.size());
    for (int t = 0; t < model.triangleCount; ++t) {
        const ObjTriangle& triangle = model.triangles[static_cast<std::size_t>(t)];
        for (int corner = 0; corner < 3; ++corner) {
            require(inRange(triangle.vertex[corner], model.vertices.size()));
            require(model.normals.empty() || inRange(triangle.normal[corner], model.normals.size()));
            require(model.texCoords.empty() || inRange(triangle.texCoord[corner], model.texCoords.size()));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static MemoryFile file;
    ObjModel model;
    int expectedError = objReader::ERROR_NONE;
    try {
        model = ObjModel::fromText(reinterpret_cast<const char*>(data), size, "fuzz.obj");
        checkTriangles(model);
    } catch (const ReadError& e) {
        require(!e.getReason().empty());
        expectedError = objReader::errorCode(e.getKind());
    }

    file.assign(data, size);
    std::string path = file.path();
    GlRecord::reset();
    objReader reader;
    reader.loadObj(&path[0]);
    require(reader.getError() == expectedError);
    if (expectedError == objReader::ERROR_NONE) {
        require(reader.getVertexCount() == static_cast<int>(model.vertices.size()));
        require(reader.getTriangleCount() == model.triangleCount);
    }
    reader.centerObject();
    reader.resizeObject();
    reader.displayObj();

    const GlRecord& gl = GlRecord::current();
    require(gl.polygonsBegun == gl.polygonsEnded);
    if (reader.getError() == 0) {
        require(gl.polygonsBegun == model.triangleCount);
        require(gl.vertexCalls == 3 * static_cast<std::size_t>(model.triangleCount));
    } else {
        require(gl.polygonsBegun == 0);
    }
    return 0;
}
