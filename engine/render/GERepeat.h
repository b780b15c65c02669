/*
 * Declares the repeat action, which holds a retained inner action and the counters that drive its
 * progress.
 */
#pragma once

#include "engine/render/GEActionInterval.h"

namespace engine {

// Runs an action a number of times in a row.
class GERepeat : public GEActionInterval {
public:
    GERepeat();
    ~GERepeat() override;

    static GERepeat* create(GEFiniteTimeAction* action, unsigned int times);
    bool initWithAction(GEFiniteTimeAction* action, unsigned int times);

    GEObject* copyWithZone(GEZone* zone) override;
    void startWithTarget(GENode* target) override;
    void stop() override;
    void update(float time) override;
    bool isDone() override;
    GEFiniteTimeAction* reverse() override;

protected:
    unsigned int m_times;
    // Runs finished so far; isDone compares this with m_times.
    unsigned int m_total;
    // The end of the current run, as a fraction of the whole duration.
    float m_nextDt;
    bool m_actionInstant;
    // Retained, and released on re-init and in the destructor.
    GEFiniteTimeAction* m_innerAction;
};

}  // namespace engine
