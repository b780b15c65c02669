/*
 * In-house test menu built from text items: Back, Noti Test and, only when the app edition is
 * kEditionOther, Messenger Test. Each handler replaces this screen with another through showAlone.
 */
#include "game/devscreens/T_MaltovinTestEventTarget.h"

#include "engine/render/GEMenu.h"
#include "game/account/MessengerPlatform.h"
#include "game/devscreens/DevScreenSupport.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/foundation/TWLEventTargetManager.h"

namespace VRKLibrary {

void T_MaltovinTestEventTarget::buildUI() {
    BlankET::buildUI();
    engine::GEMenu* menu = addTextMenu(this);
    addTextItem(menu, "Back", this, engine::menu_selector(&T_MaltovinTestEventTarget::actionBack),
                engine::GEPoint(10, 310), engine::GEPoint(0, 1));
    // The messenger item exists only in the other edition; elsewhere its handler cannot be reached
    // from this menu.
    if (TWLAppConfig::getEdition() == TWLAppConfig::kEditionOther) {
        addTextItem(menu, "Messenger Test", this, engine::menu_selector(&T_MaltovinTestEventTarget::actionMessengerTest),
                    engine::GEPoint(100, 50), engine::GEPoint(0.8f, 0), 0.5f);
    }
    addTextItem(menu, "Noti Test", this, engine::menu_selector(&T_MaltovinTestEventTarget::actionNotiTest),
                engine::GEPoint(100, 100), engine::GEPoint(0.8f, 0), 0.5f);
}

void T_MaltovinTestEventTarget::releaseUI() {
    releaseAllObjects();
    BlankET::releaseUI();
}

void T_MaltovinTestEventTarget::actionBack(engine::GEObject*) {
    TWLEventTargetManager::getInstance()->showAlone(ScreenId::kResourceFork);
}

void T_MaltovinTestEventTarget::actionMessengerTest(engine::GEObject*) {
    // The platform is initialised on every press. The login state then picks the screen: the main
    // screen if already logged in, otherwise the login test.
    messengerInit(messengerApplicationKey());
    TWLEventTargetManager::getInstance()->showAlone(messengerIsLoggedIn() ? ScreenId::kMessengerMain
                                                                          : ScreenId::kMessengerLoginTest);
}

void T_MaltovinTestEventTarget::actionNotiTest(engine::GEObject*) {
    TWLEventTargetManager::getInstance()->showAlone(ScreenId::kNotificationTest);
}

}  // namespace VRKLibrary
