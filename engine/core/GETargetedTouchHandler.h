#pragma once

#include "engine/core/GETouchHandler.h"

namespace engine {

class GESet;

// A registration that is offered touches one at a time and follows only the
// touches it claimed on began. A swallowing handler hides its claimed touches
// from every handler after it.
class GETargetedTouchHandler : public GETouchHandler {
public:
    GETargetedTouchHandler();
    ~GETargetedTouchHandler() override;

    // Autoreleased; null when initialisation fails.
    static GETargetedTouchHandler* create(GETouchDelegate* delegate, int priority, bool swallow);
    bool initWithDelegate(GETouchDelegate* delegate, int priority, bool swallow);
    // A handler made this way does not swallow.
    bool initWithDelegate(GETouchDelegate* delegate, int priority) override;

    bool isSwallowsTouches() const { return m_swallowsTouches; }
    GESet* getClaimedTouches() const { return m_claimedTouches; }
    void cancelTouches(GESet* touches) override;

private:
    bool m_swallowsTouches;
    GESet* m_claimedTouches;
};

}  // namespace engine
