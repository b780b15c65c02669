#pragma once

#include "game/foundation/BlankET.h"

namespace VRKLibrary {

// Stands in for the character and pet shop popups until the real screen is built: an
// empty screen that blocks the input of the screens below it, as a popup does.
class EquipmentShopPopupEventTarget : public BlankET {
public:
    static constexpr int kCharacterShop = 1;
    static constexpr int kPetShop = 2;

    explicit EquipmentShopPopupEventTarget(int kind) : shopKind(kind) {}

    bool blocksInputBelow() override { return true; }

    // kCharacterShop or kPetShop.
    int shopKind;
};

}  // namespace VRKLibrary
