#include "engine/extensions/GEControlSwitch.h"

#include "engine/render/GEActionTween.h"
#include "engine/extensions/GEControlSwitchSprite.h"

namespace engine::extension {

namespace {
constexpr Color3B kThumbPressedColor = {166, 166, 166};
constexpr Color3B kThumbColor = {255, 255, 255};
}  // namespace

GEControlSwitch::GEControlSwitch()
    : m_pSwitchSprite(nullptr), m_fInitialTouchXPosition(0.0f), m_bMoved(false), m_bOn(false) {}

GEControlSwitch::~GEControlSwitch() {
    if (m_pSwitchSprite != nullptr) {
        m_pSwitchSprite->release();
    }
}

GEControlSwitch* GEControlSwitch::create(GESprite* maskSprite, GESprite* onSprite, GESprite* offSprite,
                                         GESprite* thumbSprite, GELabelTTF* onLabel, GELabelTTF* offLabel) {
    auto* control = new GEControlSwitch();
    if (control->initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, onLabel, offLabel)) {
        control->autorelease();
        return control;
    }
    delete control;
    return nullptr;
}

bool GEControlSwitch::initWithMaskSprite(GESprite* maskSprite, GESprite* onSprite, GESprite* offSprite,
                                         GESprite* thumbSprite, GELabelTTF* onLabel, GELabelTTF* offLabel) {
    if (!GEControl::init()) {
        return false;
    }
    setTouchEnabled(true);
    m_bOn = true;

    auto* sprite = new GEControlSwitchSprite();
    if (!sprite->initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, onLabel, offLabel)) {
        sprite->release();
        return false;
    }
    m_pSwitchSprite = sprite;
    const GESize& size = m_pSwitchSprite->getContentSize();
    m_pSwitchSprite->setPosition(GEPoint(size.width / 2, size.height / 2));
    addChild(m_pSwitchSprite);

    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(GEPoint(0.5f, 0.5f));
    setContentSize(m_pSwitchSprite->getContentSize());
    return true;
}

void GEControlSwitch::setOn(bool on) {
    setOnAnimated(on, false);
}

void GEControlSwitch::setOnAnimated(bool on, bool) {
    m_bOn = on;
    const float target = on ? m_pSwitchSprite->getOnPosition() : m_pSwitchSprite->getOffPosition();
    m_pSwitchSprite->runAction(
        GEActionTween::create(kToggleDuration, "sliderXPosition", m_pSwitchSprite->getSliderXPosition(), target));
    sendActionsForEvents(kControlEventValueChanged);
}

void GEControlSwitch::setEnabled(bool enabled) {
    m_bEnabled = enabled;
    // Also reached from the base init, before the sprite exists.
    if (m_pSwitchSprite != nullptr) {
        m_pSwitchSprite->setOpacity(enabled ? 255 : kDisabledOpacity);
    }
}

GEPoint GEControlSwitch::locationFromTouch(GETouch* touch) {
    return convertTouchToNodeSpace(touch);
}

bool GEControlSwitch::touchBegan(GETouch* touch, void*) {
    if (!isTouchInside(touch) || !isEnabled()) {
        return false;
    }
    m_bMoved = false;
    m_fInitialTouchXPosition = locationFromTouch(touch).x - m_pSwitchSprite->getSliderXPosition();
    m_pSwitchSprite->getThumbSprite()->setColor(kThumbPressedColor);
    m_pSwitchSprite->needsLayout();
    return true;
}

void GEControlSwitch::touchMoved(GETouch* touch, void*) {
    m_bMoved = true;
    m_pSwitchSprite->setSliderXPosition(locationFromTouch(touch).x - m_fInitialTouchXPosition);
}

void GEControlSwitch::touchEnded(GETouch* touch, void*) {
    finishTouch(touch);
}

void GEControlSwitch::touchCancelled(GETouch* touch, void*) {
    finishTouch(touch);
}

void GEControlSwitch::finishTouch(GETouch* touch) {
    m_pSwitchSprite->getThumbSprite()->setColor(kThumbColor);
    if (m_bMoved) {
        setOnAnimated(locationFromTouch(touch).x >= m_pSwitchSprite->getContentSize().width / 2, true);
    } else {
        setOnAnimated(!m_bOn, true);
    }
}

}  // namespace engine::extension
