/*
 * Declares the instant action that shows a given sprite frame on its target sprite. Copy
 * construction and assignment are deleted, so action copies are made only through copyWithZone.
 */
#pragma once

#include "engine/render/GEActionInstant.h"

namespace engine {
class GESpriteFrame;
}

namespace engine::extension {

// Shows a frame on the target sprite at once.
class GEBSetSpriteFrame : public GEActionInstant {
public:
    GEBSetSpriteFrame();
    ~GEBSetSpriteFrame() override;

    static GEBSetSpriteFrame* create(GESpriteFrame* spriteFrame);
    bool initWithSpriteFrame(GESpriteFrame* spriteFrame);

    GEObject* copyWithZone(GEZone* zone) override;
    void update(float time) override;

    GEBSetSpriteFrame(const GEBSetSpriteFrame&) = delete;
    GEBSetSpriteFrame& operator=(const GEBSetSpriteFrame&) = delete;

private:
    GESpriteFrame* m_spriteFrame;
};

}  // namespace engine::extension
