/*
 * Shows a modal message box on the running scene: a dark shade over the whole window, and a rimmed
 * panel centred on it with a title, a message and an OK button. At most one box is on the scene,
 * found by its tag. A message presented while one is showing waits in that box's queue. Each tap
 * on OK shows the next queued message, or removes the box once the queue is empty. With no running
 * scene the message is dropped.
 */
#include "game/foundation/MessageBoxModal.h"

#include "engine/core/GEDirector.h"
#include "engine/core/GEScene.h"
#include "engine/core/GETouch.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GELayerColor.h"

using engine::Color3B;
using engine::Color4B;
using engine::GEPoint;
using engine::GERect;
using engine::GESize;

namespace VRKLibrary {

namespace {

constexpr const char* kFontName = "DejaVu Sans";
constexpr float kTitleSize = 16.0f;
constexpr float kMessageSize = 13.0f;
constexpr float kInset = 14.0f;
constexpr unsigned char kShadeAlpha = 140;
// The palette's dark UI colour, a shade lighter for the button.
constexpr Color4B kPanelColour{0x2B, 0x22, 0x33, 255};
constexpr Color4B kButtonColour{0x4A, 0x3D, 0x57, 255};
constexpr Color4B kRimColour{0xFF, 0xD1, 0x66, 255};
constexpr float kRim = 2.0f;

// May return null; callers check the result before positioning or adding the label.
engine::GELabelTTF* makeLabel(const char* text, float size, const GESize& box, int vAlignment) {
    engine::GELabelTTF* label = engine::GELabelTTF::create(text, kFontName, size, box, 1, vAlignment);
    if (label != nullptr) {
        label->setColor(Color3B{255, 255, 255});
    }
    return label;
}

}  // namespace

void MessageBoxModal::present(const std::string& message, const std::string& title) {
    engine::GEScene* scene = engine::GEDirector::sharedDirector()->getRunningScene();
    if (scene == nullptr) {
        return;
    }
    // Queued instead of stacking a second box, so messages appear one at a time in the order they
    // were presented.
    if (MessageBoxModal* open = shown()) {
        open->m_queue.emplace_back(message, title);
        return;
    }
    auto* box = new MessageBoxModal();
    if (!box->init()) {
        box->release();
        return;
    }
    scene->addChild(box, kZOrder, kTag);
    // The scene's reference keeps the box alive after this release.
    box->release();
    box->showText(message, title);
}

MessageBoxModal* MessageBoxModal::shown() {
    engine::GEScene* scene = engine::GEDirector::sharedDirector()->getRunningScene();
    // dynamic_cast gives null when the node holding kTag is not a message box.
    return scene != nullptr ? dynamic_cast<MessageBoxModal*>(scene->getChildByTag(kTag)) : nullptr;
}

bool MessageBoxModal::init() {
    if (!VRKModalLayer::init()) {
        return false;
    }
    const GESize window = engine::GEDirector::sharedDirector()->getWinSize();
    setContentSize(window);
    addChild(engine::GELayerColor::create(Color4B{0, 0, 0, kShadeAlpha}, window.width, window.height));

    // The lower-left corner that centres the panel: with a window 480 wide and a panel 300 wide, x
    // is (480 - 300) / 2 = 90.
    const GEPoint corner((window.width - kPanelWidth) * 0.5f, (window.height - kPanelHeight) * 0.5f);
    // Larger by kRim on every side and placed kRim below and left of the panel; added before the
    // panel, so only a kRim-wide border of it shows.
    engine::GELayerColor* rim =
        engine::GELayerColor::create(kRimColour, kPanelWidth + 2 * kRim, kPanelHeight + 2 * kRim);
    rim->setPosition(GEPoint(corner.x - kRim, corner.y - kRim));
    addChild(rim);
    engine::GELayerColor* panel = engine::GELayerColor::create(kPanelColour, kPanelWidth, kPanelHeight);
    panel->setPosition(corner);
    addChild(panel);

    const float textWidth = kPanelWidth - 2 * kInset;
    m_titleLabel = makeLabel("", kTitleSize, GESize(textWidth, kTitleSize * 1.5f), 1);
    // The message's box height is what is left of the panel after the button, three insets and the
    // title size.
    m_messageLabel = makeLabel("", kMessageSize, GESize(textWidth, kPanelHeight - kButtonHeight - 3 * kInset - kTitleSize), 1);
    engine::GELayerColor* button = engine::GELayerColor::create(kButtonColour, kButtonWidth, kButtonHeight);
    // In panel space: centred across, half an inset above the panel's bottom edge.
    button->setPosition(GEPoint((kPanelWidth - kButtonWidth) * 0.5f, kInset * 0.5f));
    if (engine::GELabelTTF* ok = makeLabel("OK", kTitleSize, GESize(), 0)) {
        ok->setPosition(GEPoint(kButtonWidth * 0.5f, kButtonHeight * 0.5f));
        button->addChild(ok);
    }
    panel->addChild(button);
    // Kept even when the OK label could not be made, because tap detection uses the button's
    // rectangle, not the label.
    m_button = button;
    if (m_titleLabel != nullptr) {
        m_titleLabel->setPosition(GEPoint(kPanelWidth * 0.5f, kPanelHeight - kInset - kTitleSize * 0.75f));
        panel->addChild(m_titleLabel);
    }
    if (m_messageLabel != nullptr) {
        const float bottom = kInset * 0.5f + kButtonHeight;
        // The message is centred vertically between the top of the button and the bottom of the
        // title band.
        const float top = kPanelHeight - kInset - kTitleSize * 1.5f;
        m_messageLabel->setPosition(GEPoint(kPanelWidth * 0.5f, (bottom + top) * 0.5f));
        panel->addChild(m_messageLabel);
    }
    setTouchEnabled(true);
    return true;
}

void MessageBoxModal::showText(const std::string& message, const std::string& title) {
    m_message = message;
    m_title = title;
    if (m_titleLabel != nullptr) {
        m_titleLabel->setString(title.c_str());
    }
    if (m_messageLabel != nullptr) {
        m_messageLabel->setString(message.c_str());
    }
}

// The bounding box is in panel space; adding the panel's position moves it into this layer's
// space, which is where touches are converted.
GERect MessageBoxModal::getButtonRect() const {
    if (m_button == nullptr || m_button->getParent() == nullptr) {
        return GERect();
    }
    const GERect local = m_button->getBoundingBox();
    const GEPoint panel = m_button->getParent()->getPosition();
    return GERect(panel.x + local.origin.x, panel.y + local.origin.y, local.size.width, local.size.height);
}

void MessageBoxModal::dismiss() {
    if (!m_queue.empty()) {
        // Copied before pop_front, which destroys the front element.
        const std::pair<std::string, std::string> next = m_queue.front();
        m_queue.pop_front();
        showText(next.first, next.second);
        return;
    }
    // The box leaves the scene only when the queue is empty; otherwise it stays and shows the next
    // message.
    removeFromParent(true);
}

void MessageBoxModal::touchEnded(engine::GETouch* touch, void*) {
    // A touch that ends outside the button does nothing.
    if (getButtonRect().containsPoint(convertTouchToNodeSpace(touch))) {
        // Held while it goes: the scene holds its last reference.
        retain();
        dismiss();
        release();
    }
}

}  // namespace VRKLibrary
