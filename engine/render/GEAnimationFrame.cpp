/*
 * Implements one animation frame, which holds a retained sprite frame, a count of delay units and
 * an optional user-info dictionary. Both object fields change only through replaceRetained, and
 * the destructor releases whatever they still hold.
 */
#include "engine/render/GEAnimationFrame.h"

#include "engine/core/GEDictionary.h"
#include "engine/render/GESpriteFrame.h"

namespace engine {

namespace {

template <typename Kind>
void replaceRetained(Kind*& slot, Kind* object) {
    // Storing the same object again must not release it first, because that could free it before
    // it is kept.
    if (slot == object) {
        return;
    }
    if (object != nullptr) {
        object->retain();
    }
    if (slot != nullptr) {
        slot->release();
    }
    slot = object;
}

}  // namespace

GEAnimationFrame::GEAnimationFrame() : m_spriteFrame(nullptr), m_delayUnits(0.0f), m_userInfo(nullptr) {}

GEAnimationFrame::~GEAnimationFrame() {
    if (m_spriteFrame != nullptr) {
        m_spriteFrame->release();
    }
    if (m_userInfo != nullptr) {
        m_userInfo->release();
    }
}

bool GEAnimationFrame::initWithSpriteFrame(GESpriteFrame* spriteFrame, float delayUnits, GEDictionary* userInfo) {
    setSpriteFrame(spriteFrame);
    setDelayUnits(delayUnits);
    setUserInfo(userInfo);
    return true;
}

GEObject* GEAnimationFrame::copyWithZone(GEZone* zone) {
    GEAnimationFrame* copy = nullptr;
    if (zone != nullptr && zone->m_copyObject != nullptr) {
        copy = static_cast<GEAnimationFrame*>(zone->m_copyObject);
    } else {
        copy = new GEAnimationFrame();
    }
    // Unlike GEAnimation's copy, this copies the sprite frame and the user info too; each
    // autorelease balances the reference copy() returns, since the setters retain their own.
    GESpriteFrame* spriteFrame = nullptr;
    if (m_spriteFrame != nullptr) {
        spriteFrame = static_cast<GESpriteFrame*>(m_spriteFrame->copy());
        spriteFrame->autorelease();
    }
    GEDictionary* userInfo = nullptr;
    if (m_userInfo != nullptr) {
        userInfo = static_cast<GEDictionary*>(m_userInfo->copy());
        userInfo->autorelease();
    }
    // A null sprite frame or user info stays null in the copy.
    copy->initWithSpriteFrame(spriteFrame, m_delayUnits, userInfo);
    return copy;
}

GESpriteFrame* GEAnimationFrame::getSpriteFrame() {
    return m_spriteFrame;
}

void GEAnimationFrame::setSpriteFrame(GESpriteFrame* spriteFrame) {
    replaceRetained(m_spriteFrame, spriteFrame);
}

float GEAnimationFrame::getDelayUnits() {
    return m_delayUnits;
}

void GEAnimationFrame::setDelayUnits(float delayUnits) {
    m_delayUnits = delayUnits;
}

GEDictionary* GEAnimationFrame::getUserInfo() {
    return m_userInfo;
}

void GEAnimationFrame::setUserInfo(GEDictionary* userInfo) {
    replaceRetained(m_userInfo, userInfo);
}

}  // namespace engine
