/*
 * Copies the map's part of the bound frame buffer into memory and paints it back for as long as
 * the level and view stay the same. A caller builds a key with keyOf(), asks holds(), and then
 * calls draw(), which itself checks neither the key nor whether a picture was kept.
 */
#include "editor/gl/PictureCache.h"

#include <GL/gl.h>

#include "editor/TopView.h"

bool PictureCache::Key::operator==(const Key& other) const
{
    // The doubles are compared exactly: the smallest pan or zoom makes the picture count as
    // another.
    return revision == other.revision && scale == other.scale && centreX == other.centreX && centreY == other.centreY &&
           width == other.width && height == other.height;
}

PictureCache::Key PictureCache::keyOf(std::uint64_t revision, const TopView& view)
{
    Key key;
    key.revision = revision;
    key.scale = view.getScale();
    key.centreX = view.getCentreX();
    key.centreY = view.getCentreY();
    key.width = view.mapWidth();
    key.height = view.mapHeight();
    return key;
}

void PictureCache::keep(const Key& key, const TopView& view)
{
    if (key.width <= 0 || key.height <= 0) {
        valid = false;
        return;
    }
    pixels.resize(static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL counts rows from the bottom, so the map starts above a strip of STRIP_HEIGHT pixels.
    glReadPixels(0, TopView::STRIP_HEIGHT, view.mapWidth(), view.mapHeight(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    kept = key;
    valid = true;
}

void PictureCache::draw(const TopView& view) const
{
    glPushAttrib(GL_ENABLE_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_FOG);
    glViewport(0, TopView::STRIP_HEIGHT, view.mapWidth(), view.mapHeight());
    // The attribute stack doesn't hold matrices, so both are pushed by themselves.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, view.mapWidth(), 0.0, view.mapHeight(), -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRasterPos2i(0, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(kept.width, kept.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}
