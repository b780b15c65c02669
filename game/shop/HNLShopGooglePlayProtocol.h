#pragma once

#include "game/shop/TWLShopPathProtocol.h"

namespace VRKLibrary {

// The real-money endpoints of the other edition's Google Play store.
class HNLShopGooglePlayProtocol : public TWLShopPathProtocol {
public:
    static constexpr char kItemListPath[] = "shop/googleCashItemList.vq";
    static constexpr char kBuyPath[] = "shop/buyGoogleCashItem.vq";
    static constexpr char kErrorReportPath[] = "shop/errorReportingGoogle.vq";

    HNLShopGooglePlayProtocol() : TWLShopPathProtocol(kItemListPath, kBuyPath, kErrorReportPath, Proof::kSignedData, {"deviceId", "signedData", "signature"}) {}
};

}  // namespace VRKLibrary
