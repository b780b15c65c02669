/*
 * Writes and checks store receipts. sign builds a JSON object of the three fields, with the date
 * as decimal text, plus their HMAC-SHA256 under the receipt key. verify refuses implausible bytes,
 * reads the object as strings, checks each field's form, recomputes the HMAC from the parsed
 * values and compares it with the stored one. The key comes from settings, or from the built-in
 * default when that setting is empty.
 */
#include "game/net/StoreReceipt.h"

#include <cstdlib>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/Digest.h"
#include "engine/platform/GELog.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/VRKJsonManager.h"

namespace VRKLibrary {

namespace {

std::string receiptKey() {
    const std::string key = GameSettings::getInstance()->value(StoreReceipt::kReceiptKeyName);
    return key.empty() ? std::string(StoreReceipt::kDefaultReceiptKey) : key;
}

bool isDecimal(const std::string& text) {
    // At most 18 digits always fits in an int64, whose maximum has 19, so strtoll below cannot
    // overflow.
    if (text.empty() || text.size() > 18) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string StoreReceipt::hmacSha256Hex(const std::string& key, const std::string& message) {
    return engine::Digest::hex(engine::Digest::hmacSha256(key, message));
}

std::string StoreReceipt::signature() const {
    // The message is the three fields joined by newlines: id 42, product gems and 5000 ms sign the
    // text "42", "gems" and "5000" on three lines.
    return hmacSha256Hex(receiptKey(), transactionId + "\n" + productId + "\n" + std::to_string(purchaseMillis));
}

std::string StoreReceipt::sign() const {
    engine::GEDictionary* fields = engine::GEDictionary::create();
    fields->setObject(engine::GEString::create(transactionId), "transactionId");
    fields->setObject(engine::GEString::create(productId), "productId");
    fields->setObject(engine::GEString::create(std::to_string(purchaseMillis)), "purchaseDate");
    fields->setObject(engine::GEString::create(signature()), "signature");
    return dictionaryToJsonText(fields);
}

std::optional<StoreReceipt> StoreReceipt::verify(const std::string& bytes) {
    // Empty, overlong or non-object bytes are refused before any parsing.
    if (bytes.empty() || bytes.size() > kMaxReceiptLength || bytes[0] != '{') {
        engine::GELog("store receipt refused: it is no receipt of this store");
        return std::nullopt;
    }
    RecordMap fields;
    VRKJsonManager::getInstance()->parseObjectToStringMap(fields, bytes);
    StoreReceipt receipt;
    receipt.transactionId = fields["transactionId"];
    receipt.productId = fields["productId"];
    const std::string date = fields["purchaseDate"];
    if (!isDecimal(receipt.transactionId) || receipt.productId.empty() || !isDecimal(date)) {
        engine::GELog("store receipt refused: a field is missing or malformed");
        return std::nullopt;
    }
    receipt.purchaseMillis = std::strtoll(date.c_str(), nullptr, 10);
    // The signature is over the parsed number, so a date written "005" is checked as "5"; the
    // constant-time compare keeps the time taken independent of how much of the signature matches.
    if (!engine::Digest::equalInConstantTime(fields["signature"], receipt.signature())) {
        engine::GELog("store receipt refused: its signature does not match");
        return std::nullopt;
    }
    return receipt;
}

}  // namespace VRKLibrary
