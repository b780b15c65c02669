#pragma once

#include <set>

#include "engine/core/GEObject.h"

namespace engine {

// A retaining set of objects, walked in ascending address order.
class GESet : public GEObject {
public:
    using const_iterator = std::set<GEObject*>::const_iterator;

    GESet();
    ~GESet() override;

    // New sets with the same members, owned by the caller.
    GESet* copy();
    GESet* mutableCopy();

    unsigned int count() const;
    // Adding a member again and removing a non-member change nothing.
    void addObject(GEObject* object);
    void removeObject(GEObject* object);
    bool containsObject(GEObject* object) const;

    const_iterator begin() const { return m_set.begin(); }
    const_iterator end() const { return m_set.end(); }

private:
    std::set<GEObject*> m_set;
};

}  // namespace engine
