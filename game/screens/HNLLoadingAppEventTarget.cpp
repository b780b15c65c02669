#include "game/screens/HNLLoadingAppEventTarget.h"

#include <string>
#include <utility>

#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "game/account/VRKSocialLoginData.h"
#include "game/account/loadAllDataManagers.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/screens/HNLLoadingDataConnect.h"
#include "game/screens/LoadingTitle.h"
#include "game/screens/TWLOfflineDataConnect.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

HNLLoadingAppEventTarget::HNLLoadingAppEventTarget() : VRKEventTarget(1.0f / 60.0f) {}

HNLLoadingAppEventTarget::~HNLLoadingAppEventTarget() {
    clearVisit();
}

void HNLLoadingAppEventTarget::setLoginData(std::unique_ptr<VRKSocialLoginData> loginData) {
    m_loginData = std::move(loginData);
}

VRKSocialLoginData* HNLLoadingAppEventTarget::getLoginData() const {
    return m_loginData.get();
}

void HNLLoadingAppEventTarget::clearVisit() {
    m_connect.reset();
    bindings().releaseMembers();
    m_connectStarted = false;
    m_connectFinished = false;
    m_dataLoaded = false;
}

void HNLLoadingAppEventTarget::buildUI() {
    clearVisit();
    loadLoadingTitle(this, getLayer(kWorldLayer));
    setStatusText(HNLLoadingDataConnect::kStepStarted);
    addLoadingTimer(m_guideNode);
}

void HNLLoadingAppEventTarget::releaseUI() {
    // The objects' nodes, then everything else in the three layers.
    releaseAllObjects();
    clearVisit();
}

void HNLLoadingAppEventTarget::onFixedUpdate(float) {
    if (!m_connectStarted) {
        m_connect = std::make_unique<HNLLoadingDataConnect>();
        m_connect->start(std::move(m_loginData), this, -1);
        m_connectStarted = true;
    }
    if (!m_connectFinished || m_dataLoaded) {
        return;
    }
    loadAllDataManagers();
    m_dataLoaded = true;
    goToLobby();
}

void HNLLoadingAppEventTarget::onLoadingStep(int number) {
    setStatusText(number);
    if (number == HNLLoadingDataConnect::kResultServerState) {
        TWLNoticeServerManager::getInstance()->showServerState();
    } else if (number == HNLLoadingDataConnect::kResultDone || number == HNLLoadingDataConnect::kResultFailed) {
        m_connectFinished = true;
    }
}

void HNLLoadingAppEventTarget::onTargetPopped(VRKEventTarget* popped) {
    if (popped == nullptr) {
        return;
    }
    switch (popped->targetId) {
        case ScreenId::kUpdateNotice:
        case ScreenId::kMaintenanceNotice:
            // Offline play, as this edition's first loading screen goes on.
            if (!m_dataLoaded) {
                loadAllDataManagers();
                m_dataLoaded = true;
                startOfflineMode();
            }
            break;
        case ScreenId::kConnectionFail:
            loadAllDataManagers();
            break;
        default:
            break;
    }
}

void HNLLoadingAppEventTarget::goToLobby() {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // Each does nothing while the manager is locked.
    screens->clearTargets();
    screens->pushTarget(ScreenId::kLobby);
    screens->runTargets(true);
}

const char* HNLLoadingAppEventTarget::statusText(int number) {
    switch (number) {
        case HNLLoadingDataConnect::kStepStarted:
            return "페르노을 실행합니다.";
        case HNLLoadingDataConnect::kStepNotices:
            return "공지를 받아옵니다.";
        case HNLLoadingDataConnect::kStepDownloads:
            return "게임 데이터를 받아옵니다.";
        case HNLLoadingDataConnect::kStepUserInfo:
            return "메신저 정보를 가져옵니다.";
        case HNLLoadingDataConnect::kStepRecord:
            return "유저 정보를 가져옵니다.";
        case HNLLoadingDataConnect::kStepServerData:
            return "서버로부터 정보를 가져옵니다.";
        case HNLLoadingDataConnect::kResultDone:
            return "와우! 로딩 성공!";
        default:
            return "아쉽게도 로딩이..";
    }
}

void HNLLoadingAppEventTarget::setStatusText(int number) {
    if (m_statusLabel != nullptr) {
        m_statusLabel->setString(statusText(number));
    }
}

SceneBindingTable HNLLoadingAppEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pLoadingStatusLabel", m_statusLabel)
        .retainedMember("m_pGuideLoading", m_guideNode);
}

bool HNLLoadingAppEventTarget::assignMemberVariable(engine::GEObject* target, engine::GEString* memberName,
                                                    engine::GENode* node) {
    return bindings().assignMemberVariable(target, memberName, node);
}

}  // namespace VRKLibrary
