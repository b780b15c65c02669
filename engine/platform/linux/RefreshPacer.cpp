#include "engine/platform/linux/RefreshPacer.h"

#include <chrono>
#include <thread>

namespace engine {

RefreshPacer::RefreshPacer(bool vsync, Clock clock, Sleeper sleeper)
    : m_vsync(vsync), m_clock(std::move(clock)), m_sleeper(std::move(sleeper)), m_lastRefresh(0.0) {
    m_lastRefresh = now();
}

double RefreshPacer::now() const {
    if (m_clock) {
        return m_clock();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void RefreshPacer::endRefresh(bool presented) {
    const double current = now();
    const double due = m_lastRefresh + kRefreshPeriod;
    // The swap waited for the display, unless the display refreshes much
    // faster than the loop is meant to run.
    if (m_vsync && presented && current >= due - kRefreshPeriod / 4) {
        m_lastRefresh = current;
        return;
    }
    if (current < due) {
        if (m_sleeper) {
            m_sleeper(due - current);
        } else {
            std::this_thread::sleep_for(std::chrono::duration<double>(due - current));
        }
        m_lastRefresh = due;
        return;
    }
    // Behind by more than a refresh: start again from now rather than run
    // the missed refreshes back to back.
    m_lastRefresh = current - due > kRefreshPeriod ? current : due;
}

}  // namespace engine
