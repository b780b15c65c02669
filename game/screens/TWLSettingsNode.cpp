/*
 * Builds the lobby's settings panel. The constructor sizes the node, loads the frame and, when the
 * frame has a guide layer, makes a scroll view over it that holds a new settings cell. Each entry
 * scrolls back to the top and rearms the close button. The close button plays a sound once per
 * showing and returns the lobby to its previous mode.
 */
#include "game/screens/TWLSettingsNode.h"

#include "engine/core/GEString.h"
#include "engine/extensions/GEScrollView.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/ScrollAreaSupport.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/screens/LobbyEventTarget.h"
#include "game/screens/TWLSettingCellNode.h"

using engine::GEObject;

namespace VRKLibrary {

TWLSettingsNode::TWLSettingsNode() {
    setContentSize(engine::GESize(kWidth, kHeight));
    loadLayout();
    engine::GELayerColor* guide = m_pScrollViewGuideLayerColor;
    // Without a guide in the layout tree the panel keeps just its frame; m_scrollView and m_cell
    // stay null, which scrollToTop checks.
    if (guide == nullptr || guide->getParent() == nullptr) {
        engine::GELog("TWLSettingsNode: %s has no scrolling area", kLayoutFile);
        return;
    }
    // The view takes the guide's z order, so it draws where the guide stood.
    m_scrollView = scrollarea::makeOverGuide(guide, this, false, guide->getZOrder());
    if (m_scrollView == nullptr) {
        return;
    }
    m_cell = TWLSettingCellNode::create();
    m_scrollView->setContainer(m_cell);
    // Insets are updated after the container is set, so they measure the cell.
    m_scrollView->updateInsets();
}

TWLSettingsNode::~TWLSettingsNode() {
    // Drops the references the binding table took on the bound members before the children go.
    bindings().releaseMembers();
    removeAllChildren(true);
}

void TWLSettingsNode::loadLayout() {
    m_root = SceneLayout::load(kLayoutFile, this, this, "the settings stay empty").root();
}

void TWLSettingsNode::scrollToTop() {
    if (m_scrollView != nullptr && m_cell != nullptr) {
        scrollarea::showTop(m_scrollView);
    }
}

void TWLSettingsNode::onEnter() {
    scrollToTop();
    // Rearmed on each entry, so the panel can be closed again once it is shown anew.
    m_closing = false;
    GENode::onEnter();
}

void TWLSettingsNode::onExit() {
    GENode::onExit();
}

SceneBindingTable TWLSettingsNode::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pScrollViewGuideLayerColor", m_pScrollViewGuideLayerColor)
        .retainedMember("m_pBoostCloseButton", m_pBoostCloseButton)
        .menuItem("actionCloseButtonDidClick:", &TWLSettingsNode::actionCloseButtonDidClick);
}

void TWLSettingsNode::onScrollViewScrolled(engine::extension::GEScrollView*) {}

void TWLSettingsNode::onScrollViewZoomed(engine::extension::GEScrollView*) {}

void TWLSettingsNode::actionCloseButtonDidClick(GEObject*) {
    // The lobby's panel change takes a while: a second press waits for the next showing.
    if (m_closing) {
        return;
    }
    m_closing = true;
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton", false);
    TWLEventTargetManager* screens = TWLEventTargetManager::existingInstance();
    auto* lobby = screens != nullptr ? screens->getTargetAs<LobbyEventTarget>(ScreenId::kLobby) : nullptr;
    if (lobby == nullptr) {
        return;
    }
    // Back to whatever mode the lobby showed before the settings.
    lobby->setContentMode(lobby->getPreviousMode());
}

}  // namespace VRKLibrary
