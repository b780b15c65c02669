// The local store's transaction file is read whatever it holds: no crash, and
// what is accepted is only transactions with an id, a product and a known state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/GEPoolManager.h"
#include "game/foundation/Json.h"
#include "game/shop/SKPaymentQueue.h"

using namespace VRKLibrary;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t before = jsonLiveNodeCount();
    engine::GEPoolManager::sharedPoolManager()->push();
    std::int64_t next = 0;
    const auto transactions = SKPaymentQueue::parseQueue(text, &next);
    if (transactions) {
        if (next < 1) {
            std::abort();
        }
        for (const SKPaymentTransaction& transaction : *transactions) {
            if (transaction.transactionIdentifier.empty() || transaction.productIdentifier.empty() ||
                transaction.transactionState < SKPaymentTransaction::kPurchasing ||
                transaction.transactionState > SKPaymentTransaction::kDeferred) {
                std::abort();
            }
        }
    }
    engine::GEPoolManager::sharedPoolManager()->pop();
    if (jsonLiveNodeCount() != before) {
        std::abort();
    }
    return 0;
}
