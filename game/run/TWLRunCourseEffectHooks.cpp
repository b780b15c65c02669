/*
 * Hands tutorial tip requests to the tutorial manager and returns its answer; every other course
 * hook is inherited unchanged.
 */
#include "game/run/TWLRunCourseEffectHooks.h"

#include "game/foundation/TWLTutorialManager.h"

namespace VRKLibrary {

bool TWLRunCourseEffectHooks::showTutorialTip(int type, int id, int flag, VRKBaseObject* object) {
    return TWLTutorialManager::getInstance()->showTip(type, id, flag, object);
}

}  // namespace VRKLibrary
