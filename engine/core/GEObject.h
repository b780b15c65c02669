#pragma once

#include "engine/core/GECopying.h"

namespace engine {

// Reference-counted base of every engine object. Starts with a count of 1;
// release() at 0 deletes it; autorelease() hands the caller's reference to the
// current autorelease pool, which drops it at the end of the frame.
class GEObject : public GECopying {
public:
    GEObject() : m_id(++s_objectCount), m_scriptID(0), m_reference(1), m_inPool(false) {}
    // Copying a value object (a point, a size) makes a new object: new id, count 1.
    GEObject(const GEObject&) : GEObject() {}
    // Assignment copies values only; identity and reference count stay.
    GEObject& operator=(const GEObject& other);
    // Inline: value objects (points, sizes) are made and dropped for every
    // node move, and almost none of them is ever in a pool.
    ~GEObject() override {
        if (m_inPool) {
            leavePool();
        }
    }

    void retain() { ++m_reference; }
    void release() {
        if (--m_reference == 0) {
            delete this;
        }
    }
    GEObject* autorelease();
    unsigned int retainCount() const;
    GEObject* copy();

    // Address identity unless a class overrides it.
    virtual bool isEqual(const GEObject* object);
    // Per-frame hook called by the scheduler for registered targets.
    virtual void update(float dt);

    unsigned int getObjectID() const { return m_id; }
    bool isInAutoreleasePool() const { return m_inPool; }

protected:
    unsigned int m_id;
    int m_scriptID;
    unsigned int m_reference;
    bool m_inPool;

private:
    friend class GEAutoreleasePool;
    void leavePool();

    static unsigned int s_objectCount;
};

// A member function of a target called with the elapsed time (scheduler timers).
using SEL_SCHEDULE = void (GEObject::*)(float);

template <typename Class>
SEL_SCHEDULE schedule_selector(void (Class::*method)(float)) {
    return static_cast<SEL_SCHEDULE>(method);
}

}  // namespace engine
