#include "game/screens/TutorialRunHooks.h"

namespace VRKLibrary {

void TutorialRunHooks::pauseWithoutMenu() {}

void TutorialRunHooks::resume() {}

engine::GEPoint TutorialRunHooks::getCameraPosition() {
    return engine::GEPoint(0.0f, 0.0f);
}

void TutorialRunHooks::setTutorialDimLayerVisible(bool) {}

}  // namespace VRKLibrary
