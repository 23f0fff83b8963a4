#include "GlRecord.h"

#include <GL/glu.h>

#include <cstdlib>
#include <cstring>

namespace {

// Keeps the reads of the stand-ins from being optimised away.
volatile float floatSink = 0.0f;
volatile unsigned byteSink = 0;

void take(GLfloat a, GLfloat b, GLfloat c)
{
    floatSink = floatSink + a + b + c;
}

int bytesPerPixel(GLenum format)
{
    switch (format) {
    case GL_LUMINANCE:
        return 1;
    case GL_RGB:
        return 3;
    case GL_RGBA:
        return 4;
    default:
        return 0;
    }
}

}  // namespace

GlRecord& GlRecord::current()
{
    static GlRecord record;
    return record;
}

void GlRecord::reset()
{
    GlRecord& record = current();
    record = GlRecord();
}

extern "C" {

void glBegin(GLenum)
{
    GlRecord& record = GlRecord::current();
    // A polygon begun inside another is a GL error the loader must not make.
    if (record.polygonsBegun != record.polygonsEnded) {
        std::abort();
    }
    ++record.polygonsBegun;
}

void glEnd()
{
    ++GlRecord::current().polygonsEnded;
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    ++GlRecord::current().vertexCalls;
    take(x, y, z);
}

void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    take(x, y, z);
}

void glTexCoord3f(GLfloat s, GLfloat t, GLfloat r)
{
    take(s, t, r);
}

// Reads the buffer as GLU does with the default unpack alignment of 4: each
// row starts on a multiple of 4 bytes.
GLint gluBuild2DMipmaps(GLenum target, GLint internalFormat, GLsizei width, GLsizei height, GLenum format, GLenum type,
                        const void* data)
{
    const int bpp = bytesPerPixel(format);
    if (target != GL_TEXTURE_2D || type != GL_UNSIGNED_BYTE || bpp == 0 || width < 1 || height < 1 || data == nullptr) {
        return GLU_INVALID_VALUE;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(bpp);
    const std::size_t stride = (rowBytes + 3) / 4 * 4;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    unsigned sum = 0;
    for (std::size_t i = 0; i < stride * static_cast<std::size_t>(height); ++i) {
        sum += bytes[i];
    }
    byteSink = byteSink + sum;

    GlRecord& record = GlRecord::current();
    ++record.mipmapCalls;
    record.internalFormat = internalFormat;
    record.width = width;
    record.height = height;
    record.format = format;
    record.pixels.assign(bytes, bytes + rowBytes * static_cast<std::size_t>(height));
    return 0;
}

}  // extern "C"
