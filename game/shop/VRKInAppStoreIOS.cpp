/*
 * Keeps one lazily made store glue in g_store and reaches it through the free inAppStore
 * functions. Creating the glue finishes leftover failed and restored transactions and, where
 * payments are allowed, starts observing the payment queue. setProductIdListWithArray sends a
 * product request, and its answer fills skProductDict and sets the ready state. A buy goes through
 * only in that state. A paid transaction reaches the delegate but stays in the queue until
 * endInAppStorePurchasing finishes it by id. The state moves between ready and purchasing as the
 * queue reports transactions.
 */
#include "game/shop/VRKInAppStoreIOS.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GEArray.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "game/shop/InAppStoreBridge.h"
#include "game/shop/SKPaymentQueue.h"
#include "game/shop/SKProductsRequest.h"
#include "game/shop/VRKInAppStoreDelegate.h"
#include "game/shop/VRKInAppStoreItem.h"

namespace VRKLibrary {

namespace {

VRKInAppStoreIOS* g_store = nullptr;

SKPaymentQueue* queue() {
    return SKPaymentQueue::defaultQueue();
}

bool isPaid(const SKPaymentTransaction& transaction) {
    return transaction.transactionState == SKPaymentTransaction::kPurchased;
}

}  // namespace

VRKInAppStoreIOS* VRKInAppStoreIOS::sharedInAppStore() {
    if (g_store == nullptr) {
        g_store = new VRKInAppStoreIOS();
        // init runs once, right after construction, so the leftover queue is cleaned up and the
        // observer added only on first use.
        g_store->init();
    }
    return g_store;
}

VRKInAppStoreIOS* VRKInAppStoreIOS::existingSharedInAppStore() {
    return g_store;
}

void VRKInAppStoreIOS::purgeSharedInAppStore() {
    if (g_store == nullptr) {
        return;
    }
    VRKInAppStoreIOS* store = g_store;
    // g_store is cleared first, so the next sharedInAppStore call makes a fresh glue even if other
    // holds keep this one alive.
    g_store = nullptr;
    store->release();
}

VRKInAppStoreIOS::VRKInAppStoreIOS() = default;

VRKInAppStoreIOS::~VRKInAppStoreIOS() {
    // The observer is removed only if init added it, that is, only when payments were allowed.
    if (m_observing) {
        queue()->removeTransactionObserver(this);
    }
    // Each request still in m_requests holds a retain from setProductIdListWithArray; each is
    // cancelled and released here.
    for (SKProductsRequest* request : m_requests) {
        request->cancel();
        request->release();
    }
}

void VRKInAppStoreIOS::init() {
    delegate_ = nullptr;
    // Failed and restored transactions have nothing left to do. Paid ones wait
    // for the server, and payments still in progress for their end.
    std::vector<std::string> done;
    // Ids are gathered first and finished after the walk, so the queue is not changed while it is
    // being iterated.
    for (const SKPaymentTransaction& transaction : queue()->transactions()) {
        if (transaction.transactionState == SKPaymentTransaction::kFailed ||
            transaction.transactionState == SKPaymentTransaction::kRestored) {
            done.push_back(transaction.transactionIdentifier);
        }
    }
    for (const std::string& id : done) {
        queue()->finishTransaction(id);
    }
    // Without payment permission the glue never observes the queue and stays at kStateNoPayments,
    // so every buy fails at once.
    if (SKPaymentQueue::canMakePayments()) {
        queue()->addTransactionObserver(this);
        m_observing = true;
        state = kStateNoProducts;
    } else {
        state = kStateNoPayments;
    }
}

void VRKInAppStoreIOS::setProductIdListWithArray(engine::GEArray* productIds) {
    std::vector<std::string> ids;
    if (productIds != nullptr) {
        for (unsigned int i = 0; i < productIds->count(); ++i) {
            // Entries that are not strings are skipped; a null array sends a request for no ids.
            if (auto* id = dynamic_cast<engine::GEString*>(productIds->objectAtIndex(i))) {
                ids.push_back(id->getString());
            }
        }
    }
    SKProductsRequest* request = SKProductsRequest::create(ids);
    // The request is retained until requestDidFinish drops it or the glue is destroyed.
    request->retain();
    m_requests.push_back(request);
    request->setDelegate(this);
    request->start();
}

bool VRKInAppStoreIOS::isEnableProduct(const std::string& productId) const {
    return skProductDict.count(productId) > 0;
}

void VRKInAppStoreIOS::requestBuyProductOnStoreWithPriductId(const std::string& productId) {
    // Only kStateReady lets a buy through, so a second buy while one is purchasing, or a buy
    // before products have arrived, fails with a null item.
    if (state != kStateReady) {
        // Whoever asked waits for an answer: a buy that cannot start fails.
        engine::GELog("in app purchase: the store is not ready (state %d); %s is not bought", state,
                      productId.c_str());
        if (delegate_ != nullptr) {
            delegate_->onPurchaseFailed(nullptr);
        }
        return;
    }
    const auto found = skProductDict.find(productId);
    if (found == skProductDict.end()) {
        engine::GELog("in app purchase: the store does not sell %s", productId.c_str());
        if (delegate_ != nullptr) {
            delegate_->onPurchaseFailed(nullptr);
        }
        return;
    }
    // The product from the response is queued; the result comes back through
    // paymentQueue_updatedTransactions.
    queue()->addPayment(found->second);
}

void VRKInAppStoreIOS::endInAppStorePurchasing(const std::string& transactionId) {
    for (const SKPaymentTransaction& transaction : queue()->transactions()) {
        // Only the first transaction with the id is finished, and state returns to ready only when
        // such a transaction is found.
        if (transaction.transactionIdentifier == transactionId) {
            queue()->finishTransaction(transactionId);
            state = kStateReady;
            return;
        }
    }
}

int VRKInAppStoreIOS::getNumberOfInCompletePurchaseItem() const {
    int count = 0;
    for (const SKPaymentTransaction& transaction : queue()->transactions()) {
        count += isPaid(transaction) ? 1 : 0;
    }
    return count;
}

VRKInAppStoreItem* VRKInAppStoreIOS::getInCompletePurchaseItemAt(int index) const {
    int paid = 0;
    for (const SKPaymentTransaction& transaction : queue()->transactions()) {
        // paid counts paid transactions only. For example, index 1 over the states paid, failed,
        // paid returns the third transaction; a negative index never matches.
        if (isPaid(transaction) && paid++ == index) {
            return itemOf(transaction);
        }
    }
    return nullptr;
}

VRKInAppStoreItem* VRKInAppStoreIOS::itemOf(const SKPaymentTransaction& transaction) const {
    VRKInAppStoreItem* item = VRKInAppStoreItem::create();
    item->productId = transaction.productIdentifier;
    item->transactionId = transaction.transactionIdentifier;
    // The item carries the receipt as base64 text.
    item->receipt = encodeBase64WithNSData(transaction.receipt);
    return item;
}

std::string VRKInAppStoreIOS::encodeBase64WithNSData(const std::string& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Each started group of 3 bytes becomes 4 characters; for example, 5 bytes reserve 8.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // left is the number of bytes remaining from i. Below 3, the missing bytes count as zero
        // and their characters become '='. For "Ma" (left 2) the group is 0x4D6100, which gives
        // "TWE=".
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1) {
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        if (left > 2) {
            group |= static_cast<unsigned char>(bytes[i + 2]);
        }
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        text += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return text;
}

void VRKInAppStoreIOS::paymentQueue_updatedTransactions(const std::vector<SKPaymentTransaction>& transactions) {
    // The delegate may drop the last other hold of the glue.
    retain();
    for (const SKPaymentTransaction& transaction : transactions) {
        engine::GELog("productId : %s", transaction.productIdentifier.c_str());
        switch (transaction.transactionState) {
            case SKPaymentTransaction::kPurchasing:
                state = kStatePurchasing;
                break;
            case SKPaymentTransaction::kDeferred:
                // Not ready for another payment until this one ends, which may
                // take days: whoever waits for it is told now.
                state = kStatePurchasing;
                if (delegate_ != nullptr) {
                    delegate_->onPurchaseDeferred(itemOf(transaction));
                }
                break;
            case SKPaymentTransaction::kPurchased:
                // Left unfinished until the server has confirmed it.
                if (delegate_ != nullptr) {
                    delegate_->onPurchaseCompleted(itemOf(transaction));
                }
                break;
            case SKPaymentTransaction::kFailed: {
                engine::GELog("in app purchase error %s", transaction.error.c_str());
                if (delegate_ != nullptr) {
                    VRKInAppStoreItem* item = VRKInAppStoreItem::create();
                    item->productId = transaction.productIdentifier;
                    item->transactionId = transaction.transactionIdentifier;
                    delegate_->onPurchaseFailed(item);
                }
                // The delegate hears of the failure before the state returns to ready and the
                // transaction is finished; the failed item carries no receipt.
                state = kStateReady;
                queue()->finishTransaction(transaction.transactionIdentifier);
                break;
            }
            case SKPaymentTransaction::kRestored:
                // Restored transactions are finished without telling the delegate.
                queue()->finishTransaction(transaction.transactionIdentifier);
                break;
            default:
                // Any other state is only logged and leaves state unchanged.
                engine::GELog("in app purchase error %s", transaction.productIdentifier.c_str());
                break;
        }
    }
    release();
}

void VRKInAppStoreIOS::productsRequest_didReceiveResponse(SKProductsRequest*, const std::vector<SKProduct>& products,
                                                          const std::vector<std::string>&) {
    std::string names;
    for (const SKProduct& product : products) {
        // Products are added, or replace those with the same id. Nothing is ever removed, so
        // products from earlier answers stay enabled.
        skProductDict[product.productIdentifier] = product;
        names += (names.empty() ? "" : ", ") + product.productIdentifier;
    }
    // The state becomes ready even if no product came back; a buy for an id not in skProductDict
    // then fails with a null item.
    state = kStateReady;
    engine::GELog("Product Loading Success : %s", names.c_str());
}

void VRKInAppStoreIOS::request_didFailWithError(SKProductsRequest* request, const std::string& error) {
    // The request stays in m_requests here; only requestDidFinish or the destructor releases it.
    state = kStateNoProducts;
    engine::GELog("Product Loading Fail : %s", error.c_str());
    (void)request;
}

void VRKInAppStoreIOS::requestDidFinish(SKProductsRequest* request) {
    dropRequest(request);
}

void VRKInAppStoreIOS::dropRequest(SKProductsRequest* request) {
    // A request is released only if this glue is its delegate and m_requests still holds it, so a
    // second call for the same request does nothing.
    if (request == nullptr || request->getDelegate() != this) {
        return;
    }
    const auto held = std::find(m_requests.begin(), m_requests.end(), request);
    if (held == m_requests.end()) {
        return;
    }
    m_requests.erase(held);
    request->cancel();
    request->release();
}

int inAppStoreGetState() {
    // Like the calls below, reaches the glue through sharedInAppStore, which makes it if none
    // exists.
    return VRKInAppStoreIOS::sharedInAppStore()->getInAppStoreState();
}

void inAppStoreSetDelegate(VRKInAppStoreDelegate* delegate) {
    VRKInAppStoreIOS::sharedInAppStore()->setDelegate(delegate);
}

void inAppStoreSetProductIds(engine::GEArray* productIds) {
    VRKInAppStoreIOS::sharedInAppStore()->setProductIdListWithArray(productIds);
}

void inAppStoreBuy(const char* productId) {
    // A null id is passed on as an empty string.
    VRKInAppStoreIOS::sharedInAppStore()->requestBuyProductOnStoreWithPriductId(productId != nullptr ? productId : "");
}

bool inAppStoreIsEnableProduct(const char* productId) {
    // A null id gives false without creating the glue.
    return productId != nullptr && VRKInAppStoreIOS::sharedInAppStore()->isEnableProduct(productId);
}

void inAppStoreEndPurchasing(const char* transactionId) {
    // A null id does nothing and does not create the glue.
    if (transactionId != nullptr) {
        VRKInAppStoreIOS::sharedInAppStore()->endInAppStorePurchasing(transactionId);
    }
}

VRKInAppStoreItem* inAppStoreGetIncompleteItem(int index) {
    return VRKInAppStoreIOS::sharedInAppStore()->getInCompletePurchaseItemAt(index);
}

int inAppStoreGetIncompleteCount() {
    return VRKInAppStoreIOS::sharedInAppStore()->getNumberOfInCompletePurchaseItem();
}

}  // namespace VRKLibrary
