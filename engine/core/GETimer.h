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

    void setInterval(float interval) { m_interval = interval; }
    SEL_SCHEDULE getSelector() const { return m_selector; }

private:
    void fire();

    GEScheduler* m_scheduler;
    SEL_SCHEDULE m_selector;
    float m_interval;
    GEObject* m_target;
    float m_elapsed;
    bool m_runForever;
    bool m_useDelay;
    unsigned int m_timesExecuted;
    unsigned int m_repeat;
    float m_delay;
};

}  // namespace engine
