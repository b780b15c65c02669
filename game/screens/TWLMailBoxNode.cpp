/*
 * Runs the lobby's mailbox panel. Entering the scene shows a wait timer in the table holder and
 * replaces the data source with a new one, which requests the mail list with this node among its
 * listeners. When the answer comes, the holder is cleared and gets either a table view over that
 * source or the empty panel. update writes the player's mail count into the label each frame.
 * Leaving the scene drops the table and then the source, so no table keeps a destroyed source, and
 * the source cancels a pending request.
 */
#include "game/screens/TWLMailBoxNode.h"

#include <string>

#include "engine/core/GEString.h"
#include "engine/extensions/GETableView.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELayerColor.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/net/VRKHttpRequest.h"
#include "game/screens/RankPanelSupport.h"
#include "game/screens/TWLMailBoxDataSource.h"
#include "game/screens/TWLMailBoxNoRequestNode.h"

using engine::GEObject;
using VRKLibrary::TWLSocialManager;
using VRKLibrary::TWLSocialUser;

namespace {

// Returns the centre in the node's own coordinates, for placing children inside it.
engine::GEPoint centreOf(engine::GENode* node) {
    const engine::GESize size = node->getContentSize();
    return engine::GEPoint(size.width / 2, size.height / 2);
}

}  // namespace

TWLMailBoxNode* TWLMailBoxNode::create() {
    auto* node = new TWLMailBoxNode();
    // The caller gets an autoreleased node and must retain it or add it to a parent to keep it.
    node->autorelease();
    return node;
}

TWLMailBoxNode::TWLMailBoxNode() {
    engine::GENode* root = VRKLibrary::SceneLayout::load(kLayoutFile, this, this, "the panel stays empty").root();
    // After a failed load the node stays unsized and m_loaded stays false, so update never writes
    // the count.
    if (root == nullptr) {
        return;
    }
    if (m_pMailBoxBackground != nullptr) {
        m_pMailBoxBackground->setContentSize(engine::GESize(kBackgroundSize, kBackgroundSize));
    }
    setContentSize(root->getContentSize());
    m_loaded = true;
}

TWLMailBoxNode::~TWLMailBoxNode() {
    // The table goes before the source it reads from; destroying the source cancels its request.
    dropTableView();
    m_dataSource.reset();
    bindings().releaseMembers();
}

VRKLibrary::SceneBindingTable TWLMailBoxNode::bindings() {
    return VRKLibrary::SceneBindingTable(this)
        .retainedMember("m_pGuideMailBoxTable", m_pGuideMailBoxTable)
        .retainedMember("m_pMailBoxBackground", m_pMailBoxBackground)
        .retainedMember("m_pLabelNumOfMail", m_pLabelNumOfMail)
        .menuItem("actionExit", &TWLMailBoxNode::actionExit);
}

void TWLMailBoxNode::onEnter() {
    GENode::onEnter();
    // The timer turns until onHttpResponse removes it.
    startLoadingAnimation();
    reloadMailList();
    scheduleUpdate();
}

void TWLMailBoxNode::onExit() {
    dropTableView();
    m_dataSource.reset();
    unscheduleUpdate();
    GENode::onExit();
}

void TWLMailBoxNode::startLoadingAnimation() {
    if (m_pGuideMailBoxTable != nullptr) {
        rankpanel::showWaitTimer(m_pGuideMailBoxTable, centreOf(m_pGuideMailBoxTable));
    }
}

void TWLMailBoxNode::dropTableView() {
    if (m_tableView != nullptr) {
        // removeFromParent drops the parent's hold, and release drops the one taken when the table
        // was created.
        m_tableView->removeFromParent(true);
        m_tableView->release();
        m_tableView = nullptr;
    }
}

void TWLMailBoxNode::reloadMailList() {
    // The old table must go before the source it reads from is replaced.
    dropTableView();
    // The old source cancels its pending request as it goes.
    m_dataSource = std::make_unique<TWLMailBoxDataSource>();
    auto listeners = std::make_unique<VRKLibrary::VRKHttpListenerList>();
    // The source adds itself after this node. Either handler order ends with the list shown: if
    // the source answers first, the new table reads the stored list; if the node answers first,
    // the source reloads the table given by setTableView.
    VRKLibrary::responseListenerListPushBack(listeners.get(), this);
    m_dataSource->requestMailList(std::move(listeners));
}

void TWLMailBoxNode::update(float) {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    // Skipped until the layout has loaded and the player exists.
    if (m_loaded && me != nullptr && m_pLabelNumOfMail != nullptr) {
        m_pLabelNumOfMail->setString(std::to_string(me->getMailBoxCount()).c_str());
    }
}

bool TWLMailBoxNode::onHttpResponse(VRKLibrary::VRKHttpRequest* request) {
    if (request == nullptr || request->getRequestName() != TWLSocialUser::kMailListPath ||
        m_pGuideMailBoxTable == nullptr) {
        return true;
    }
    rankpanel::removeWaitTimer(m_pGuideMailBoxTable);
    // Clears the old table or empty panel along with the timer.
    m_pGuideMailBoxTable->removeAllChildren(true);
    if (m_tableView != nullptr) {
        // The holder's children went; the table goes with them.
        m_tableView->release();
        m_tableView = nullptr;
    }
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    // The player's mail count, not the received list, decides whether the empty panel is shown.
    if (me == nullptr || me->getMailBoxCount() == 0) {
        auto* empty = new TWLMailBoxNoRequestNode();
        empty->autorelease();
        empty->setAnchorPoint(engine::GEPoint(0.5f, 0.5f));
        empty->setPosition(centreOf(m_pGuideMailBoxTable));
        m_pGuideMailBoxTable->addChild(empty);
    } else if (m_dataSource != nullptr) {
        // The table reads from the source this node owns; setTableView lets the source reload it
        // when its list arrives.
        m_tableView = engine::extension::GETableView::create(m_dataSource.get(), m_pGuideMailBoxTable->getContentSize());
        if (m_tableView != nullptr) {
            m_tableView->retain();
            m_tableView->setDelegate(this);
            m_pGuideMailBoxTable->addChild(m_tableView);
            m_dataSource->setTableView(m_tableView);
            m_tableView->reloadData();
        }
    }
    TWLEventTargetManager::getInstance()->suspendInputOf(this);
    return true;
}

void TWLMailBoxNode::actionExit(GEObject*) {
    VRKLibrary::TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton", false);
    rankpanel::switchLobbyContentMode(kRankingMode);
}

// The delegate callbacks have nothing to do here, because each row handles its own button.
void TWLMailBoxNode::onScrollViewScrolled(engine::extension::GEScrollView*) {}

void TWLMailBoxNode::onScrollViewZoomed(engine::extension::GEScrollView*) {}

void TWLMailBoxNode::onTableCellTouched(engine::extension::GETableView*, engine::extension::GETableViewCell*) {}
