/*
 * An instant action that puts a retained sprite frame on its target when it runs. The frame is
 * held for the action's lifetime, and copies made through copyWithZone hold the same frame.
 */
#include "engine/extensions/GEBSetSpriteFrame.h"

#include "engine/core/GECreate.h"
#include "engine/render/ActionCopyTarget.h"
#include "engine/render/GESprite.h"
#include "engine/render/GESpriteFrame.h"

namespace engine::extension {

GEBSetSpriteFrame::GEBSetSpriteFrame() : m_spriteFrame(nullptr) {}

GEBSetSpriteFrame::~GEBSetSpriteFrame() {
    if (m_spriteFrame != nullptr) {
        m_spriteFrame->release();
    }
}

GEBSetSpriteFrame* GEBSetSpriteFrame::create(GESpriteFrame* spriteFrame) {
    return createInitialised<GEBSetSpriteFrame>([&](GEBSetSpriteFrame* action) {
        return action->initWithSpriteFrame(spriteFrame);
    });
}

// Retains the new frame before releasing the old one, so reassigning the same frame does not free
// it.
bool GEBSetSpriteFrame::initWithSpriteFrame(GESpriteFrame* spriteFrame) {
    if (spriteFrame != nullptr) {
        spriteFrame->retain();
    }
    if (m_spriteFrame != nullptr) {
        m_spriteFrame->release();
    }
    m_spriteFrame = spriteFrame;
    return true;
}

GEObject* GEBSetSpriteFrame::copyWithZone(GEZone* zone) {
    GEZone ownZone;
    auto* copy = copyTargetFor<GEBSetSpriteFrame>(zone, ownZone);
    GEActionInstant::copyWithZone(zone);
    copy->initWithSpriteFrame(m_spriteFrame);
    return copy;
}

void GEBSetSpriteFrame::update(float) {
    // A target that is not a sprite, or a null frame, leaves the node unchanged.
    auto* sprite = dynamic_cast<GESprite*>(m_target);
    if (sprite != nullptr && m_spriteFrame != nullptr) {
        sprite->setDisplayFrame(m_spriteFrame);
    }
}

}  // namespace engine::extension
