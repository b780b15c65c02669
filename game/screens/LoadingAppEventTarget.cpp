/*
 * This edition's loading screen. buildUI resets the visit and shows the title, status line and
 * timer. The base class calls startLoadingConnect at the first fixed step, and onLoadingStep turns
 * each step number into a status line. Results 7 and 8 set m_connectFinished, which lets the base
 * load the tables and open the lobby. Result 6 shows the server-state popup instead, and closing
 * it hands the connect over to offline play.
 */
#include "game/screens/LoadingAppEventTarget.h"

#include "game/account/LocalUserRecord.h"
#include "game/account/TWLDummyFriendsManager.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/run/TWLSimpleRestoreManager.h"
#include "game/screens/LoadingTitle.h"
#include "game/screens/TWLLoadingDataConnect.h"

namespace VRKLibrary {

LoadingAppEventTarget::LoadingAppEventTarget() = default;

LoadingAppEventTarget::~LoadingAppEventTarget() = default;

void LoadingAppEventTarget::clearVisit() {
    // The connect goes first, so it no longer reports to this screen while the base releases the
    // bound members.
    m_connect.reset();
    LoadingTitleScreen::clearVisit();
}

void LoadingAppEventTarget::buildUI() {
    // The lobby looks once more for a run whose result never reached the server.
    TWLSimpleRestoreManager::getInstance()->armPendingCheck();
    TWLDummyFriendsManager::getInstance()->requestCounterReset();
    // The old visit's members are released before the new layout binds them again, and the flags
    // are reset before the first fixed step reads them.
    initLocalUserRecord();
    // Touches are off for the whole loading screen.
    setTouchEnabled(false);
    clearVisit();
    loadLayout();
    setStatusText(kInitialText);
    createTimerAnimation();
}

void LoadingAppEventTarget::loadLayout() {
    loadLoadingTitle(this, getLayer(kWorldLayer));
}

void LoadingAppEventTarget::createTimerAnimation() {
    addLoadingTimer(getGuideNode());
}

void LoadingAppEventTarget::startLoadingConnect() {
    // A fresh connect for every visit; the one from a previous visit was deleted in clearVisit.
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
            // Result 6 leaves m_connectFinished false, so the screen waits for the notice popup to
            // close.
            TWLNoticeServerManager::getInstance()->showServerState();
            break;
        case TWLLoadingDataConnect::kResultDone:
            setStatusText(kSuccessText);
            // Success and failure both finish the connect, so a failure still loads the tables and
            // reaches the lobby.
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

void LoadingAppEventTarget::onNoticeClosed() {
    // Without a connect there is nothing to continue offline.
    if (m_connect) {
        m_connect->continueOffline(this);
    }
}

}  // namespace VRKLibrary
