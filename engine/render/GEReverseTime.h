/*
 * Declares the action that runs another finite-time action backwards.
 */
#pragma once

#include "engine/render/GEActionInterval.h"

namespace engine {

// Plays another action backwards in time.
class GEReverseTime : public GEActionInterval {
public:
    GEReverseTime();
    ~GEReverseTime() override;

    static GEReverseTime* create(GEFiniteTimeAction* action);
    bool initWithAction(GEFiniteTimeAction* action);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void stop() override;
    void update(float time) override;
    GEFiniteTimeAction* reverse() override;

protected:
    // Retained, and released on re-init and in the destructor.
    GEFiniteTimeAction* m_other;
};

}  // namespace engine
