#pragma once

#include "engine/core/GEObject.h"

namespace engine {

class GEKeypadDelegate;

// One registration with the keypad dispatcher; keeps its delegate alive.
class GEKeypadHandler : public GEObject {
public:
    GEKeypadHandler();
    ~GEKeypadHandler() override;

    // Autoreleased; null when initialisation fails.
    static GEKeypadHandler* create(GEKeypadDelegate* delegate);
    virtual bool initWithDelegate(GEKeypadDelegate* delegate);

    GEKeypadDelegate* getDelegate() const { return m_delegate; }
    void setDelegate(GEKeypadDelegate* delegate);

protected:
    GEKeypadDelegate* m_delegate;
};

}  // namespace engine
