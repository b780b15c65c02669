#pragma once

#include "engine/core/GELayer.h"

namespace VRKLibrary {

// A layer over everything that takes every touch while it is on the scene:
// nothing below it may be touched. Subclasses act on touchEnded.
class VRKModalLayer : public engine::GELayer {
public:
    // Before every menu and control of the game.
    static constexpr int kTouchPriority = -1024;
    // Above everything else in the parent.
    static constexpr int kZOrder = 0x7FFF;

    void registerWithTouchDispatcher() override;
    bool touchBegan(engine::GETouch* touch, void* event) override;
};

}  // namespace VRKLibrary
