/*
 * Shows a popup page: a frame layout with a title and a close button around a scrolling area whose
 * content is loaded from the page file given at construction. buildUI clears anything bound
 * before, loads the frame, builds the scroll area and plays the opening scale animation, which
 * ends in onOpened. releaseUI undoes this so buildUI can run again. The touchScrolling flag
 * decides whether the page answers to touch.
 */
#include "game/screens/TWLTextPageEventTarget.h"

#include "engine/extensions/GEScrollView.h"
#include "engine/platform/GELog.h"
#include "engine/render/GECallFunc.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"
#include "engine/render/GEMenuItemImage.h"
#include "engine/render/GESequence.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScrollAreaSupport.h"
#include "game/shop/ShopPopupSupport.h"

using engine::GEObject;

namespace VRKLibrary {

namespace {

// Above the frame's own parts, all at 0.
constexpr int kScrollAreaZ = 1;

}  // namespace

TWLTextPageEventTarget::TWLTextPageEventTarget(const char* title, const char* pageFile, bool touchScrolling)
    : m_title(title), m_pageFile(pageFile), m_touchScrolling(touchScrolling) {}

TWLTextPageEventTarget::~TWLTextPageEventTarget() {
    releaseBoundMembers();
}

void TWLTextPageEventTarget::releaseBoundMembers() {
    bindings().releaseMembers();
}

void TWLTextPageEventTarget::buildUI() {
    // Releasing and clearing first lets buildUI run again over an earlier build without holding
    // the old members.
    releaseBoundMembers();
    m_root = nullptr;
    m_scrollView = nullptr;
    loadLayout();
    if (m_pBGNode != nullptr) {
        m_pBGNode->setIgnoreAnchorPointForPosition(true);
    }
    if (m_pTitleLabelTTF != nullptr) {
        m_pTitleLabelTTF->setString(m_title);
    }
    buildScrollArea();
    beginShowing();
    if (m_root != nullptr) {
        // The root starts at the popup's closed scale and grows with the opening action; onOpened
        // runs when the action ends.
        m_root->setScale(VRKPopupAnimator::kClosedScale);
        m_root->runAction(engine::GESequence::create(
            VRKPopupAnimator::createOpeningAction(),
            engine::GECallFunc::create(this, engine::callfunc_selector(&TWLTextPageEventTarget::onOpened))));
    }
}

void TWLTextPageEventTarget::onOpened() {}

// buildScrollArea loads the page body through this call.
const char* TWLTextPageEventTarget::pageFile() const {
    return m_pageFile;
}

void TWLTextPageEventTarget::loadLayout() {
    // The frame goes into the world layer, not into the node itself.
    m_root = SceneLayout::load(kFrameFile, this, getLayer(kWorldLayer), "the page shows no frame").root();
}

void TWLTextPageEventTarget::buildScrollArea() {
    engine::GELayerColor* guide = m_pScrollViewGuideLayerColor;
    // Without a guide in the frame's tree the popup shows its frame and title but no body.
    if (guide == nullptr || guide->getParent() == nullptr) {
        engine::GELog("TWLTextPageEventTarget: the frame has no scrolling area");
        return;
    }
    engine::GENode* area = guide->getParent();
    // Over the panel's picture, which is opaque: beneath it the text could
    // not be read. The title and the close button lie outside the area.
    if (m_pBoundBGLayerColor != nullptr) {
        m_pBoundBGLayerColor->removeFromParent(false);
        // The backing moves into the area at z 1, the same level the scroll view gets.
        area->addChild(m_pBoundBGLayerColor, kScrollAreaZ);
    }
    // Added after the backing, so drawn above it.
    engine::extension::GEScrollView* view = scrollarea::makeOverGuide(guide, this, true, kScrollAreaZ);
    if (view == nullptr) {
        return;
    }
    // With touch scrolling off, the view is still built but ignores touches.
    if (!m_touchScrolling) {
        view->setTouchEnabled(false);
    }
    m_scrollView = view;
    engine::GENode* page = SceneLayout::load(pageFile(), this, nullptr, "the page shows no text").root();
    if (page == nullptr) {
        return;
    }
    view->setContainer(page);
    view->updateInsets();
    // Shows the top only after the insets have been measured from the page.
    scrollarea::showTop(view);
}

SceneBindingTable TWLTextPageEventTarget::bindings() {
    return SceneBindingTable(this)
        .preparedNodes(kFrameCornerMembers, useNearestTexels)
        .retainedMember("m_pBGNode", m_pBGNode)
        .retainedMember("m_pBoundBGLayerColor", m_pBoundBGLayerColor)
        .retainedMember("m_pScrollViewGuideLayerColor", m_pScrollViewGuideLayerColor)
        .retainedMember("m_pTitleLabelTTF", m_pTitleLabelTTF)
        .retainedMember("m_pCloseButton", m_pCloseButton)
        .menuItem("actionCloseButtonDidClick:", &TWLTextPageEventTarget::actionCloseButtonDidClick);
}

void TWLTextPageEventTarget::actionCloseButtonDidClick(GEObject*) {
    closeOnPress(m_root);
}

void TWLTextPageEventTarget::releaseUI() {
    // The bound members are released first, then the held objects, then every layer is emptied;
    // the pointers are cleared last so none of them points at removed nodes.
    releaseBoundMembers();
    releaseAllObjects();
    for (int index = 0; index < kLayerCount; ++index) {
        if (engine::GENode* layer = getLayer(index)) {
            layer->removeAllChildren(true);
        }
    }
    m_root = nullptr;
    m_scrollView = nullptr;
}

void TWLTextPageEventTarget::onScrollViewScrolled(engine::extension::GEScrollView*) {}

void TWLTextPageEventTarget::onScrollViewZoomed(engine::extension::GEScrollView*) {}

}  // namespace VRKLibrary
