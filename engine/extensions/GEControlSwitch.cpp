/*
 * Implements the on/off switch. initWithMaskSprite builds a GEControlSwitchSprite, adds it as a
 * child and keeps a reference to it for drawing the track and thumb. Every value change slides the
 * thumb by tweening the sprite's sliderXPosition. A touch runs began, moved, then ended or
 * cancelled: began records the grab offset and tints the thumb, moved drags it, ended decides the
 * value and cancelled puts it back. m_moved, set in touchMoved, tells the last two whether the
 * press was a tap or a drag.
 */
#include "engine/extensions/GEControlSwitch.h"

#include "engine/core/GECreate.h"
#include "engine/extensions/GEControlSwitchSprite.h"
#include "engine/render/GEActionTween.h"

namespace engine::extension {

namespace {
constexpr Color3B kThumbPressedColor = {166, 166, 166};
constexpr Color3B kThumbColor = {255, 255, 255};
}  // namespace

GEControlSwitch::GEControlSwitch()
    : m_switchSprite(nullptr), m_initialTouchXPosition(0.0f), m_moved(false), m_on(false) {}

// Balances the reference the sprite got from new in initWithMaskSprite, which this switch keeps
// besides adding it as a child.
GEControlSwitch::~GEControlSwitch() {
    if (m_switchSprite != nullptr) {
        m_switchSprite->release();
    }
}

GEControlSwitch* GEControlSwitch::create(GESprite* maskSprite, GESprite* onSprite, GESprite* offSprite,
                                         GESprite* thumbSprite, GELabelTTF* onLabel, GELabelTTF* offLabel) {
    return createInitialised<GEControlSwitch>([&](GEControlSwitch* control) {
        return control->initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, onLabel, offLabel);
    });
}

bool GEControlSwitch::initWithMaskSprite(GESprite* maskSprite, GESprite* onSprite, GESprite* offSprite,
                                         GESprite* thumbSprite, GELabelTTF* onLabel, GELabelTTF* offLabel) {
    if (!GEControl::init()) {
        return false;
    }
    setTouchEnabled(true);
    // A new switch starts on, and no value-changed event is sent for that.
    m_on = true;

    auto* sprite = new GEControlSwitchSprite();
    if (!sprite->initWithMaskSprite(maskSprite, onSprite, offSprite, thumbSprite, onLabel, offLabel)) {
        // On failure the half-built sprite is released and m_switchSprite stays null, which
        // onEnter and setEnabled both check for.
        sprite->release();
        return false;
    }
    m_switchSprite = sprite;
    const GESize& size = m_switchSprite->getContentSize();
    // Centred in its own size, e.g. a 100 x 40 sprite sits at (50, 20), so it exactly covers the
    // switch, whose content size is set to the same size below.
    m_switchSprite->setPosition(GEPoint(size.width / 2, size.height / 2));
    addChild(m_switchSprite);

    // Anchored at the centre, so the switch's position names its middle.
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(GEPoint(0.5f, 0.5f));
    setContentSize(m_switchSprite->getContentSize());
    return true;
}

void GEControlSwitch::setOn(bool on) {
    setOnAnimated(on, false);
}

void GEControlSwitch::setOnAnimated(bool on, bool) {
    m_on = on;
    slideThumbTo(on);
    sendActionsForEvents(kControlEventValueChanged);
}

void GEControlSwitch::slideThumbTo(bool on) {
    const float from = m_switchSprite->getSliderXPosition();
    // Tweens from wherever the thumb is now, so a thumb left mid-drag slides on from there to the
    // rest position.
    GEAction* slide = GEActionTween::create(kToggleDuration, "sliderXPosition", from, thumbPosition(on));
    // The tag is what lets onEnter see a slide still under way and leave it alone.
    slide->setTag(kSlideActionTag);
    m_switchSprite->runAction(slide);
}

float GEControlSwitch::thumbPosition(bool on) const {
    return on ? m_switchSprite->getOnPosition() : m_switchSprite->getOffPosition();
}

void GEControlSwitch::onEnter() {
    GEControl::onEnter();
    // A slide still held (the switch left without a clean-up) goes on by itself.
    if (m_switchSprite == nullptr || m_switchSprite->getActionByTag(kSlideActionTag) != nullptr) {
        return;
    }
    const float target = thumbPosition(m_on);
    if (m_switchSprite->getSliderXPosition() != target) {
        m_switchSprite->setSliderXPosition(target);
    }
}

void GEControlSwitch::setEnabled(bool enabled) {
    m_enabled = enabled;
    // Also reached from the base init, before the sprite exists.
    if (m_switchSprite != nullptr) {
        // Disabled, the sprite shows at 128 of 255, about half opacity.
        m_switchSprite->setOpacity(enabled ? 255 : kDisabledOpacity);
    }
}

GEPoint GEControlSwitch::locationFromTouch(GETouch* touch) {
    return convertTouchToNodeSpace(touch);
}

bool GEControlSwitch::touchBegan(GETouch* touch, void*) {
    // Touches outside the switch or while it is disabled are refused, so the other handlers only
    // run for a press that began on an enabled switch.
    if (!isTouchInside(touch) || !isEnabled()) {
        return false;
    }
    m_moved = false;
    // Stores the grab offset, not the raw touch: a touch at x 70 on a thumb at 50 gives 20, so
    // touchMoved keeps the thumb 20 points left of the finger instead of jumping under it.
    m_initialTouchXPosition = locationFromTouch(touch).x - m_switchSprite->getSliderXPosition();
    m_switchSprite->getThumbSprite()->setColor(kThumbPressedColor);
    m_switchSprite->needsLayout();
    return true;
}

void GEControlSwitch::touchMoved(GETouch* touch, void*) {
    m_moved = true;
    m_switchSprite->setSliderXPosition(locationFromTouch(touch).x - m_initialTouchXPosition);
}

void GEControlSwitch::touchEnded(GETouch* touch, void*) {
    finishTouch(touch);
}

void GEControlSwitch::touchCancelled(GETouch*, void*) {
    // A press taken away (a popup came over the switch) changes nothing: the
    // thumb goes back to where the value has it.
    m_switchSprite->getThumbSprite()->setColor(kThumbColor);
    // After a drag the thumb is off its rest spot and slides back to the current value; after a
    // tap only the layout is refreshed.
    if (m_moved) {
        slideThumbTo(m_on);
    } else {
        m_switchSprite->needsLayout();
    }
}

void GEControlSwitch::finishTouch(GETouch* touch) {
    m_switchSprite->getThumbSprite()->setColor(kThumbColor);
    if (m_moved) {
        // A drag decides by the release point: on a 100-wide switch, letting go at x 50 or more
        // turns it on, and below 50 turns it off.
        setOnAnimated(locationFromTouch(touch).x >= m_switchSprite->getContentSize().width / 2, true);
    } else {
        // A tap flips the current value, and the event is sent either way.
        setOnAnimated(!m_on, true);
    }
}

}  // namespace engine::extension
