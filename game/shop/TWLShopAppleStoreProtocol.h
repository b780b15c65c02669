/*
 * Passes the store's three request paths to the shared path protocol, together with receipt proof
 * and the field names receipt and deviceId.
 */
#pragma once

#include "game/shop/TWLShopPathProtocol.h"

namespace VRKLibrary {

// The real-money endpoints of this edition's Apple store.
class TWLShopAppleStoreProtocol : public TWLShopPathProtocol {
public:
    static constexpr char kItemListPath[] = "shop/cashItemList.vq";
    static constexpr char kBuyPath[] = "shop/buyCashItem.vq";
    static constexpr char kErrorReportPath[] = "shop/errorReporting.vq";

    TWLShopAppleStoreProtocol() : TWLShopPathProtocol(kItemListPath, kBuyPath, kErrorReportPath, Proof::kReceipt, {"receipt", "deviceId"}) {}
};

}  // namespace VRKLibrary
