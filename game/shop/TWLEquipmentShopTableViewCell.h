#pragma once

#include <string>

#include "engine/extensions/GETableViewCell.h"
#include "game/foundation/SceneBoundNode.h"
#include "game/shop/TWLShopStuff.h"

namespace engine {
class GELabelTTF;
class GELayerColor;
class GEMenuItemImage;
class GESprite;
}  // namespace engine

namespace VRKLibrary {

class TWLEquipmentShopTableViewCellDelegate;

// One card of the character or pet shop list: the picture, name,
// description, price and the button of the card's state. The card passes
// its presses on to its delegate.
class TWLEquipmentShopTableViewCell : public SceneBoundNode<engine::extension::GETableViewCell> {
public:
    static constexpr char kLayoutFile[] = "c_main_shop_cell.gebi";
    static constexpr float kWidth = 134.0f;
    static constexpr float kHeight = 226.0f;
    // The card states: what the player can do with the item.
    static constexpr int kStateBuy = 0;
    static constexpr int kStateEquip = 1;
    static constexpr int kStateEquipped = 2;
    static constexpr int kStateLike = 3;
    static constexpr int kStateDraw = 4;

    TWLEquipmentShopTableViewCell();
    ~TWLEquipmentShopTableViewCell() override;
    TWLEquipmentShopTableViewCell(const TWLEquipmentShopTableViewCell&) = delete;
    TWLEquipmentShopTableViewCell& operator=(const TWLEquipmentShopTableViewCell&) = delete;

    virtual void loadLayout();

    // Shows the item in the state, locked or not; a recycled card is set up afresh.
    void setItem(const TWLShopStuff& stuff, int state, bool locked);
    void setSeparatorVisible(bool visible);
    void setDelegate(TWLEquipmentShopTableViewCellDelegate* delegate) { m_delegate = delegate; }

    const TWLShopStuff& getStuff() const { return m_stuff; }
    int getState() const { return m_state; }
    bool isLocked() const { return m_locked; }

    engine::GENode* root = nullptr;
    engine::GENode* m_pCharacterGuideNode = nullptr;
    engine::GELayerColor* m_pCharacterGuideLayerColor = nullptr;
    engine::GENode* m_pEquipPetGuideNode = nullptr;
    engine::GELayerColor* m_pEquipPetGuideLayerColor = nullptr;
    engine::GENode* m_pBuyPetGuideNode = nullptr;
    engine::GELayerColor* m_pBuyPetGuideLayerColor = nullptr;
    engine::GESprite* m_pNormalBottleSprite = nullptr;
    engine::GESprite* m_pSpecialBottleSprite = nullptr;
    engine::GELabelTTF* m_pNameLabelTTF = nullptr;
    engine::GELabelTTF* m_pDescriptionLabelTTF = nullptr;
    engine::GESprite* m_pSeparatorSprite = nullptr;
    engine::GEMenuItemImage* m_pBuyButton = nullptr;
    engine::GEMenuItemImage* m_pEquipButton = nullptr;
    engine::GEMenuItemImage* m_pFacebookLikeButton = nullptr;
    engine::GEMenuItemImage* m_pDetailInfoButton = nullptr;
    engine::GESprite* m_pBuyLabelSprite = nullptr;
    engine::GESprite* m_pEquipLabelSprite = nullptr;
    engine::GENode* m_pPriceGuideNode = nullptr;
    engine::GESprite* m_pPriceCoinIconSprite = nullptr;
    engine::GESprite* m_pPriceGemIconSprite = nullptr;
    engine::GESprite* m_pPriceFacebookIconSprite = nullptr;
    engine::GELabelTTF* m_pPriceLabelTTF = nullptr;
    engine::GENode* m_pEquipedGuideNode = nullptr;
    engine::GESprite* m_pMaskSprite = nullptr;
    engine::GELabelTTF* m_pMaskDescriptonLabelTTF = nullptr;
    engine::GESprite* m_pCharacterTag = nullptr;
    engine::GESprite* m_pPetTag = nullptr;
    // The placeholder box of the current picture (not held).
    engine::GELayerColor* imageContainer = nullptr;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    void releaseBoundMembers();
    void showPicture();
    void showState();
    void showBuyState();
    void showLikeState();
    void showEquipState();
    void showEquippedState();
    void showPriceLine(engine::GESprite* icon, const std::string& text);
    void showBuyLabel();
    void showLockMask(engine::GEMenuItemImage* button);
    void showTags();
    void hideTags();

    void actionButtonDidClick(engine::GEObject* sender);
    void actionDetailInfoButtonDidClick(engine::GEObject* sender);

    TWLShopStuff m_stuff;
    int m_state = 0;
    bool m_locked = false;
    std::string m_name;
    std::string m_description;
    std::string m_resourceKey;
    int m_requiredLevel = 0;
    TWLEquipmentShopTableViewCellDelegate* m_delegate = nullptr;
};

}  // namespace VRKLibrary
