#include "engine/render/GEAnimationFrame.h"

#include "engine/core/GEDictionary.h"
#include "engine/render/GESpriteFrame.h"

namespace engine {

namespace {

template <typename Kind>
void replaceRetained(Kind*& slot, Kind* object) {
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

GEAnimationFrame::GEAnimationFrame() : m_pSpriteFrame(nullptr), m_fDelayUnits(0.0f), m_pUserInfo(nullptr) {}

GEAnimationFrame::~GEAnimationFrame() {
    if (m_pSpriteFrame != nullptr) {
        m_pSpriteFrame->release();
    }
    if (m_pUserInfo != nullptr) {
        m_pUserInfo->release();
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
    if (zone != nullptr && zone->m_pCopyObject != nullptr) {
        copy = static_cast<GEAnimationFrame*>(zone->m_pCopyObject);
    } else {
        copy = new GEAnimationFrame();
    }
    GESpriteFrame* spriteFrame = nullptr;
    if (m_pSpriteFrame != nullptr) {
        spriteFrame = static_cast<GESpriteFrame*>(m_pSpriteFrame->copy());
        spriteFrame->autorelease();
    }
    GEDictionary* userInfo = nullptr;
    if (m_pUserInfo != nullptr) {
        userInfo = static_cast<GEDictionary*>(m_pUserInfo->copy());
        userInfo->autorelease();
    }
    copy->initWithSpriteFrame(spriteFrame, m_fDelayUnits, userInfo);
    return copy;
}

GESpriteFrame* GEAnimationFrame::getSpriteFrame() {
    return m_pSpriteFrame;
}

void GEAnimationFrame::setSpriteFrame(GESpriteFrame* spriteFrame) {
    replaceRetained(m_pSpriteFrame, spriteFrame);
}

float GEAnimationFrame::getDelayUnits() {
    return m_fDelayUnits;
}

void GEAnimationFrame::setDelayUnits(float delayUnits) {
    m_fDelayUnits = delayUnits;
}

GEDictionary* GEAnimationFrame::getUserInfo() {
    return m_pUserInfo;
}

void GEAnimationFrame::setUserInfo(GEDictionary* userInfo) {
    replaceRetained(m_pUserInfo, userInfo);
}

}  // namespace engine
