#pragma once

#include "engine/core/GEObject.h"
#include "engine/core/PlainArrays.h"

namespace engine {

// Ordered container that retains its members. Never holds null.
class GEArray : public GEObject {
public:
    GEArray();
    ~GEArray() override;

    static GEArray* create();
    static GEArray* createWithCapacity(unsigned int capacity);
    // A null-terminated list of objects; null when the first one is null.
    static GEArray* createWithObjects(GEObject* object, ...);
    // A deep copy: every member is copied.
    static GEArray* createWithArray(GEArray* other);

    bool init();
    bool initWithCapacity(unsigned int capacity);

    // Inline: child walks call them for every child.
    unsigned int count() const { return data->num; }
    unsigned int capacity() const { return data->max; }
    unsigned int indexOfObject(const GEObject* object) const;
    GEObject* objectAtIndex(unsigned int index) const { return data->arr[index]; }
    GEObject* lastObject() const { return data->num > 0 ? data->arr[data->num - 1] : nullptr; }
    bool containsObject(const GEObject* object) const;

    void addObject(GEObject* object);
    void addObjectsFromArray(const GEArray* other);
    void insertObject(GEObject* object, unsigned int index);
    void removeObject(GEObject* object, bool releaseObject = true);
    void removeObjectAtIndex(unsigned int index, bool releaseObject = true);
    void removeAllObjects();
    void replaceObjectAtIndex(unsigned int index, GEObject* object);

    GEObject* copyWithZone(GEZone* zone) override;

    // Walks take the count and the entries once at their start.
    GEObject** begin() const { return data->arr; }
    GEObject** end() const { return data->arr + data->num; }

    _ccArray* data;
};

}  // namespace engine
