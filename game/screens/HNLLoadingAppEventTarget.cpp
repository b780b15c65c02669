/*
 * Drives the other edition's loading screen. It owns the login data until startLoadingConnect
 * moves it into a new connect. It turns each step number the connect reports into status text,
 * shows the server state on that result and notes when the connect has finished. Closing the
 * notice loads every data manager once and starts offline mode.
 */
#include "game/screens/HNLLoadingAppEventTarget.h"

#include <string>
#include <utility>

#include "game/account/VRKSocialLoginData.h"
#include "game/account/loadAllDataManagers.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/screens/HNLLoadingDataConnect.h"
#include "game/screens/LoadingTitle.h"
#include "game/screens/TWLOfflineDataConnect.h"

namespace VRKLibrary {

HNLLoadingAppEventTarget::HNLLoadingAppEventTarget() = default;

HNLLoadingAppEventTarget::~HNLLoadingAppEventTarget() = default;

void HNLLoadingAppEventTarget::setLoginData(std::unique_ptr<VRKSocialLoginData> loginData) {
    m_loginData = std::move(loginData);
}

VRKSocialLoginData* HNLLoadingAppEventTarget::getLoginData() const {
    return m_loginData.get();
}

void HNLLoadingAppEventTarget::clearVisit() {
    // The connect is dropped before the base clears its visit.
    m_connect.reset();
    LoadingTitleScreen::clearVisit();
}

void HNLLoadingAppEventTarget::buildUI() {
    clearVisit();
    // The title is built on the world layer, then the starting text is set, then the timer is
    // added under the guide node.
    loadLoadingTitle(this, getLayer(kWorldLayer));
    setStatusText(HNLLoadingDataConnect::kStepStarted);
    addLoadingTimer(getGuideNode());
}

void HNLLoadingAppEventTarget::startLoadingConnect() {
    m_connect = std::make_unique<HNLLoadingDataConnect>();
    // The login data moves into the connect, so getLoginData returns null afterwards.
    m_connect->start(std::move(m_loginData), this, -1);
}

void HNLLoadingAppEventTarget::onLoadingStep(int number) {
    setStatusText(number);
    if (number == HNLLoadingDataConnect::kResultServerState) {
        TWLNoticeServerManager::getInstance()->showServerState();
    } else if (number == HNLLoadingDataConnect::kResultDone || number == HNLLoadingDataConnect::kResultFailed) {
        // Both success and failure count as finished.
        m_connectFinished = true;
    }
}

void HNLLoadingAppEventTarget::onNoticeClosed() {
    // Guarded so that a later notice close does not load the managers or start offline mode again.
    if (!m_dataLoaded) {
        loadAllDataManagers();
        m_dataLoaded = true;
        startOfflineMode();
    }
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
        // Every other number, kResultFailed among them, gets this last text.
        default:
            return "아쉽게도 로딩이..";
    }
}

void HNLLoadingAppEventTarget::setStatusText(int number) {
    LoadingTitleScreen::setStatusText(statusText(number));
}

}  // namespace VRKLibrary
