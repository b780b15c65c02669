#pragma once

#include "engine/core/GEArray.h"
#include "engine/extensions/GESortableObject.h"

namespace engine::extension {

// An array of sortable objects kept in ascending key order. Every element is
// a GEObject that is also a GESortableObject.
class GEArrayForObjectSorting : public GEArray {
public:
    static constexpr unsigned int kInvalidIndex = ~0u;

    static GEArrayForObjectSorting* create();

    // Inserted where its key belongs; the array retains it.
    void insertByKey(GESortableObject* object);
    // Removes (and releases) the element at the object's position when it has the same key.
    void removeByKey(GESortableObject* object);
    // The element with that key, or null.
    GESortableObject* findByKey(unsigned int key);
    // The position of the element with the object's key, else where it would
    // go; the invalid index for a null object.
    unsigned int indexForKey(GESortableObject* object);

    GESortableObject* sortableAt(unsigned int index) const;
};

}  // namespace engine::extension
