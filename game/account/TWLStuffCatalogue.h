#pragma once

#include <optional>

namespace VRKLibrary {

// One entry of the shop's game-currency catalogue, as far as the account reads it.
struct TWLStuffEntry {
    int seq = 0;
    // For a life pack, the number of lives.
    int qty = 0;
};

// What the account needs of the shop's catalogue: the shop registers itself
// with TWLSocialManager::setStuffCatalogue. Until then the catalogue is empty.
class TWLStuffCatalogue {
public:
    static constexpr int kStuffTypeCharacter = 0;
    static constexpr int kStuffTypePet = 1;
    static constexpr int kStuffTypeBoost = 2;
    static constexpr int kStuffTypeLifePack = 3;
    static constexpr int kBuyTypeCoin = 1;
    static constexpr int kBuyTypeGem = 2;

    virtual ~TWLStuffCatalogue() = default;

    // The entry of that stuff type with the seq; empty when there is none.
    virtual std::optional<TWLStuffEntry> findStuff(int seq, int stuffType) = 0;
};

}  // namespace VRKLibrary
