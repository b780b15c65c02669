#include "game/net/StoreReceipt.h"

#include <array>
#include <cstdlib>

#include "engine/core/GEDictionary.h"
#include "engine/core/GEString.h"
#include "engine/platform/GELog.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/Sha256.h"
#include "game/foundation/VRKJsonManager.h"

namespace VRKLibrary {

namespace {

constexpr std::size_t kBlockSize = 64;

std::string bytesOfHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::strtol(hex.substr(i, 2).c_str(), nullptr, 16));
    }
    return bytes;
}

std::string receiptKey() {
    const std::string key = GameSettings::getInstance()->value(StoreReceipt::kReceiptKeyName);
    return key.empty() ? std::string(StoreReceipt::kDefaultReceiptKey) : key;
}

// Equal texts, in a time that does not depend on where they differ.
bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return difference == 0;
}

bool isDecimal(const std::string& text) {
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
    std::string block = key.size() > kBlockSize ? bytesOfHex(sha256Hex(key)) : key;
    block.resize(kBlockSize, '\0');
    std::string inner(kBlockSize, '\0');
    std::string outer(kBlockSize, '\0');
    for (std::size_t i = 0; i < kBlockSize; ++i) {
        inner[i] = static_cast<char>(block[i] ^ 0x36);
        outer[i] = static_cast<char>(block[i] ^ 0x5c);
    }
    return sha256Hex(outer + bytesOfHex(sha256Hex(inner + message)));
}

std::string StoreReceipt::signature() const {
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
    if (!sameText(fields["signature"], receipt.signature())) {
        engine::GELog("store receipt refused: its signature does not match");
        return std::nullopt;
    }
    return receipt;
}

}  // namespace VRKLibrary
