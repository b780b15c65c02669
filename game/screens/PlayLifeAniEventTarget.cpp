/*
 * Plays the life-use animation on a fixed 1/60 s step. setup stores the path and durations, and
 * buildUI builds a retained heart sprite and a hidden burst sprite. onFixedUpdate moves the heart
 * in a straight line during the flight, then grows and fades it while it advances the burst, and
 * finally sets m_done. The step after that calls finish, which swaps every screen for the run's
 * loading screen. buildContent places the burst at m_end when it builds it, so setup belongs
 * before buildUI. The burst animation file is loaded once per showing and unloaded in
 * releaseContent.
 */
#include "game/screens/PlayLifeAniEventTarget.h"

#include <algorithm>

#include "engine/core/GERetained.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKAnimationManager.h"
#include "game/foundation/VRKGESprite.h"

namespace VRKLibrary {

PlayLifeAniEventTarget::PlayLifeAniEventTarget() : VRKEventTarget(kUpdateInterval) {
    setTouchEnabled(true);
}

PlayLifeAniEventTarget::~PlayLifeAniEventTarget() {
    resetSprites();
}

void PlayLifeAniEventTarget::setup(const engine::GEPoint& start, const engine::GEPoint& end, float flightDuration,
                                   float burstDuration) {
    m_start = start;
    m_end = end;
    m_flightDuration = flightDuration;
    m_burstDuration = burstDuration;
    // Resetting both timers means each setup restarts the animation from the start point.
    m_flightTime = 0.0f;
    m_burstTime = 0.0f;
    m_startScale = kStartScale;
    m_endScale = kEndScale;
}

void PlayLifeAniEventTarget::buildUI() {
    m_done = false;
    m_finished = false;
    buildContent();
}

void PlayLifeAniEventTarget::resetSprites() {
    engine::releaseRetained(m_heart);
    if (m_burst != nullptr) {
        m_burst->release();
        m_burst = nullptr;
    }
}

void PlayLifeAniEventTarget::buildContent() {
    // A heart from an earlier build is let go before a new one is retained.
    engine::releaseRetained(m_heart);
    // The lobby's stat bar has the sheet loaded already; a screen shown on its own has not.
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(kSheet);
    m_heart = engine::GESprite::createWithSpriteFrameName(kHeartFrame);
    if (m_heart != nullptr) {
        // This object keeps its own reference to the heart, apart from the layer's, until
        // resetSprites releases it.
        m_heart->retain();
        m_heart->setAnchorPoint(engine::GEPoint(0.5f, 0.5f));
        m_heart->setPosition(m_start);
        m_heart->setScale(m_startScale);
        if (engine::GENode* layer = getLayer(1)) {
            layer->addChild(m_heart);
        }
    }
    // The flag pairs each load with exactly one unload in releaseContent.
    if (!m_animationsLoaded) {
        VRKAnimationManager::getInstance()->loadAnimations(kBurstAnimations);
        m_animationsLoaded = true;
    }
    if (m_burst != nullptr) {
        m_burst->release();
    }
    m_burst = VRKGESprite::create();
    m_burst->retain();
    // The burst stays hidden until the flight ends, and onFixedUpdate advances it by dt only
    // during the burst.
    m_burst->playAnimation(kBurstAnimation, false);
    m_burst->setAnchorPoint(engine::GEPoint(0.5f, 0.5f));
    m_burst->setPosition(m_end);
    m_burst->setVisible(false);
    if (engine::GENode* layer = getLayer(0)) {
        layer->addChild(m_burst);
    }
}

void PlayLifeAniEventTarget::onFixedUpdate(float dt) {
    // finish runs on the step after the one that set m_done, and on every later step until it gets
    // through.
    if (m_done) {
        finish();
        return;
    }
    // Clamping makes the flight end at exactly 1. For example, with a 0.5 s flight, 0.1 s in gives
    // a flight of 0.2. A zero duration gives 1 at once.
    m_flightTime = std::min(m_flightTime + dt, m_flightDuration);
    const float flight = m_flightDuration > 0.0f ? m_flightTime / m_flightDuration : 1.0f;
    if (m_heart != nullptr) {
        m_heart->setPosition(engine::GEPoint(m_start.x + (m_end.x - m_start.x) * flight,
                                             m_start.y + (m_end.y - m_start.y) * flight));
    }
    // The step that ends the flight also advances the burst by the same dt.
    if (m_flightTime < m_flightDuration) {
        return;
    }
    m_burstTime = std::min(m_burstTime + dt, m_burstDuration);
    const float burst = m_burstDuration > 0.0f ? m_burstTime / m_burstDuration : 1.0f;
    if (m_heart != nullptr) {
        // The scale runs from 1.2 to 2.0 while the opacity falls from 255 to 0. At a burst of 0.5
        // this gives a scale of 1.6 and an opacity of 127.
        m_heart->setScale(m_startScale + (m_endScale - m_startScale) * burst);
        m_heart->setOpacity(static_cast<unsigned char>(std::clamp(255.0f - burst * 255.0f, 0.0f, 255.0f)));
    }
    if (m_burst != nullptr) {
        m_burst->setVisible(true);
        m_burst->stepAnimation(dt);
    }
    if (m_burstTime >= m_burstDuration) {
        if (m_burst != nullptr) {
            m_burst->setVisible(false);
        }
        if (m_heart != nullptr) {
            m_heart->setVisible(false);
        }
        m_done = true;
    }
}

void PlayLifeAniEventTarget::finish() {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // A locked manager returns without setting m_finished, so the next step tries again.
    if (m_finished || screens->isLocked()) {
        return;
    }
    if (!screens->isShown(this)) {
        // The connection-fail popup threw every screen away while this one
        // waited: its run's before-play answer will never come.
        m_finished = true;
        return;
    }
    // The new scene comes at the next frame; a step before it must not ask again.
    m_finished = true;
    // Every screen is cleared, the lobby included, before the loading screen is pushed and run.
    screens->clearTargets();
    screens->pushTarget(ScreenId::kRunLoading);
    screens->runTargets(true);
}

void PlayLifeAniEventTarget::releaseContent() {
    releaseAllObjects();
    resetSprites();
    // The animation file is unloaded only when this showing loaded it.
    if (m_animationsLoaded) {
        VRKAnimationManager::getInstance()->unloadAnimations(kBurstAnimations);
        m_animationsLoaded = false;
    }
}

void PlayLifeAniEventTarget::releaseUI() {
    releaseContent();
}

}  // namespace VRKLibrary
