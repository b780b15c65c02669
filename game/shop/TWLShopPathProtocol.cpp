/*
 * Builds the shop's HTTP requests from a protocol's configured paths and parameter lists. Each
 * request method fills a dictionary and hands it, with the answer shape it expects and the
 * caller's listeners, to send, which queues one TWLHttpRequest on the shared request manager. The
 * buy proof and the error-report names chosen at construction decide which item fields go out, and
 * a null item sends nothing.
 */
#include "game/shop/TWLShopPathProtocol.h"

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "game/account/TWLStuffCatalogue.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/VRKDeviceInfoManager.h"
#include "game/net/TWLHttpRequest.h"
#include "game/net/TWLHttpRequestManager.h"
#include "game/shop/VRKInAppStoreItem.h"

using engine::GEDictionary;
using engine::GEString;

namespace VRKLibrary {

namespace {

// Wraps the value in a GEString before storing it under the name, since the dictionary holds
// objects.
void put(GEDictionary* params, const char* name, const std::string& value) {
    params->setObject(GEString::create(value), name);
}

// Passes kDefaultEnvironment as the fallback value of the setting.
std::string environment() {
    return GameSettings::getInstance()->value(TWLShopInAppStoreProtocol::kEnvironmentName,
                                              TWLShopInAppStoreProtocol::kDefaultEnvironment);
}

// Looks up the value for one error-report parameter name. deviceId comes from the device rather
// than the item, and an unknown name yields an empty string, so that name is still sent but blank.
std::string valueOf(const std::string& name, const VRKInAppStoreItem& item) {
    if (name == "receipt") {
        return item.receipt;
    }
    if (name == "signedData") {
        return item.signedData;
    }
    if (name == "signature") {
        return item.signature;
    }
    if (name == "deviceId") {
        return VRKDeviceInfoManager::getInstance()->getVendorIdentifier();
    }
    return std::string();
}

}  // namespace

// The request and the listener list both move into the manager, so the caller's pointers are empty
// after this.
void TWLShopPathProtocol::send(const std::string& path, GEDictionary* params, const AnswerShape& shape,
                               std::unique_ptr<VRKHttpListenerList> listeners) {
    auto request = std::make_unique<TWLHttpRequest>();
    request->setRequest(path, params);
    request->setAnswerShape(shape);
    TWLHttpRequestManager::getInstance()->send(std::move(request), std::move(listeners));
}

void TWLShopPathProtocol::requestItemList(std::unique_ptr<VRKHttpListenerList> listeners) {
    // The list request carries no parameters, and its answer is checked against the catalogue's
    // cash item shape.
    send(m_itemListPath, GEDictionary::create(), TWLStuffCatalogue::cashItemListShape(), std::move(listeners));
}

void TWLShopPathProtocol::requestBuy(VRKInAppStoreItem* item, std::unique_ptr<VRKHttpListenerList> listeners) {
    // With a null item it returns without sending, so the listener list is destroyed here and none
    // of its listeners is called.
    if (item == nullptr) {
        return;
    }
    GEDictionary* params = GEDictionary::create();
    put(params, "cashItemSeq", std::to_string(item->seq));
    // kReceipt sends the receipt and the configured environment; kSignedData sends the signed data
    // and its signature instead.
    if (m_buyProof == Proof::kReceipt) {
        put(params, "receipt", item->receipt);
        put(params, "environment", environment());
    } else {
        put(params, "signedData", item->signedData);
        put(params, "signature", item->signature);
    }
    // The item type follows the seq range: seq 705 gives kind 1 and so "G", and seq 900 gives -1
    // and so "E".
    params->setObject(cashItemTypeCode(cashItemKindOfSeq(item->seq)), "itemType");
    put(params, "transactionId", item->transactionId);
    // The wallet the purchase credited, and which one: an answer without them
    // must not finish the transaction at the store.
    send(m_buyPath, params, AnswerShape().value("resultAmount").value("itemType"), std::move(listeners));
}

void TWLShopPathProtocol::requestErrorReport(VRKInAppStoreItem* item,
                                             std::unique_ptr<VRKHttpListenerList> listeners) {
    if (item == nullptr) {
        return;
    }
    // An empty name list means this store reports nothing, so the call is logged and dropped.
    if (m_errorReportParams.empty()) {
        engine::GELog("this store's protocol sends no error report");
        return;
    }
    GEDictionary* params = GEDictionary::create();
    // Names are sent in their configured order, and each value comes from valueOf.
    for (const std::string& name : m_errorReportParams) {
        put(params, name.c_str(), valueOf(name, *item));
    }
    put(params, "transactionId", item->transactionId);
    // No values are required of the answer, unlike the two that the buy request needs.
    send(m_errorReportPath, params, AnswerShape(), std::move(listeners));
}

}  // namespace VRKLibrary
