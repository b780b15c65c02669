#include "game/net/TWLHttpRequestManager.h"

#include "engine/core/GEDirector.h"
#include "engine/core/GEScheduler.h"
#include "engine/extensions/GEHttpClient.h"
#include "game/foundation/GameSettings.h"

namespace VRKLibrary {

TWLHttpRequestManager::TWLHttpRequestManager() {
    GameSettings* settings = GameSettings::getInstance();
    engine::extension::GEHttpClient* client = engine::extension::GEHttpClient::getInstance();
    client->setConnectTimeout(settings->connectTimeout());
    client->setReadTimeout(settings->readTimeout());
}

void TWLHttpRequestManager::setGameHooks(TWLGameServerHooks* hooks) {
    m_pGameHooks = hooks;
}

void TWLHttpRequestManager::purgeInstance() {
    TWLHttpRequestManager* manager = existingInstance();
    if (manager == nullptr) {
        return;
    }
    engine::GEDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(manager);
    manager->release();
}

}  // namespace VRKLibrary
