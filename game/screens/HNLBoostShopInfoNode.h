/*
 * Declares the other edition's boost shop info panel. It holds the layout and sheet files, the
 * numeric codes for buy type and item kind, the layout-bound node members, and the item state that
 * setItem fills and refresh draws. The panel is both a scene-bound node and the relay's info-node
 * delegate.
 */
#pragma once

#include <string>

#include "engine/core/GENode.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/screens/HNLBoostShopInfoNodeDelegate.h"

namespace engine {
class GELabelBMFont;
class GELabelTTF;
class GEMenuItemImage;
class GESprite;
namespace extension {
class GEBAnimationManager;
}  // namespace extension
}  // namespace engine

namespace VRKLibrary {

// The other edition's boost shop info panel: picture, name, description, the
// "+1" and the price of the item touched in the slot panel, with Purchase and
// Game Start. The item's data follow from the touched slot's tag alone.
class HNLBoostShopInfoNode : public VRKLibrary::SceneBoundNode<engine::GENode>,
                             public HNLBoostShopInfoNodeDelegate {
public:
    // Loaded by loadLayout and loadShine; the sheet's frames are added in the constructor.
    static constexpr char kLayoutFile[] = "k_boost_info.gebi";
    static constexpr char kShineFile[] = "k_boost_info_shine.gebi";
    static constexpr char kSheet[] = "boost_kko.plist";
    // The buy type chooses which price icon is shown.
    static constexpr int kBuyTypeCoin = 1;
    static constexpr int kBuyTypeGem = 2;
    // Upgrades span kKindUpgradeFirst to kKindUpgradeLast; boosts are kKindBoost or
    // kKindOtherBoost.
    static constexpr int kKindBoost = 2;
    static constexpr int kKindUpgradeFirst = 5;
    static constexpr int kKindUpgrade = 6;
    static constexpr int kKindUpgradeLast = 7;
    static constexpr int kKindOtherBoost = 8;
    // Background opacity out of 255, a little under half.
    static constexpr unsigned char kBackgroundOpacity = 122;

    HNLBoostShopInfoNode();
    ~HNLBoostShopInfoNode() override;
    HNLBoostShopInfoNode(const HNLBoostShopInfoNode&) = delete;
    HNLBoostShopInfoNode& operator=(const HNLBoostShopInfoNode&) = delete;

    // Virtual, yet called from the constructor, where an override does not run.
    virtual void loadLayout();
    // Shows the item of the touched slot.
    void setItem(int item, int slot) override;

    int getItem() const { return m_item; }
    int getSlot() const { return m_slot; }
    int getKind() const { return m_kind; }
    const std::string& getName() const { return m_name; }
    const std::string& getPicture() const { return m_picture; }

    // The loaded layout's root, kept by loadLayout.
    engine::GENode* root = nullptr;
    // These are bound by name from the layout and retained by bindings. Any of them may stay null,
    // and the panel checks each one before using it.
    engine::GEMenuItemImage* m_pPurchaseButton = nullptr;
    engine::GEMenuItemImage* m_pGameStartButton = nullptr;
    engine::GESprite* m_pSelectedItemBGSprite = nullptr;
    engine::GESprite* m_pSelectedItemSprite = nullptr;
    engine::GESprite* m_pFocusSprite = nullptr;
    engine::GELabelTTF* m_pSelectedItemNameLabelTTF = nullptr;
    engine::GELabelTTF* m_pSelectedItemDescriptionLabelTTF = nullptr;
    engine::GENode* m_pPriceGuideNode = nullptr;
    engine::GESprite* m_pPriceGemIconSprite = nullptr;
    engine::GESprite* m_pPriceCoinIconSprite = nullptr;
    engine::GELabelTTF* m_pPriceLabelTTF = nullptr;
    engine::GELabelBMFont* m_pUpgradeItemDescLabelBMFont = nullptr;
    engine::GELabelBMFont* m_pBoostItemDescLabelBMFont = nullptr;

private:
    SceneBindingTable bindings() override;

    void arrangeLayers();
    void loadShine();
    void refresh();
    void replaceSprite(engine::GESprite*& member, const std::string& frame);
    void actionPurchaseButtonDidClick(engine::GEObject* sender);
    void actionGameStartButtonDidClick(engine::GEObject* sender);

    // Retained in loadShine and released in the destructor.
    engine::extension::GEBAnimationManager* m_shineTimelines = nullptr;
    int m_item = 0;
    int m_slot = 0;
    // kBuyTypeCoin or kBuyTypeGem once setItem has run, and 0 before that.
    int m_buyType = 0;
    int m_price = 0;
    // One of the kind codes above, picked from the slot in setItem.
    int m_kind = 0;
    std::string m_name;
    std::string m_description;
    // Set by setItem only for upgrade or boost kinds.
    std::string m_picture;
};

}  // namespace VRKLibrary
