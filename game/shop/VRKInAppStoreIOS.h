#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/GEObject.h"
#include "game/shop/SKPaymentTransactionObserver.h"
#include "game/shop/SKProduct.h"
#include "game/shop/SKProductsRequestDelegate.h"

namespace engine {
class GEArray;
}

namespace VRKLibrary {

class VRKInAppStoreDelegate;
class VRKInAppStoreItem;

// The glue between the game and the store: asks for the catalogue's
// products, starts payments, watches the payment queue and tells one delegate
// of paid and failed purchases. Paid transactions stay in the queue until the
// game server has confirmed them and the game finishes them by id. Main thread.
class VRKInAppStoreIOS : public engine::GEObject,
                         public SKPaymentTransactionObserver,
                         public SKProductsRequestDelegate {
public:
    static constexpr int kStateNoPayments = 0;
    static constexpr int kStateNoProducts = -1;
    static constexpr int kStateReady = 2;
    static constexpr int kStatePurchasing = 3;

    static VRKInAppStoreIOS* sharedInAppStore();
    // Never makes one.
    static VRKInAppStoreIOS* existingSharedInAppStore();
    // Tests: the glue goes (its observer with it); the next call makes a new one.
    static void purgeSharedInAppStore();

    void setDelegate(VRKInAppStoreDelegate* delegate) { delegate_ = delegate; }
    int getInAppStoreState() const { return state; }
    void setProductIdListWithArray(engine::GEArray* productIds);
    bool isEnableProduct(const std::string& productId) const;
    void requestBuyProductOnStoreWithPriductId(const std::string& productId);
    // Finishes the unfinished transaction of that id and makes the glue ready;
    // nothing for an id the queue does not hold.
    void endInAppStorePurchasing(const std::string& transactionId);
    // Paid transactions still waiting for the server.
    int getNumberOfInCompletePurchaseItem() const;
    // Autoreleased; null past the end.
    VRKInAppStoreItem* getInCompletePurchaseItemAt(int index) const;
    static std::string encodeBase64WithNSData(const std::string& bytes);

    void paymentQueue_updatedTransactions(const std::vector<SKPaymentTransaction>& transactions) override;
    void productsRequest_didReceiveResponse(SKProductsRequest* request, const std::vector<SKProduct>& products,
                                            const std::vector<std::string>& invalidProductIdentifiers) override;
    void request_didFailWithError(SKProductsRequest* request, const std::string& error) override;
    void requestDidFinish(SKProductsRequest* request) override;

    ~VRKInAppStoreIOS() override;

private:
    VRKInAppStoreIOS();
    void init();
    void dropRequest(SKProductsRequest* request);
    VRKInAppStoreItem* itemOf(const SKPaymentTransaction& transaction) const;

    VRKInAppStoreDelegate* delegate_ = nullptr;
    int state = kStateNoPayments;
    std::map<std::string, SKProduct> skProductDict;
    bool m_observing = false;
    // Product requests not answered yet, each held once.
    std::vector<SKProductsRequest*> m_requests;
};

}  // namespace VRKLibrary
