#pragma once

#include "engine/extensions/GETableViewDataSource.h"
#include "game/shop/TWLShopStuffManager.h"

namespace VRKLibrary {

class TWLEquipmentShopTableViewCellDelegate;

// The cards of one kind of goods (characters or pets) from the shop
// catalogue, each in the state the player's record gives it: equipped,
// owned (or free), liked, drawn or for sale; locked above the player's level.
class TWLEquipmentShopTableViewDataSource : public engine::extension::GETableViewDataSource {
public:
    static constexpr float kCellWidth = 134.0f;
    static constexpr float kCellHeight = 226.0f;
    static constexpr int kPurchaseTypeLike = 1;
    static constexpr int kPurchaseTypeDraw = 2;

    TWLEquipmentShopTableViewDataSource() = default;
    // Unloads the sheet of the kind's pictures.
    ~TWLEquipmentShopTableViewDataSource() override;
    TWLEquipmentShopTableViewDataSource(const TWLEquipmentShopTableViewDataSource&) = delete;
    TWLEquipmentShopTableViewDataSource& operator=(const TWLEquipmentShopTableViewDataSource&) = delete;

    // 0 characters, 1 pets; loads the kind's pictures. Other types give an empty list.
    void setType(int type);
    int getType() const { return m_type; }
    void setCellDelegate(TWLEquipmentShopTableViewCellDelegate* delegate) { m_cellDelegate = delegate; }

    engine::GESize getCellSize(engine::extension::GETableView* table) override;
    engine::extension::GETableViewCell* getCellAtIndex(engine::extension::GETableView* table,
                                                       unsigned int index) override;
    unsigned int getCellCount(engine::extension::GETableView* table) override;

    // The state of the item's card for the player now.
    static int stateOf(const TWLShopStuff& stuff);

private:
    const char* sheet() const;

    // The catalogue's list of the type (owned by the catalogue); null until set.
    const TWLShopStuffManager::StuffList* m_list = nullptr;
    int m_type = -1;
    TWLEquipmentShopTableViewCellDelegate* m_cellDelegate = nullptr;
};

}  // namespace VRKLibrary
