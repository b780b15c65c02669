#pragma once

#include "engine/render/GEActionInterval.h"

namespace engine {

// Runs an interval action again and again until it is removed; time beyond
// the end of one run carries into the next.
class GERepeatForever : public GEActionInterval {
public:
    GERepeatForever();
    ~GERepeatForever() override;

    static GERepeatForever* create(GEActionInterval* action);
    bool initWithAction(GEActionInterval* action);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void step(float dt) override;
    bool isDone() override;
    GEFiniteTimeAction* reverse() override;

protected:
    GEActionInterval* m_innerAction;
};

}  // namespace engine
