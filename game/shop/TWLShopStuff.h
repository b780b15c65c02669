#pragma once

#include <cstdint>
#include <string>

namespace engine {
class GEDictionary;
}

namespace VRKLibrary {

// One item the shop sells for game currency, as the game server's catalogue
// lists it. Every field is read from the member of the same name.
class TWLShopStuff {
public:
    // Items of every type but these name an equipment record by their seq.
    static constexpr int kStuffTypeCharacter = 0;
    static constexpr int kStuffTypePet = 1;
    static constexpr int kStuffTypeBoost = 2;
    static constexpr int kStuffTypeLifePack = 3;
    static constexpr int kStuffTypeCoinPack = 4;
    static constexpr int kStuffTypeOtherEditionBoost = 8;
    static constexpr int kStuffTypeCount = 11;
    static constexpr int kUnknownStuffType = -1;
    static constexpr int kBuyTypeCoin = 1;
    static constexpr int kBuyTypeGem = 2;

    // Fills the record from one element of the catalogue: a missing number
    // reads 0, a missing or unknown type code -1.
    void parse(engine::GEDictionary* element);

    // seq / 100 is the item's type index.
    std::int32_t seq = 0;
    std::int32_t stuffType = kUnknownStuffType;
    // kBuyTypeCoin or kBuyTypeGem.
    std::int32_t buyType = 0;
    std::int32_t price = 0;
    // Smaller first within its type.
    std::int32_t slotPriority = 0;
    // What the item gives: lives for a life pack, coins for a coin pack.
    std::int32_t qty = 0;
    // 0: not offered.
    std::int32_t stuffStatus = 0;
};

// The type index of a type code ("C" 0, "P" 1, "B" 2, "L" 3, "I" 4, "A1" 5,
// "A2" 6, "A3" 7, "GB" 8, "GC" 9, "J" 10); -1 for any other text. Exact and
// case-sensitive.
int parseStuffType(const std::string& code);

// The type index an item's seq stands for: seq / 100.
int stuffTypeOfSeq(int seq);

}  // namespace VRKLibrary
