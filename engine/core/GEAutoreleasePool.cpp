#include "engine/core/GEAutoreleasePool.h"

#include "engine/core/GEArray.h"

namespace engine {

GEAutoreleasePool::GEAutoreleasePool() : m_managedObjectArray(new GEArray()) {
    m_managedObjectArray->initWithCapacity(1);
}

GEAutoreleasePool::~GEAutoreleasePool() {
    m_managedObjectArray->release();
}

void GEAutoreleasePool::addObject(GEObject* object) {
    m_managedObjectArray->addObject(object);
    object->release();
}

void GEAutoreleasePool::removeObject(GEObject* object) {
    m_managedObjectArray->removeObject(object, false);
}

void GEAutoreleasePool::clear() {
    _ccArray* entries = m_managedObjectArray->data;
    if (entries->num == 0) {
        return;
    }
    // Flags first, so objects that die in the drain skip the pool search.
    for (unsigned int i = entries->num; i > 0; --i) {
        entries->arr[i - 1]->m_inPool = false;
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
    return m_managedObjectArray->count();
}

}  // namespace engine
