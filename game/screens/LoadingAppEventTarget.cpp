#include "game/screens/LoadingAppEventTarget.h"

#include <string>

#include "engine/core/GEString.h"
#include "engine/render/GELabelTTF.h"
#include "game/account/LocalUserRecord.h"
#include "game/account/TWLDummyFriendsManager.h"
#include "game/account/loadAllDataManagers.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "game/screens/LoadingTitle.h"
#include "game/screens/TWLLoadingDataConnect.h"

using engine::GEObject;
using engine::GEString;

namespace VRKLibrary {

LoadingAppEventTarget::LoadingAppEventTarget() : VRKEventTarget(1.0f / 60.0f) {}

LoadingAppEventTarget::~LoadingAppEventTarget() {
    clearFields();
}

void LoadingAppEventTarget::clearFields() {
    m_dataLoaded = false;
    m_connectFinished = false;
    m_connectStarted = false;
    m_connect.reset();
    bindings().releaseMembers();
}

void LoadingAppEventTarget::buildUI() {
    // The lobby looks once more for a run whose result never reached the server.
    TWLSimpleRestoreManager::getInstance()->armPendingCheck();
    TWLDummyFriendsManager::getInstance()->requestCounterReset();
    initLocalUserRecord();
    setTouchEnabled(false);
    clearFields();
    loadLayout();
    setStatusText(kInitialText);
    createTimerAnimation();
}

void LoadingAppEventTarget::loadLayout() {
    loadLoadingTitle(this, getLayer(kWorldLayer));
}

void LoadingAppEventTarget::createTimerAnimation() {
    addLoadingTimer(m_guideNode);
}

void LoadingAppEventTarget::onFixedUpdate(float) {
    if (!m_connectStarted) {
        startLoadingConnect();
        m_connectStarted = true;
    }
    if (!m_connectFinished || m_dataLoaded) {
        return;
    }
    loadAllDataManagers();
    m_dataLoaded = true;
    goToLobby();
}

void LoadingAppEventTarget::startLoadingConnect() {
    m_connect = std::make_unique<TWLLoadingDataConnect>();
    m_connect->start(this, true);
}

void LoadingAppEventTarget::onLoadingStep(int step) {
    switch (step) {
        case TWLLoadingDataConnect::kStepSocialLogin:
            setStatusText(kSocialLoginText);
            break;
        case TWLLoadingDataConnect::kStepRecord:
            setStatusText(kRecordText);
            break;
        case TWLLoadingDataConnect::kStepServerData:
            setStatusText(kServerDataText);
            break;
        case TWLLoadingDataConnect::kResultServerState:
            TWLNoticeServerManager::getInstance()->showServerState();
            break;
        case TWLLoadingDataConnect::kResultDone:
            setStatusText(kSuccessText);
            m_connectFinished = true;
            break;
        case TWLLoadingDataConnect::kResultFailed:
            setStatusText(kFailureText);
            m_connectFinished = true;
            break;
        default:
            break;
    }
}

void LoadingAppEventTarget::onTargetPopped(VRKEventTarget* popped) {
    if (popped == nullptr) {
        return;
    }
    switch (popped->targetId) {
        case ScreenId::kUpdateNotice:
        case ScreenId::kMaintenanceNotice:
            if (m_connect) {
                m_connect->continueOffline(this);
            }
            break;
        case ScreenId::kConnectionFail:
            loadAllDataManagers();
            break;
        default:
            break;
    }
}

void LoadingAppEventTarget::releaseUI() {
    // The objects' nodes, then everything else in the three layers.
    releaseAllObjects();
    clearFields();
}

void LoadingAppEventTarget::goToLobby() {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // Each does nothing while the manager is locked.
    screens->clearTargets();
    screens->pushTarget(ScreenId::kLobby);
    screens->runTargets(true);
}

void LoadingAppEventTarget::setStatusText(const char* text) {
    if (m_statusLabel != nullptr) {
        m_statusLabel->setString(text);
    }
}

SceneBindingTable LoadingAppEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pLoadingStatusLabel", m_statusLabel)
        .retainedMember("m_pGuideLoading", m_guideNode);
}

bool LoadingAppEventTarget::assignMemberVariable(engine::GEObject* target, engine::GEString* memberName,
                                                 engine::GENode* node) {
    return bindings().assignMemberVariable(target, memberName, node);
}

}  // namespace VRKLibrary
