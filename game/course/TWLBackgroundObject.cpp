/*
 * Places one scrolling sprite and, for a repeating layer, a retained child copy at the sprite's
 * width less one, so a left shift of up to one period keeps the picture continuous. setFrame
 * rebuilds both sprites and the widths that scroll uses. scroll turns camera travel into a
 * whole-point negative x, and setOpacity puts one clamped alpha on both sprites.
 */
#include "game/course/TWLBackgroundObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GERetained.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"
#include "game/foundation/TWLAppConfig.h"

namespace VRKLibrary {

namespace {

// Below this the copy sits one point further right, so that the two
// translucent pictures do not overlap in a brighter column.
constexpr unsigned char kOpaqueEnough = 254;

}  // namespace

TWLBackgroundObject::TWLBackgroundObject(engine::GESpriteFrame* frame, float rate, bool repeats)
    : moveRate(rate), loop(repeats) {
    setFrame(frame);
}

TWLBackgroundObject::~TWLBackgroundObject() { releaseSprites(); }

engine::GESprite* TWLBackgroundObject::getSprite() const {
    return static_cast<engine::GESprite*>(getNode());
}

void TWLBackgroundObject::releaseSprites() {
    if (m_copy != nullptr) {
        m_copy->removeFromParent(true);
        engine::releaseRetained(m_copy);
    }
    if (engine::GESprite* sprite = getSprite()) {
        sprite->removeFromParent(true);
        setNode(nullptr);
    }
}

void TWLBackgroundObject::setFrame(engine::GESpriteFrame* frame) {
    releaseSprites();
    // The widths are reset first, so a null frame leaves scroll returning early.
    m_widthLessOne = 0.0f;
    m_loopWidth = 0.0f;
    if (frame == nullptr) {
        return;
    }
    engine::GESprite* sprite = engine::GESprite::createWithSpriteFrame(frame);
    setNode(sprite);
    sprite->setAnchorPoint(engine::GEPoint(0.0f, 0.0f));
    sprite->setPosition(engine::GEPoint(0.0f, 0.0f));
    const float scale = TWLAppConfig::getContentScale();
    sprite->setScale(scale);
    m_widthLessOne = sprite->getContentSize().width - 1.0f;
    // The copy is a child of the scaled sprite, so its position is in unscaled points while
    // m_loopWidth is scaled: a width of 501 at scale 2 puts the copy at 500 with a period of 1000.
    m_loopWidth = scale * m_widthLessOne;
    if (loop) {
        engine::GESprite* copy = engine::GESprite::createWithSpriteFrame(frame);
        copy->setAnchorPoint(engine::GEPoint(0.0f, 0.0f));
        copy->setPosition(engine::GEPoint(std::trunc(m_widthLessOne), 0.0f));
        engine::assignRetained(m_copy, copy);
        sprite->addChild(copy);
    }
}

void TWLBackgroundObject::scroll(float offset) {
    engine::GESprite* sprite = getSprite();
    const double period = std::trunc(static_cast<double>(m_loopWidth));
    // A picture narrower than two points has nothing to repeat.
    if (sprite == nullptr || m_loopWidth <= 0.0f || period < 1.0) {
        return;
    }
    double travel = static_cast<double>(offset) * static_cast<double>(moveRate);
    if (!std::isfinite(travel)) {
        return;
    }
    if (!loop) {
        // A layer that does not repeat travels at most its loop width less the design width: with
        // 1000 and 480, travel stops at 520, and its right edge stays at the screen's right edge.
        travel = std::min(travel, static_cast<double>(m_loopWidth) - TWLAppConfig::getDesignWidth());
    }
    // Negative travel of a layer that does not repeat pins it at 0. fmod keeps the shift within
    // one period: travel 2350.7 with period 1000 gives shift 350 and x -350.
    double shift = (!loop && travel < 0.0) ? 0.0 : std::trunc(travel);
    shift = std::fmod(shift, period);
    if (shift < 0.0) {
        // A negative remainder from backward travel wraps forward: -300 with loop width 1000
        // becomes 700.
        shift = std::trunc(static_cast<double>(m_loopWidth) + shift);
    }
    m_x = static_cast<float>(-shift);
    sprite->setPosition(engine::GEPoint(m_x, 0.0f));
    if (m_copy != nullptr) {
        // Read from the sprite, which setOpacity keeps equal to the copy.
        const float nudge = sprite->getOpacity() < kOpaqueEnough ? 1.0f : 0.0f;
        m_copy->setPosition(engine::GEPoint(std::trunc(m_widthLessOne) + nudge, 0.0f));
    }
}

void TWLBackgroundObject::setOpacity(float alpha) {
    // Anything not above 0, a NaN included, is fully clear.
    const auto opacity = static_cast<unsigned char>(alpha > 0.0f ? std::min(std::trunc(alpha), 255.0f) : 0.0f);
    if (engine::GESprite* sprite = getSprite()) {
        sprite->setOpacity(opacity);
    }
    if (m_copy != nullptr) {
        m_copy->setOpacity(opacity);
    }
}

}  // namespace VRKLibrary
