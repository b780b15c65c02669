#pragma once

#include <vector>

#include "game/shop/SKPaymentTransaction.h"

namespace VRKLibrary {

// Told of transactions that changed state, on the main thread.
class SKPaymentTransactionObserver {
public:
    virtual ~SKPaymentTransactionObserver() = default;
    virtual void paymentQueue_updatedTransactions(const std::vector<SKPaymentTransaction>& transactions) = 0;
};

}  // namespace VRKLibrary
