#include "engine/core/GEDisplayLinkDirector.h"

#include "engine/platform/GEApplication.h"
#include "engine/core/GEPoolManager.h"

namespace engine {

GEDisplayLinkDirector::GEDisplayLinkDirector() : m_bInvalid(false) {}

void GEDisplayLinkDirector::mainLoop() {
    if (m_bPurgeDirectorInNextLoop) {
        m_bPurgeDirectorInNextLoop = false;
        purgeDirector();
        return;
    }
    if (m_bInvalid) {
        return;
    }
    drawScene();
    // Everything autoreleased during the frame goes now.
    GEPoolManager::sharedPoolManager()->pop();
}

void GEDisplayLinkDirector::setAnimationInterval(double interval) {
    m_dAnimationInterval = interval;
    if (!m_bInvalid) {
        stopAnimation();
        startAnimation();
    }
}

void GEDisplayLinkDirector::stopAnimation() {
    m_bInvalid = true;
}

void GEDisplayLinkDirector::startAnimation() {
    now(&m_sLastUpdate);
    m_bInvalid = false;
    // The frame driver calls back at this interval; without an application
    // (tools, tests) frames are driven by hand.
    if (GEApplication* application = GEApplication::sharedApplication()) {
        application->setAnimationInterval(m_dAnimationInterval);
    }
}

}  // namespace engine
