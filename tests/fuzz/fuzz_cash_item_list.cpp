// What the game server answers to the real-money item list is read whatever
// it holds: no crash, every pack in the list of its type with a product to
// buy and a price of two decimals, every list in slotPriority order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tests/fuzz/JsonLeakGuard.h"
#include "engine/platform/GEFileUtils.h"
#include "game/foundation/Json.h"
#include "game/foundation/VRKJsonManager.h"
#include "game/shop/SKPaymentQueue.h"
#include "game/shop/TWLShopInAppItemManager.h"
#include "game/shop/VRKInAppStoreIOS.h"

using namespace VRKLibrary;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::GEFileUtils::setPopupNotify(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string answer(reinterpret_cast<const char*>(data), size);
    {
        const fuzzfixtures::JsonLeakGuard noJsonLeft;
        TWLShopInAppItemManager* items = TWLShopInAppItemManager::getInstance();
        items->readCashItemList(VRKJsonManager::getInstance()->dictionaryFromJson(answer));
        for (int kind : {TWLShopCashItem::kKindCoins, TWLShopCashItem::kKindGems}) {
            const auto& list = items->getCashItemList(kind);
            for (std::size_t i = 0; i < list.size(); ++i) {
                const TWLShopCashItem& item = list[i];
                if (item.itemType != kind || item.productId.empty() || item.cashPrice.size() < 4 ||
                    item.cashPrice[item.cashPrice.size() - 3] != '.') {
                    std::abort();
                }
                if (i > 0 && list[i - 1].slotPriority > item.slotPriority) {
                    std::abort();
                }
            }
        }
        if (!items->getCashItemList(-1).empty() || !items->getCashItemList(2).empty()) {
            std::abort();
        }
        TWLShopInAppItemManager::purgeInstance();
        VRKInAppStoreIOS::purgeSharedInAppStore();
        SKPaymentQueue::purgeDefaultQueue();
    }
    return 0;
}
