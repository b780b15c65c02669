/*
 * Test screen for local notifications: a text menu whose items schedule two sample notifications,
 * cancel the first one or all of them, or return to the resource fork. Each item fires
 * kFireDelaySeconds after the press, counted from the system clock. Type 1 fires once, while type
 * 2 repeats every minute. The type number passed when scheduling is the same one actionCancelNoti1
 * hands to the cancel call.
 */
#include "game/devscreens/T_LocalNotificationTestEventTarget.h"

#include <chrono>

#include "engine/render/GEMenu.h"
#include "game/devscreens/DevScreenSupport.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKLocalNotificationItem.h"
#include "game/net/LocalNotificationBridge.h"

namespace VRKLibrary {

namespace {

// Seconds since the system clock's epoch as a double, keeping fractions of a second.
double deviceSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A fresh item is built for each press, filled with only its type and alert text.
void scheduleTest(int type, const char* text, int repeatKind) {
    VRKLocalNotificationItem item;
    item.type = type;
    item.alertText = text;
    scheduleLocalNotification(item, deviceSeconds() + T_LocalNotificationTestEventTarget::kFireDelaySeconds,
                              repeatKind);
}

}  // namespace

void T_LocalNotificationTestEventTarget::buildUI() {
    // The base screen is built first, and the menu is added on top of it.
    BlankET::buildUI();
    engine::GEMenu* menu = addTextMenu(this);
    // Each row centred on its height: the top row at 300 keeps clear of the top edge.
    const engine::GEPoint corner(0, 0.5f);
    addTextItem(menu, "Title Scene", this, engine::menu_selector(&T_LocalNotificationTestEventTarget::actionTitleScene),
                engine::GEPoint(50, 300), corner, 0.5f);
    addTextItem(menu, "add Noti1", this, engine::menu_selector(&T_LocalNotificationTestEventTarget::actionAddNoti1),
                engine::GEPoint(300, 300), corner, 0.5f);
    addTextItem(menu, "add Noti2", this, engine::menu_selector(&T_LocalNotificationTestEventTarget::actionAddNoti2),
                engine::GEPoint(300, 250), corner, 0.5f);
    addTextItem(menu, "Cancel Noti1", this,
                engine::menu_selector(&T_LocalNotificationTestEventTarget::actionCancelNoti1), engine::GEPoint(300, 200),
                corner, 0.5f);
    addTextItem(menu, "Cancel All", this, engine::menu_selector(&T_LocalNotificationTestEventTarget::actionCancelAll),
                engine::GEPoint(300, 150), corner, 0.5f);
}

void T_LocalNotificationTestEventTarget::releaseUI() {
    releaseAllObjects();
    // This screen's objects are released before the base class releases its own UI.
    BlankET::releaseUI();
}

void T_LocalNotificationTestEventTarget::actionTitleScene(engine::GEObject*) {
    TWLEventTargetManager::getInstance()->showAlone(ScreenId::kResourceFork);
}

void T_LocalNotificationTestEventTarget::actionAddNoti1(engine::GEObject*) {
    scheduleTest(1, "Notification1", kLocalNotificationRepeatNone);
}

void T_LocalNotificationTestEventTarget::actionAddNoti2(engine::GEObject*) {
    scheduleTest(2, "Notification2!!", kLocalNotificationRepeatEveryMinute);
}

void T_LocalNotificationTestEventTarget::actionCancelNoti1(engine::GEObject*) {
    cancelLocalNotification(1);
}

void T_LocalNotificationTestEventTarget::actionCancelAll(engine::GEObject*) {
    cancelAllLocalNotifications();
}

}  // namespace VRKLibrary
