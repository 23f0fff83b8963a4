#pragma once

#include <cstddef>
#include <map>
#include <tuple>
#include <vector>

// The display lists that a scene's nodes share in one GL context: GLUT's and
// GLU's shapes and the models' triangles, each compiled once. A list's name
// means nothing in another context, so these belong to the scene (and so to
// the window) whose context made them, and go with it: the context must be
// current when they are deleted.
class GlObjects {
public:
    // What a list draws: a tag of the kind of thing (the address of
    // something that names it), then two sizes and two counts.
    using Key = std::tuple<const void*, double, double, int, int>;

    GlObjects() = default;
    ~GlObjects();
    GlObjects(const GlObjects&) = delete;
    GlObjects& operator=(const GlObjects&) = delete;

    // The list kept under key; 0 for none.
    unsigned int find(const Key& key) const;
    // Keeps a list the caller compiled; it is deleted with the rest.
    void keep(const Key& key, unsigned int list);
    std::size_t size() const { return lists.size(); }
    // Every list kept, for inspection.
    std::vector<unsigned int> names() const;

private:
    std::map<Key, unsigned int> lists;
};
