/*
 * A retaining set: each member is retained once when first added and released when removed or when
 * the set is destroyed.
 */
#include "engine/core/GESet.h"

namespace engine {

GESet::GESet() = default;

GESet::~GESet() {
    for (GEObject* object : m_set) {
        object->release();
    }
}

// The copy retains every member itself; the caller holds the reference from new.
GESet* GESet::copy() {
    auto* set = new GESet();
    for (GEObject* object : m_set) {
        set->addObject(object);
    }
    return set;
}

GESet* GESet::mutableCopy() {
    return copy();
}

unsigned int GESet::count() const {
    return static_cast<unsigned int>(m_set.size());
}

void GESet::addObject(GEObject* object) {
    // insert reports true only for a new member, so adding a member again does not retain it
    // twice.
    if (object != nullptr && m_set.insert(object).second) {
        object->retain();
    }
}

void GESet::removeObject(GEObject* object) {
    if (object != nullptr && m_set.erase(object) > 0) {
        object->release();
    }
}

bool GESet::containsObject(GEObject* object) const {
    return m_set.count(object) > 0;
}

}  // namespace engine
