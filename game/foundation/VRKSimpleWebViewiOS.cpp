/*
 * Builds the web-view popup and runs it from open to close. showSimpleWebView makes the layer.
 * init lays out the shade, the frame, the content node and the close button at a tiny scale.
 * showURL then puts the white page that names the URL into the content node and starts the bounce
 * that grows the popup to full size. A touch that ends on the close button calls actionClose,
 * which tells the delegate, detaches the popup and drops the reference it held on itself. Every
 * shown URL is also appended to one function-static list.
 */
#include "game/foundation/VRKSimpleWebViewiOS.h"

#include "engine/core/GEDirector.h"
#include "engine/render/GELayerColor.h"
#include "engine/core/GEScene.h"
#include "engine/core/GETouch.h"
#include "engine/platform/GELog.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEScaleTo.h"
#include "engine/render/GESequence.h"
#include "engine/render/GESprite.h"
#include "game/foundation/VRKSimpleWebViewDelegate.h"

using engine::Color3B;
using engine::Color4B;
using engine::GEPoint;
using engine::GERect;
using engine::GESize;

namespace {

constexpr unsigned char kShadeAlpha = 153;  // black at 0.6
constexpr float kStartScale = 0.001f;
constexpr float kUrlFontSize = 12.0f;
constexpr float kUrlInset = 10.0f;
// A close button drawn here when its picture is missing: the popup must
// always be closable.
constexpr float kFallbackButtonSide = 24.0f;

}  // namespace

// A function-local static, made on the first call, so the list exists whenever a test reads it.
std::vector<std::string>& VRKSimpleWebViewiOS::shownUrls() {
    static std::vector<std::string> urls;
    return urls;
}

VRKSimpleWebViewiOS* VRKSimpleWebViewiOS::showSimpleWebView(const std::string& url, engine::GENode* targetView) {
    if (targetView == nullptr) {
        engine::GELog("web view: no view to show %s over", url.c_str());
        return nullptr;
    }
    auto* popup = new VRKSimpleWebViewiOS();
    // A failed init frees the new object at once, so a non-null result is always a fully built
    // popup.
    if (!popup->init()) {
        popup->release();
        return nullptr;
    }
    targetView->addChild(popup, kZOrder);
    popup->showURL(url);
    // The popup holds itself until its close button is pressed.
    popup->m_keptAlive = true;
    return popup;
}

VRKSimpleWebViewiOS* VRKSimpleWebViewiOS::showSimpleWebView(const std::string& url) {
    return showSimpleWebView(url, engine::GEDirector::sharedDirector()->getRunningScene());
}

VRKSimpleWebViewiOS::VRKSimpleWebViewiOS() = default;
VRKSimpleWebViewiOS::~VRKSimpleWebViewiOS() = default;

bool VRKSimpleWebViewiOS::init() {
    if (!VRKModalLayer::init()) {
        return false;
    }
    // Sizes are cut to whole points here, and the page and button positions below are integer
    // arithmetic on these two values.
    const GESize window = engine::GEDirector::sharedDirector()->getWinSize();
    m_windowWidth = static_cast<int>(window.width);
    m_windowHeight = static_cast<int>(window.height);
    const auto width = static_cast<float>(m_windowWidth);
    const auto height = static_cast<float>(m_windowHeight);

    // Scaled about its middle, as the grow-in animation wants.
    setContentSize(GESize(width, height));
    // With its anchor honoured and placed at the middle of the window, the popup covers the window
    // exactly at scale 1 and scales about its centre.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(GEPoint(0.5f, 0.5f));
    setPosition(GEPoint(width * 0.5f, height * 0.5f));

    addChild(engine::GELayerColor::create(Color4B{0, 0, 0, kShadeAlpha}, width, height));

    if (engine::GESprite* frame = engine::GESprite::create(kFrameImage)) {
        frame->setAnchorPoint(GEPoint(0.0f, 0.0f));
        // The frame picture is stretched on each axis to cover the whole window.
        frame->setScaleX(width / frame->getContentSize().width);
        frame->setScaleY(height / frame->getContentSize().height);
        addChild(frame);
    } else {
        engine::GELog("web view: the frame picture %s is missing", kFrameImage);
    }

    m_pContentView = engine::GENode::create();
    m_pContentView->setContentSize(GESize(width, height));
    addChild(m_pContentView);

    engine::GENode* button = engine::GESprite::create(kCloseButtonImage);
    if (button == nullptr) {
        engine::GELog("web view: the close-button picture %s is missing", kCloseButtonImage);
        button = engine::GELayerColor::create(Color4B{96, 96, 96, 255}, kFallbackButtonSide, kFallbackButtonSide);
        // Turned off so that the anchor set below places the fallback square the same way it would
        // place the sprite.
        button->setIgnoreAnchorPointForPosition(false);
    }
    button->setAnchorPoint(GEPoint(0.0f, 0.5f));
    // Example, window 480 x 320: the page is 413 x 278 and middleFromTop is 21, so the button's
    // left edge sits at x = 413 and its middle at y = 299, level with the page's top edge.
    const int middleFromTop = (m_windowHeight - getPageHeight()) / 2;
    button->setPosition(GEPoint(static_cast<float>(getPageWidth()), height - static_cast<float>(middleFromTop)));
    addChild(button);
    m_pCloseButton = button;

    // Starts almost invisible; the sequence started in showURL brings it to full size.
    setScale(kStartScale);
    setTouchEnabled(true);
    return true;
}

void VRKSimpleWebViewiOS::showURL(const std::string& url) {
    m_url = url;
    shownUrls().push_back(url);
    const GERect page = getPageRect();
    engine::GELayerColor* view =
        engine::GELayerColor::create(Color4B{255, 255, 255, 255}, page.size.width, page.size.height);
    view->setPosition(page.origin);
    // No browser engine here: the page says which address it stands for.
    if (engine::GELabelTTF* label =
            engine::GELabelTTF::create(url.c_str(), "DejaVu Sans", kUrlFontSize,
                                       GESize(page.size.width - 2 * kUrlInset, 0.0f), 0, 0)) {
        label->setColor(Color3B{0, 0, 0});
        label->setAnchorPoint(GEPoint(0.0f, 1.0f));
        label->setPosition(GEPoint(kUrlInset, page.size.height - kUrlInset));
        view->addChild(label);
    }
    m_pContentView->addChild(view);

    // Grows to 1.1, eases back to 0.9, then settles at 1.0, taking 0.5 seconds in all.
    runAction(engine::GESequence::create(engine::GEScaleTo::create(0.2f, 1.1f), engine::GEScaleTo::create(0.15f, 0.9f),
                                         engine::GEScaleTo::create(0.15f, 1.0f)));
}

GERect VRKSimpleWebViewiOS::getPageRect() const {
    const int width = getPageWidth();
    const int height = getPageHeight();
    // Integer halves: with a 480 x 320 window the margins 67 and 42 give left 33 and top 21.
    // Flipped to a bottom-left origin, the rect is (33, 21, 413, 278).
    const int left = (m_windowWidth - width) / 2;
    const int top = (m_windowHeight - height) / 2;
    return GERect(static_cast<float>(left), static_cast<float>(m_windowHeight - top - height),
                  static_cast<float>(width), static_cast<float>(height));
}

GERect VRKSimpleWebViewiOS::getCloseButtonRect() const {
    // Before init sets the button, this is the empty rect, which contains no touch.
    return m_pCloseButton != nullptr ? m_pCloseButton->getBoundingBox() : GERect();
}

void VRKSimpleWebViewiOS::actionClose(engine::GEObject*) {
    // Stops a second close, whether from a tap during removal or from a direct call.
    if (!m_closeEnabled) {
        return;
    }
    if (m_delegate != nullptr) {
        // The delegate is told while the popup is still attached.
        m_delegate->onWebViewClosed();
    }
    m_closeEnabled = false;
    // Held while it goes: the parent may hold the last reference but one.
    retain();
    removeFromParent(true);
    if (m_keptAlive) {
        m_keptAlive = false;
        // Drops the self-reference taken in showSimpleWebView; a popup that did not come from
        // there never took one.
        release();
    }
    // Balances the retain above and may free the popup, so no member may be touched after this
    // line.
    release();
}

void VRKSimpleWebViewiOS::touchEnded(engine::GETouch* touch, void*) {
    // The touch is converted into the popup's own space, which is the space of the button's
    // bounding box.
    if (m_closeEnabled && getCloseButtonRect().containsPoint(convertTouchToNodeSpace(touch))) {
        actionClose(m_pCloseButton);
    }
}
