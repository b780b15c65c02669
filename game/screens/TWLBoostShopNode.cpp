#include "game/screens/TWLBoostShopNode.h"

#include <cstdint>

#include "game/account/TWLSocialManager.h"
#include "game/shop/TWLShopStuff.h"
#include "game/shop/TWLShopStuffManager.h"

namespace VRKLibrary {

int TWLBoostShopNode::selectionCost() {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    if (me == nullptr) {
        return 0;
    }
    long long total = 0;
    for (int seq : {me->getLastUsedMagicItemSeq1(), me->getLastUsedMagicItemSeq2(), me->getLastUsedMagicItemSeq3()}) {
        const TWLShopStuff* stuff =
            seq != 0 ? TWLShopStuffManager::getInstance()->findStuff(seq, TWLShopStuff::kStuffTypeBoost) : nullptr;
        if (stuff != nullptr && stuff->buyType == TWLShopStuff::kBuyTypeCoin && stuff->price > 0) {
            total += stuff->price;
        }
    }
    return total > INT32_MAX ? INT32_MAX : static_cast<int>(total);
}

bool TWLBoostShopNode::canAffordSelection() const {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    return me != nullptr && me->canAfford(TWLShopStuff::kBuyTypeCoin, selectionCost());
}

}  // namespace VRKLibrary
