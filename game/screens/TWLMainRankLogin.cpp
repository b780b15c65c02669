/*
 * Runs the ranking panel for a player who is not logged in. onEnter loads either the update layout
 * or the connect layout, depending on the notice server, then fills in the weekly score and adds
 * the player's own ranking row. onExit tears all of this down, so every entry rebuilds the panel.
 * The log-in button creates a TWLLoadingDataConnect with this panel as its delegate, hides the
 * layout and shows a wait timer. onLoadingStep then either switches the lobby to ranking mode or
 * shows the layout again. The delegate hears onLoginStarted before the connect starts, and
 * onLoginFinished on both the done and the failed result.
 */
#include "game/screens/TWLMainRankLogin.h"

#include <string>

#include "engine/core/GEString.h"
#include "engine/render/GELabelBMFont.h"
#include "game/account/TWLSocialManager.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/WebViewBridge.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/screens/RankPanelSupport.h"
#include "game/screens/TWLLoadingDataConnect.h"
#include "game/screens/TWLMainRankLoginDelegate.h"
#include "game/screens/TWLMainRankTableCell.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;
using VRKLibrary::SceneBindingTable;
using VRKLibrary::TWLLoadingDataConnect;

TWLMainRankLogin* TWLMainRankLogin::create() {
    auto* panel = new TWLMainRankLogin();
    panel->autorelease();
    return panel;
}

TWLMainRankLogin::~TWLMainRankLogin() {
    releaseMembers();
}

void TWLMainRankLogin::releaseMembers() {
    bindings().releaseMembers();
}

void TWLMainRankLogin::onEnter() {
    // A connect left unfinished from the last entry is dropped, and members retained by the last
    // layout are released, so the new layout can bind them again.
    m_connect.reset();
    releaseMembers();
    GENode::onEnter();
    loadLayout();
}

void TWLMainRankLogin::onExit() {
    m_connect.reset();
    releaseMembers();
    // Removing the children and nulling m_pLayoutRoot keeps later results from reaching a layout
    // that is gone; the next onEnter loads a fresh one.
    removeAllChildren(true);
    m_pLayoutRoot = nullptr;
    GENode::onExit();
}

void TWLMainRankLogin::loadLayout() {
    const bool update = VRKLibrary::TWLNoticeServerManager::getInstance()->isUpdateRequired();
    m_pLayoutRoot = VRKLibrary::SceneLayout::load(update ? kUpdateLayout : kConnectLayout, this, this,
                                                  "the panel stays empty").root();
    if (m_pLayoutRoot == nullptr) {
        return;
    }
    setContentSize(m_pLayoutRoot->getContentSize());
    if (m_pGELabelScore != nullptr) {
        m_pGELabelScore->setString(rankpanel::playerScoreText().c_str());
    }
    // The player's row is a kRowUser cell with rank 0. Rank 0 hides every badge but shows the rank
    // number, so hideRankLabel is called last, after addChild, because entering the cell refreshes
    // it and would show the label again.
    auto* cell = new TWLMainRankTableCell();
    cell->setup(TWLMainRankTableCell::kRowUser, VRKLibrary::TWLSocialManager::getInstance()->getMe(), 0);
    cell->autorelease();
    if (m_pGuidePrevLoginStat != nullptr) {
        m_pGuidePrevLoginStat->addChild(cell);
    }
    cell->hideRankLabel();
}

void TWLMainRankLogin::actionLogin(GEObject*) {
    VRKLibrary::playButtonSound();
    if (m_pDelegate != nullptr) {
        m_pDelegate->onLoginStarted();
    }
    m_connect.reset();
    // Resetting before make_unique ends the old connect before the new one is created, so at most
    // one connect runs at a time.
    m_connect = std::make_unique<TWLLoadingDataConnect>();
    m_connect->start(this, false);
    if (m_pLayoutRoot != nullptr) {
        // The layout stays hidden while the timer runs; only a failed result brings it back.
        m_pLayoutRoot->setVisible(false);
    }
    showTimer();
}

void TWLMainRankLogin::actionUpdate(GEObject*) {
    // The link comes from the notice server: the opener takes only http and https.
    openUrlInBrowser(VRKLibrary::TWLNoticeServerManager::getInstance()->getUpdateLink());
}

void TWLMainRankLogin::showTimer() {
    const engine::GESize size = getContentSize();
    // The timer is centred on the panel; a 300 x 200 panel puts it at (150, 100).
    rankpanel::showWaitTimer(this, engine::GEPoint(size.width / 2.0f, size.height / 2.0f));
}

void TWLMainRankLogin::onLoadingStep(int code) {
    switch (code) {
        case TWLLoadingDataConnect::kResultServerState:
            VRKLibrary::TWLNoticeServerManager::getInstance()->showServerState();
            break;
        case TWLLoadingDataConnect::kResultDone:
            rankpanel::removeWaitTimer(this);
            if (m_pDelegate != nullptr) {
                m_pDelegate->onLoginFinished();
            }
            // Only a successful log-in switches the lobby to ranking mode and runs its arrival
            // checks.
            rankpanel::switchLobbyContentMode(kRankingMode);
            rankpanel::runLobbyArrivalChecks();
            break;
        case TWLLoadingDataConnect::kResultFailed:
            rankpanel::removeWaitTimer(this);
            // On failure the layout comes back so the player can press log-in again, and the
            // delegate is told the log-in finished just as on success.
            if (m_pLayoutRoot != nullptr) {
                m_pLayoutRoot->setVisible(true);
            }
            if (m_pDelegate != nullptr) {
                m_pDelegate->onLoginFinished();
            }
            break;
        default:
            break;
    }
}

SceneBindingTable TWLMainRankLogin::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pGELabelScore", m_pGELabelScore)
        .retainedMember("m_pGuidePrevLoginStat", m_pGuidePrevLoginStat)
        .menuItem("actionLogin", &TWLMainRankLogin::actionLogin)
        .menuItem("actionUpdate", &TWLMainRankLogin::actionUpdate);
}

