#include "game/run/TWLRunGameServerHooks.h"

#include "game/run/TWLMainGamePlayDataManager.h"

namespace VRKLibrary {

int TWLRunGameServerHooks::getFinalScore() {
    return TWLMainGamePlayDataManager::getInstance()->getFinalScore();
}

}  // namespace VRKLibrary
