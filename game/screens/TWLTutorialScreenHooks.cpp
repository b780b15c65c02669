/*
 * Connects the tutorial manager's hooks to the game. The player is read from the social manager's
 * current user, and tip queries and tip requests go to the overlay registered as
 * ScreenId::kTutorial. Every lookup uses existingInstance and checks for null, so a missing
 * manager, user or overlay gives an empty player, false or no action.
 */
#include "game/screens/TWLTutorialScreenHooks.h"

#include "game/account/TWLSocialManager.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/screens/TutorialEventTarget.h"

namespace VRKLibrary {

namespace {

// Null when the registry doesn't exist yet, or when it has no overlay of this type under the id.
TutorialEventTarget* overlay() {
    TWLEventTargetManager* screens = TWLEventTargetManager::existingInstance();
    if (screens == nullptr) {
        return nullptr;
    }
    return screens->getTargetAs<TutorialEventTarget>(ScreenId::kTutorial);
}

}  // namespace

std::optional<TWLTutorialPlayer> TWLTutorialScreenHooks::getCurrentPlayer() {
    TWLSocialManager* social = TWLSocialManager::existingInstance();
    TWLSocialUser* me = social != nullptr ? social->getMe() : nullptr;
    if (me == nullptr) {
        return std::nullopt;
    }
    // Only the member sequence and level are copied; the rest of the player keeps its defaults.
    TWLTutorialPlayer player;
    player.memberSeq = me->getMemberSeq();
    player.level = me->getLevel();
    return player;
}

bool TWLTutorialScreenHooks::isTipShowing() {
    TutorialEventTarget* screen = overlay();
    return screen != nullptr && screen->isShowingTip();
}

// The tip is dropped silently when there is no overlay to show it.
void TWLTutorialScreenHooks::showTip(int type, int id, int pushTouchScreen, VRKBaseObject* object) {
    if (TutorialEventTarget* screen = overlay()) {
        screen->showTip(type, id, pushTouchScreen, object);
    }
}

}  // namespace VRKLibrary
