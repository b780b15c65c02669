#include "game/shop/TWLAdColonyManager.h"
#include "game/foundation/AdvertisingBridge.h"

namespace {
TWLAdColonyManager* s_instance = nullptr;
}

TWLAdColonyManager* TWLAdColonyManager::sharedInstance() {
    return s_instance;
}

TWLAdColonyManager* TWLAdColonyManager::create() {
    if (s_instance == nullptr) {
        s_instance = new TWLAdColonyManager();
    }
    return s_instance;
}

void TWLAdColonyManager::init() {
    ++m_initCalls;
    adColonyInit();
}
