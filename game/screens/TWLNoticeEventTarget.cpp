/*
 * Shows a notice popup with a title, a message and an optional link, all taken from the notice
 * server manager for this screen's targetId. buildUI takes the content, dims the world layer and
 * reads the layout file, which fills the members named in bindings(). It then turns the guide
 * layer into a scroll view whose container holds the title and message, stacked from the top. The
 * OK button opens the link first and closes the popup only once the link counts as opened. The
 * bound nodes are let go before every rebuild and again on destruction.
 */
#include "game/screens/TWLNoticeEventTarget.h"

#include <algorithm>

#include "engine/core/GEDirector.h"
#include "engine/extensions/GEScrollView.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESprite.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScrollAreaSupport.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/foundation/WebViewBridge.h"
#include "game/net/TWLNoticeServerManager.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

// Moves the node (kept alive) under the new parent.
void moveTo(engine::GENode* node, engine::GENode* parent, int z) {
    if (node == nullptr || parent == nullptr) {
        return;
    }
    // The node is retained before it leaves its parent, since that removal can drop its last
    // reference; the release after addChild balances the retain.
    node->retain();
    node->removeFromParent(false);
    parent->addChild(node, z);
    node->release();
}

}  // namespace

TWLNoticeEventTarget::TWLNoticeEventTarget() = default;

TWLNoticeEventTarget::~TWLNoticeEventTarget() {
    releaseMembers();
}

void TWLNoticeEventTarget::setLink(const std::string& url) {
    m_link = url;
    // An empty url means there is no link, so the first OK press goes straight to closeOnce.
    m_hasLink = !url.empty();
    // Any new link, even an identical one, can be opened once more.
    m_linkOpened = false;
}

void TWLNoticeEventTarget::applyContent(const TWLNoticePopupContent& content) {
    setTitle(content.title);
    setMessage(content.message);
    setLink(content.link);
    noticeId = content.noticeId;
    // When this is true, actionOKButtonDidClick never marks the link as opened, so every OK press
    // reopens it and only the Close button dismisses the popup.
    keepOpenAfterLink = content.updateNotice;
}

void TWLNoticeEventTarget::takeNoticeContent() {
    const TWLNoticePopupContent content = TWLNoticeServerManager::getInstance()->getNoticePopup(targetId);
    // The same notice shown again keeps whether its link was opened.
    if (m_contentTaken && content.title == m_takenTitle && content.message == m_takenMessage &&
        content.link == m_takenLink && content.noticeId == m_takenId && content.updateNotice == m_takenUpdate) {
        // Returning here leaves m_linkOpened untouched. For example, if the link was opened and
        // the screen is rebuilt with identical content, OK now closes instead of opening the link
        // again.
        return;
    }
    m_contentTaken = true;
    m_takenTitle = content.title;
    m_takenMessage = content.message;
    m_takenLink = content.link;
    m_takenId = content.noticeId;
    m_takenUpdate = content.updateNotice;
    // applyContent goes through setLink, which clears m_linkOpened, so only changed content arms
    // the link again.
    applyContent(content);
}

void TWLNoticeEventTarget::buildUI() {
    takeNoticeContent();
    const engine::GESize visible = engine::GEDirector::sharedDirector()->getVisibleSize();
    engine::GENode* layer = getLayer(kWorldLayer);
    if (layer == nullptr) {
        return;
    }
    // The dim is added to the world layer before the layout is read into that same layer, so the
    // layout's nodes, added later, draw over it. Its opacity is kDimOpacity out of 255.
    if (engine::GELayerColor* dim = engine::GELayerColor::create(engine::Color4B{0, 0, 0, kDimOpacity}, visible.width,
                                                                visible.height)) {
        layer->addChild(dim);
    }
    // References held from an earlier build are let go before the new read rebinds the same member
    // pointers.
    releaseMembers();
    m_root = nullptr;
    m_scrollView = nullptr;
    loadLayout();
    // With no layout, the screen is still shown through the overload without a root, leaving only
    // the dim.
    if (m_root == nullptr) {
        beginShowing();
        return;
    }
    if (m_pBGNode != nullptr) {
        // With the anchor ignored, the background is placed by its lower-left corner.
        m_pBGNode->setIgnoreAnchorPointForPosition(true);
    }
    buildScrollArea();
    beginShowing(m_root);
}

void TWLNoticeEventTarget::loadLayout() {
    m_root = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the notice stays empty").root();
}

void TWLNoticeEventTarget::buildScrollArea() {
    engine::GELayerColor* guide = m_pScrollViewGuideLayerColor;
    // The guide's parent must exist because the edge sprites are moved into it. Returning here
    // also skips layoutContent, so the labels keep what the layout file gave them.
    if (guide == nullptr || guide->getParent() == nullptr || m_pScrollViewContainer == nullptr) {
        engine::GELog("TWLNoticeEventTarget: %s lacks the scroll guide or container; the text does not scroll",
                      kLayoutFile);
        return;
    }
    m_scrollView = scrollarea::makeOverGuide(guide, this, true, 0);
    if (m_scrollView == nullptr) {
        return;
    }
    engine::GENode* area = guide->getParent();
    // Added after the scroll view at its z order, the edges are drawn over the text.
    moveTo(m_pBoundBottomSprite, area, m_scrollView->getZOrder());
    moveTo(m_pBoundTopSprite, area, m_scrollView->getZOrder());
    // layoutContent must come before setContainer, because it detaches the container from its
    // layout parent and gives it its final height.
    layoutContent();
    m_scrollView->setContainer(m_pScrollViewContainer);
    m_scrollView->updateInsets();
    // Each showing starts at the top of the text.
    scrollarea::showTop(m_scrollView);
}

// Example: guide height 300, title 40, message 500, font 20, gap 8 gives max(300, 40+500+8+40) =
// 588. The title's y is 588-48 = 540 and the description's y is 540-20 = 520. A short text with a
// message of 100 gives 188, so the height stays 300 and the text still sits at the top.
void TWLNoticeEventTarget::layoutContent() {
    const engine::GESize guideSize = m_pScrollViewGuideLayerColor->getContentSize();
    float titleHeight = 0;
    float messageHeight = 0;
    float fontSize = 0;
    if (m_pTitleLabelTTF != nullptr) {
        m_pTitleLabelTTF->setString(m_title.c_str());
        titleHeight = m_pTitleLabelTTF->getContentSize().height;
    }
    if (m_pDescriptionLabelTTF != nullptr) {
        m_pDescriptionLabelTTF->setString(m_message.c_str());
        messageHeight = m_pDescriptionLabelTTF->getContentSize().height;
        fontSize = m_pDescriptionLabelTTF->getFontSize();
    }
    const float contentHeight =
        std::max(guideSize.height, titleHeight + messageHeight + kTitleGap + 2 * fontSize);
    // The retain keeps the container alive while it has no parent, until setContainer takes it.
    m_pScrollViewContainer->retain();
    m_pScrollViewContainer->removeFromParent(false);
    m_pScrollViewContainer->release();
    m_pScrollViewContainer->setContentSize(engine::GESize(guideSize.width, contentHeight));
    if (m_pTitleLabelTTF != nullptr) {
        m_pTitleLabelTTF->setPosition(
            engine::GEPoint(m_pTitleLabelTTF->getPosition().x, contentHeight - (titleHeight + kTitleGap)));
        // The description is moved only relative to the title; without a title it keeps its layout
        // position.
        if (m_pDescriptionLabelTTF != nullptr) {
            m_pDescriptionLabelTTF->setPosition(engine::GEPoint(m_pDescriptionLabelTTF->getPosition().x,
                                                                m_pTitleLabelTTF->getPosition().y - fontSize));
        }
    }
}

void TWLNoticeEventTarget::releaseMembers() {
    // bindings() builds a fresh table on each call, so this walks the same member list used when
    // the layout was read.
    bindings().releaseMembers();
}

void TWLNoticeEventTarget::releaseUI() {
    releaseMembers();
    releaseAllObjects();
    m_root = nullptr;
    // Both pointers are cleared so that later calls such as closeOnPress or getScrollView see
    // null, not freed nodes.
    m_scrollView = nullptr;
}

// The strings are matched against the member and selector names in kLayoutFile.
SceneBindingTable TWLNoticeEventTarget::bindings() {
    return SceneBindingTable(this)
        .retainedMember("m_pBGNode", m_pBGNode)
        .retainedMember("m_pTitleLabelTTF", m_pTitleLabelTTF)
        .retainedMember("m_pDescriptionLabelTTF", m_pDescriptionLabelTTF)
        .retainedMember("m_pScrollViewGuideLayerColor", m_pScrollViewGuideLayerColor)
        .retainedMember("m_pCloseButton", m_pCloseButton)
        .retainedMember("m_pOKButton", m_pOKButton)
        .retainedMember("m_pBoundBottomSprite", m_pBoundBottomSprite)
        .retainedMember("m_pBoundTopSprite", m_pBoundTopSprite)
        .retainedMember("m_pScrollViewContainer", m_pScrollViewContainer)
        .menuItem("actionCloseButtonDidClick:", &TWLNoticeEventTarget::actionCloseButtonDidClick)
        .menuItem("actionOKButtonDidClick:", &TWLNoticeEventTarget::actionOKButtonDidClick);
}

// The delegate requires these callbacks; scrolling needs no response here.
void TWLNoticeEventTarget::onScrollViewScrolled(engine::extension::GEScrollView*) {}

void TWLNoticeEventTarget::onScrollViewZoomed(engine::extension::GEScrollView*) {}

void TWLNoticeEventTarget::actionCloseButtonDidClick(GEObject*) {
    closeOnPress(m_root);
}

void TWLNoticeEventTarget::actionOKButtonDidClick(GEObject*) {
    // Presses that arrive while the popup is closing are ignored, so neither the sound nor the
    // link can fire again.
    if (isClosing()) {
        return;
    }
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton", false);
    // For a normal notice, the first press opens the link and the second closes the popup. For an
    // update notice, every press opens the link again.
    if (m_hasLink && !m_linkOpened) {
        openUrlInBrowser(m_link);
        if (!keepOpenAfterLink) {
            m_linkOpened = true;
        }
        return;
    }
    closeOnce(m_root);
}

}  // namespace VRKLibrary
