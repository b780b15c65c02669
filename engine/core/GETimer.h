#pragma once

#include "engine/core/GEObject.h"

namespace engine {

class GEScheduler;

// Calls a member function of its target every interval, optionally after a delay
// and a limited number of times. Made and owned by the scheduler.
class GETimer : public GEObject {
public:
    // Repeat count of a timer that runs until it is unscheduled.
    static constexpr unsigned int kRepeatForever = 0xFFFFFFFEu;

    GETimer();

    // The scheduler is the one the timer unschedules itself from when it is done.
    bool initWithTarget(GEScheduler* scheduler, GEObject* target, SEL_SCHEDULE selector, float seconds,
                        unsigned int repeat, float delay);

    void update(float dt) override;

    float getInterval() const { return m_fInterval; }
    void setInterval(float interval) { m_fInterval = interval; }
    SEL_SCHEDULE getSelector() const { return m_pfnSelector; }
    GEObject* getTarget() const { return m_pTarget; }

private:
    void fire();

    GEScheduler* m_pScheduler;
    SEL_SCHEDULE m_pfnSelector;
    float m_fInterval;
    GEObject* m_pTarget;
    float m_fElapsed;
    bool m_bRunForever;
    bool m_bUseDelay;
    unsigned int m_uTimesExecuted;
    unsigned int m_uRepeat;
    float m_fDelay;
};

}  // namespace engine
