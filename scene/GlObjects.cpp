/*
 * Maps keys to compiled display lists: a caller looks a key up, compiles the list on a miss and
 * hands it over for deletion at the end.
 */
#include "scene/GlObjects.h"

#include <GL/gl.h>

GlObjects::~GlObjects()
{
    for (const auto& kept : lists) {
        glDeleteLists(kept.second, 1);
    }
}

unsigned int GlObjects::find(const Key& key) const
{
    const auto found = lists.find(key);
    // glGenLists gives no list the name 0, so 0 can mean none.
    return found == lists.end() ? 0 : found->second;
}

void GlObjects::keep(const Key& key, unsigned int list)
{
    lists[key] = list;
}

std::vector<unsigned int> GlObjects::names() const
{
    std::vector<unsigned int> all;
    all.reserve(lists.size());
    for (const auto& kept : lists) {
        all.push_back(kept.second);
    }
    return all;
}
