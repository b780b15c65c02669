#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace VRKLibrary {

// The receipt the local store gives a paid transaction, which the offline
// server checks before it credits anything: one compact JSON object with the
// transaction's id, its product, the purchase time and an HMAC-SHA256 over
// those three under the installation's receipt key (the setting
// "store_receipt_key"; the store and the offline server read the same one).
// The key is never logged. Main thread only (the JSON reader is).
class StoreReceipt {
public:
    static constexpr const char* kReceiptKeyName = "store_receipt_key";
    // Our own default; an installation sets its own in settings.ini.
    static constexpr char kDefaultReceiptKey[] = "Jelly-Store-Receipt-Key";
    // Longer receipts are refused unread.
    static constexpr std::size_t kMaxReceiptLength = 4096;

    // Decimal digits.
    std::string transactionId;
    std::string productId;
    std::int64_t purchaseMillis = 0;

    // The signed receipt's bytes.
    std::string sign() const;
    // The receipt when the bytes are one and its signature is right; empty
    // (with a logged reason, never the key) otherwise.
    static std::optional<StoreReceipt> verify(const std::string& bytes);

    // HMAC-SHA256 of the message under the key, 64 lower-case hex digits.
    static std::string hmacSha256Hex(const std::string& key, const std::string& message);

private:
    std::string signature() const;
};

}  // namespace VRKLibrary
