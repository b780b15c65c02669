#pragma once

#include "game/shop/TWLShopPathProtocol.h"

namespace VRKLibrary {

// The real-money endpoints of this edition's Google Play store (it sends no error report).
class TWLShopGooglePlayProtocol : public TWLShopPathProtocol {
public:
    static constexpr char kItemListPath[] = "shop/gpCashItemList.vq";
    static constexpr char kBuyPath[] = "shop/buyGpCashItem.vq";
    static constexpr char kErrorReportPath[] = "shop/.vq";

    TWLShopGooglePlayProtocol() : TWLShopPathProtocol(kItemListPath, kBuyPath, kErrorReportPath, Proof::kSignedData, {}) {}
};

}  // namespace VRKLibrary
