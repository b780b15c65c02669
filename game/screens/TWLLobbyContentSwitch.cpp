/*
 * Looks up the registered lobby screen as the content-switch interface and sets its content mode;
 * without such a lobby the call does nothing.
 */
#include "game/screens/TWLLobbyContentSwitch.h"

#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/VRKEventTarget.h"

namespace VRKLibrary {

void TWLLobbyContentSwitch::switchLobbyTo(int mode) {
    auto* lobby =
        TWLEventTargetManager::getInstance()->getTargetAs<TWLLobbyContentSwitch>(ScreenId::kLobby);
    if (lobby != nullptr) {
        lobby->setContentMode(mode);
    }
}

}  // namespace VRKLibrary
