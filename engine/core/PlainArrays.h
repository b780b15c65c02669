/*
 * Declares the retained-object array, the plain value array and the routines that create, grow,
 * search, fill and empty them.
 */
#pragma once

#include <cstdint>

namespace engine {

class GEObject;

// Growable array of retained object pointers; the storage under GEArray, also
// used directly by the scheduler and the action manager.
struct _ccArray {
    // Entries in use; they occupy arr[0] to arr[num - 1].
    unsigned int num;
    // Slots allocated in arr; at least one from creation on.
    unsigned int max;
    GEObject** arr;
};

// Growable array of plain pointer-sized values (not retained).
struct geCArray {
    // Values are stored as given; removal and free never touch what they point to.
    unsigned int num;
    unsigned int max;
    void** arr;
};

// Returned when a searched pointer is not in the array.
constexpr unsigned int GE_INVALID_INDEX = 0xFFFFFFFFu;

_ccArray* geArrayNew(unsigned int capacity);
void geArrayFree(_ccArray*& array);
void geArrayDoubleCapacity(_ccArray* array);
void geArrayEnsureExtraCapacity(_ccArray* array, unsigned int extra);
unsigned int geArrayGetIndexOfObject(const _ccArray* array, const GEObject* object);
bool geArrayContainsObject(const _ccArray* array, const GEObject* object);
void geArrayAppendObject(_ccArray* array, GEObject* object);
void geArrayAppendObjectWithResize(_ccArray* array, GEObject* object);
void geArrayAppendArray(_ccArray* array, const _ccArray* other);
void geArrayAppendArrayWithResize(_ccArray* array, const _ccArray* other);
void geArrayInsertObjectAtIndex(_ccArray* array, GEObject* object, unsigned int index);
void geArrayRemoveAllObjects(_ccArray* array);
// releaseObject defaults to true, so the array gives up its reference; false hands that reference
// to the caller.
void geArrayRemoveObjectAtIndex(_ccArray* array, unsigned int index, bool releaseObject = true);
void geArrayRemoveObject(_ccArray* array, GEObject* object, bool releaseObject = true);

geCArray* geCArrayNew(unsigned int capacity);
void geCArrayFree(geCArray*& array);
void geCArrayRemoveAllValues(geCArray* array);
bool geCArrayContainsValue(const geCArray* array, const void* value);
void geCArrayAppendValueWithResize(geCArray* array, void* value);
void geCArrayRemoveValue(geCArray* array, const void* value);

}  // namespace engine
