#include "engine/core/GEAutoreleasePool.h"

#include "engine/core/GEArray.h"

namespace engine {

GEAutoreleasePool::GEAutoreleasePool() : m_pManagedObjectArray(new GEArray()) {
    m_pManagedObjectArray->initWithCapacity(1);
}

GEAutoreleasePool::~GEAutoreleasePool() {
    m_pManagedObjectArray->release();
}

void GEAutoreleasePool::addObject(GEObject* object) {
    m_pManagedObjectArray->addObject(object);
    object->release();
}

void GEAutoreleasePool::removeObject(GEObject* object) {
    m_pManagedObjectArray->removeObject(object, false);
}

void GEAutoreleasePool::clear() {
    _ccArray* entries = m_pManagedObjectArray->data;
    if (entries->num == 0) {
        return;
    }
    // Flags first, so objects that die in the drain skip the pool search.
    for (unsigned int i = entries->num; i > 0; --i) {
        entries->arr[i - 1]->m_bInPool = false;
    }
    // Re-read the count every turn: a destructor may autorelease into this pool.
    while (entries->num > 0) {
        --entries->num;
        GEObject* object = entries->arr[entries->num];
        entries->arr[entries->num] = nullptr;
        object->release();
    }
}

unsigned int GEAutoreleasePool::count() const {
    return m_pManagedObjectArray->count();
}

}  // namespace engine
