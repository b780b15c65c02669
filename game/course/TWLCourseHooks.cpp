/*
 * Default hook bodies that do nothing: no tip, a null effect and no HUD effect.
 */
#include "game/course/TWLCourseHooks.h"

namespace VRKLibrary {

bool TWLCourseHooks::showTutorialTip(int, int, int, VRKBaseObject*) {
    return false;
}

TWLCourseEffect* TWLCourseHooks::addEffect(int, const engine::GEPoint&, float) {
    return nullptr;
}

void TWLCourseHooks::addHudEffect(int, const engine::GEPoint&, float) {}

}  // namespace VRKLibrary
