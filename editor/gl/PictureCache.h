#pragma once

#include <cstdint>
#include <vector>

class TopView;

// The map's last picture of the game's scene, kept as pixels in memory (no
// GL object, so a new window's context needs nothing from the old one): a
// frame that shows the same level from the same place copies it instead of
// drawing thousands of scene nodes again.
class PictureCache {
public:
    // What the picture shows: the level's revision and the view.
    struct Key {
        std::uint64_t revision = 0;
        double scale = 0.0;
        double centreX = 0.0;
        double centreY = 0.0;
        int width = 0;
        int height = 0;
        bool operator==(const Key& other) const;
    };

    static Key keyOf(std::uint64_t revision, const TopView& view);

    bool holds(const Key& key) const { return valid && key == kept; }
    // Reads the map part of the frame just drawn.
    void keep(const Key& key, const TopView& view);
    // Draws the kept picture into the map part of the window.
    void draw(const TopView& view) const;
    void forget() { valid = false; }

private:
    bool valid = false;
    Key kept;
    std::vector<unsigned char> pixels;
};
