/*
 * Keeps an engine array in ascending sort-key order using a linear scan. indexForKey finds the
 * first position whose key is not below the wanted one, and insertion, removal and lookup all go
 * through that position.
 */
#include "engine/extensions/GEArrayForObjectSorting.h"

#include "engine/core/GECreate.h"
#include "engine/extensions/GESortedObject.h"

namespace engine::extension {

GEArrayForObjectSorting* GEArrayForObjectSorting::create() {
    return createInitialised<GEArrayForObjectSorting>([&](GEArrayForObjectSorting* array) { return array->init(); });
}

GESortableObject* GEArrayForObjectSorting::sortableAt(unsigned int index) const {
    return dynamic_cast<GESortableObject*>(objectAtIndex(index));
}

unsigned int GEArrayForObjectSorting::indexForKey(GESortableObject* object) {
    if (object == nullptr) {
        return kInvalidIndex;
    }
    const unsigned int key = object->getSortKey();
    unsigned int previousKey = 0;
    const unsigned int total = count();
    for (unsigned int i = 0; i < total; ++i) {
        const unsigned int current = sortableAt(i)->getSortKey();
        // In an ascending array this picks the first key at or above the wanted one. Keys 2, 5, 9
        // with key 6 give index 2, and key 10 gives the count, 3. Among equal keys the first wins,
        // so a duplicate is inserted ahead of them.
        if (current == key || (current > key && previousKey <= key)) {
            return i;
        }
        previousKey = current;
    }
    return total;
}

void GEArrayForObjectSorting::insertByKey(GESortableObject* object) {
    auto* element = dynamic_cast<GEObject*>(object);
    if (element == nullptr) {
        return;
    }
    insertObject(element, indexForKey(object));
}

void GEArrayForObjectSorting::removeByKey(GESortableObject* object) {
    if (object == nullptr) {
        return;
    }
    const unsigned int index = indexForKey(object);
    // Any element with the same key is removed, not necessarily the object passed in.
    if (index < count() && sortableAt(index)->getSortKey() == object->getSortKey()) {
        removeObjectAtIndex(index);
    }
}

GESortableObject* GEArrayForObjectSorting::findByKey(unsigned int key) {
    if (count() == 0) {
        return nullptr;
    }
    // A stack probe built from the key lets findByKey reuse indexForKey.
    GESortedObject probe(key);
    const unsigned int index = indexForKey(&probe);
    if (index < count()) {
        GESortableObject* found = sortableAt(index);
        if (found->getSortKey() == key) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine::extension
