#pragma once

#include <string>

#include "engine/extensions/GEScrollViewDelegate.h"
#include "game/foundation/PopupScreen.h"
#include "game/shop/TWLShopStuff.h"

namespace engine {
class GELabelTTF;
class GELayerColor;
class GEMenuItemImage;
class GESprite;
namespace extension {
class GEBAnimationManager;
class GEScrollView;
}  // namespace extension
}  // namespace engine

namespace VRKLibrary {

// ScreenId::kShopDetail: one runner or charm of the equipment shop: its picture
// (the charm bottled before it is owned), name and both descriptions in a
// vertical scroll box that starts at the top. OK and Close only close it; a
// caller may ask for confetti over it.
class TWLShopDetailPopupEventTarget : public PopupScreen, public engine::extension::GEScrollViewDelegate {
public:
    static constexpr char kLayoutFile[] = "c_popup_shop_detail.gebi";
    static constexpr unsigned char kDimOpacity = 127;

    TWLShopDetailPopupEventTarget() = default;
    ~TWLShopDetailPopupEventTarget() override;

    void buildUI() override;
    void releaseUI() override;
    void loadLayout() override;
    void onScrollViewScrolled(engine::extension::GEScrollView* view) override;
    void onScrollViewZoomed(engine::extension::GEScrollView* view) override;

    // The item and the state of the card it was opened from, for the next showing.
    void setItem(const TWLShopStuff& item, int cellState);

    int getItemSeq() const { return m_itemSeq; }
    int getCellState() const { return m_cellState; }
    engine::extension::GEScrollView* getScrollView() const { return m_scrollView; }

    engine::GENode* root = nullptr;
    engine::GENode* m_pBGNode = nullptr;
    engine::GENode* m_pCharacterGuideNode = nullptr;
    engine::GELayerColor* m_pCharacterGuideLayerColor = nullptr;
    engine::GENode* m_pEquipPetGuideNode = nullptr;
    engine::GELayerColor* m_pEquipPetGuideLayerColor = nullptr;
    engine::GENode* m_pBuyPetGuideNode = nullptr;
    engine::GELayerColor* m_pBuyPetGuideLayerColor = nullptr;
    engine::GESprite* m_pNormalBottleSprite = nullptr;
    engine::GESprite* m_pSpecialBottleSprite = nullptr;
    engine::GELayerColor* m_pScrollViewGuideNode = nullptr;
    engine::GENode* m_pScrollNode = nullptr;
    engine::GELabelTTF* m_pNameLabelTTF = nullptr;
    engine::GELabelTTF* m_pDescriptionLabelTTF = nullptr;
    engine::GEMenuItemImage* m_pOKButton = nullptr;
    // The box of the current picture (not held).
    engine::GELayerColor* placeholder = nullptr;
    // Set by the caller after setItem; the equipment shop leaves it off.
    bool showConfetti = false;

private:
    // The scene file's members and callbacks, each listed once.
    SceneBindingTable bindings() override;

    void releaseBoundMembers();
    void selectGuide();
    void showPreview();
    void layOutText();
    void playConfetti();
    void close(engine::GEObject* sender);

    int m_itemSeq = 0;
    int m_stuffType = 0;
    int m_cellState = 0;
    int m_buyType = 0;
    int m_price = 0;
    // Copies of the equipment record's texts: a reload of the table cannot pull them away.
    std::string m_name;
    std::string m_key;
    std::string m_brief;
    std::string m_detail;
    engine::extension::GEScrollView* m_scrollView = nullptr;
    engine::extension::GEBAnimationManager* m_confettiAnimations = nullptr;
};

}  // namespace VRKLibrary
