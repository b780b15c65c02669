#pragma once

#include "game/course/TWLCourseHooks.h"

namespace VRKLibrary {

// The course's effects made by the shared effect managers: jelly effects by
// the batch-node manager, the flying shield icon by the HUD's. Tutorial tips
// stay with the layer that shows them, which derives from this.
class TWLCourseEffectHooks : public TWLCourseHooks {
public:
    TWLCourseEffect* addEffect(int type, const engine::GEPoint& position, float duration) override;
    // The world position is taken into the HUD manager's node.
    void addHudEffect(int type, const engine::GEPoint& worldPosition, float duration) override;
};

}  // namespace VRKLibrary
