#pragma once

#include <array>
#include <deque>

#include "engine/core/GENode.h"
#include "engine/extensions/GEBAnimationManagerDelegate.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/screens/HNLBoostShopNodeDelegate.h"

namespace engine {
class GELabelBMFont;
class GEMenuItemImage;
class GESprite;
}  // namespace engine

namespace VRKLibrary {

// The other edition's boost shop slot panel: three upgrade slots and six boost
// slots with the boosts on sale and how many of each the player owns. A touch
// focuses the slot and shows its item in the info panel through the relay.
class HNLBoostShopNode : public VRKLibrary::SceneBoundNode<engine::GENode>,
                         public engine::extension::GEBAnimationManagerDelegate,
                         public HNLBoostShopNodeDelegate {
public:
    static constexpr char kLayoutFile[] = "k_boost.gebi";
    static constexpr char kFocusFile[] = "k_boost_focus.gebi";
    static constexpr char kSheet[] = "boost_kko.plist";
    // The boosts' own pictures ("<key>_shop.png").
    static constexpr char kBoostPictureSheet[] = "shop_item_boost.plist";
    static constexpr int kUpgradeSlotCount = 3;
    static constexpr int kBoostSlotCount = 6;
    static constexpr unsigned char kDimmedOpacity = 122;

    HNLBoostShopNode();
    ~HNLBoostShopNode() override;
    HNLBoostShopNode(const HNLBoostShopNode&) = delete;
    HNLBoostShopNode& operator=(const HNLBoostShopNode&) = delete;

    virtual void loadLayout();
    void onSequenceFinished(const char*) override {}
    // This edition sells nothing here.
    void onPurchase(int, int) override {}

    // Focuses the slot button and shows its item (nothing for the button already focused).
    void selectButton(engine::GEMenuItemImage* button);
    engine::GEMenuItemImage* getSelectedButton() const { return m_selectedButton; }
    const std::deque<engine::GENode*>& getFocusQueue() const { return m_focusQueue; }

    engine::GENode* root = nullptr;
    engine::GEMenuItemImage* m_pBoostShopCloseButton = nullptr;
    std::array<engine::GEMenuItemImage*, kUpgradeSlotCount> m_pUpgradeSlotButton{};
    std::array<engine::GESprite*, kUpgradeSlotCount> m_pUpgradeSlotSprite{};
    std::array<engine::GELabelBMFont*, kUpgradeSlotCount> m_pUserUpgradeDescLabelBMFont{};
    std::array<engine::GEMenuItemImage*, kBoostSlotCount> m_pBoostSlotButton{};
    std::array<engine::GESprite*, kBoostSlotCount> m_pBoostSlotSprite{};
    std::array<engine::GELabelBMFont*, kBoostSlotCount> m_pUserBoostAmountLabelBMFont{};

private:
    SceneBindingTable bindings() override;

    void fillBoostSlots();
    void updateBoostSlot(int slot);
    void actionCloseButtonDidClick(engine::GEObject* sender);
    void actionSlotButtonDidClick(engine::GEObject* sender);

    // Focus effects on screen, oldest first; the panel holds them as children.
    std::deque<engine::GENode*> m_focusQueue;
    engine::GEMenuItemImage* m_selectedButton = nullptr;
};

}  // namespace VRKLibrary
