#pragma once

#include "engine/core/GEObject.h"

namespace engine {

class GESet;
class GETouchDelegate;

// One registration with the touch dispatcher. Keeps its delegate alive (through
// the delegate's GEObject part) for as long as the registration lasts.
class GETouchHandler : public GEObject {
public:
    GETouchHandler();
    ~GETouchHandler() override;

    virtual bool initWithDelegate(GETouchDelegate* delegate, int priority);

    GETouchDelegate* getDelegate() const { return m_delegate; }
    void setDelegate(GETouchDelegate* delegate);
    // Lower numbers are served first.
    int getPriority() const { return m_priority; }

    // Tells the delegate that the touches it follows among `touches` (all of
    // them when null) were cancelled, and stops following them: a delegate
    // that loses its touches must not wait for ends it will never hear.
    virtual void cancelTouches(GESet* touches);

protected:
    GETouchDelegate* m_delegate;
    int m_priority;
};

}  // namespace engine
