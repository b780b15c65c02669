#pragma once

#include "game/runner/TWLCourseEffectHooks.h"

namespace VRKLibrary {

// The course's hooks during a run: the shared effect managers, and the
// tutorial's tips from the tutorial manager.
class TWLRunCourseEffectHooks : public TWLCourseEffectHooks {
public:
    bool showTutorialTip(int type, int id, int flag, VRKBaseObject* object) override;
};

}  // namespace VRKLibrary
