#pragma once

namespace VRKLibrary {

class VRKInAppStoreItem;

// Told how store purchases end.
class VRKInAppStoreDelegate {
public:
    virtual ~VRKInAppStoreDelegate() = default;
    // A transaction was paid; the item carries its product, transaction and receipt.
    virtual void onPurchaseCompleted(VRKInAppStoreItem* item) = 0;
    // A transaction failed or was cancelled (the item carries its product), or
    // a buy could not start (null item).
    virtual void onPurchaseFailed(VRKInAppStoreItem* item) = 0;
    // Nobody calls it.
    virtual void onPurchaseOther() {}
    // A payment waits for somebody's approval; it ends later (completed or
    // failed) or never. The item carries its product and transaction.
    virtual void onPurchaseDeferred(VRKInAppStoreItem*) {}
};

}  // namespace VRKLibrary
