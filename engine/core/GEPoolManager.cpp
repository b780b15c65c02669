/*
 * Keeps a stack of autorelease pools in an array, made on first use. autorelease reaches the
 * current pool through it, and push and pop change which pool that is. pop never removes the
 * bottom pool.
 */
#include "engine/core/GEPoolManager.h"

#include "engine/core/GEArray.h"
#include "engine/core/GEAutoreleasePool.h"

namespace engine {

namespace {
GEPoolManager* s_pPoolManager = nullptr;
}

GEPoolManager* GEPoolManager::sharedPoolManager() {
    if (s_pPoolManager == nullptr) {
        s_pPoolManager = new GEPoolManager();
    }
    return s_pPoolManager;
}

void GEPoolManager::purgePoolManager() {
    delete s_pPoolManager;
    s_pPoolManager = nullptr;
}

GEPoolManager::GEPoolManager() : m_releasePoolStack(new GEArray()), m_curReleasePool(nullptr) {
    m_releasePoolStack->initWithCapacity(1);
}

GEPoolManager::~GEPoolManager() {
    // Every pool is drained before the stack goes, so pooled objects are released while the
    // manager still exists.
    clearAllPools();
    m_curReleasePool = nullptr;
    if (m_releasePoolStack->count() > 0) {
        m_releasePoolStack->removeObjectAtIndex(0, true);
    }
    m_releasePoolStack->release();
}

void GEPoolManager::push() {
    auto* pool = new GEAutoreleasePool();
    m_curReleasePool = pool;
    m_releasePoolStack->addObject(pool);
    pool->release();
}

void GEPoolManager::pop() {
    if (m_curReleasePool == nullptr) {
        return;
    }
    m_curReleasePool->clear();
    unsigned int count = m_releasePoolStack->count();
    // With one pool left, pop only empties it, and it stays current so autorelease still has a
    // pool. With two pools, index 1 goes and index 0 becomes current.
    if (count < 2) {
        return;
    }
    m_releasePoolStack->removeObjectAtIndex(count - 1, true);
    m_curReleasePool = static_cast<GEAutoreleasePool*>(m_releasePoolStack->lastObject());
}

void GEPoolManager::addObject(GEObject* object) {
    if (m_curReleasePool == nullptr) {
        // The first autorelease makes the first pool, so no push is needed before it.
        push();
    }
    m_curReleasePool->addObject(object);
}

void GEPoolManager::removeObject(GEObject* object) {
    if (m_curReleasePool != nullptr) {
        m_curReleasePool->removeObject(object);
    }
}

void GEPoolManager::clearAllPools() {
    for (GEObject* pool : *m_releasePoolStack) {
        static_cast<GEAutoreleasePool*>(pool)->clear();
    }
}

unsigned int GEPoolManager::poolCount() const {
    return m_releasePoolStack->count();
}

}  // namespace engine
