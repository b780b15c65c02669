#pragma once

namespace engine {

class GEObject;

// Holds the object that a copy should fill, so a subclass can reuse its base class's copy.
class GEZone {
public:
    explicit GEZone(GEObject* object = nullptr) : m_copyObject(object) {}

    GEObject* m_copyObject;
};

// The copy protocol: classes that can be copied override copyWithZone.
class GECopying {
public:
    // Returns a new object (reference count 1, owned by the caller), or null when
    // the class cannot be copied.
    virtual GEObject* copyWithZone(GEZone* zone);
    virtual ~GECopying() = default;
};

}  // namespace engine
