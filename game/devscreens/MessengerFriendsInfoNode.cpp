/*
 * Shows the messenger user's friends in a table that the panel itself feeds as data source and
 * delegate. On entry the panel registers as a messenger delegate and asks for friends. onFriends
 * copies both lists and points m_pShown at one of them, and the table callbacks read only through
 * m_pShown. The buttons switch m_pShown between the two copies or ask again.
 */
#include "game/devscreens/MessengerFriendsInfoNode.h"

#include "engine/extensions/GETableView.h"
#include "engine/render/GELayerColor.h"
#include "game/account/MessengerPlatform.h"
#include "game/devscreens/MessengerFriendCell.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"

namespace VRKLibrary {

MessengerFriendsInfoNode* MessengerFriendsInfoNode::create() {
    auto* panel = new MessengerFriendsInfoNode();
    panel->setContentSize(engine::GESize(kWidth, kHeight));
    SceneLayout::load(kLayoutFile, panel, panel, "the panel stays empty", panel->getContentSize());
    if (panel->m_pBackground != nullptr) {
        panel->m_pBackground->setContentSize(engine::GESize(kWidth, kHeight));
        panel->m_pBackground->setOpacity(255);
    }
    if (panel->m_pGuideFriendsTable != nullptr) {
        // Sized to the guide node and added as its child, so the layout's guide decides where and
        // how large the table is.
        panel->m_pTable =
            engine::extension::GETableView::create(panel, panel->m_pGuideFriendsTable->getContentSize());
        panel->m_pTable->setFillOrder(0);
        panel->m_pTable->setDelegate(panel);
        panel->m_pTable->setAnchorPoint(engine::GEPoint(0, 0));
        panel->m_pGuideFriendsTable->addChild(panel->m_pTable);
    }
    panel->autorelease();
    return panel;
}

MessengerFriendsInfoNode::~MessengerFriendsInfoNode() {
    messengerRemoveDelegate(this);
    if (m_pTable != nullptr) {
        // Clearing both links leaves the table holding no pointer to this panel once it is gone.
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
    bindings().releaseMembers();
}

void MessengerFriendsInfoNode::onEnter() {
    engine::GENode::onEnter();
    // Registration happens before the request, so a reply can reach this panel.
    messengerAddDelegate(this);
    messengerRequestFriends();
}

void MessengerFriendsInfoNode::onExit() {
    messengerRemoveDelegate(this);
    engine::GENode::onExit();
}

void MessengerFriendsInfoNode::onFriends(const MessengerFriendList* allFriends,
                                         const MessengerFriendList* gameFriends) {
    // A null list becomes an empty optional, which the table treats as "no list" and shows as one
    // unfilled row.
    m_allFriends = allFriends != nullptr ? std::optional<MessengerFriendList>(*allFriends) : std::nullopt;
    m_appFriends = gameFriends != nullptr ? std::optional<MessengerFriendList>(*gameFriends) : std::nullopt;
    show(&m_allFriends);
}

void MessengerFriendsInfoNode::show(const std::optional<MessengerFriendList>* list) {
    // m_pShown points at a member optional, so it stays valid for the panel's whole life.
    m_pShown = list;
    if (m_pTable == nullptr) {
        return;
    }
    if (m_pShown != nullptr && m_pShown->has_value()) {
        m_pTable->reloadData();
    }
    // Aligns the container's top with the view's top. For example, a 300-high view and 8 rows of
    // 50 (400) give an offset of -100, which shows the first row.
    const float top = m_pTable->getViewSize().height - m_pTable->getContainer()->getContentSize().height;
    m_pTable->setContentOffset(engine::GEPoint(0, top), false);
}

void MessengerFriendsInfoNode::actionRefreshFriends(engine::GEObject*) {
    messengerRequestFriends();
}

void MessengerFriendsInfoNode::actionAppFriends(engine::GEObject*) {
    show(&m_appFriends);
}

void MessengerFriendsInfoNode::actionAllFriends(engine::GEObject*) {
    show(&m_allFriends);
}

engine::GESize MessengerFriendsInfoNode::getCellSize(engine::extension::GETableView*) {
    return engine::GESize(MessengerFriendCell::kWidth, MessengerFriendCell::kHeight);
}

unsigned int MessengerFriendsInfoNode::getCellCount(engine::extension::GETableView*) {
    if (m_pShown == nullptr || !m_pShown->has_value()) {
        return 1;
    }
    return static_cast<unsigned int>((*m_pShown)->size());
}

engine::extension::GETableViewCell* MessengerFriendsInfoNode::getCellAtIndex(engine::extension::GETableView* table,
                                                                             unsigned int index) {
    // Reuses a dequeued cell when there is one; anything that is not a MessengerFriendCell is
    // replaced with a new cell.
    auto* cell = dynamic_cast<MessengerFriendCell*>(table->dequeueCell());
    if (cell == nullptr) {
        cell = MessengerFriendCell::create();
    }
    // Outside the shown list, for example the single placeholder row, the cell is returned
    // unfilled.
    if (m_pShown != nullptr && m_pShown->has_value() && index < (*m_pShown)->size()) {
        cell->fill((**m_pShown)[index], index);
    }
    return cell;
}

SceneBindingTable MessengerFriendsInfoNode::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pBackground", m_pBackground)
        .retainedMember("m_pGuideFriendsTable", m_pGuideFriendsTable)
        .menuItem("actionRefreshFriends", &MessengerFriendsInfoNode::actionRefreshFriends)
        .menuItem("actionAppFriends", &MessengerFriendsInfoNode::actionAppFriends)
        .menuItem("actionAllFriends", &MessengerFriendsInfoNode::actionAllFriends);
}

}  // namespace VRKLibrary
