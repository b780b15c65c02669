#include "game/run/MainGameQuitEventTarget.h"

#include "engine/core/GEString.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLSimpleSoundManager.h"
#include "game/run/GameEventTarget.h"
#include "game/run/RunPopupLayout.h"

namespace VRKLibrary {

MainGameQuitEventTarget::MainGameQuitEventTarget() {
    setKeypadEnabled(true);
}

void MainGameQuitEventTarget::loadLayout() {
    m_root = loadRunPopupLayout(kLayoutFile, this, this, this);
}

engine::SEL_MenuHandler MainGameQuitEventTarget::resolveMenuItemSelector(engine::GEObject* target,
                                                                         engine::GEString* selectorName) {
    if (target != this || selectorName == nullptr) {
        return nullptr;
    }
    const std::string& name = selectorName->getString();
    if (name == "actionGoBackButtonClick:") {
        return engine::menu_selector(&MainGameQuitEventTarget::onGoBack);
    }
    if (name == "actionQuitButtonClick:") {
        return engine::menu_selector(&MainGameQuitEventTarget::onQuit);
    }
    return nullptr;
}

void MainGameQuitEventTarget::buildUI() {
    loadLayout();
}

void MainGameQuitEventTarget::releaseUI() {
    BlankET::releaseUI();
    releaseAllObjects();
    m_root = nullptr;
}

void MainGameQuitEventTarget::onGoBack(engine::GEObject*) {
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton");
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    screens->popTarget(this);
    screens->runTargets(false);
}

void MainGameQuitEventTarget::onQuit(engine::GEObject*) {
    TWLSimpleSoundManager::getInstance()->playEffect("SoundEff_UIButton");
    if (GameEventTarget* run = GameEventTarget::shared()) {
        run->endRun();
    }
}

void MainGameQuitEventTarget::backKeyPressed() {
    onGoBack(nullptr);
}

}  // namespace VRKLibrary
