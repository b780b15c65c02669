#include "game/account/TWLSocialManager.h"

TWLSocialManager* TWLSocialManager::getInstance() {
    static TWLSocialManager* instance = new TWLSocialManager();
    return instance;
}
