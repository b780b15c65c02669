#include "engine/core/GEDisplayLinkDirector.h"

#include "engine/core/GEPoolManager.h"
#include "engine/platform/GEApplication.h"

namespace engine {

GEDisplayLinkDirector::GEDisplayLinkDirector() : m_invalid(false) {}

void GEDisplayLinkDirector::mainLoop() {
    if (m_purgeDirectorInNextLoop) {
        m_purgeDirectorInNextLoop = false;
        purgeDirector();
        return;
    }
    if (m_invalid) {
        return;
    }
    drawScene();
    // Everything autoreleased during the frame goes now.
    GEPoolManager::sharedPoolManager()->pop();
}

void GEDisplayLinkDirector::setAnimationInterval(double interval) {
    m_animationInterval = interval;
    if (!m_invalid) {
        stopAnimation();
        startAnimation();
    }
}

void GEDisplayLinkDirector::stopAnimation() {
    m_invalid = true;
}

void GEDisplayLinkDirector::startAnimation() {
    now(&m_lastUpdate);
    m_invalid = false;
    // The frame driver calls back at this interval; without an application
    // (tools, tests) frames are driven by hand.
    if (GEApplication* application = GEApplication::sharedApplication()) {
        application->setAnimationInterval(m_animationInterval);
    }
}

}  // namespace engine
