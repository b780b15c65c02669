#include "engine/core/GEObject.h"

#include "engine/core/GEPoolManager.h"

namespace engine {

unsigned int GEObject::s_objectCount = 0;

GEObject* GECopying::copyWithZone(GEZone*) {
    return nullptr;
}

GEObject& GEObject::operator=(const GEObject&) {
    return *this;
}

// Someone released a reference they did not own: take our entry out of the
// pool so the drain does not release a dead object.
void GEObject::leavePool() {
    GEPoolManager::sharedPoolManager()->removeObject(this);
}

GEObject* GEObject::autorelease() {
    GEPoolManager::sharedPoolManager()->addObject(this);
    m_inPool = true;
    return this;
}

unsigned int GEObject::retainCount() const {
    return m_reference;
}

GEObject* GEObject::copy() {
    return copyWithZone(nullptr);
}

bool GEObject::isEqual(const GEObject* object) {
    return this == object;
}

void GEObject::update(float) {}

}  // namespace engine
