#include "game/screens/TWLOfflineDataConnect.h"

#include "engine/core/GEDirector.h"
#include "engine/core/GEScheduler.h"
#include "game/account/TWLSocialManager.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/screens/TWLLoadingDataConnect.h"

namespace VRKLibrary {

TWLOfflineDataConnect* TWLOfflineDataConnect::create() {
    auto* connect = new TWLOfflineDataConnect();
    connect->autorelease();
    return connect;
}

TWLOfflineDataConnect::TWLOfflineDataConnect() = default;

TWLOfflineDataConnect::~TWLOfflineDataConnect() = default;

void TWLOfflineDataConnect::start() {
    if (m_started) {
        return;
    }
    m_started = true;
    m_connect = std::make_unique<TWLLoadingDataConnect>();
    m_connect->startOffline(this);
    retain();
}

void TWLOfflineDataConnect::onLoadingStep(int number) {
    if (m_finished || (number != TWLLoadingDataConnect::kResultDone && number != TWLLoadingDataConnect::kResultFailed)) {
        return;
    }
    m_finished = true;
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // Each does nothing while the manager is locked.
    if (VRKEventTarget* lobby = screens->getTarget(ScreenId::kLobby)) {
        screens->popTarget(lobby);
    }
    screens->clearTargets();
    screens->pushTarget(ScreenId::kLobby);
    screens->runTargetsWithTransition(kFadeSeconds);
    // Not now: the inner connect is in the middle of telling this. Once, at
    // the next frame.
    engine::GEDirector::sharedDirector()->getScheduler()->scheduleSelector(
        engine::schedule_selector(&TWLOfflineDataConnect::releaseSelf), this, 0.0f, false, 0, 0.0f);
}

void TWLOfflineDataConnect::releaseSelf(float) {
    // A one-shot timer: the scheduler lets its hold go after this call.
    release();
}

void startOfflineMode() {
    TWLSocialManager::getInstance()->clearPendingRequests();
    TWLOfflineDataConnect::create()->start();
}

}  // namespace VRKLibrary
