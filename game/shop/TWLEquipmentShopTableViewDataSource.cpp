/*
 * Feeds the shop table with the cards of one kind of goods. setType points at the catalogue's list
 * for that kind and swaps in the sprite sheet of its pictures. getCellAtIndex reuses or creates a
 * card, works out its state with stateOf and its lock from the required level against the player's
 * level, and passes both to setItem. The sheet loaded last is removed in the destructor.
 */
#include "game/shop/TWLEquipmentShopTableViewDataSource.h"

#include "engine/extensions/GETableView.h"
#include "engine/platform/GELog.h"
#include "engine/render/GESpriteFrameCache.h"
#include "game/account/TWLSocialManager.h"
#include "game/course/TWLEquipmentManager.h"
#include "game/shop/TWLEquipmentShopTableViewCell.h"

namespace VRKLibrary {

TWLEquipmentShopTableViewDataSource::~TWLEquipmentShopTableViewDataSource() {
    // sheet() is null while m_type is still -1, so a source that was never given a type unloads
    // nothing.
    if (const char* file = sheet()) {
        engine::GESpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(file);
    }
}

const char* TWLEquipmentShopTableViewDataSource::sheet() const {
    switch (m_type) {
        case TWLShopStuff::kStuffTypeCharacter:
            return "shop_item_ch.plist";
        case TWLShopStuff::kStuffTypePet:
            return "shop_item_pet.plist";
        default:
            return nullptr;
    }
}

void TWLEquipmentShopTableViewDataSource::setType(int type) {
    // An invalid type leaves the previous type, list and sheet as they were.
    if (type != TWLShopStuff::kStuffTypeCharacter && type != TWLShopStuff::kStuffTypePet) {
        engine::GELog("shop list: stuff type %d is neither characters nor pets", type);
        return;
    }
    // The old sheet must be removed before m_type changes, because sheet() reads m_type. Setting
    // the same type again removes the sheet and then loads it back.
    if (const char* old = sheet()) {
        engine::GESpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(old);
    }
    m_type = type;
    m_list = &TWLShopStuffManager::getInstance()->getStuffList(type);
    engine::GESpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(sheet());
}

engine::GESize TWLEquipmentShopTableViewDataSource::getCellSize(engine::extension::GETableView*) {
    return engine::GESize(kCellWidth, kCellHeight);
}

unsigned int TWLEquipmentShopTableViewDataSource::getCellCount(engine::extension::GETableView*) {
    return m_list != nullptr ? static_cast<unsigned int>(m_list->size()) : 0u;
}

int TWLEquipmentShopTableViewDataSource::stateOf(const TWLShopStuff& stuff) {
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    if (me != nullptr) {
        // Checks run in order: equipped, then owned, then the like or draw purchase type, then
        // price. With no current user, the first two checks are skipped.
        const int inUse = stuff.stuffType == TWLShopStuff::kStuffTypePet ? me->getLastUsedPetSeq()
                                                                         : me->getLastUsedCharacterSeq();
        if (stuff.seq == inUse) {
            return TWLEquipmentShopTableViewCell::kStateEquipped;
        }
        const TWLUserInventory::OwnedItem* owned = me->getInventory()->getItemCount(stuff.seq);
        // An entry with a count of 0 counts as not owned.
        if (owned != nullptr && owned->count != 0) {
            return TWLEquipmentShopTableViewCell::kStateEquip;
        }
    }
    const TWLEquipmentData* record = TWLEquipmentManager::getInstance()->find(stuff.seq);
    // A missing record gives purchase type 0, which falls through to the price check.
    const int purchaseType = record != nullptr ? record->purchaseType : 0;
    if (purchaseType == kPurchaseTypeLike) {
        return TWLEquipmentShopTableViewCell::kStateLike;
    }
    if (purchaseType == kPurchaseTypeDraw) {
        return TWLEquipmentShopTableViewCell::kStateDraw;
    }
    // An item whose buyType is 0 can be equipped at once; any other buyType is shown for sale.
    return stuff.buyType == 0 ? TWLEquipmentShopTableViewCell::kStateEquip : TWLEquipmentShopTableViewCell::kStateBuy;
}

engine::extension::GETableViewCell* TWLEquipmentShopTableViewDataSource::getCellAtIndex(
    engine::extension::GETableView* table, unsigned int index) {
    if (m_list == nullptr || index >= m_list->size()) {
        engine::GELog("shop list: no item at %u", index);
        return nullptr;
    }
    // A dequeued cell of another class is discarded. The delegate is only given when a card is
    // created, so a reused card keeps the delegate it was made with.
    auto* cell = table != nullptr ? dynamic_cast<TWLEquipmentShopTableViewCell*>(table->dequeueCell()) : nullptr;
    if (cell == nullptr) {
        cell = new TWLEquipmentShopTableViewCell();
        cell->autorelease();
        cell->setDelegate(m_cellDelegate);
    }
    const TWLShopStuff& stuff = *(*m_list)[index];
    const TWLEquipmentData* record = TWLEquipmentManager::getInstance()->find(stuff.seq);
    TWLSocialUser* me = TWLSocialManager::getInstance()->getMe();
    // Locked only when both the record and the user exist. For example, required level 10 is
    // locked at level 8 but open at level 10.
    const bool locked = record != nullptr && me != nullptr && record->requiredLevel > me->getLevel();
    cell->setItem(stuff, stateOf(stuff), locked);
    // Every card but the last gets a separator: with 5 items, index 4 hides it.
    cell->setSeparatorVisible(index + 1 < m_list->size());
    return cell;
}

}  // namespace VRKLibrary
