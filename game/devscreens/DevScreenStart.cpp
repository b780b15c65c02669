#include "game/devscreens/DevScreenStart.h"

#include <memory>

#include "engine/platform/GELog.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKOfflineTestLoginData.h"
#include "game/account/loadAllDataManagers.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

namespace {

constexpr int kEmptyId = 0;
constexpr int kTitleId = 4;
constexpr int kRunId = 7;
constexpr int kTutorialTipId = 15;
constexpr int kTutorialTouchId = 16;
constexpr int kLobbyId = 31;
constexpr int kMigrationCheckId = 51;
constexpr int kFirstResultId = 17;
constexpr int kLastResultId = 24;
constexpr int kLifeUseId = 32;

bool showsThePlayer(int screenId) {
    return (screenId >= kFirstResultId && screenId <= kLastResultId) || screenId == kLobbyId ||
           screenId == kLifeUseId || screenId == kMigrationCheckId;
}

}  // namespace

std::vector<int> directStartScreens(int screenId) {
    switch (screenId) {
        case kEmptyId:
            return {kTitleId, screenId};
        case kTutorialTipId:
        case kTutorialTouchId:
            return {kRunId, screenId};
        case kMigrationCheckId:
            return {kLobbyId, screenId};
        default:
            return {screenId};
    }
}

}  // namespace VRKLibrary

namespace VRKLibrary {

void prepareDirectStart(int screenId) {
    if (!showsThePlayer(screenId)) {
        return;
    }
    loadAllDataManagers();
    TWLSocialManager* social = TWLSocialManager::getInstance();
    if (social->getMe() != nullptr) {
        return;
    }
    // The test login's player: no server is asked.
    social->setLocalMode(true);
    auto loginData = std::make_unique<VRKOfflineTestLoginData>();
    loginData->setOwnAccount(true);
    loginData->setUserName(kDirectStartPlayer);
    loginData->login();
    social->createMe(std::move(loginData), std::make_unique<VRKHttpListenerList>());
    engine::GELog("screen %d starts with the offline test player \"%s\"", screenId, kDirectStartPlayer);
}

void showDirectStart(int screenId) {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    while (screens->isLocked()) {
        screens->unlock();
    }
    prepareDirectStart(screenId);
    screens->clearTargets();
    for (int id : directStartScreens(screenId)) {
        screens->pushTarget(id);
    }
    screens->runTargets(true);
}

}  // namespace VRKLibrary
