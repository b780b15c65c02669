/*
 * Runs the popup that confirms quitting a paused run. Going back, by button or by back key, closes
 * it through closeOnPress and runs the screen manager again. Quitting plays the button sound and
 * calls endRun on the shared run screen when one exists.
 */
#include "game/run/MainGameQuitEventTarget.h"

#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/run/GameEventTarget.h"

namespace VRKLibrary {

MainGameQuitEventTarget::MainGameQuitEventTarget() {
    // Keypad input lets the back key reach backKeyPressed.
    setKeypadEnabled(true);
}

void MainGameQuitEventTarget::loadLayout() {
    m_root = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the screen stays empty").root();
}

SceneBindingTable MainGameQuitEventTarget::bindings() {
    return SceneBindingTable(this)
        .menuItem("actionGoBackButtonClick:", &MainGameQuitEventTarget::onGoBack)
        .menuItem("actionQuitButtonClick:", &MainGameQuitEventTarget::onQuit);
}

void MainGameQuitEventTarget::buildUI() {
    beginShowing();
    loadLayout();
}

void MainGameQuitEventTarget::releaseUI() {
    PopupScreen::releaseUI();
    releaseAllObjects();
    m_root = nullptr;
}

void MainGameQuitEventTarget::onGoBack(engine::GEObject*) {
    // The screens are run again only when closeOnPress reports true.
    if (closeOnPress()) {
        TWLEventTargetManager::getInstance()->runTargets(false);
    }
}

void MainGameQuitEventTarget::onQuit(engine::GEObject*) {
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton");
    // With no shared run screen, the press only plays the sound and the popup stays up.
    if (GameEventTarget* run = GameEventTarget::shared()) {
        run->endRun();
    }
}

void MainGameQuitEventTarget::backKeyPressed() {
    // The back key never quits; it does what the go-back button does.
    onGoBack(nullptr);
}

}  // namespace VRKLibrary
