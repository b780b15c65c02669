#include "engine/extensions/GEBSetSpriteFrame.h"

#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"

namespace engine::extension {

GEBSetSpriteFrame::GEBSetSpriteFrame() : m_pSpriteFrame(nullptr) {}

GEBSetSpriteFrame::~GEBSetSpriteFrame() {
    if (m_pSpriteFrame != nullptr) {
        m_pSpriteFrame->release();
    }
}

GEBSetSpriteFrame* GEBSetSpriteFrame::create(GESpriteFrame* spriteFrame) {
    auto* action = new GEBSetSpriteFrame();
    action->initWithSpriteFrame(spriteFrame);
    action->autorelease();
    return action;
}

bool GEBSetSpriteFrame::initWithSpriteFrame(GESpriteFrame* spriteFrame) {
    if (spriteFrame != nullptr) {
        spriteFrame->retain();
    }
    if (m_pSpriteFrame != nullptr) {
        m_pSpriteFrame->release();
    }
    m_pSpriteFrame = spriteFrame;
    return true;
}

GEObject* GEBSetSpriteFrame::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEBSetSpriteFrame>(zone, ownZone);
    GEActionInstant::copyWithZone(zone);
    copy->initWithSpriteFrame(m_pSpriteFrame);
    return copy;
}

void GEBSetSpriteFrame::update(float) {
    auto* sprite = dynamic_cast<GESprite*>(m_pTarget);
    if (sprite != nullptr && m_pSpriteFrame != nullptr) {
        sprite->setDisplayFrame(m_pSpriteFrame);
    }
}

}  // namespace engine::extension
