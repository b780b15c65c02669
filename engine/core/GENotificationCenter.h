#pragma once

#include "engine/core/GENotificationObserver.h"
#include "engine/core/GEObject.h"

namespace engine {

class GEArray;

// A registry of observers by target and name. Nothing posts notifications:
// registrations are recorded and removed, their selectors are never called.
class GENotificationCenter : public GEObject {
public:
    static GENotificationCenter* sharedNotificationCenter();
    static void purgeNotificationCenter();

    // Ignored when this target already observes this name, or the name is null.
    void addObserver(GEObject* target, SEL_CallFuncO selector, const char* name, GEObject* object);
    // Removes the first observer with this target and name; none: nothing.
    void removeObserver(GEObject* target, const char* name);

    // Forgets the script handler; no script engine exists, so it is never set.
    void unregisterScriptObserver();

    unsigned int observerCount() const;

    GENotificationCenter(const GENotificationCenter&) = delete;
    GENotificationCenter& operator=(const GENotificationCenter&) = delete;

private:
    GENotificationCenter();
    ~GENotificationCenter() override;

    bool observerExisted(GEObject* target, const char* name);

    GEArray* m_observers;
    int m_scriptHandler;
};

}  // namespace engine
