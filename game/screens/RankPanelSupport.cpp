/*
 * Small helpers for the ranking panels. The lobby calls do nothing when no lobby is registered,
 * and the wait timer is found and removed by its tag. The setters for nodes from scene files
 * accept null, and the readers return fallback values for a missing player or record.
 */
#include "game/screens/RankPanelSupport.h"

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/render/GELabelBMFont.h"
#include "engine/render/GELabelTTF.h"
#include "engine/render/GEMenuItem.h"
#include "engine/render/GESprite.h"
#include "game/account/TWLSocialManager.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKStringUtils.h"
#include "game/screens/LobbyEventTarget.h"
#include "game/screens/TurningTimer.h"

namespace rankpanel {

namespace {

VRKLibrary::LobbyEventTarget* lobby() {
    TWLEventTargetManager* screens = TWLEventTargetManager::getInstance();
    // The typed lookup runs only for a registered id, and anything else yields null.
    if (!screens->isRegistered(VRKLibrary::ScreenId::kLobby)) {
        return nullptr;
    }
    return screens->getTargetAs<VRKLibrary::LobbyEventTarget>(VRKLibrary::ScreenId::kLobby);
}

}  // namespace

void switchLobbyContentMode(int mode) {
    if (VRKLibrary::LobbyEventTarget* target = lobby()) {
        target->setContentMode(mode);
    }
}

void runLobbyArrivalChecks() {
    if (VRKLibrary::LobbyEventTarget* target = lobby()) {
        target->runArrivalChecks();
    }
}

void showWaitTimer(engine::GENode* parent, const engine::GEPoint& position) {
    // The position is set only when a timer was actually added.
    if (engine::GESprite* timer = VRKLibrary::addTurningTimer(parent, kWaitTimerTag, "no wait timer is shown")) {
        timer->setPosition(position);
    }
}

void removeWaitTimer(engine::GENode* parent) {
    // The timer is removed only when the parent exists and actually holds a child with that tag.
    if (parent != nullptr && parent->getChildByTag(kWaitTimerTag) != nullptr) {
        parent->removeChildByTag(kWaitTimerTag, true);
    }
}

void setShown(engine::GENode* node, bool shown) {
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setEnabled(engine::GENode* item, bool enabled) {
    // A null item, or a node that is not a menu item, is left unchanged.
    if (auto* menuItem = dynamic_cast<engine::GEMenuItem*>(item)) {
        menuItem->setEnabled(enabled);
    }
}

void setText(engine::GELabelTTF* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text.c_str());
    }
}

void setText(engine::GELabelBMFont* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text.c_str());
    }
}

VRKLibrary::TWLSocialUser* player() {
    return VRKLibrary::TWLSocialManager::getInstance()->getMe();
}

std::string playerScoreText() {
    VRKLibrary::TWLSocialUser* me = player();
    // The score is read from the player returned by TWLSocialManager::getMe.
    return me != nullptr ? formatNumberWithCommas(me->getCurrentScore()) : std::string("0");
}

int playerLoginType() {
    VRKLibrary::TWLSocialUser* me = player();
    return me != nullptr ? me->getLoginType() : 0;
}

std::string textOf(engine::GEDictionary* record, const char* key) {
    // A null record and a missing key both lead to a null value, and so to the fallback.
    const engine::GEString* value = record != nullptr ? record->valueForKey(key) : nullptr;
    return value != nullptr ? value->getString() : std::string();
}

int intOf(engine::GEDictionary* record, const char* key) {
    const engine::GEString* value = record != nullptr ? record->valueForKey(key) : nullptr;
    return value != nullptr ? value->intValue() : 0;
}

}  // namespace rankpanel
