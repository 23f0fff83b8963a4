#pragma once

// One triangle of an OBJ model: 0-based vertex, normal and texture-coordinate
// indices of its corners. Place 3 holds a quad's last corner.
struct ObjTriangle {
    int vertex[4] = {0, 0, 0, 0};
    int normal[4] = {0, 0, 0, 0};
    int texCoord[4] = {0, 0, 0, 0};
};
