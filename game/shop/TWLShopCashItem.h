#pragma once

#include <string>

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

// "G" 1 (gems), "C" 0 (coins), anything else -1; exact and case-sensitive.
int parseCashItemType(const std::string& text);

// One pack of coins or gems sold for real money through the store.
struct TWLShopCashItem {
    static constexpr int kKindCoins = 0;
    static constexpr int kKindGems = 1;

    int seq = 0;
    std::string productId;
    // The server's price with two decimals ("0.99", "5.00").
    std::string cashPrice;
    // The sprite frame of the pack's picture.
    std::string imgTag;
    int itemType = -1;
    int slotPriority = 0;

    // Fills the record from one object of the item list; a missing member
    // leaves 0, an empty text, "0.00" or -1.
    void parse(const engine::GEDictionary* dictionary);
};

}  // namespace VRKLibrary
