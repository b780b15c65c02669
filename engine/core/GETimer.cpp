/*
 * Drives one scheduled callback: update adds up frame times and calls the target's selector with
 * the elapsed time once the delay, then each interval, has passed. A limited timer counts its
 * calls and asks its scheduler to unschedule it after the last.
 */
#include "engine/core/GETimer.h"

#include "engine/core/GEScheduler.h"

namespace engine {

GETimer::GETimer()
    : m_scheduler(nullptr),
      m_selector(nullptr),
      m_interval(0.0f),
      m_target(nullptr),
      m_elapsed(-1.0f),
      m_runForever(false),
      m_useDelay(false),
      m_timesExecuted(0),
      m_repeat(0),
      m_delay(0.0f) {}

bool GETimer::initWithTarget(GEScheduler* scheduler, GEObject* target, SEL_SCHEDULE selector, float seconds,
                             unsigned int repeat, float delay) {
    m_scheduler = scheduler;
    m_target = target;
    m_selector = selector;
    m_elapsed = -1.0f;
    m_interval = seconds;
    m_delay = delay;
    m_useDelay = delay > 0.0f;
    m_repeat = repeat;
    m_runForever = repeat == kRepeatForever;
    m_timesExecuted = 0;
    return true;
}

void GETimer::fire() {
    if (m_target != nullptr && m_selector != nullptr) {
        (m_target->*m_selector)(m_elapsed);
    }
}

void GETimer::update(float dt) {
    // The first update only arms the timer.
    if (m_elapsed == -1.0f) {
        m_elapsed = 0.0f;
        m_timesExecuted = 0;
        return;
    }

    m_elapsed += dt;
    // Timers that run forever without a delay never count their calls, so they never unschedule
    // themselves.
    if (m_runForever && !m_useDelay) {
        if (m_elapsed >= m_interval) {
            fire();
            m_elapsed = 0.0f;
        }
        return;
    }

    if (m_useDelay) {
        if (m_elapsed >= m_delay) {
            fire();
            // Keeps the overshoot past the delay, so the first interval counts from it.
            m_elapsed -= m_delay;
            m_timesExecuted += 1;
            m_useDelay = false;
        }
    } else if (m_elapsed >= m_interval) {
        fire();
        m_elapsed = 0.0f;
        m_timesExecuted += 1;
    }

    // Calls repeat+1 times in all: with repeat 2, the third call makes m_timesExecuted 3, which
    // exceeds 2.
    if (m_timesExecuted > m_repeat && m_scheduler != nullptr) {
        m_scheduler->unscheduleSelector(m_selector, m_target);
    }
}

}  // namespace engine
