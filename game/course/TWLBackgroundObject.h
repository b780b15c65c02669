#pragma once

#include "game/foundation/VRKBaseObject.h"

namespace engine {
class GESprite;
class GESpriteFrame;
}  // namespace engine

namespace VRKLibrary {

// One background layer: a sprite anchored at its lower left corner, scaled by
// the content scale, that moves at its own rate of the camera's travel. A
// repeating layer carries a second copy of its picture to its right, one
// point over its edge; any other layer stops when its right edge reaches the
// right edge of the screen.
class TWLBackgroundObject : public VRKBaseObject {
public:
    TWLBackgroundObject(engine::GESpriteFrame* frame, float moveRate, bool loop);
    // Takes the sprite off its parent.
    ~TWLBackgroundObject() override;

    void fixedUpdate(float) override {}
    void frameUpdate(float) override {}

    // A new picture; none leaves the layer without a sprite.
    void setFrame(engine::GESpriteFrame* frame);
    // Places the layer for the camera's travel (in points) since its theme came in.
    void scroll(float offset);
    // 0 to 255, for the sprite and its copy.
    void setOpacity(float alpha);

    engine::GESprite* getSprite() const;
    // Null for a layer that does not repeat.
    engine::GESprite* getCopy() const { return m_copy; }
    float getLoopWidth() const { return m_loopWidth; }
    float getX() const { return m_x; }

    float moveRate;
    bool loop;

private:
    void releaseSprites();

    engine::GESprite* m_copy = nullptr;
    // The sprite's content width in points, less one.
    float m_widthLessOne = 0.0f;
    // The width after which the picture repeats on the screen.
    float m_loopWidth = 0.0f;
    float m_x = 0.0f;
};

}  // namespace VRKLibrary
