/*
 * Builds the lobby's offline panel from its layout, shows the player's score and tracks network
 * reachability with three state sprites. The log-in button starts a TWLLoadingDataConnect with
 * this panel as its delegate. onLoadingStep then removes the wait timer and either shows the
 * server state, switches the lobby to the ranking mode, or enables the button again.
 */
#include "game/screens/TWLMainOfflineModeNode.h"

#include <string>

#include "engine/core/GEString.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GESprite.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/net/NetworkReachability.h"
#include "game/net/TWLNoticeServerManager.h"
#include "game/screens/RankPanelSupport.h"
#include "game/screens/TWLLoadingDataConnect.h"
#include "game/screens/VRKMenuitemImage.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;
using VRKLibrary::SceneBindingTable;
using VRKLibrary::TWLLoadingDataConnect;

TWLMainOfflineModeNode* TWLMainOfflineModeNode::create() {
    auto* panel = new TWLMainOfflineModeNode();
    panel->autorelease();
    // The layout loads after autorelease rather than in the defaulted private constructor, so
    // callers get a bound panel through create.
    panel->loadLayout();
    return panel;
}

TWLMainOfflineModeNode::~TWLMainOfflineModeNode() {
    if (m_watchingReachability) {
        stopReachability();
    }
    m_connect.reset();
    bindings().releaseMembers();
}

void TWLMainOfflineModeNode::loadLayout() {
    engine::GENode* root = VRKLibrary::SceneLayout::load(kLayoutFile, this, this, "the panel stays empty").root();
    if (root != nullptr) {
        setContentSize(root->getContentSize());
    }
    if (m_pLabelScore != nullptr) {
        m_pLabelScore->setString(rankpanel::playerScoreText().c_str());
    }
    initNetworkState();
}

void TWLMainOfflineModeNode::initNetworkState() {
    rankpanel::setShown(m_pSpriteNetworkOn, false);
    rankpanel::setShown(m_pSpriteNetworkOff, false);
    rankpanel::setShown(m_pSpriteNetworkIng, true);
    m_watchingReachability = true;
    // requestReachability answers at once, and that answer replaces the in-progress sprite
    // straight away; m_watchingReachability makes the destructor stop the watch.
    onReachabilityChanged(requestReachability(this));
}

void TWLMainOfflineModeNode::onReachabilityChanged(bool reachable) {
    rankpanel::setShown(m_pSpriteNetworkOn, false);
    rankpanel::setShown(m_pSpriteNetworkOff, false);
    rankpanel::setShown(m_pSpriteNetworkIng, false);
    rankpanel::setShown(reachable ? m_pSpriteNetworkOn : m_pSpriteNetworkOff, true);
}

void TWLMainOfflineModeNode::actionLogin(GEObject*) {
    VRKLibrary::playButtonSound();
    // A running connection is destroyed before its replacement is made, so at most one connection
    // reports to this panel at a time.
    m_connect.reset();
    m_connect = std::make_unique<TWLLoadingDataConnect>();
    m_connect->start(this, false);
    // The button stays disabled until onLoadingStep reports kResultFailed; the server-state and
    // done results leave it disabled.
    rankpanel::setEnabled(m_pMenuitemLogin, false);
    showTimer();
}

void TWLMainOfflineModeNode::actionSetting(GEObject*) {
    VRKLibrary::playButtonSound();
    rankpanel::switchLobbyContentMode(kSettingsMode);
}

void TWLMainOfflineModeNode::actionRefreshNetwork(GEObject*) {}

void TWLMainOfflineModeNode::showTimer() {
    const engine::GESize size = getContentSize();
    // The timer sits at the panel's centre lifted by kTimerLift; for example, a 300x200 panel puts
    // it at (150, 120).
    rankpanel::showWaitTimer(this, engine::GEPoint(size.width / 2.0f, size.height / 2.0f + kTimerLift));
}

void TWLMainOfflineModeNode::onLoadingStep(int code) {
    switch (code) {
        case TWLLoadingDataConnect::kResultServerState:
            rankpanel::removeWaitTimer(this);
            VRKLibrary::TWLNoticeServerManager::getInstance()->showServerState();
            break;
        case TWLLoadingDataConnect::kResultDone:
            rankpanel::removeWaitTimer(this);
            rankpanel::switchLobbyContentMode(kRankingMode);
            break;
        case TWLLoadingDataConnect::kResultFailed:
            rankpanel::removeWaitTimer(this);
            rankpanel::setEnabled(m_pMenuitemLogin, true);
            break;
        // Any other code leaves the timer and the button as they are.
        default:
            break;
    }
}

SceneBindingTable TWLMainOfflineModeNode::bindings() {
    // The destructor's releaseMembers also uses this table, so each bound member and action needs
    // its entry here.
    return SceneBindingTable(this)
        .retainedMember("m_pLabelScore", m_pLabelScore)
        .retainedMember("m_pMenuitemLogin", m_pMenuitemLogin)
        .retainedMember("m_pSpriteNetworkOn", m_pSpriteNetworkOn)
        .retainedMember("m_pSpriteNetworkOff", m_pSpriteNetworkOff)
        .retainedMember("m_pSpriteNetworkIng", m_pSpriteNetworkIng)
        .menuItem("actionLogin", &TWLMainOfflineModeNode::actionLogin)
        .menuItem("actionSetting", &TWLMainOfflineModeNode::actionSetting)
        .menuItem("actionRefreshNetwork", &TWLMainOfflineModeNode::actionRefreshNetwork);
}

