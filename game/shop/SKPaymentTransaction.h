#pragma once

#include <string>

namespace VRKLibrary {

// One payment in the local store's queue, until the game finishes it.
struct SKPaymentTransaction {
    // The store's states, by their numbers.
    static constexpr int kPurchasing = 0;
    static constexpr int kPurchased = 1;
    static constexpr int kFailed = 2;
    static constexpr int kRestored = 3;
    // Waiting for somebody's approval (a parent's), for as long as that takes;
    // it ends paid or failed.
    static constexpr int kDeferred = 4;

    std::string transactionIdentifier;
    std::string productIdentifier;
    int transactionState = kPurchasing;
    // Why a failed payment failed; "cancelled" when the player cancelled.
    std::string error;
    // The signed receipt (StoreReceipt) of a paid transaction; empty otherwise.
    std::string receipt;
};

}  // namespace VRKLibrary
