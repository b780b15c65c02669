#pragma once

namespace engine {
class GEArray;
}

namespace VRKLibrary {

class VRKInAppStoreDelegate;
class VRKInAppStoreItem;

// The game's way to the store glue, without its types.
int inAppStoreGetState();
void inAppStoreSetDelegate(VRKInAppStoreDelegate* delegate);
// An array of GEString product ids.
void inAppStoreSetProductIds(engine::GEArray* productIds);
void inAppStoreBuy(const char* productId);
bool inAppStoreIsEnableProduct(const char* productId);
void inAppStoreEndPurchasing(const char* transactionId);
VRKInAppStoreItem* inAppStoreGetIncompleteItem(int index);
int inAppStoreGetIncompleteCount();

}  // namespace VRKLibrary
