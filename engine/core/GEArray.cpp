/*
 * Wraps a growable plain C array of GEObject pointers in a reference-counted object and forwards
 * lookup, insertion and removal to the geArray functions on its data buffer. The create functions
 * return autoreleased arrays built through createInitialised. copyWithZone builds a new array that
 * holds copies of the members that can be copied. The constructor makes the buffer and
 * initWithCapacity makes it again, so data is non-null from construction until the destructor
 * frees it.
 */
#include "engine/core/GEArray.h"

#include <cstdarg>

#include "engine/core/GECreate.h"

namespace engine {

// Starts with room for one entry, so data is never null. Any later init call replaces this buffer.
GEArray::GEArray() : data(geArrayNew(1)) {}

GEArray::~GEArray() {
    geArrayFree(data);
}

GEArray* GEArray::create() {
    return createWithCapacity(1);
}

GEArray* GEArray::createWithCapacity(unsigned int capacity) {
    // The capacity is captured by reference, which holds because createInitialised calls the
    // lambda before it returns.
    return createInitialised<GEArray>([&](GEArray* array) { return array->initWithCapacity(capacity); });
}

GEArray* GEArray::createWithObjects(GEObject* object, ...) {
    if (object == nullptr) {
        return nullptr;
    }
    GEArray* array = create();
    va_list args;
    va_start(args, object);
    // The loop stops at the first null argument, so the caller must end the list with nullptr.
    for (GEObject* next = object; next != nullptr; next = va_arg(args, GEObject*)) {
        array->addObject(next);
    }
    va_end(args);
    return array;
}

GEArray* GEArray::createWithArray(GEArray* other) {
    // copy() hands back a reference the caller owns, and autorelease passes that reference to the
    // pool, as the other create functions do.
    GEObject* copy = other->copy();
    copy->autorelease();
    return static_cast<GEArray*>(copy);
}

bool GEArray::init() {
    return initWithCapacity(1);
}

bool GEArray::initWithCapacity(unsigned int capacity) {
    // The current buffer is freed first, so initialising again does not leak it.
    geArrayFree(data);
    data = geArrayNew(capacity);
    return true;
}

unsigned int GEArray::indexOfObject(const GEObject* object) const {
    return geArrayGetIndexOfObject(data, object);
}

bool GEArray::containsObject(const GEObject* object) const {
    return geArrayContainsObject(data, object);
}

void GEArray::addObject(GEObject* object) {
    geArrayAppendObjectWithResize(data, object);
}

void GEArray::addObjectsFromArray(const GEArray* other) {
    geArrayAppendArrayWithResize(data, other->data);
}

void GEArray::insertObject(GEObject* object, unsigned int index) {
    geArrayInsertObjectAtIndex(data, object, index);
}

void GEArray::removeObject(GEObject* object, bool releaseObject) {
    geArrayRemoveObject(data, object, releaseObject);
}

void GEArray::removeObjectAtIndex(unsigned int index, bool releaseObject) {
    geArrayRemoveObjectAtIndex(data, index, releaseObject);
}

void GEArray::removeAllObjects() {
    geArrayRemoveAllObjects(data);
}

void GEArray::replaceObjectAtIndex(unsigned int index, GEObject* object) {
    // Inserting first puts the new object at index and pushes the old one to index + 1, which is
    // then removed with release. For example, replacing index 2 of [a,b,c] goes to [a,b,x,c] and
    // then to [a,b,x].
    geArrayInsertObjectAtIndex(data, object, index);
    geArrayRemoveObjectAtIndex(data, index + 1, true);
}

GEObject* GEArray::copyWithZone(GEZone*) {
    auto* array = new GEArray();
    // The capacity is at least 1, even for an empty array.
    array->initWithCapacity(data->num > 0 ? data->num : 1);
    for (GEObject* member : *this) {
        GEObject* copy = member->copy();
        if (copy == nullptr) {
            continue;  // not copyable: leave it out rather than store null
        }
        array->addObject(copy);
        // Drops the copy's own reference, so the new array's hold on the copy remains.
        copy->release();
    }
    return array;
}

}  // namespace engine
