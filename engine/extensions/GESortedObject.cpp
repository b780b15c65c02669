/*
 * Stores the key given at construction or set later, and hands it back unchanged.
 */
#include "engine/extensions/GESortedObject.h"

namespace engine::extension {

GESortedObject::GESortedObject(unsigned int sortKey) : m_sortKey(sortKey) {}

void GESortedObject::setSortKey(unsigned int sortKey) {
    m_sortKey = sortKey;
}

unsigned int GESortedObject::getSortKey() {
    return m_sortKey;
}

}  // namespace engine::extension
