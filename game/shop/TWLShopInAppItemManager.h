#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/VRKSingleton.h"
#include "game/net/VRKHttpResponseInterface.h"
#include "game/shop/TWLShopCashItem.h"
#include "game/shop/VRKInAppStoreDelegate.h"

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

class TWLHttpRequest;
class TWLShopInAppStoreProtocol;

// The real-money catalogue (coin and gem packs from the server) and the
// purchase flow: a pending record per product, the web-server check, the
// store's payment, the server's check of the receipt, and only then the
// wallet and the end of exactly the confirmed store transaction. Paid
// transactions the server never confirmed are sent again from the lobby;
// one that no record matches can be reported. One purchase (or resend) at a
// time, so a receipt never goes to the server by two ways at once. Main
// thread only.
class TWLShopInAppItemManager : public VRKSingleton<TWLShopInAppItemManager>,
                                public VRKHttpResponseInterface,
                                public VRKInAppStoreDelegate {
public:
    static constexpr char kWebServerCheckPath[] = "check/webServerCheck.vq";
    static constexpr char kSuccessMessage[] = "Your purchase was successful.";
    // The fixed tail of a pending record: 15 groups, 58 characters.
    static constexpr char kPendingRecordTail[] = " 7 31 4159 26 535 89 7932 3 84 626 43383 2795 10 288 41971";

    // Catalogue.
    void requestCashItemList(std::unique_ptr<VRKHttpListenerList> listeners);
    bool isCashItemListPath(const std::string& path);
    // Kind 0 coin packs, 1 gem packs, by slotPriority; valid until the next list.
    const std::vector<TWLShopCashItem>& getCashItemList(int kind) const;
    // Replaces the catalogue with the item-list answer's data and asks the
    // store for its products; a missing or odd "cashItemList" empties it.
    void readCashItemList(engine::GEDictionary* data);

    bool onHttpResponse(VRKHttpRequest* request) override;

    // Purchase; false when refused (logged, the listener not told) because
    // another is under way or the store still waits for a payment's end.
    bool buyCashItem(int seq, const std::string& productId, VRKInAppStoreDelegate* listener);
    // The one answer to whether a shop may start a purchase: not while a
    // real-money purchase waits for its end (its listener is told then), the
    // lobby's resend is sending, or any shop's purchase with coins or gems
    // waits for the server's answer.
    bool isPurchaseUnderWay() const;
    void savePendingPurchase(int seq, const std::string& productId);
    // -1 when there is no record or it was tampered with.
    int readPendingPurchase(const std::string& productId);
    void requestWebServerCheck();
    void onPurchaseCompleted(VRKInAppStoreItem* item) override;
    void onPurchaseFailed(VRKInAppStoreItem* item) override;
    // The purchase under way waits for somebody's approval: its listener is
    // told and let go, and the payment's end is handled when it comes.
    void onPurchaseDeferred(VRKInAppStoreItem* item) override;
    void sendPurchaseToServer(VRKInAppStoreItem* item);
    void applyPurchaseResult(engine::GEDictionary* data);
    bool hasIncompletePurchase();
    void resendPendingPurchase();
    void reportPurchaseError();
    bool isBuyPath(const std::string& path);
    // Finishes the store transaction of that id (refused for good by the
    // server) and forgets the purchase under way.
    void cancelPurchase(const std::string& transactionId);
    // A purchase request failed: a resend under way stops and its overlay goes.
    void onPurchaseRequestFailed();
    // A game-server request failed, and every pending request goes with it.
    // For a purchase request the server refused for good (code 312) the store
    // transaction is finished first; then the purchase under way and a resend
    // end without a word (their calls are withdrawn).
    void onServerRequestFailed(TWLHttpRequest* request);
    // A listener that goes away is never told.
    void forgetListener(VRKInAppStoreDelegate* listener);

    bool isResending() const { return m_resendFlag; }
    int getResendCounter() const { return m_resendCounter; }

    // Tests: the manager goes; the next access makes a new one.
    static void purgeInstance();
    ~TWLShopInAppItemManager() override;

protected:
    friend class VRKSingleton<TWLShopInAppItemManager>;
    TWLShopInAppItemManager();

private:
    void onBuyAnswer(VRKHttpRequest* request);
    void onErrorReportAnswer(VRKHttpRequest* request);
    void sendNextResend();
    void endResend();
    static std::string pendingRecordKey(const std::string& productId);
    static std::string transactionOf(VRKHttpRequest* request);

    std::array<std::vector<TWLShopCashItem>, 2> m_cashItems;
    std::string m_productId;
    VRKInAppStoreDelegate* m_listener = nullptr;
    bool m_resendFlag = false;
    int m_resendCounter = 0;
    std::unique_ptr<TWLShopInAppStoreProtocol> m_protocol;
    // Transactions of the resend still to send, in order.
    std::vector<std::string> m_resendQueue;
};

}  // namespace VRKLibrary
