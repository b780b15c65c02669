#include "game/app/installGameHooks.h"

#include "game/app/GameServerReactions.h"
#include "game/account/TWLSocialManager.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/VRKSpriteFromUrlNode.h"
#include "game/foundation/TWLTutorialManager.h"
#include "game/screens/TWLShopPreviewScreenHooks.h"
#include "game/screens/TWLTutorialScreenHooks.h"
#include "game/shop/TWLShopPreviewHooks.h"
#include "game/shop/TWLShopStuffManager.h"

namespace VRKLibrary {

void installGameHooks() {
    // Never destroyed: the managers keep pointers to them until the end.
    static auto* serverReactions = new GameServerReactions();
    static auto* tutorialHooks = new TWLTutorialScreenHooks();
    static auto* shopPreviewHooks = new TWLShopPreviewScreenHooks();
    TWLHttpRequestManager::getInstance()->setGameServerListener(serverReactions);
    TWLTutorialManager::getInstance()->setHooks(tutorialHooks);
    TWLShopPreviewHooks::install(shopPreviewHooks);
    TWLSocialManager::getInstance()->setStuffCatalogue(TWLShopStuffManager::getInstance()->getAccountCatalogue());
    // Pictures by URL (friends, mail senders, last week's winners) come through the game's manager.
    VRKSpriteFromUrlNode::requestManager = TWLHttpRequestManager::getInstance();
}

}  // namespace VRKLibrary
