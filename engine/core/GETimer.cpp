#include "engine/core/GETimer.h"

#include "engine/core/GEScheduler.h"

namespace engine {

GETimer::GETimer()
    : m_pScheduler(nullptr),
      m_pfnSelector(nullptr),
      m_fInterval(0.0f),
      m_pTarget(nullptr),
      m_fElapsed(-1.0f),
      m_bRunForever(false),
      m_bUseDelay(false),
      m_uTimesExecuted(0),
      m_uRepeat(0),
      m_fDelay(0.0f) {}

bool GETimer::initWithTarget(GEScheduler* scheduler, GEObject* target, SEL_SCHEDULE selector, float seconds,
                             unsigned int repeat, float delay) {
    m_pScheduler = scheduler;
    m_pTarget = target;
    m_pfnSelector = selector;
    m_fElapsed = -1.0f;
    m_fInterval = seconds;
    m_fDelay = delay;
    m_bUseDelay = delay > 0.0f;
    m_uRepeat = repeat;
    m_bRunForever = repeat == kRepeatForever;
    m_uTimesExecuted = 0;
    return true;
}

void GETimer::fire() {
    if (m_pTarget != nullptr && m_pfnSelector != nullptr) {
        (m_pTarget->*m_pfnSelector)(m_fElapsed);
    }
}

void GETimer::update(float dt) {
    // The first update only arms the timer.
    if (m_fElapsed == -1.0f) {
        m_fElapsed = 0.0f;
        m_uTimesExecuted = 0;
        return;
    }

    m_fElapsed += dt;
    if (m_bRunForever && !m_bUseDelay) {
        if (m_fElapsed >= m_fInterval) {
            fire();
            m_fElapsed = 0.0f;
        }
        return;
    }

    if (m_bUseDelay) {
        if (m_fElapsed >= m_fDelay) {
            fire();
            m_fElapsed -= m_fDelay;
            m_uTimesExecuted += 1;
            m_bUseDelay = false;
        }
    } else if (m_fElapsed >= m_fInterval) {
        fire();
        m_fElapsed = 0.0f;
        m_uTimesExecuted += 1;
    }

    if (m_uTimesExecuted > m_uRepeat && m_pScheduler != nullptr) {
        m_pScheduler->unscheduleSelector(m_pfnSelector, m_pTarget);
    }
}

}  // namespace engine
