#pragma once

#include "game/shop/TWLShopPathProtocol.h"

namespace VRKLibrary {

// The real-money endpoints of the other edition's Apple store.
class HNLShopAppleStoreProtocol : public TWLShopPathProtocol {
public:
    static constexpr char kItemListPath[] = "shop/appleCashItemList.vq";
    static constexpr char kBuyPath[] = "shop/buyAppleCashItem.vq";
    static constexpr char kErrorReportPath[] = "shop/errorReportingApple.vq";

    HNLShopAppleStoreProtocol() : TWLShopPathProtocol(kItemListPath, kBuyPath, kErrorReportPath, Proof::kReceipt, {"receipt", "deviceId"}) {}
};

}  // namespace VRKLibrary
