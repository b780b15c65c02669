#pragma once

namespace engine {

class GEArray;
class GEAutoreleasePool;
class GEObject;

// The stack of autorelease pools. The director pushes one at start-up and pops
// (drains) it at the end of every frame.
class GEPoolManager {
public:
    static GEPoolManager* sharedPoolManager();
    static void purgePoolManager();

    void push();
    void pop();
    void addObject(GEObject* object);
    void removeObject(GEObject* object);
    void clearAllPools();

    GEAutoreleasePool* getCurrentPool() const { return m_curReleasePool; }
    unsigned int poolCount() const;

    GEPoolManager(const GEPoolManager&) = delete;
    GEPoolManager& operator=(const GEPoolManager&) = delete;

private:
    GEPoolManager();
    ~GEPoolManager();

    GEArray* m_releasePoolStack;
    GEAutoreleasePool* m_curReleasePool;
};

}  // namespace engine
