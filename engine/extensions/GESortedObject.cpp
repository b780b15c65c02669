#include "engine/extensions/GESortedObject.h"

namespace engine::extension {

GESortedObject::GESortedObject(unsigned int sortKey) : m_uSortKey(sortKey) {}

void GESortedObject::setSortKey(unsigned int sortKey) {
    m_uSortKey = sortKey;
}

unsigned int GESortedObject::getSortKey() {
    return m_uSortKey;
}

}  // namespace engine::extension
