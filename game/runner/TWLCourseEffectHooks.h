#pragma once

#include "game/course/TWLCourseHooks.h"

namespace VRKLibrary {

// The course's hooks during a run: its effects made by the shared effect
// managers (jelly effects by the batch-node manager, the flying shield icon
// by the HUD's) and the tutorial's tips from the tutorial manager.
class TWLCourseEffectHooks : public TWLCourseHooks {
public:
    bool showTutorialTip(int type, int id, int flag, VRKBaseObject* object) override;
    TWLCourseEffect* addEffect(int type, const engine::GEPoint& position, float duration) override;
    // The world position is taken into the HUD manager's node.
    void addHudEffect(int type, const engine::GEPoint& worldPosition, float duration) override;
};

}  // namespace VRKLibrary
