/*
 * Messenger login test screen. buildUI enables the keypad, loads the layout whose control is bound
 * to actionLogin, and registers the screen as a messenger delegate. releaseUI undoes both before
 * releasing objects. Results arrive through onLoginResult: only kResultSuccess moves on to the
 * messenger main screen, and any other result leaves this screen as it is.
 */
#include "game/devscreens/T_MessengerLoginEventTarget.h"

#include "game/account/MessengerPlatform.h"
#include "game/foundation/SceneBindingTable.h"
#include "game/foundation/SceneLayout.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"

namespace VRKLibrary {

void T_MessengerLoginEventTarget::buildUI() {
    setKeypadEnabled(true);
    loadLayout();
    messengerAddDelegate(this);
}

void T_MessengerLoginEventTarget::loadLayout() {
    SceneLayout::load(kLayoutFile, this, getLayer(kWorldLayer), "the screen stays empty");
}

void T_MessengerLoginEventTarget::releaseUI() {
    setKeypadEnabled(false);
    // With the delegate removed, later results no longer reach this screen.
    messengerRemoveDelegate(this);
    releaseAllObjects();
}

SceneBindingTable T_MessengerLoginEventTarget::bindings() {
    return SceneBindingTable(this).control("actionLogin", &T_MessengerLoginEventTarget::actionLogin);
}

void T_MessengerLoginEventTarget::actionLogin(engine::GEObject*, unsigned int) {
    messengerLogin();
}

void T_MessengerLoginEventTarget::onLoginResult(int result) {
    // A failed login leaves the button in place so it can be pressed again.
    if (result == kResultSuccess) {
        TWLEventTargetManager::getInstance()->showAlone(ScreenId::kMessengerMain);
    }
}

void T_MessengerLoginEventTarget::backKeyPressed() {
    TWLEventTargetManager::getInstance()->showAlone(ScreenId::kResourceFork);
}

}  // namespace VRKLibrary
