/*
 * Fits the shop's managers to the account's catalogue interface. Game-currency lookups and list
 * requests go to the TWLShopStuffManager given at construction, and real-money ones go to the
 * in-app item manager's single instance.
 */
#include "game/shop/TWLShopStuffCatalogue.h"

#include "game/shop/TWLShopInAppItemManager.h"
#include "game/shop/TWLShopStuffManager.h"

namespace VRKLibrary {

std::optional<TWLStuffEntry> TWLShopStuffCatalogue::findStuff(int seq, int stuffType) {
    const TWLShopStuff* stuff = m_manager->findStuff(seq, stuffType);
    if (stuff == nullptr) {
        return std::nullopt;
    }
    // Only seq and qty are copied out; the record itself stays with the manager.
    return TWLStuffEntry{stuff->seq, stuff->qty};
}

void TWLShopStuffCatalogue::requestStuffList(std::unique_ptr<VRKHttpListenerList> listeners) {
    m_manager->requestStuffList(std::move(listeners));
}

void TWLShopStuffCatalogue::requestCashItemList(std::unique_ptr<VRKHttpListenerList> listeners) {
    TWLShopInAppItemManager::getInstance()->requestCashItemList(std::move(listeners));
}

bool TWLShopStuffCatalogue::isCashItemListPath(const std::string& path) {
    return TWLShopInAppItemManager::getInstance()->isCashItemListPath(path);
}

}  // namespace VRKLibrary
