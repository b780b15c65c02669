#include "game/run/TWLRunCourseEffectHooks.h"

#include "game/run/TWLRunSceneServices.h"

namespace VRKLibrary {

bool TWLRunCourseEffectHooks::showTutorialTip(int type, int id, int flag, VRKBaseObject*) {
    return TWLRunSceneServices::getInstance()->getHooks()->showTutorialTip(type, id, flag);
}

}  // namespace VRKLibrary
