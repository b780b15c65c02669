#pragma once

#include "engine/core/GEObject.h"

namespace engine {

class GEArray;

// Holds one reference per autorelease() until clear() releases them, newest first.
class GEAutoreleasePool : public GEObject {
public:
    GEAutoreleasePool();
    ~GEAutoreleasePool() override;

    void addObject(GEObject* object);
    void removeObject(GEObject* object);
    void clear();

    unsigned int count() const;

private:
    GEArray* m_managedObjectArray;
};

}  // namespace engine
