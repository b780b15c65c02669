/*
 * Manages two kinds of growable pointer arrays in malloc'd storage: _ccArray, whose entries are
 * retained on insertion and released on removal or free, and geCArray, whose values are stored
 * without any reference counting. Both start with at least one slot and grow by doubling through
 * realloc, so their max is never zero. The plain append routines assume a free slot already
 * exists; the WithResize variants and insertion call geArrayEnsureExtraCapacity first.
 */
#include "engine/core/PlainArrays.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/GEObject.h"

namespace engine {

namespace {

template <typename T>
T* allocateEntries(unsigned int capacity, bool zeroFill) {
    // The object array asks for calloc so its unused slots read as null; the value array takes
    // uninitialised malloc storage.
    void* block = zeroFill ? std::calloc(capacity, sizeof(T)) : std::malloc(capacity * sizeof(T));
    return static_cast<T*>(block);
}

template <typename T>
void growEntries(T*& entries, unsigned int& capacity) {
    // Doubles in place, so a capacity of zero would stay zero; both constructors raise a zero
    // request to one for this reason.
    capacity *= 2;
    entries = static_cast<T*>(std::realloc(entries, capacity * sizeof(T)));
}

}  // namespace

_ccArray* geArrayNew(unsigned int capacity) {
    // A zero request becomes one slot so that doubling can grow the array at all.
    if (capacity == 0) {
        capacity = 1;
    }
    auto* array = static_cast<_ccArray*>(std::malloc(sizeof(_ccArray)));
    array->num = 0;
    array->max = capacity;
    array->arr = allocateEntries<GEObject*>(capacity, true);
    return array;
}

void geArrayFree(_ccArray*& array) {
    if (array == nullptr) {
        return;
    }
    // Releases every held object before the storage goes, then nulls the caller's pointer so a
    // second free returns at once.
    geArrayRemoveAllObjects(array);
    std::free(array->arr);
    std::free(array);
    array = nullptr;
}

void geArrayDoubleCapacity(_ccArray* array) {
    growEntries(array->arr, array->max);
}

void geArrayEnsureExtraCapacity(_ccArray* array, unsigned int extra) {
    // Doubles until the extra entries fit: with max 4, num 3 and extra 6, it needs 9 and grows 4
    // to 8 to 16.
    while (array->max < array->num + extra) {
        geArrayDoubleCapacity(array);
    }
}

unsigned int geArrayGetIndexOfObject(const _ccArray* array, const GEObject* object) {
    for (unsigned int i = 0; i < array->num; ++i) {
        if (array->arr[i] == object) {
            return i;
        }
    }
    return GE_INVALID_INDEX;
}

bool geArrayContainsObject(const _ccArray* array, const GEObject* object) {
    return geArrayGetIndexOfObject(array, object) != GE_INVALID_INDEX;
}

void geArrayAppendObject(_ccArray* array, GEObject* object) {
    // Needs a free slot already (num below max); the array takes its own reference to the object.
    object->retain();
    array->arr[array->num] = object;
    array->num++;
}

void geArrayAppendObjectWithResize(_ccArray* array, GEObject* object) {
    geArrayEnsureExtraCapacity(array, 1);
    geArrayAppendObject(array, object);
}

void geArrayAppendArray(_ccArray* array, const _ccArray* other) {
    // Read the count first: appending an array to itself must not run forever.
    const unsigned int count = other->num;
    for (unsigned int i = 0; i < count; ++i) {
        geArrayAppendObject(array, other->arr[i]);
    }
}

void geArrayAppendArrayWithResize(_ccArray* array, const _ccArray* other) {
    geArrayEnsureExtraCapacity(array, other->num);
    geArrayAppendArray(array, other);
}

void geArrayInsertObjectAtIndex(_ccArray* array, GEObject* object, unsigned int index) {
    geArrayEnsureExtraCapacity(array, 1);
    // index must be at most num; the entries from index on shift up by one, and index equal to num
    // appends.
    const unsigned int tail = array->num - index;
    if (tail > 0) {
        std::memmove(&array->arr[index + 1], &array->arr[index], sizeof(GEObject*) * tail);
    }
    object->retain();
    array->arr[index] = object;
    array->num++;
}

void geArrayRemoveAllObjects(_ccArray* array) {
    // Releases from the last entry back to the first, lowering num before each release.
    while (array->num > 0) {
        array->num--;
        array->arr[array->num]->release();
    }
}

void geArrayRemoveObjectAtIndex(_ccArray* array, unsigned int index, bool releaseObject) {
    GEObject* object = array->arr[index];
    // With releaseObject false the reference the array held passes to the caller; a null entry is
    // removed without a release.
    if (releaseObject && object != nullptr) {
        object->release();
    }
    array->num--;
    // Counted after num drops: removing index 2 of 5 entries moves the 2 entries that followed it.
    const unsigned int tail = array->num - index;
    if (tail > 0) {
        std::memmove(&array->arr[index], &array->arr[index + 1], sizeof(GEObject*) * tail);
    }
}

void geArrayRemoveObject(_ccArray* array, GEObject* object, bool releaseObject) {
    // Only the first entry matching the pointer is removed; a pointer that is not held is ignored.
    const unsigned int index = geArrayGetIndexOfObject(array, object);
    if (index != GE_INVALID_INDEX) {
        geArrayRemoveObjectAtIndex(array, index, releaseObject);
    }
}

geCArray* geCArrayNew(unsigned int capacity) {
    if (capacity == 0) {
        capacity = 1;
    }
    auto* array = static_cast<geCArray*>(std::malloc(sizeof(geCArray)));
    array->num = 0;
    array->max = capacity;
    array->arr = allocateEntries<void*>(capacity, false);
    return array;
}

void geCArrayFree(geCArray*& array) {
    if (array == nullptr) {
        return;
    }
    array->num = 0;
    std::free(array->arr);
    std::free(array);
    array = nullptr;
}

void geCArrayRemoveAllValues(geCArray* array) {
    array->num = 0;
}

bool geCArrayContainsValue(const geCArray* array, const void* value) {
    for (unsigned int i = 0; i < array->num; ++i) {
        if (array->arr[i] == value) {
            return true;
        }
    }
    return false;
}

void geCArrayAppendValueWithResize(geCArray* array, void* value) {
    array->arr[array->num] = value;
    array->num++;
    // Keep a free slot ready for the next append.
    if (array->num >= array->max) {
        growEntries(array->arr, array->max);
    }
}

void geCArrayRemoveValue(geCArray* array, const void* value) {
    for (unsigned int i = 0; i < array->num; ++i) {
        if (array->arr[i] == value) {
            // The entries after the match; only the first match is removed and the order of the
            // rest is kept.
            const unsigned int tail = array->num - i - 1;
            if (tail > 0) {
                std::memmove(&array->arr[i], &array->arr[i + 1], sizeof(void*) * tail);
            }
            array->num--;
            return;
        }
    }
}

}  // namespace engine
