#pragma once

#include <string>

#include "engine/core/GEObject.h"

namespace VRKLibrary {

// One store purchase as the game sees it: its product, the store's receipt
// (base64) and, for the server, the pack's seq. The transaction id travels
// with it so that exactly the transaction the server confirmed is finished.
class VRKInAppStoreItem : public engine::GEObject {
public:
    // Autoreleased.
    static VRKInAppStoreItem* create() {
        auto* item = new VRKInAppStoreItem();
        item->autorelease();
        return item;
    }

    int seq = 0;
    std::string productId;
    std::string receipt;
    // Only the Google Play protocols send these; empty here.
    std::string signedData;
    std::string signature;
    std::string transactionId;
};

}  // namespace VRKLibrary
