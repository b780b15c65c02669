#pragma once

namespace VRKLibrary {

class TWLEquipmentShopTableViewCell;

// Hears the presses of a shop card's buttons; which action a press means is
// the listener's to decide from the card's state.
class TWLEquipmentShopTableViewCellDelegate {
public:
    virtual ~TWLEquipmentShopTableViewCellDelegate() = default;
    // Buy, equip or like.
    virtual void onCellButtonClicked(TWLEquipmentShopTableViewCell* cell) = 0;
    virtual void onCellDetailClicked(TWLEquipmentShopTableViewCell* cell) = 0;
};

}  // namespace VRKLibrary
