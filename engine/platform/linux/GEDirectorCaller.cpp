/*
 * Owns the lazily created shared caller and its display link, which invokes doCaller at the
 * interval from refreshesForInterval. doCaller runs the test frame action when one is set, and the
 * director's main loop otherwise. Starting the loop or changing the interval always invalidates
 * the old link before scheduling a new one, so each caller keeps at most one link.
 */
#include "engine/platform/linux/GEDirectorCaller.h"

#include <climits>
#include <cmath>

#include "engine/core/GEDirector.h"
#include "engine/platform/linux/CADisplayLink.h"

namespace engine {

namespace {
std::unique_ptr<GEDirectorCaller>& sharedCallerSlot() {
    static std::unique_ptr<GEDirectorCaller> caller;
    return caller;
}
}  // namespace

GEDirectorCaller* GEDirectorCaller::sharedDirectorCaller() {
    std::unique_ptr<GEDirectorCaller>& caller = sharedCallerSlot();
    if (!caller) {
        caller = std::make_unique<GEDirectorCaller>();
    }
    return caller.get();
}

// The caller's destructor invalidates its link. The next sharedDirectorCaller call builds a fresh
// caller with interval 0.
void GEDirectorCaller::destroy() {
    sharedCallerSlot().reset();
}

GEDirectorCaller::GEDirectorCaller() : m_interval(0) {}

GEDirectorCaller::~GEDirectorCaller() {
    invalidateDisplayLink();
}

int GEDirectorCaller::refreshesForInterval(double seconds) {
    const double refreshes = seconds * kRefreshesPerSecond;
    // Out-of-range values would make the conversion undefined.
    if (!(refreshes > 0.0)) {
        return 0;
    }
    if (refreshes >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    // Example: 0.5 seconds gives 30 refreshes; 0.025 seconds gives 1.5, truncated to 1.
    return static_cast<int>(std::trunc(refreshes));
}

void GEDirectorCaller::startMainLoop() {
    invalidateDisplayLink();
    scheduleDisplayLink();
}

void GEDirectorCaller::setAnimationInterval(double seconds) {
    invalidateDisplayLink();
    m_interval = refreshesForInterval(seconds);
    scheduleDisplayLink();
}

void GEDirectorCaller::doCaller() {
    if (m_frameAction) {
        m_frameAction();
        return;
    }
    GEDirector::sharedDirector()->mainLoop();
}

void GEDirectorCaller::invalidateDisplayLink() {
    if (m_displayLink) {
        m_displayLink->invalidate();
        m_displayLink.reset();
    }
}

void GEDirectorCaller::scheduleDisplayLink() {
    // The lambda captures this; the destructor invalidates the link, so it is not called after the
    // caller is gone.
    m_displayLink = CADisplayLink::displayLinkWithTarget([this] { doCaller(); });
    m_displayLink->setFrameInterval(m_interval);
    m_displayLink->addToRunLoop(DisplayRunLoop::mainRunLoop());
}

}  // namespace engine
