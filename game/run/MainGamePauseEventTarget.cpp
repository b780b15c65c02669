/*
 * Runs the pause popup over a run. The constructor enables the keypad so the back key reaches
 * backKeyPressed, which acts like Resume. bindings wires the scene's two buttons to onResume and
 * onQuit. onQuit hides this popup and pushes the quit popup, and onTargetPopped shows it again
 * when that popup is popped. On every fixed update, background music is paused again if it is
 * playing.
 */
#include "game/run/MainGamePauseEventTarget.h"

#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"

namespace VRKLibrary {

MainGamePauseEventTarget::MainGamePauseEventTarget() {
    setKeypadEnabled(true);
}

void MainGamePauseEventTarget::loadLayout() {
    m_root = SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the screen stays empty").root();
}

SceneBindingTable MainGamePauseEventTarget::bindings() {
    return SceneBindingTable(this)
        .menuItem("actionResumeButtonClick:", &MainGamePauseEventTarget::onResume)
        .menuItem("actionQuitButtonClick:", &MainGamePauseEventTarget::onQuit);
}

void MainGamePauseEventTarget::buildUI() {
    beginShowing();
    loadLayout();
    setVisible(true);
}

void MainGamePauseEventTarget::releaseUI() {
    // The base class tears down first, then the objects this popup added; m_root is cleared so no
    // pointer to a removed node survives.
    PopupScreen::releaseUI();
    releaseAllObjects();
    m_root = nullptr;
}

void MainGamePauseEventTarget::onFixedUpdate(float) {
    keepMusicPaused();
}

void MainGamePauseEventTarget::keepMusicPaused() {
    auto* sounds = TWLSimpleSoundManager::getInstance();
    if (sounds->isBackgroundMusicPlaying()) {
        sounds->pauseBackgroundMusic();
    }
}

void MainGamePauseEventTarget::onResume(engine::GEObject*) {
    // The screen manager is run again only when closeOnPress reports true.
    if (closeOnPress()) {
        TWLEventTargetManager::getInstance()->runTargets(false);
    }
}

void MainGamePauseEventTarget::onQuit(engine::GEObject*) {
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton");
    // Hidden rather than closed, so onTargetPopped can show it again once the quit popup is gone.
    setVisible(false);
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // If the manager is locked, no quit popup is pushed, but runTargets still runs.
    if (!screens->isLocked()) {
        screens->pushTarget(ScreenId::kQuitConfirm);
    }
    screens->runTargets(false);
}

void MainGamePauseEventTarget::onTargetPopped(VRKEventTarget* popped) {
    // Only the quit popup leaving brings this popup back; null and other popped targets change
    // nothing.
    if (popped != nullptr && popped->targetId == ScreenId::kQuitConfirm) {
        setVisible(true);
    }
}

void MainGamePauseEventTarget::backKeyPressed() {
    onResume(nullptr);
}

}  // namespace VRKLibrary
