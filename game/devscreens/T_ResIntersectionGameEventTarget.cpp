/*
 * Shows a choice between the real start-up, the fake-resource test loading screen and the module
 * download. Each choice sets the debug test-scene switch and then shows its target screen alone.
 * The menu has three scaled text items and is released with the other objects.
 */
#include "game/devscreens/T_ResIntersectionGameEventTarget.h"

#include "engine/render/GEMenu.h"
#include "game/devscreens/DevScreenSupport.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKDebugConfig.h"

namespace VRKLibrary {

namespace {

constexpr float kChoiceScale = 0.75f;

// The switch is set before the screen is shown, so the new screen already sees it.
void chooseWithTestScenes(bool useTestScenes, ScreenId::Value id) {
    VRKDebugConfig::getInstance()->useTestScenes = useTestScenes;
    TWLEventTargetManager::getInstance()->showAlone(id);
}

}  // namespace

void T_ResIntersectionGameEventTarget::buildUI() {
    BlankET::buildUI();
    // The menu is created by DevScreenSupport and the items below are added to it.
    engine::GEMenu* menu = addTextMenu(this);
    // Scaled to fit the 200 points between the two.
    addTextItem(menu, "Real Resource", this, engine::menu_selector(&T_ResIntersectionGameEventTarget::actionRealResource),
                engine::GEPoint(50, 200), engine::GEPoint(0, 0), kChoiceScale);
    addTextItem(menu, "Fake Resource", this, engine::menu_selector(&T_ResIntersectionGameEventTarget::actionFakeResource),
                engine::GEPoint(250, 200), engine::GEPoint(0, 0), kChoiceScale);
    // Anchor x 0.5 centres this item on x 240, under the pair above.
    addTextItem(menu, "Download Module", this,
                engine::menu_selector(&T_ResIntersectionGameEventTarget::actionDownloadModule), engine::GEPoint(240, 100),
                engine::GEPoint(0.5f, 0), 0.8f);
}

void T_ResIntersectionGameEventTarget::releaseUI() {
    releaseAllObjects();
    BlankET::releaseUI();
}

void T_ResIntersectionGameEventTarget::actionRealResource(engine::GEObject*) {
    // The same start as the launch's for the edition.
    chooseWithTestScenes(false, TWLAppConfig::getEdition() == TWLAppConfig::kEditionOther ? ScreenId::kMessengerLogin
                                                                                          : ScreenId::kLoading);
}

void T_ResIntersectionGameEventTarget::actionFakeResource(engine::GEObject*) {
    // Only this choice turns test scenes on; the other two turn them off.
    chooseWithTestScenes(true, ScreenId::kTestLoading);
}

void T_ResIntersectionGameEventTarget::actionDownloadModule(engine::GEObject*) {
    chooseWithTestScenes(false, ScreenId::kDownloadModule);
}

}  // namespace VRKLibrary
