#include "engine/core/GESet.h"

namespace engine {

GESet::GESet() = default;

GESet::~GESet() {
    for (GEObject* object : m_pSet) {
        object->release();
    }
}

GESet* GESet::copy() {
    auto* set = new GESet();
    for (GEObject* object : m_pSet) {
        set->addObject(object);
    }
    return set;
}

GESet* GESet::mutableCopy() {
    return copy();
}

unsigned int GESet::count() const {
    return static_cast<unsigned int>(m_pSet.size());
}

void GESet::addObject(GEObject* object) {
    if (object != nullptr && m_pSet.insert(object).second) {
        object->retain();
    }
}

void GESet::removeObject(GEObject* object) {
    if (object != nullptr && m_pSet.erase(object) > 0) {
        object->release();
    }
}

bool GESet::containsObject(GEObject* object) const {
    return m_pSet.count(object) > 0;
}

}  // namespace engine
