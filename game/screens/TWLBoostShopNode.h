#pragma once

#include <array>
#include <vector>

#include "engine/core/GENode.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/shop/TWLShopStuff.h"

namespace engine {
class GELabelTTF;
class GEMenuItemImage;
}  // namespace engine

namespace VRKLibrary {

// The lobby's boost panel (content mode 4): eight boosts with their coin
// prices, three slots for the chosen ones, the total and a description
// line. A touch chooses or drops a boost; the choice is the player's last
// used boosts 1 to 3 at once, which the lobby sends with the next run. The
// panel charges nothing: the lobby's play step asks canAffordSelection.
class TWLBoostShopNode : public VRKLibrary::SceneBoundNode<engine::GENode> {
public:
    static constexpr char kLayoutFile[] = "c_main_booster.gebi";
    static constexpr char kItemSheet[] = "shop_item_boost.plist";
    static constexpr char kChooseText[] = "Choose up to 3 boosts per play";
    static constexpr int kBoostCount = 8;
    static constexpr int kSlotCount = 3;
    static constexpr unsigned char kChosenOpacity = 100;
    static constexpr unsigned char kFreeOpacity = 255;

    // Builds the whole panel from the catalogue's boosts and the player's record.
    TWLBoostShopNode();
    ~TWLBoostShopNode() override;
    TWLBoostShopNode(const TWLBoostShopNode&) = delete;
    TWLBoostShopNode& operator=(const TWLBoostShopNode&) = delete;

    // The total follows the player's coins while the panel is on screen.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    virtual void loadLayout();

    // The player's coins pay for the chosen boosts.
    bool canAffordSelection() const;
    int getTotalCost() const { return m_totalCost; }
    // The boost button (0 to 7) the chosen slot (0 to 2) holds; -1 for an empty slot.
    int boostInSlot(int slot) const;
    // The lock over the boost button, or null when the player's level reaches it.
    engine::GENode* getLockOfBoost(int boost) const;

    engine::GENode* root = nullptr;
    engine::GEMenuItemImage* m_pBoostShopCloseButton = nullptr;
    std::array<engine::GEMenuItemImage*, kSlotCount> m_pSelectedSlotButton{};
    std::array<engine::GEMenuItemImage*, kBoostCount> m_pBoostSlotButton{};
    std::array<engine::GELabelTTF*, kBoostCount> m_pBoostSlotPriceLabelTTF{};
    engine::GELabelTTF* m_pSelectedBoostTotalCostLabelTTF = nullptr;
    engine::GELabelTTF* m_pSelectedBoostDescriptionLabelTTF = nullptr;

    // Chooses the boost of the button into the slot (-1: the first empty slot).
    void selectBoost(int boost, int slot);
    // Drops the boost the slot holds.
    void deselectSlot(int slot);
    // Chooses a free boost, or drops a chosen one.
    void toggleBoost(int boost);
    void addCost(int delta);

private:
    SceneBindingTable bindings() override;

    void setupBoostSlots();
    void applyPlayerState();
    void showDescription(const char* text);
    void releaseBoundMembers();

    void actionCloseButtonDidClick(engine::GEObject* sender);
    void actionSelectedSlotButtonDidClick(engine::GEObject* sender);
    void actionBoostSlotButtonDidClick(engine::GEObject* sender);

    std::vector<TWLShopStuff> m_boostList;
    int m_totalCost = 0;
    // Which slot holds which boost, both ways; -1 for none. Kept here rather
    // than as user objects of the buttons, which would hold each other.
    std::array<int, kBoostCount> m_slotOfBoost{};
    std::array<int, kSlotCount> m_boostOfSlot{};
    // Not held: the layout root holds them.
    std::array<engine::GENode*, kBoostCount> m_lockOfBoost{};
};

}  // namespace VRKLibrary
