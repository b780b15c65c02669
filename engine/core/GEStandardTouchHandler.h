#pragma once

#include "engine/core/GETouchHandler.h"

namespace engine {

class GESet;

// A registration that receives every touch left over by the targeted handlers,
// as one set per phase. It remembers the touches it saw begin until it sees
// them end, so that losing them can be told as a cancel.
class GEStandardTouchHandler : public GETouchHandler {
public:
    GEStandardTouchHandler();
    ~GEStandardTouchHandler() override;

    // Autoreleased; null when initialisation fails.
    static GEStandardTouchHandler* create(GETouchDelegate* delegate, int priority);

    GESet* getHeldTouches() const { return m_heldTouches; }
    void holdTouches(GESet* touches);
    void letGoOfTouches(GESet* touches);
    void cancelTouches(GESet* touches) override;

private:
    GESet* m_heldTouches;
};

}  // namespace engine
