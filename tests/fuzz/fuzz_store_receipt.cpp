// A receipt the offline server is handed is checked whatever it holds: no
// crash, and only a receipt whose signature is right over well-formed fields
// passes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/GEPoolManager.h"
#include "game/foundation/Json.h"
#include "game/net/StoreReceipt.h"

using namespace VRKLibrary;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t before = jsonLiveNodeCount();
    engine::GEPoolManager::sharedPoolManager()->push();
    const std::optional<StoreReceipt> receipt = StoreReceipt::verify(bytes);
    if (receipt) {
        if (receipt->transactionId.empty() || receipt->productId.empty() || receipt->purchaseMillis < 0) {
            std::abort();
        }
        // A receipt that passes is one the store would sign so.
        if (!StoreReceipt::verify(receipt->sign()).has_value()) {
            std::abort();
        }
    }
    engine::GEPoolManager::sharedPoolManager()->pop();
    if (jsonLiveNodeCount() != before) {
        std::abort();
    }
    return 0;
}
