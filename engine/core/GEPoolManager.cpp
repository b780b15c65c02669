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

GEPoolManager::GEPoolManager() : m_pReleasePoolStack(new GEArray()), m_pCurReleasePool(nullptr) {
    m_pReleasePoolStack->initWithCapacity(1);
}

GEPoolManager::~GEPoolManager() {
    clearAllPools();
    m_pCurReleasePool = nullptr;
    if (m_pReleasePoolStack->count() > 0) {
        m_pReleasePoolStack->removeObjectAtIndex(0, true);
    }
    m_pReleasePoolStack->release();
}

void GEPoolManager::push() {
    auto* pool = new GEAutoreleasePool();
    m_pCurReleasePool = pool;
    m_pReleasePoolStack->addObject(pool);
    pool->release();
}

void GEPoolManager::pop() {
    if (m_pCurReleasePool == nullptr) {
        return;
    }
    m_pCurReleasePool->clear();
    unsigned int count = m_pReleasePoolStack->count();
    if (count < 2) {
        return;
    }
    m_pReleasePoolStack->removeObjectAtIndex(count - 1, true);
    m_pCurReleasePool = static_cast<GEAutoreleasePool*>(m_pReleasePoolStack->lastObject());
}

void GEPoolManager::addObject(GEObject* object) {
    if (m_pCurReleasePool == nullptr) {
        push();
    }
    m_pCurReleasePool->addObject(object);
}

void GEPoolManager::removeObject(GEObject* object) {
    if (m_pCurReleasePool != nullptr) {
        m_pCurReleasePool->removeObject(object);
    }
}

void GEPoolManager::clearAllPools() {
    for (GEObject* pool : *m_pReleasePoolStack) {
        static_cast<GEAutoreleasePool*>(pool)->clear();
    }
}

unsigned int GEPoolManager::poolCount() const {
    return m_pReleasePoolStack->count();
}

}  // namespace engine
