/*
 * Run-side hooks for the tutorial: pausing and resuming the run, reading its camera and dimming
 * the HUD. Each call finds the screen in the registry anew. A missing screen gives no action, or
 * the origin for the camera.
 */
#include "game/screens/TutorialRunHooks.h"

#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKCamera.h"
#include "game/foundation/VRKCameraManager.h"
#include "game/run/GameEventTarget.h"
#include "game/run/MainGameHudEventTarget.h"

namespace VRKLibrary {

namespace {

// Looked up on every call: the run may be gone before the overlay is.
template <typename Screen>
Screen* shownScreen(int screenId) {
    // The cast gives null when nothing is registered under the id and when the screen there is of
    // another type.
    return dynamic_cast<Screen*>(TWLEventTargetManager::getInstance()->getTarget(screenId));
}

}  // namespace

void TutorialRunHooks::pauseWithoutMenu() {
    if (GameEventTarget* run = shownScreen<GameEventTarget>(ScreenId::kRun)) {
        run->pauseWithoutMenu();
    }
}

void TutorialRunHooks::resume() {
    if (GameEventTarget* run = shownScreen<GameEventTarget>(ScreenId::kRun)) {
        run->resume();
    }
}

engine::GEPoint TutorialRunHooks::getCameraPosition() {
    VRKCamera* camera = VRKCameraManager::getInstance()->getCurrentCamera();
    // The camera is reported only while a run is registered, and the origin is returned otherwise.
    if (shownScreen<GameEventTarget>(ScreenId::kRun) == nullptr || camera == nullptr) {
        return engine::GEPoint(0.0f, 0.0f);
    }
    return camera->position;
}

void TutorialRunHooks::setTutorialDimLayerVisible(bool visible) {
    // The dimming is skipped when no HUD of this type is registered.
    if (MainGameHudEventTarget* hud = shownScreen<MainGameHudEventTarget>(ScreenId::kRunHud)) {
        hud->setTutorialDimLayerVisible(visible);
    }
}

}  // namespace VRKLibrary
