#include "game/devscreens/DevScreenStart.h"

#include <memory>

#include "engine/platform/GELog.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/VRKOfflineTestLoginData.h"
#include "game/account/loadAllDataManagers.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/net/VRKHttpResponseInterface.h"

namespace VRKLibrary {

namespace {

bool showsThePlayer(int screenId) {
    return (screenId >= ScreenId::kResult && screenId <= ScreenId::kResultTip) || screenId == ScreenId::kLobby ||
           screenId == ScreenId::kLifeUse || screenId == ScreenId::kMigrationCheck;
}

}  // namespace

std::vector<int> directStartScreens(int screenId) {
    switch (screenId) {
        case ScreenId::kBlank:
            return {ScreenId::kDeveloperTitle, screenId};
        case ScreenId::kTutorial:
        case ScreenId::kTutorialTouch:
            return {ScreenId::kRun, screenId};
        case ScreenId::kMigrationCheck:
            return {ScreenId::kLobby, screenId};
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
