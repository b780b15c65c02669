/*
 * Keeps the real-money catalogue and drives each purchase through the game server and the platform
 * store. buyCashItem saves an encrypted pending record for the product, remembers the listener and
 * product, and sends the web-server check. That answer starts the store payment,
 * onPurchaseCompleted sends the receipt, and onBuyAnswer sets the wallet from the server's totals
 * and ends exactly the confirmed store transaction. m_productId, m_listener and the resend fields
 * are the shared state that keeps one purchase or resend going at a time. resendPendingPurchase
 * sends unfinished transactions one by one, and reportPurchaseError reports one that no record
 * matches.
 */
#include "game/shop/TWLShopInAppItemManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/GEArray.h"
#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "engine/platform/GEMessageBox.h"
#include "engine/platform/GEUserDefault.h"
#include "game/account/TWLSocialManager.h"
#include "game/account/TWLSocialUser.h"
#include "game/foundation/PayloadCipher.h"
#include "game/foundation/ScreenId.h"
#include "game/foundation/TWLEventTargetManager.h"
#include "game/foundation/TWLAppConfig.h"
#include "game/net/TWLHttpRequest.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/net/VRKHttpGameServerRequest.h"
#include "game/shop/InAppStoreBridge.h"
#include "game/shop/ShopPopupSupport.h"
#include "game/shop/TWLShopInAppStoreProtocol.h"
#include "game/shop/VRKInAppStoreIOS.h"
#include "game/shop/VRKInAppStoreItem.h"

using engine::GEDictionary;
using engine::GEString;

namespace VRKLibrary {

namespace {

// Wraps one listener into a fresh list, the form the request calls take.
std::unique_ptr<VRKHttpListenerList> only(VRKHttpResponseInterface* listener) {
    auto list = std::make_unique<VRKHttpListenerList>();
    list->push_back(listener);
    return list;
}

// Allocated once and never deleted, so the returned reference stays valid for the program's whole
// run.
const std::vector<TWLShopCashItem>& noItems() {
    static const auto* empty = new std::vector<TWLShopCashItem>();
    return *empty;
}

// Empty for a null dictionary, a missing key or a value that is not a string.
std::string textOf(const GEDictionary* data, const char* name) {
    if (data == nullptr) {
        return std::string();
    }
    const auto* text = dynamic_cast<const GEString*>(data->objectForKey(name));
    return text != nullptr ? text->getString() : std::string();
}

}  // namespace

TWLShopInAppItemManager::TWLShopInAppItemManager() {
    // Registers with the store bridge, so store events arrive at the delegate overrides below.
    inAppStoreSetDelegate(this);
    // With no protocol, catalogue requests, receipts and error reports are never sent, and
    // onHttpResponse ignores every answer.
    m_protocol.reset(createInAppStoreProtocol());
    if (m_protocol == nullptr) {
        engine::GELog("no store protocol for edition %d and this store: real-money purchases are off",
                      TWLAppConfig::getEdition());
    }
}

TWLShopInAppItemManager::~TWLShopInAppItemManager() {
    // Only an existing store glue is unhooked, so destruction never creates one.
    if (VRKInAppStoreIOS* glue = VRKInAppStoreIOS::existingSharedInAppStore()) {
        glue->setDelegate(nullptr);
    }
}

void TWLShopInAppItemManager::purgeInstance() {
    // Deleting runs the destructor, which unhooks the store delegate.
    delete existingInstance();
}

// --- catalogue ---

void TWLShopInAppItemManager::requestCashItemList(std::unique_ptr<VRKHttpListenerList> listeners) {
    // A null list is allowed; the manager always adds itself last, so it reads the answer too.
    if (!listeners) {
        listeners = std::make_unique<VRKHttpListenerList>();
    }
    listeners->push_back(this);
    if (m_protocol != nullptr) {
        m_protocol->requestItemList(std::move(listeners));
    }
}

bool TWLShopInAppItemManager::isCashItemListPath(const std::string& path) {
    return m_protocol != nullptr && m_protocol->isItemListPath(path);
}

const std::vector<TWLShopCashItem>& TWLShopInAppItemManager::getCashItemList(int kind) const {
    // Any kind outside the two lists gets the shared empty list instead of an out-of-range index.
    if (kind < 0 || kind >= static_cast<int>(m_cashItems.size())) {
        return noItems();
    }
    return m_cashItems[static_cast<std::size_t>(kind)];
}

void TWLShopInAppItemManager::readCashItemList(GEDictionary* data) {
    // Rebuilt from scratch on every answer, which invalidates references earlier returned by
    // getCashItemList.
    for (auto& list : m_cashItems) {
        list.clear();
    }
    auto* list = dynamic_cast<engine::GEArray*>(data != nullptr ? data->objectForKey("cashItemList") : nullptr);
    int dropped = 0;
    for (unsigned int i = 0; list != nullptr && i < list->count(); ++i) {
        TWLShopCashItem item;
        item.parse(dynamic_cast<const GEDictionary*>(list->objectAtIndex(i)));
        if (item.itemType < 0 || item.productId.empty()) {
            ++dropped;  // no list of its own, or nothing to buy at the store
            continue;
        }
        m_cashItems[static_cast<std::size_t>(item.itemType)].push_back(item);
    }
    if (list == nullptr) {
        engine::GELog("the real-money item list has no \"cashItemList\" array; the catalogue is empty");
    }
    if (dropped > 0) {
        engine::GELog("%d real-money pack(s) of no known type or product were left out", dropped);
    }
    // Product ids go to the store gem packs first, then coin packs, each by slotPriority. The sort
    // is stable, so priorities 3,1,1 become 1,1,3 with the two 1s in server order.
    engine::GEArray* productIds = engine::GEArray::create();
    for (int kind : {TWLShopCashItem::kKindGems, TWLShopCashItem::kKindCoins}) {
        auto& items = m_cashItems[static_cast<std::size_t>(kind)];
        std::stable_sort(items.begin(), items.end(), [](const TWLShopCashItem& a, const TWLShopCashItem& b) {
            return a.slotPriority < b.slotPriority;
        });
        for (const TWLShopCashItem& item : items) {
            productIds->addObject(GEString::create(item.productId));
        }
    }
    inAppStoreSetProductIds(productIds);
}

// --- answers ---

bool TWLShopInAppItemManager::onHttpResponse(VRKHttpRequest* request) {
    // Answers are routed by request path; any other path is ignored.
    if (request == nullptr || m_protocol == nullptr) {
        return true;
    }
    const std::string path = request->getRequestName();
    if (m_protocol->isItemListPath(path)) {
        readCashItemList(dynamic_cast<GEDictionary*>(request->getResponseData()));
    } else if (m_protocol->isBuyPath(path)) {
        onBuyAnswer(request);
    } else if (m_protocol->isErrorReportPath(path)) {
        onErrorReportAnswer(request);
    } else if (path == kWebServerCheckPath) {
        // The web-server check passed: only now is the store asked to pay for the remembered
        // product.
        inAppStoreBuy(m_productId.c_str());
    }
    return true;
}

// The transaction id is read back from the request's own parameters, not from the answer.
std::string TWLShopInAppItemManager::transactionOf(VRKHttpRequest* request) {
    auto* gameRequest = dynamic_cast<VRKHttpGameServerRequest*>(request);
    return gameRequest != nullptr ? textOf(gameRequest->getParams(), "transactionId") : std::string();
}

void TWLShopInAppItemManager::onBuyAnswer(VRKHttpRequest* request) {
    // The wallet is set before the store transaction ends.
    applyPurchaseResult(dynamic_cast<GEDictionary*>(request->getResponseData()));
    const std::string transactionId = transactionOf(request);
    // Exactly the transaction this answer confirmed, whatever else is queued.
    VRKInAppStoreItem* confirmed = nullptr;
    for (int i = 0; i < inAppStoreGetIncompleteCount(); ++i) {
        VRKInAppStoreItem* item = inAppStoreGetIncompleteItem(i);
        if (item != nullptr && item->transactionId == transactionId) {
            confirmed = item;
        }
    }
    // The product is forgotten only when the confirmed transaction is for it.
    if (confirmed != nullptr && confirmed->productId == m_productId) {
        m_productId.clear();
    }
    // Ends the store transaction even when no unfinished item matched the id.
    inAppStoreEndPurchasing(transactionId.c_str());
    const auto resent = std::find(m_resendQueue.begin(), m_resendQueue.end(), transactionId);
    // Resend answers advance the queue, and the success message shows once after the last.
    // Example: three queued; after the first answer the counter is 2 and the next is sent; after
    // the third it is 0, and the resend ends with the overlay released.
    if (m_resendFlag && resent != m_resendQueue.end()) {
        m_resendQueue.erase(resent);
        --m_resendCounter;
        if (m_resendCounter > 0 && !m_resendQueue.empty()) {
            sendNextResend();
            return;
        }
        endResend();
        TWLEventTargetManager::getInstance()->networkWait().release(this);
        engine::GEMessageBox(kSuccessMessage, "");
        return;
    }
    // The listener is cleared before it is told, so a purchase started from its callback is not
    // refused on its account.
    if (m_listener != nullptr) {
        VRKInAppStoreDelegate* listener = m_listener;
        m_listener = nullptr;
        listener->onPurchaseCompleted(nullptr);
    }
}

void TWLShopInAppItemManager::onErrorReportAnswer(VRKHttpRequest* request) {
    // Ends the reported transaction, forgets the product, lets the overlay go and shows the
    // reported screen.
    inAppStoreEndPurchasing(transactionOf(request).c_str());
    m_productId.clear();
    TWLEventTargetManager::getInstance()->networkWait().release(this);
    TWLEventTargetManager::getInstance()->showOver(ScreenId::kPurchaseErrorReported);
}

void TWLShopInAppItemManager::applyPurchaseResult(GEDictionary* data) {
    // A missing or non-numeric amount reads as 0; a type parsed below zero leaves the wallet
    // unchanged.
    const int amount = std::atoi(textOf(data, "resultAmount").c_str());
    const int type = parseCashItemType(textOf(data, "itemType"));
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    if (me == nullptr || type < 0) {
        return;
    }
    // The server's new total, not an increment.
    if (type == TWLShopCashItem::kKindCoins) {
        me->setCoins(amount);
    } else {
        me->setGems(amount);
    }
}

// --- purchase ---

std::string TWLShopInAppItemManager::pendingRecordKey(const std::string& productId) {
    // Derived from the product id, so each product has one record slot; every '=' in the key
    // becomes 'a'.
    std::string key = encryptPayload(productId);
    std::replace(key.begin(), key.end(), '=', 'a');
    return key;
}

void TWLShopInAppItemManager::savePendingPurchase(int seq, const std::string& productId) {
    engine::GEUserDefault* defaults = engine::GEUserDefault::sharedUserDefault();
    // The value is the seq followed by the fixed tail, encrypted with a tag so a changed value is
    // caught on read. It is flushed at once so it is written out before the payment begins.
    defaults->setStringForKey(pendingRecordKey(productId).c_str(),
                              encryptPayloadWithTag(std::to_string(seq) + kPendingRecordTail));
    defaults->flush();
}

int TWLShopInAppItemManager::readPendingPurchase(const std::string& productId) {
    const std::string stored = engine::GEUserDefault::sharedUserDefault()->getStringForKey(
        pendingRecordKey(productId).c_str());
    if (stored.empty()) {
        return -1;
    }
    bool tampered = false;
    const std::string text = decryptPayloadWithTag(stored, &tampered);
    // Only text starting with a digit counts, and strtol stops at the space before the tail.
    // Example: "42 7 31 ..." gives 42, while 0 or a million or more gives -1.
    if (tampered || text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) {
        engine::GELog("the pending purchase record of %s cannot be read", productId.c_str());
        return -1;
    }
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return value > 0 && value < 1000000 ? static_cast<int>(value) : -1;
}

bool TWLShopInAppItemManager::isPurchaseUnderWay() const {
    // A waiting listener or a running resend counts as under way without asking the request
    // manager.
    if (m_listener != nullptr || m_resendFlag) {
        return true;
    }
    const TWLHttpRequestManager* requests = TWLHttpRequestManager::existingInstance();
    // The wait overlay keeps most presses off meanwhile, but not those of a
    // popup above it or a page that closes by itself.
    return requests != nullptr && requests->isAwaitingAnswerNamed(TWLSocialUser::kBuyStuffPath);
}

bool TWLShopInAppItemManager::buyCashItem(int seq, const std::string& productId, VRKInAppStoreDelegate* listener) {
    if (isPurchaseUnderWay()) {
        // A second web-server check would ask the store for a second payment.
        engine::GELog("a purchase is under way; %s is not bought", productId.c_str());
        return false;
    }
    if (inAppStoreGetState() == VRKInAppStoreIOS::kStatePurchasing) {
        // A payment left waiting keeps the store busy; a check now would only
        // be refused at the store, and the waiting one's end would no longer
        // find its product remembered.
        engine::GELog("the store waits for a payment's end; %s is not bought", productId.c_str());
        return false;
    }
    // The record is saved before the check, so a payment that ends in a later session can still be
    // matched to its seq.
    savePendingPurchase(seq, productId);
    m_listener = listener;
    m_productId = productId;
    requestWebServerCheck();
    return true;
}

void TWLShopInAppItemManager::requestWebServerCheck() {
    auto request = std::make_unique<TWLHttpRequest>();
    // The check carries empty parameters; only its answer matters, routed by path in
    // onHttpResponse.
    request->setRequest(kWebServerCheckPath, GEDictionary::create());
    TWLHttpRequestManager::getInstance()->send(std::move(request), only(this));
}

void TWLShopInAppItemManager::onPurchaseCompleted(VRKInAppStoreItem* item) {
    if (item == nullptr) {
        return;
    }
    // No purchase starts during a resend: a paid transaction handed over now
    // is one the resend sends (or the next one will).
    if (m_resendFlag) {
        engine::GELog("paid transaction of %s left to the resend", item->productId.c_str());
        return;
    }
    // A paid transaction handed over again at a start belongs to no purchase
    // of this session: the lobby's resend sends it once the player is in.
    if (m_productId.empty() || item->productId != m_productId) {
        engine::GELog("paid transaction of %s left for the resend", item->productId.c_str());
        return;
    }
    // The seq comes from the saved record, -1 when it is missing or unreadable.
    item->seq = readPendingPurchase(item->productId);
    sendPurchaseToServer(item);
}

void TWLShopInAppItemManager::onPurchaseFailed(VRKInAppStoreItem*) {
    // A failure with no listener waiting is dropped; m_productId stays as it was.
    if (m_listener == nullptr) {
        return;
    }
    VRKInAppStoreDelegate* listener = m_listener;
    m_listener = nullptr;
    listener->onPurchaseFailed(nullptr);
}

void TWLShopInAppItemManager::onPurchaseDeferred(VRKInAppStoreItem* item) {
    if (item == nullptr || m_listener == nullptr || item->productId != m_productId) {
        return;
    }
    // Approval may take days: the shop goes on without it. The product stays
    // remembered, so a later payment is sent to the server as any other.
    VRKInAppStoreDelegate* listener = m_listener;
    m_listener = nullptr;
    listener->onPurchaseDeferred(nullptr);
}

void TWLShopInAppItemManager::forgetListener(VRKInAppStoreDelegate* listener) {
    // Only the current listener is forgotten; a call for any other changes nothing.
    if (m_listener == listener) {
        m_listener = nullptr;
    }
}

void TWLShopInAppItemManager::sendPurchaseToServer(VRKInAppStoreItem* item) {
    if (m_protocol != nullptr && item != nullptr) {
        m_protocol->requestBuy(item, only(this));
    }
}

bool TWLShopInAppItemManager::hasIncompletePurchase() {
    return inAppStoreGetIncompleteCount() > 0;
}

void TWLShopInAppItemManager::resendPendingPurchase() {
    // One at a time; a purchase under way sends its own receipt, and the
    // next lobby entry sends what is left.
    if (isPurchaseUnderWay()) {
        return;
    }
    const int count = inAppStoreGetIncompleteCount();
    if (count < 1) {
        return;
    }
    m_resendQueue.clear();
    // Only transactions whose product has a readable record are queued; the others are left for
    // reportPurchaseError.
    for (int i = 0; i < count; ++i) {
        VRKInAppStoreItem* item = inAppStoreGetIncompleteItem(i);
        if (item != nullptr && readPendingPurchase(item->productId) != -1) {
            m_resendQueue.push_back(item->transactionId);
        }
    }
    if (m_resendQueue.empty()) {
        // Paid, but no record says for which pack: the player may report it.
        TWLEventTargetManager::getInstance()->showOver(ScreenId::kPurchaseError);
        return;
    }
    // Counter and queue start equal, and both shrink by one for each answered or vanished
    // transaction.
    m_resendCounter = static_cast<int>(m_resendQueue.size());
    m_resendFlag = true;
    // The network wait stays held until the resend ends, and each ending path releases it.
    TWLEventTargetManager::getInstance()->networkWait().hold(this);
    sendNextResend();
}

void TWLShopInAppItemManager::sendNextResend() {
    // Sends the front transaction if the store still has it. Otherwise it drops that one and tries
    // the next, ending the resend when the queue runs out.
    while (!m_resendQueue.empty()) {
        for (int i = 0; i < inAppStoreGetIncompleteCount(); ++i) {
            VRKInAppStoreItem* item = inAppStoreGetIncompleteItem(i);
            if (item != nullptr && item->transactionId == m_resendQueue.front()) {
                item->seq = readPendingPurchase(item->productId);
                m_productId = item->productId;
                sendPurchaseToServer(item);
                return;
            }
        }
        // Finished meanwhile: nothing to send for it.
        m_resendQueue.erase(m_resendQueue.begin());
        --m_resendCounter;
    }
    endResend();
    TWLEventTargetManager::getInstance()->networkWait().release(this);
}

void TWLShopInAppItemManager::endResend() {
    m_resendFlag = false;
    m_resendCounter = 0;
    m_resendQueue.clear();
}

void TWLShopInAppItemManager::onPurchaseRequestFailed() {
    // Outside a resend, a failed request changes nothing here.
    if (!m_resendFlag) {
        return;
    }
    // The first failure ends the resend; what is left waits for the next lobby.
    endResend();
    TWLEventTargetManager::getInstance()->networkWait().release(this);
}

void TWLShopInAppItemManager::onServerRequestFailed(TWLHttpRequest* request) {
    // On a buy request this code means the server is done with the transaction for good, so the
    // store transaction is ended too.
    if (isBuyPath(request->getRequestName()) &&
        request->getResponseCode() == TWLHttpRequest::kPurchaseFinishedCode) {
        const engine::GEDictionary* params = request->getParams();
        const auto* id = params != nullptr
                             ? dynamic_cast<const engine::GEString*>(params->objectForKey("transactionId"))
                             : nullptr;
        if (id != nullptr) {
            cancelPurchase(id->getString());
        }
    }
    // Its calls are withdrawn with every other: no answer will end it.
    m_listener = nullptr;
    onPurchaseRequestFailed();
}

void TWLShopInAppItemManager::reportPurchaseError() {
    // Released at once below when there is nothing to report; otherwise it is released when the
    // report's answer arrives.
    TWLEventTargetManager::getInstance()->networkWait().hold(this);
    // The first paid transaction that no record matches; else the first.
    VRKInAppStoreItem* reported = inAppStoreGetIncompleteItem(0);
    for (int i = 0; i < inAppStoreGetIncompleteCount(); ++i) {
        VRKInAppStoreItem* item = inAppStoreGetIncompleteItem(i);
        if (item != nullptr && readPendingPurchase(item->productId) == -1) {
            reported = item;
            break;
        }
    }
    if (reported == nullptr || m_protocol == nullptr) {
        engine::GELog("no unfinished store purchase to report");
        TWLEventTargetManager::getInstance()->networkWait().release(this);
        return;
    }
    // Remembered while the report is out; onErrorReportAnswer clears it again.
    m_productId = reported->productId;
    m_protocol->requestErrorReport(reported, only(this));
}

bool TWLShopInAppItemManager::isBuyPath(const std::string& path) {
    return m_protocol != nullptr && m_protocol->isBuyPath(path);
}

void TWLShopInAppItemManager::cancelPurchase(const std::string& transactionId) {
    // The same ending as onErrorReportAnswer, without the screen or the overlay.
    inAppStoreEndPurchasing(transactionId.c_str());
    m_productId.clear();
}

}  // namespace VRKLibrary
